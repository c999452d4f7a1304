// CUnit: a cabinet standing in the room, built from its cabinet table. It owns everything that
// draws it: the carcass tiles (inner and outer faces), its shelves, its countertop, its four
// molding runs, its selection markers and its footprint tile. All of it hangs under the unit's
// group node, whose position carries the unit's elevation as its height.
//
// Local frame: y up; for the ordinary shapes the back edge lies on x = 0, the depth runs along
// +x and the width along +z; the outline lies at y = 0.
//
// Engine objects (scene manager, driver, view manager) are the caller's and not owned. A unit
// built from a table that fails removes what it made (BuildFromTable says why), so callers drop
// it instead of keeping an invisible, half-built unit.
//
// Its methods are split by topic:
//   Unit.cpp           life, deleting the parts, placement, visibility, materials, joints,
//                      node ownership
//   UnitBuild.cpp      BuildFromTable: measures, switches, shelves, the build's order
//   UnitShape.cpp      the shape kinds, their outlines and the carcass boards
//   UnitFronts.cpp     doors, drawers and handles on the outline's segments
//   UnitMoldings.cpp   the countertop and the molding runs
//   UnitAppliances.cpp the appliances the table houses (range, sink and tap, hood, fridge)
//   UnitSelection.cpp  selection box and arrows, pick and footprint selectors, lighting
//   UnitStyle.cpp      a style put on the built unit
//   UnitXml.cpp        its table (text and document), its "U" element, its report row
//   Unit2D.cpp         its plan symbol (CUnit2D, Unit2D.h)
#pragma once

#include "CObject.h"
#include "model/DoorTexture.h"
#include "model/FrontSetup.h"
#include "Collections.h"
#include "geometry/PlaneGeometry.h"
#include "model/UnitTableText.h"
#include "table/TabCabinet.h"
#include "tiles/SurfaceMode.h"
#include "tiles/TileFactory.h"
#include "view/LayerFlags.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CAppliance;
class CArrowPolygon;
class CCounter;
class CEngineMove;
class CMeshLayer;
class CMolding;
class CPartCarrier;
class CTile;
class CUnit2D;
class CViewManager;
class IUnitMaterials;

// A front's "Segment" as an integer; a text that is no number gives 0.
int ReadSegmentNumber(const CString& text);

// Shape kinds of a cabinet's plan ("Shape" of the chosen item).
using ShapeKind = int;
inline constexpr ShapeKind kShapeNone = 99;

// What of a unit shows: its carcass (its boards, its plan symbol's outline and fill) and each of
// its parts that has a layer of its own.
struct SShownParts
{
    bool carcass = true;
    bool fronts = true; // the doors and drawers with their handles
    bool counter = true;
    bool baseboard = true, backsplash = true, lightRail = true, crown = true;
    bool housed = true; // the appliances it houses
    bool dimensions = true; // its plan symbol's dimension lines

    // Every part shown, or every part hidden.
    static SShownParts All(bool shown);
    // The molding runs as the hidden layers have them.
    void TakeMoldings(CLayerFlags hidden);
};

class CUnit : public CObject
{
public:
    enum SideType
    {
        kSideFront = 0,   // the open face, where fronts go
        kSideLateral = 1, // a side board
        kSideBack = 2,    // against the wall
    };
    // One position of the edge map: the edge and the edge visited at that position.
    struct KindsBw
    {
        int first;
        int second;
    };

    CUnit(int id, const irr::core::vector3df& position, const irr::core::vector3df& rotation,
          irr::scene::ISceneManager* manager, irr::video::IVideoDriver* driver,
          CViewManager* view);
    ~CUnit() override;
    CUnit(const CUnit&) = delete;
    CUnit& operator=(const CUnit&) = delete;

    // How many units and plan symbols (CUnit2D) were made and destroyed so far in the program:
    // what keeps which unit owns which scene node across picks is made again when it changes.
    static std::uint64_t GetLifeChanges();
    static void NoteLifeChange();

