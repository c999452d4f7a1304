// CAccessory: a decoration accessory (a vase, a lamp, a plant ...) standing in the plan like a
// cabinet but drawn from a mesh block stretched to its width, depth and height. Each layer of
// the block takes the common material that its table's "G" group names for it; the plan symbol
// is the block's own plan lines, or a depth × width rectangle when the block has none.
//
// Calling order of the creator: construct; set the block path (m_strBlockFile), the plan's view
// manager (m_pPlanView), the table text (m_strTable) and the elevation (m_dElevation);
// BuildFromBlock; then SetRotation and SetPosition (the position's y holds the elevation). On a
// false build the creator shows "Block not found." and deletes the accessory.
#pragma once

#include "model/Unit.h"

class CAccessory : public CUnit
{
public:
    // width, depth, height: the block's scale (x, y, z) and the unit's measures.
    CAccessory(int id, const irr::core::vector3df& position,
               const irr::core::vector3df& rotation, irr::scene::ISceneManager* manager,
               irr::video::IVideoDriver* driver, CViewManager* view, float width, float depth,
               float height);
    ~CAccessory() override;

    // Meshes, materials and plan symbol. False when nothing could be built: no block path, no
    // scene or view manager, a block without layers, a table without an accessory tab, or a
    // plan symbol that cannot be made; what was made so far goes with DeleteParts.
    bool BuildFromBlock();
    // Shows or hides every mesh and the plan symbol.
    void SetVisible(const bool& visible) override;

    // --- the unit's operations as an accessory does them ---------------------------------------
    void DeleteParts() override;
    // Textured: wireframe off; keeping the driver's material: wireframe on; plain: as it was.
    void SetDisplayMode(ESurfaceMode mode) override;
    bool OwnsNode(irr::scene::ISceneNode* node) const override;
    // A new meta selector over hidden pick tiles swept round the accessory's box; the tiles are
    // kept and reused until the accessory moves or turns. Null without a scene manager.
    irr::scene::ITriangleSelector* GetTriangleSelector() override;
    // "U" with "P", "R", "IsAccessory" "1", the symbol's class and offset, and copies of the
    // table's "Tab" elements (no "Category").
    void WriteXML(CXMLDataList* list) override;
    // The first tab's "Reference" and localised "Description", "Hinge" "-", "Price" and
    // "Total" "0.0", and the measures of its Vars.
    void FillReportItem(CXMLItem* item, void* unused) override;
    CString GetClassName() const override { return CString(L"CAccessory"); }
    // The selection box is the unit's: without an outline its eight markers stand at the
    // corners of (0, 0, 0) to (depth, height, width).

    const CObList& GetMeshLayers() const { return m_MeshLayers; }

    CString m_strBlockFile;                // set by the creator before the build
    float m_fWidth, m_fDepth, m_fHeight;   // the block's scale (x, y, z)
    CViewManager* m_pPlanView = nullptr;   // not owned; the symbol goes on its 2D scene

private:
    void BuildSymbol(class CDXFMeshFileLoader& loader);

    CObList m_MeshLayers; // CMeshLayer*, owned
};
