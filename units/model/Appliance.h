// CAppliance: a hood, sink, tap, range, fridge, oven, dishwasher ... drawn from its appliance
// tab: a "Tab" whose "Kind" says what it is, holding a "kAppliance" group whose chosen "I" gives
// the sizes, the pictures and, for hoods, sinks, taps and ranges, a mesh block. Whatever has no
// block (or a block that cannot be built) is drawn as a photo box: a box of the appliance's size
// whose six faces carry the catalog photo.
//
// An appliance stands on its own, like a cabinet, or housed in a cabinet: then it hangs under
// the cabinet's group node (shared, never removed by the appliance), its box is placed by an
// offset from and along a reference edge of the cabinet, and the cabinet owns it.
//
// Sizes (width X, depth Y, height Z) and elevation are -1 until set; ReadFromTable fills only
// those still -1, so a creator that fixes one first keeps its value.
#pragma once

#include "model/Unit.h"

// The chosen item of the tab's "kAppliance" group (its first "I") and, when asked, the group;
// null when the tab, the group or the item is missing. Nothing is created.
CXMLItem* GetChosenAppliance(CXMLItem* tab, CXMLItem** group = nullptr);

class CAppliance : public CUnit
{
public:
    // parent: the housing cabinet's group node, or null (or the scene root) for an appliance
    // of its own, which gets an own empty group node under the scene root.
    CAppliance(int id, const irr::core::vector3df& position,
               const irr::core::vector3df& rotation, irr::scene::ISceneManager* manager,
               irr::video::IVideoDriver* driver, CViewManager* view,
               irr::scene::ISceneNode* parent);
    ~CAppliance() override;

    // Reads the sizes and builds the appliance from its tab (a tab of a document the caller
    // parsed from the table text). False when nothing could be built: no tab, no "kAppliance"
    // group or chosen item, no photo name while none is remembered, or sizes that are not
    // lengths above 0 (noted).
    bool ReadFromTable(CXMLItem* tab);
    // The meshes, materials and plan symbol of the block "catalog/" + Path +
    // "/blocks/appliance/" + DWG + ".xvl". False when it cannot be built (see the notes).
    bool BuildFromBlock(CXMLItem* tab);
    // The eight box corners, the position and the joints; nothing while a size is unset.
    void ComputeBox();
    // The photo file of a chosen appliance item: the first manufacturer's group's ("HM" "1")
    // "A_41", else "Photo" + ".jpg"; empty without "G" groups.
    static CString GetPhotoName(const CXMLItem* chosen);
    // One face of the photo box through four box corners; nothing without a texture path (the
    // given one, or the one remembered from the first face).
    void AddPhotoFace(const int (&corners)[4], const CString& texturePath,
                      const irr::core::vector3df& normal, bool mappingAxis, bool verticalMapping,
                      bool flipU, bool flipV);
    // The six faces in their order, the photo on the front, or on the top with topPicture.
    void AddPhotoFaces(const CString& texturePath, bool topPicture);

    CString GetKind() const { return m_strKind; }
    // "images/frigo_2d.bmp" for a fridge, else empty.
    CString GetSymbolImage() const;
    const CObList& GetMeshLayers() const { return m_MeshLayers; }

    // --- the unit's operations as an appliance does them ---------------------------------------
    void DeleteParts() override;
    // Box corners 0 to 3 (the bottom rectangle); empty while the box is not computed.
    void GetOutline(CPointArray& outline, std::vector<int>* frontEdges) const override;
    // Stores the symbol; a fridge's symbol is filled with its plan image.
    void Set2D(std::unique_ptr<CUnit2D> symbol) override;
    bool OwnsNode(irr::scene::ISceneNode* node) const override;
    const CObList* GetApplianceMeshes() const override { return &m_PhotoFaces; }
    // Over the photo faces only; null without them.
    irr::scene::ITriangleSelector* GetTriangleSelector() override;
    irr::scene::ITriangleSelector* GetFootprintSelector() override;
    void SetLighting(const bool& lit, const bool& lights) override;
    void SetVisible(const bool& visible) override;
    void WriteXML(CXMLDataList* list) override;
    // kind: the housed appliance's "Kind", whose tab gives the row; empty for an appliance of
    // its own (its first appliance tab).
    void FillReportItem(CXMLItem* item, void* kind) override;
    CString GetClassName() const override { return CString(L"CAppliance"); }
    void ShowSelectionBox(const bool& show) override;

    // --- placement, set by the creator before ReadFromTable ----------------------------------
    bool m_bHoused = false;
    bool m_bSink = false;
    CString m_strPhotoPath;     // remembered from the first photo face
    CString m_strKind;
    double m_dOffsetFromEdge = 0;  // along the edge's horizontal perpendicular
    double m_dOffsetAlongEdge = 0; // along the edge
    irr::core::vector3df m_EdgeFirst, m_EdgeSecond; // in the housing cabinet's frame
    irr::core::vector3df m_BlockScale{0, 0, 0};

private:
    void ClearPhotoFaces();
    void MoveOwnGroup();

    CObList m_PhotoFaces; // CTile*, one reference each
    CObList m_MeshLayers; // CMeshLayer*, owned
};