    // --- shape --------------------------------------------------------------------------------
    // The code of a shape name (without regard to case); kShapeNone for any other or empty name.
    static ShapeKind KindFromShape(const CString& name);
    // Outline, side types, edge map, joints, box and carcass boards of the kind.
    virtual void BuildShape(const int& kind);

    // --- parts ----------------------------------------------------------------------------------
    // Removes and destroys every part; the unit stays usable and can be built again.
    virtual void DeleteParts();
    virtual void SetInnerMaterial(const CString& image);
    virtual void SetOuterMaterial(const CString& image);
    virtual void SetDisplayMode(ESurfaceMode mode);
    // The outline (local, y = 0) and, in edge-map order, the indices of the front edges.
    virtual void GetOutline(CPointArray& outline, std::vector<int>* frontEdges) const;
    // Shows the selection (the box in 3D, the red outline in the plan) or takes it away.
    virtual void SetSelected(const bool& selected);
    bool IsSelected() const { return m_bSelected; }
    // The units selected now, in the order they were selected (a unit leaves the list when it
    // is unselected or destroyed): a click that selects one unit clears the others from here,
    // without asking each unit of the plan.
    static const std::vector<CUnit*>& GetSelectedUnits();
    // True when the node is one of the unit's parts.
    virtual bool OwnsNode(irr::scene::ISceneNode* node) const;
    virtual void SetPosition(const irr::core::vector3df& position);
    virtual void SetRotation(const irr::core::vector3df& degrees);
    // The nodes SetPosition and SetRotation place (the unit's group, its plan symbol's group, its
    // housed appliances' symbols' groups), in whichever scene each stands: bringing these up to
    // date brings the whole unit up to date.
    std::vector<irr::scene::ISceneNode*> GetPlacedNodes() const;
    // A new meta selector over the outer carcass tiles (the caller drops it); null without a
    // scene manager.
    virtual irr::scene::ITriangleSelector* GetTriangleSelector();
    // A new meta selector over a hidden footprint tile 1 cm under the floor; null without a
    // scene manager. The unit keeps the footprint tile.
    virtual irr::scene::ITriangleSelector* GetFootprintSelector();
    virtual void SetLighting(const bool& lit, const bool& lights);
    virtual bool IsVisible() const { return m_bVisible; }
    virtual bool IsAccessory() const { return m_bAccessory; }
    virtual CString GetClassName() const { return CString(L"CUnit"); }
    virtual void ShowSelectionBox(const bool& show);

    // Shows or hides every part, the housed appliances and the plan symbol.
    virtual void SetVisible(const bool& visible);
    // Shows or hides each part as given, each once: a part shown with the unit and then hidden
    // by its own layer told its scene twice of a change it did not make. The unit counts as
    // shown with its carcass. A part already as given since the last call is not walked (the
    // unit keeps what it last set; see m_LastShown).
    void ShowParts(const SShownParts& shown);
    // Asks the processor ahead for what applying the layers reads of the unit, and then, once
    // the unit is loaded, of the nodes it points to (its fronts' carrier, its group node, its
    // plan symbol): a walk over thousands of units asks a few units ahead of the one it sets,
    // so that their loads overlap instead of each unit waiting for its own in turn.
    void LoadForLayers() const;
    void LoadPartsForLayers() const;
    // The photo faces of an appliance; null for any other unit (callers test for appliances so).
    virtual const CObList* GetApplianceMeshes() const { return nullptr; }
    // Arrows at the joints of the selected unit (left red and mirrored, right blue); showing
    // replaces the old ones.
    void ShowSelectionArrows();
    void HideSelectionArrows();
    CArrowPolygon* GetLeftArrow() const { return m_pLeftArrow; }
    CArrowPolygon* GetRightArrow() const { return m_pRightArrow; }
    // Shows the baseboard, the backsplash, the light rail and the crown unless their layer is
    // hidden.
    void SetMoldingsVisible(CLayerFlags hidden);
    // Shows or hides the fronts: the door nodes and the block layer nodes (the handles).
    void SetDoorsVisible(const bool& visible);
    // Shows or hides the countertop (nothing without one).
    void SetCounterVisible(bool visible);
    // Shows or hides the appliances the unit houses.
    void SetHousedVisible(bool visible);

