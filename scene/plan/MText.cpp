/*
 * Queues a free text as a plan label at each render instead of drawing it at once, tests screen
 * points against it and saves it as XML. Rendering stores the queued box's size, and the hit test
 * centres that size on the node's position projected anew, so it follows camera moves but not a
 * text changed since the last render.
 */
#include "plan/MText.h"

#include "plan/PlanLabel.h"
#include "text/ValueText.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

CMText::CMText(irr::scene::ISceneManager* manager, CViewManager* view,
               irr::scene::ISceneNode* parent, const irr::core::vector3df& position,
               const irr::core::vector3df& rotation, const irr::core::vector3df& scale, bool border)
    : CEntity(parent, manager, position, rotation, scale), m_pViewManager(view), m_bBorder(border)
{
    // The queue makes its copy of the fill opaque, so this alpha shows only in the saved colour.
    m_BgColor = view ? view->m_2DClearColor : irr::video::SColor(0xD7FFFFE6);
    SetRenderPass(irr::scene::ESNRP_TRANSPARENT_EFFECT);
    m_TextMaterial.Wireframe = false;
    m_TextMaterial.Lighting = false;
    m_TextMaterial.FogEnable = false;
}

CMText::~CMText() = default;

void CMText::render()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    CViewManager* view = m_pViewManager;
    if (!driver || !view || !view->m_p2DDevice)
        return;
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(m_TextMaterial);
    const irr::core::position2di centre = ProjectToScreen(SceneManager, getAbsolutePosition());
    // Laid out once per change of its text (a long text costs a frame only what it shows).
    LayOutPlanLabel(view, m_pLaidText, m_strText, 1.4, 1.3, m_bBorder);
    // With no layout yet (no font), the box comes back empty and no point hits it.
    const irr::core::recti box = QueuePlanLabel(view, m_pLaidText, centre, &m_BgColor);
    m_nBoxWidth = box.getWidth();
    m_nBoxHeight = box.getHeight();
}

bool CMText::HitTest(int x, int y) const
{
    const irr::core::position2di centre = ProjectToScreen(SceneManager, getAbsolutePosition());
    // Halved as the queue halves it, so odd sizes match: width 101 at centre 200 gives left 150
    // and hits from 151 to 250.
    const int left = centre.X - m_nBoxWidth / 2;
    const int top = centre.Y - m_nBoxHeight / 2;
    return left < x && x < left + m_nBoxWidth && top < y && y < top + m_nBoxHeight;
}

void CMText::WriteXML(CXMLDataList* list)
{
    if (!list)
        return;
    auto* item = new CXMLItem;
    item->SetElementName(L"T");
    item->SetAttribute(L"Text", m_strText);
    item->SetAttribute(L"Pos", VectorToString(3, getPosition()));
    item->SetAttribute(L"BgColor", ColorToString(m_BgColor));
    AddItemToList(item, list);
}
