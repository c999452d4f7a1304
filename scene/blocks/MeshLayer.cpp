/*
 * Holds a layer's node through a single setter, which the constructor and destructor also use.
 */
#include "blocks/MeshLayer.h"

IMPLEMENT_DYNAMIC(CMeshLayer, CObject)

CMeshLayer::CMeshLayer(const CString& layerName, irr::scene::ISceneNode* node)
    : m_strLayerName(layerName)
{
    SetNode(node);
}

CMeshLayer::~CMeshLayer()
{
    SetNode(nullptr);
}

void CMeshLayer::SetNode(irr::scene::ISceneNode* node)
{
    if (node == m_pNode)
        return;
    // Grabbed first: removing the old node could free the new one if it hangs under it.
    if (node)
        node->grab();
    if (m_pNode)
    {
        m_pNode->remove();
        m_pNode->drop();
    }
    m_pNode = node;
}