    // --- building from the table ----------------------------------------------------------------
    // The catalog library's material exports (not owned; may be null: no common materials).
    void SetMaterials(IUnitMaterials* materials) { m_pMaterials = materials; }
    // Builds the cabinet of tab (a tab of the unit's own table text, parsed by the caller) with
    // the table's material groups (may be null). On false the unit holds no part and reason
    // says what was wrong. Notes (parts left out) go to GetBuildNotes.
    bool BuildFromTable(CXMLItem* tab, CXMLDataList* materialGroups, CString* reason = nullptr);
    void BuildShelves();
    void BuildMoldings();
    void BuildMoldingRun(int sideType, double distance, const CString& profile, double height,
                         std::vector<std::unique_ptr<CMolding>>& run, const CString& texture);
    void BuildCounter();
    // Fronts from the door combinations: for each "Front" of the chosen item and each of its
    // "Open" children, the combination named by "IDDC" laid out on the Front's segment.
    void BuildFronts(CXMLDataList* fronts, CXMLItem* doorGroup, bool hingedLeft,
                     CXMLDataList* materialGroups);
    // One combination on one segment. With a style item (the style's "kHandle" group) only the
    // style's handle is placed on each front record (PlaceStyleHandles); nothing is built.
    // The layout writes sizes into the combination's "D" items; the variables they inherit
    // come from inheritFrom when given (the item a detached copy was made of).
    void BuildFrontsFromCombination(CXMLItem* combination, int segment, CXMLDataList* definitions,
                                    CXMLDataList* handles, bool hingedLeft,
                                    CXMLDataList* materialGroups, CXMLItem* style,
                                    const CXMLItem* inheritFrom = nullptr);
    // The style's handle (the first "I" of the style's "kHandle" group) on the handle records
    // of one front record, sized by the handle's "X", "Y", "Z", standing out by the thickness
    // of the style's door definition of the record's kind, dressed by its layer's group in
    // materialGroups; nothing without that definition.
    void PlaceStyleHandles(CXMLItem* handleGroup, int segment, const FrontRecord& record,
                           CXMLDataList* definitions, CXMLDataList* materialGroups);
    // Puts a style (a cabinet table text holding material groups, the "kDoor" and "kHandle"
    // groups and maybe a "CounterMaterial" dialog variable) on the built unit in place: door
    // textures, handles, carcass, countertop and, with withMoldings, each run its own layer's
    // material (else the backsplash the countertop's and the other runs the outer carcass's);
    // then merges the style into the unit's table text. Nothing happens without groups.
    void ApplyStyle(const CString& styleText, const bool& withMoldings);
    // The kitchen's style with the parts a unit materials run chose (its "Chosen" item) put in:
    // their material groups by layer, the door items with the door model, the handle item with
    // the handle (where the kitchen's style has door and handle groups). A style without that
    // item, or no kitchen style yet, changes nothing.
    static CString KeepChosenInStyle(const CString& kitchenStyle, const CString& chosenText);
    // One door, drawer or panel of a front record, with its handles.
    void BuildFrontPiece(int segment, const FrontRecord& record, CXMLDataList* definitions,
                         CXMLDataList* handles, CXMLDataList* materialGroups);
    // Places one handle block by its record on the front running from second towards first
    // (unit frame); false when nothing was placed.
    bool PlaceHandleBlock(const irr::core::vector3df& first, const irr::core::vector3df& second,
                          const HandleRecord& handle, double thickness, double offset,
                          const CString& blockFile, const irr::core::vector3df& size,
                          const CString& layer, CXMLDataList* materialGroups);
    // Segment s of the edge map: vector point e − point e+1, its end (point e+1) and start
    // (point e); all zero for a segment out of range or an empty outline or edge map.
    void GetSegmentVector(int segment, irr::core::vector3df& vector, irr::core::vector3df& end,
                          irr::core::vector3df& start) const;
    // The same, all zero unless the edge is a front edge.
    void GetFrontSegmentVector(int segment, irr::core::vector3df& vector,
                               irr::core::vector3df& end, irr::core::vector3df& start) const;
    // For each edge-map position whose edge has the side type: point e and point e+1.
    void CollectEdgesOfType(CPointArray& points, int sideType) const;
    // The texture of a door picture with the door layers of groups: the mask
    // "catalog/" + path + "/blocks/door/m/" + photo composed with the layers' pictures (with
    // two, the third key takes the first), else the first picture found; null without one.
    irr::video::ITexture* MakeDoorTexture(const CString& path, const CString& photo,
                                          const CXMLDataList* groups);
    // The door picture in the second layer of a door's outer face, lit as a light map; a face
    // whose picture is not there shows the door material alone (solid, no second layer).
    void ShadeDoorFace(CTile* face, const CString& path, const CString& photo);
    // The door texture composed from a mask and three pictures on the unit's driver, made
    // once per mask, pictures and keys; null when a picture is missing or of another size.
    irr::video::ITexture* ComposeTexture(const CString& mask, const SDoorTextures& parts) const;
    // The range, and the sink with its tap, set into the countertop (nothing without one).
    void PlaceCounterAppliances();
    // The hood under the cabinet and the fridge beside it on the floor.
    void PlaceHoodAndFridge();
    // The appliance of the table for an opening record on the segment, sized to the opening;
    // nothing when the table has no such appliance or it is switched off.
    void PlaceOpeningAppliance(const FrontRecord& record, int segment);
    // Moves the plan symbols of the housed appliances with the unit (at height 0).
    void PlaceApplianceSymbols();
    // The appliances the unit houses (owned), in placement order.
    const std::vector<std::unique_ptr<CAppliance>>& GetAppliances() const { return m_Appliances; }

