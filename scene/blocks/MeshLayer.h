// CMeshLayer: one layer of a block placed in the scene, as the units keep it: the layer's name,
// the name of the material it was given, its mesh scene node and the material state (1 once a
// material was found, -1 in a new record).
//
// Ownership: the record holds one reference to its node (grabbed when set); destroying the
// record removes the node from its parent and drops that reference.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "archive/EngineHeaders.h"

#include <cstdint>

class CMeshLayer : public CObject
{
    DECLARE_DYNAMIC(CMeshLayer)

public:
    CMeshLayer() = default;
    CMeshLayer(const CString& layerName, irr::scene::ISceneNode* node);
    ~CMeshLayer() override;
    CMeshLayer(const CMeshLayer&) = delete;
    CMeshLayer& operator=(const CMeshLayer&) = delete;

    // Takes a reference to node (may be null) in place of the one held.
    void SetNode(irr::scene::ISceneNode* node);
    irr::scene::ISceneNode* GetNode() const { return m_pNode; }

    CString m_strLayerName;
    CString m_strMaterialName;
    std::int32_t m_nMaterialState = -1;

private:
    irr::scene::ISceneNode* m_pNode = nullptr;
};
