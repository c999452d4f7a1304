#include "view/Jig.h"

#include "nodes/DummyCamera.h"
#include "view/ViewManager.h"

CJigSelectView::~CJigSelectView()
{
    if (m_pGlyph)
    {
        m_pGlyph->remove();
        m_pGlyph->drop();
    }
}

void CJigSelectView::CreateCameraGlyph()
{
    if (!m_pViewManager || m_pGlyph)
        return;
    irr::scene::ISceneManager* scene = m_pViewManager->m_nDisplayMode == 0
                                           ? m_pViewManager->m_p3DSceneManager
                                       : m_pViewManager->m_nDisplayMode == 1
                                           ? m_pViewManager->m_p2DSceneManager
                                           : nullptr;
    if (!scene)
        return;
    m_pGlyph = new CDummyCamera(scene->getRootSceneNode(), scene, irr::core::vector3df(0, 160, 0));
}