    // --- project element, report row, plan symbol -----------------------------------------------
    // Appends the unit's "U" element to list: "P" and "R" (three decimals), the plan symbol's
    // class and offset when it has one, then copies of the table's top-level "Tab",
    // "Category", "TabVar" and "UIVar" elements.
    virtual void WriteXML(CXMLDataList* list);
    // The report row: "ID", "LongText", "Hinge", "Price" and "Total" "0.0", the measures.
    virtual void FillReportItem(CXMLItem* item, void* unused);
    // "Reference" of the first cabinet tab; "FA" of the chosen cabinet item (empty when any
    // step is missing).
    CString GetReference() const;
    CString GetFA() const;
    // The engine objects it keeps (scene manager, driver, group node, carcass textures), and
    // those of its counter and molding runs, become the ones the move put in their place.
    void FollowMove(const CEngineMove& move);
    // The unit's plan symbol (owned; may be null).
    virtual void Set2D(std::unique_ptr<CUnit2D> symbol);
    CUnit2D* Get2D() const { return m_p2D.get(); }

    // --- reading back ---------------------------------------------------------------------------
    irr::scene::ISceneNode* GetGroupNode() const;
    void GetLeftJoint(irr::core::vector3df& direction, irr::core::vector3df& point) const;
    void GetRightJoint(irr::core::vector3df& direction, irr::core::vector3df& point) const;
    const CStringArray& GetBuildNotes() const { return m_BuildNotes; }
    CCounter* GetCounter() const { return m_pCounter.get(); }
    const std::vector<std::unique_ptr<CMolding>>& GetBacksplash() const { return m_Backsplash; }
    const std::vector<std::unique_ptr<CMolding>>& GetBaseboard() const { return m_Baseboard; }
    const std::vector<std::unique_ptr<CMolding>>& GetLightRail() const { return m_LightRail; }
    const std::vector<std::unique_ptr<CMolding>>& GetCrown() const { return m_Crown; }
    irr::scene::ISceneNode* GetMarker(int index) const;
    C3DDoorSetup& GetDoorSetup() { return m_DoorSetup; }
    // The door items: one per piece built, in build order.
    struct CDoorItem
    {
        CString kind;          // "K": the front kind's name
        bool used = false;     // "Used": taken by a restyling pass
        std::vector<CTile*> tiles; // the piece's tiles (held by the door tile list)
        double scaleX = 0, scaleY = 0, scaleZ = 0; // thickness, height, width
        CString swing;         // "L" hinged left, else "R"
        int segment = 0;
    };
    const std::vector<CDoorItem>& GetDoorItems() const { return m_DoorItems; }
    const std::vector<CTile*>& GetDoorTiles() const { return m_DoorTiles; }
    const CObList& GetBlockLayers() const { return m_BlockLayers; }
    // An accessory's hidden picking tiles (a cabinet has none); gone when the unit moves.
    const CObList& GetPickTiles() const { return m_PickTiles; }

    // --- members ----------------------------------------------------------------------------------
    irr::core::vector3df m_BoxMin{-1, -1, -1};
    irr::core::vector3df m_BoxMax{1, 1, 1};
    CString m_strCode;
    bool m_bLateral = true, m_bBack = true, m_bTop = true, m_bBottom = true;
    bool m_bUseCounter = true, m_bUseBaseboard = true, m_bUseBacksplash = true;
    // The 3D scene and driver the unit was built on (rebound by FollowMove when they move).
    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    CViewManager* m_pViewManager;
    irr::scene::ISceneNode* m_pGroupNode = nullptr; // may be the scene's root
    irr::video::ITexture* m_pInnerTexture = nullptr;
    irr::video::ITexture* m_pOuterTexture = nullptr;
    int m_nId;
    CUnitTableText m_strTable; // the unit's cabinet table as XML text
    // The table text the unit keeps for saving.
    const CString& GetTableText() const { return m_strTable.Text(); }
    // The table text together with the document it reads as (parsed from it or copied from the
    // tree it was written from), so that the unit's readers of the table never parse it again.
    // The unit holds the document (its build and readers leave it as it is; a change goes to a
    // copy of its own while another holds it too); a null one leaves the text to be parsed when
    // first read.
    void SetTable(const CString& text, std::shared_ptr<CXML3DTabCabinet> document);
    // The table as a document (with a root) only: its text is written from it when first read.
    void SetTable(std::shared_ptr<CXML3DTabCabinet> document);
    irr::core::vector3df m_Position;
    irr::core::vector3df m_Rotation;
    std::vector<KindsBw> m_EdgeMap;
    std::vector<int> m_SideTypes;
    CPointArray m_Outline;
    CObList m_InnerTiles; // CTile*, one reference each
    CObList m_OuterTiles; // CTile*, one reference each
    CXML3DTabCabinet::CTab m_Tab; // valid while the unit is built
    double m_dZ = 0, m_dX = 0, m_dY = 0, m_dX1 = 0, m_dY1 = 0, m_dX2 = 0, m_dY2 = 0;
    double m_dAngle = 0, m_dC1 = 0, m_dC2 = 0, m_dElevation = 0;
    double m_dLateralThick = 0, m_dTopThick = 0, m_dBottomThick = 0, m_dBackThick = 0;
    double m_dBackOffset = 0, m_dLigthRailOffset = 0, m_dCrownOffset = 0;
    double m_dBaseBoardOffset = 0, m_dShelves = 0;
    double m_dTileSizeX = 60, m_dTileSizeY = 60;
    ShapeKind m_nKind = kShapeNone;
    bool m_bPlainMode = false, m_bBareMode = false;
    bool m_bSharedGroup = false;
    bool m_bSelected = false; // by SetSelected, since the unit was made
    bool m_bAccessory = false;
    bool m_bVisible = true;
    bool m_bLit = true, m_bLights = false; // the lighting flags last given (SetLighting)
    irr::core::vector3df m_LeftJoint, m_RightJoint;
    irr::core::vector3df m_LeftDirection{0, 0, -1}, m_RightDirection{0, 0, 1};

protected:
    enum UnitElementKind
    {
        kCabinetElement,
        kApplianceElement, // "IsAppliance" "1"
        kAccessoryElement, // "IsAccessory" "1", no "Category"
    };
    // The "U" element: "P", "R", the kind's flag, the symbol's class and offset, copies of
    // "Tab", of "Category" but for an accessory, and for a cabinet of "TabVar" and "UIVar".
    void WriteUnitElement(CXMLDataList* list, UnitElementKind kind);
    // "Width", "Depth", "Height" of a report row: the "Value" of the group's Var of type
    // "InputX", "InputY", "InputZ" read as the unit is built and written back ("60cm"), "0"
    // for each one missing; nothing without Vars.
    static void FillRowMeasures(CXMLItem* item, const CXMLItem* group);
    // The rest of a report row from "Hinge" on: the hinge side, "Price" and "Total" "0.0" (the
    // item list is priced outside the program) and the measures of the group's Vars.
    static void FillRowFromHinge(CXMLItem* item, const CString& hinge, const CXMLItem* group);
    // Replaces the footprint tile by a hidden one through points (unit frame, both faces) and
    // returns a new meta selector over it; needs a scene manager.
    irr::scene::IMetaTriangleSelector* MakeFootprintSelector(const CPointArray& points);
    // Carcass boards (all skip themselves when their switch is off).
    void BuildSidePanel(const irr::core::vector3df& p0, const irr::core::vector3df& p1);
    void BuildBackPanel(const irr::core::vector3df& p0, const irr::core::vector3df& p1, int edge);
    void BuildTopPanel();
    void BuildBottomPanel();
    // Sweeps one closed plan profile into the inner and outer lists; the first node swept
    // becomes the group node while the unit still hangs on the scene root.
    void SweepBoard(const CPointArray& profile, double height, ESweepMode mode, CObList* first,
                    CObList* second, irr::video::ITexture* capTexture,
                    irr::video::ITexture* sideTexture);
    // A handle placed on a front (its node hung under FrontsCarrier); the handles all deleted.
    void AddHandle(CMeshLayer* handle);
    void DeleteHandles();
    // The node the doors and their handles hang under (made at the first call, under the
    // group node): the doors' layer shows and hides them by it alone. Null without a scene.
    irr::scene::ISceneNode* FrontsCarrier();
    void DropFrontsCarrier();
    void ClearMarkers();
    void ClearTiles(CObList& tiles);
    void ClearTiles(std::vector<CTile*>& tiles);
    void Note(const CString& note);
    irr::IrrlichtDevice* GetDevice() const;
    irr::scene::ISceneNode* GetRootNode() const;
    // The table text parsed for the parts of a build that only read it (shelves, moldings,
    // countertop, housed appliances, the plan symbol, the project element): a table runs to
    // several kilobytes and a cabinet's build read it up to eight times. Parsed again whenever
    // m_strTable has been assigned since; callers must not change the document.
    CXML3DTabCabinet& ReadOnlyTable() const;
    // ReadOnlyTable's document for the one change the build makes to its own table (an
    // opening's fridge mark), no longer shared with a housed appliance; after the change,
    // WriteTableFromDocument writes its text again into m_strTable.
    CXML3DTabCabinet& TableToChange();
    void WriteTableFromDocument();
    // A housed appliance takes the unit's table text and shares its document (read only).
    void ShareTableWith(CUnit& housed) const;

    irr::scene::ISceneNode* m_Markers[8] = {};
    CArrowPolygon* m_pLeftArrow = nullptr;  // one reference held
    CArrowPolygon* m_pRightArrow = nullptr; // one reference held
    CObList m_FootprintTiles; // CTile*, one reference each
    CObList m_PickTiles;      // CTile*, one reference each
    std::unique_ptr<CCounter> m_pCounter;
    std::vector<std::unique_ptr<CMolding>> m_Backsplash, m_Baseboard, m_LightRail, m_Crown;
    IUnitMaterials* m_pMaterials = nullptr;
    CStringArray m_BuildNotes;
    C3DDoorSetup m_DoorSetup;

    // What the layers read of every unit lies together: m_LastShown, the fronts' carrier, the
    // plan symbol.
private:
    // What ShowParts last set the parts to; empty while not known. Kept by the unit beside the
    // parts it describes, not by its callers: every path that adds a part goes through the
    // unit and forgets it, and every path that shows a single part goes through the unit and
    // notes it, so it cannot go stale. Applying the layers again thus walks only the parts
    // whose layer changed, not the ~50 tiles of each unit.
    std::optional<SShownParts> m_LastShown;

protected:
    // CTile*, one reference each, hung under m_pFrontsCarrier.
    std::vector<CTile*> m_DoorTiles;
    // What the doors and the handles hang under (tiles/PartCarrier.h); one reference held.
    CPartCarrier* m_pFrontsCarrier = nullptr;
    CObList m_BlockLayers; // CMeshLayer*, owned (the handles)
    std::vector<CDoorItem> m_DoorItems;
    std::unique_ptr<CUnit2D> m_p2D;
    std::vector<std::unique_ptr<CAppliance>> m_Appliances;

    // A part was added (built, rebuilt, placed): what ShowParts last set no longer holds for
    // every part, so its next call sets them all.
    void ForgetShownParts() { m_LastShown.reset(); }

private:
    using MoldingRun = std::vector<std::unique_ptr<CMolding>>;
    // f(run, its flag in SShownParts) for each of the four molding runs.
    template <class F>
    void ForEachRun(F f);
    void ShowCarcass(bool visible);
    void ShowFronts(bool visible);
    // A single part set outside ShowParts stays known as set.
    void NoteShown(bool SShownParts::*part, bool visible);
    // m_strTable's revision the document was read from or given with.
    mutable unsigned m_nReadOnlyRevision = 0;
    mutable std::shared_ptr<CXML3DTabCabinet> m_pReadOnlyTable;
    // The door item of a restyled front record (the first of its kind not yet taken) gets the
    // door texture and picture of the definition of its kind (a door item as the merged table
    // holds it: its picture "PHOTO" in its folder "Path") over the door layers of groups (the
    // merged table's: the style's, else the unit's own). Layers that give no picture leave
    // the door's material; the face takes the new picture all the same.
    void RestyleDoorPiece(const FrontRecord& record, const CXMLDataList* definitions,
                          const CXMLDataList* groups);
    // The style's groups, handle, door definitions and countertop material into the parsed
    // table, which is then written back as the unit's table text.
    void MergeStyle(CXML3DTabCabinet& style, CXML3DTabCabinet& table);
    // One housed appliance of the tab: made under the group node with the placement's values
    // (a width of -1: the tab's), kept when it reads its tab, else dropped. Null when not kept.
    CAppliance* PlaceAppliance(CXMLItem* tab, double elevation, double along, double from,
                               bool endFirst, bool sink, double width = -1);
    void PlaceFridge(CXMLItem* tab);
    void PlaceCounterAppliance(CXMLItem* tab, bool sink, irr::video::SColor color);
    void PlaceSinkAndTap(CXMLItem* sinkTab, CXMLItem* tapTab, irr::video::SColor color);
};
