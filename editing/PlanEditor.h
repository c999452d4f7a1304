// CPlanEditor: the content of the plan besides the room: the placed units (cabinets, appliances
// and accessories) and the plan texts, with the selection, the pick and drag state the view's
// mouse sets, and the table texts the insertion dialogs handed back last. The application owns
// exactly one.
//
// Units are built on the view manager's engine: until the view's first update hands it over,
// nothing can be built, and a project's units are kept as their "U" elements and written back
// unchanged. A "U" that cannot be built (a missing table or block, numbers out of range) is kept
// the same way, in its place among the others, and the reasons are said in one message.
#pragma once

#include "CString.h"
#include "InsertionProtocol.h"
#include "UnitDialogs.h"
#include "archive/EngineHeaders.h"
#include "tiles/SurfaceMode.h"
#include "ui/Geometry.h"
#include "view/EngineMove.h"
#include "view/LayerFlags.h"

#include <memory>
#include <vector>

class CAppliance;
class CColoredSymbols;
class CObList;
class CMText;
class CNodeOwners;
class CUnit;
class CUnit2D;
class CViewManager;
class CXML3DTabCabinet;
class CXMLDataList;
class CXMLFile;
class CXMLItem;
struct SShownParts;
class IPlanDialogs;
class IUnitMaterials;

// The list type the item list is built into (the report's rows).
using CXMLItemList = CXMLDataList;

class CPlanEditor
{
public:
    CPlanEditor();
    ~CPlanEditor();
    CPlanEditor(const CPlanEditor&) = delete;
    CPlanEditor& operator=(const CPlanEditor&) = delete;

    // The view's first initial update: the view manager, whose 3D scene the units are built in.
    // When that scene moves to another device, the units are rebound to it (CUnit::FollowMove).
    void SetViewManager(CViewManager* viewManager)
    {
        m_pViewManager = viewManager;
        m_MoveWatch.Watch(viewManager);
    }
    CViewManager* GetViewManager() const { return m_pViewManager; }
    // The catalog library's material exports handed to every unit built (not owned).
    void SetUnitMaterials(IUnitMaterials* materials) { m_pMaterials = materials; }

    // The rotate, move and text dialogs (not owned; null: those commands are disabled).
    void SetDialogs(IPlanDialogs* dialogs) { m_pDialogs = dialogs; }
    bool HasDialogs() const { return m_pDialogs != nullptr; }
    // The library's insertion, style and modification dialogs (an empty entry: its commands
    // are disabled).
    void SetUnitDialogs(const SUnitDialogs& dialogs) { m_UnitDialogs = dialogs; }
    const SUnitDialogs& GetUnitDialogs() const { return m_UnitDialogs; }
    // Where new units start: set by the application whenever the room's walls are built.
    void SetInsertionPoint(const irr::core::vector3df& point) { m_InsertionPoint = point; }

    // Empties the plan (units, texts, kept "U" elements) and forgets selection and pick; the
    // table texts stay.
    void Clear();
    // True when the plan holds no unit (kept "U" elements count as units).
    bool IsEmpty() const;

    // --- the units ------------------------------------------------------------------------------
    const std::vector<std::unique_ptr<CUnit>>& GetUnits() const { return m_Units; }
    CUnit* GetLastUnit() const { return m_Units.empty() ? nullptr : m_Units.back().get(); }
    // Builds a cabinet from the tab of table (its material groups may be null) at position and
    // appends it with its plan symbol. Null when there is no scene or no tab, or the build
    // fails: then nothing is kept and reason (when given) says why. tableRoot, when given, is
    // the root of the document table reads as: the unit keeps a copy of it instead of parsing
    // the text again.
    // sharedTable, when given, is that document itself, which the unit keeps as it is (tab and
    // materialGroups are its own; a build leaves its table unchanged); with an empty table the
    // unit's text is written from it when first read.
    irr::scene::ISceneNode* CreateUnit(const CString& table, CXMLItem* tab,
                                       CXMLDataList* materialGroups,
                                       const irr::core::vector3df& position,
                                       CString* reason = nullptr,
                                       const CXMLItem* tableRoot = nullptr,
                                       std::shared_ptr<CXML3DTabCabinet> sharedTable = nullptr);
    // The same for an appliance standing on its own, its symbol in the kind's colour.
    irr::scene::ISceneNode* CreateAppliance(const CString& table, CXMLItem* tab,
                                            const irr::core::vector3df& position,
                                            CString* reason = nullptr);
    // Builds a stored unit and turns and moves it: absolute puts it at position, else the unit
    // keeps the height its build gave it above position. False (reason says why, nothing kept)
    // when the table cannot give the unit or a number is out of range.
    bool PlaceCabinet(const CString& table, const irr::core::vector3df& position,
                      const irr::core::vector3df& rotation, const bool& absolute,
                      CString* reason = nullptr);
    // The same from the document table reads as (which the build may write into).
    bool PlaceCabinet(const CString& table, CXML3DTabCabinet& document,
                      const irr::core::vector3df& position, const irr::core::vector3df& rotation,
                      bool absolute, CString* reason);
    // The same from a document nobody changes any more: the unit keeps it instead of a copy,
    // and its table text is written from it when first asked for.
    bool PlaceCabinet(std::shared_ptr<CXML3DTabCabinet> document,
                      const irr::core::vector3df& position, const irr::core::vector3df& rotation,
                      bool absolute, CString* reason);
    bool PlaceAppliance(const CString& table, const irr::core::vector3df& position,
                        const irr::core::vector3df& rotation, const bool& absolute,
                        CString* reason = nullptr);
    // Builds a decoration accessory from its table text (measures from the accessory tab's
    // "InputX", "InputY", "InputZ", "InputE" Vars, 60 cm and elevation 0 for those missing),
    // turns it and puts it at position (whose y holds its elevation) and appends it. False when
    // the text is empty, has no accessory tab or Var list, or its block cannot be read; the
    // block's failure shows "Block not found." unless reason is given to take it.
    bool PlaceAccessory(const CString& table, const irr::core::vector3df& position,
                        const irr::core::vector3df& rotation, CString* reason = nullptr);
    // Removes and deletes a unit of the plan; selection and pick forget it. False when the unit
    // is not the plan's.
    bool RemoveUnit(CUnit* unit);
    // True when the unit is one of the plan's (top-level) units.
    bool IsPlanUnit(const CUnit* unit) const;
    // The style text a cabinet was inserted under (empty when none).
    CString GetUnitStyle(const CUnit* unit) const;
    void SetUnitStyle(const CUnit* unit, const CString& style);

    // --- commands on units and texts -------------------------------------------------------------
    // The unit they act on is the picked one, else one the user picks; each confirmed value is
    // applied at once and the dialog asked again until cancelled.
    // Turns the unit about the vertical by the angles typed.
    void RotateUnit();
    // Moves the unit along its own axes by the distances typed (the dialog shows the last one).
    void MoveUnit();
    // Deletes the unit owning node (picked by the user when null) after the question; true
    // when a unit was deleted.
    bool DeleteUnit(irr::scene::ISceneNode* node);
    // Deletes the picked (or a picked) unit without asking.
    void RemovePickedUnit();
    // A new text in the background of the choice (1 to 4), placed with a click; nothing for an
    // empty text.
    void InsertText(const int& colorChoice, const CString& text);
    // The text command: the text dialog, then InsertText.
    void InsertTextCommand();
    // The first text under the point deleted after the question: 0 no text there, 1 declined,
    // 2 deleted.
    int DeleteText(const CPoint& point);

    // --- inserting units (the dialog is asked again after each request until cancelled) -------
    // The cabinet command: true.
    bool InsertCabinet();
    // The appliance command: true when the dialog was cancelled; false when a placement was
    // given up or no appliance could be made from the table.
    bool InsertAppliance();
    // The accessory command: true when the dialog was cancelled; false when a placement was
    // given up or a block was not found.
    bool InsertAccessory();
    // The free distances beside the selected unit's left and right joints (drawing units) up
    // to the next wall or unit within 1000 drawing units; a side with nothing keeps the value
    // the caller gave it.
    void GetJointLimits(double& left, double& right);
    // The dialog's view of the selected unit: "HasBase" and, for the sides that are not open,
    // "LimitLeft" and "LimitRight", replacing earlier ones.
    void WriteBaseInformation(CXML3DTabCabinet& table);
    // The fronts on the joint segment ("A") of both cabinet tabs moved to the side a left (7)
    // or right (8) insertion leaves open.
    static void SetFrontSegments(CXML3DTabCabinet& table, EInsertionStatus status);
    // The style merged into a cabinet table before its first dialog; without a cabinet table
    // yet, first the default catalog's first model's materials. The style's doors become the
    // first cabinet's, the cabinet made for them when the table has none yet.
    void MergeStyle(CXML3DTabCabinet& table);

    // --- styles, materials, modification ---------------------------------------------------------
    // The models dialog on the style text, then the style applied to every unit or to one the
    // user picks.
    void ChangeStyle();
    // The unit materials dialog on a prepared copy of the style, applied the same way.
    void EditUnitMaterials();
    // The picked (or a picked) unit's table in the library's modification dialog, the unit
    // rebuilt from it at its place; the old one is removed only once the new one stands. 0.
    int ModifyUnit();
    int ModifyAppliance();
    void ModifyAccessory();

    // --- the plan texts --------------------------------------------------------------------------
    const std::vector<CMText*>& GetTexts() const { return m_Texts; }
    // A new text on the 2D scene's root at position; null without a 2D scene.
    CMText* AddText(const CString& text, const irr::core::vector3df& position,
                    irr::video::SColor background);
    bool RemoveText(CMText* text);

    // --- display ------------------------------------------------------------------------------
    // Applies m_DisplayMode to every unit.
    void SetDisplayMode();
    void SetLighting(const bool& flag);
    void SetLightingOff(const bool& lights);
    // The project's hidden layers (ComputeOffFlags) applied to every unit and kept: a unit
    // built or placed later takes them too, so that it looks as it will when the project is
    // saved and opened again. While the units' layer is hidden, the layers of their parts are
    // not looked at (the dimension lines keep the state they had).
    void ApplyVisibility(CLayerFlags hidden);
    // One unit as the kept layers have it: whether it shows at all (the units', appliances' or
    // accessories' layer), then its parts. A cabinet's parts are set once each
    // (LayeredCabinetParts).
    void ShowAsLayered(CUnit& unit) const;
    // What of a cabinet the kept layers show.
    SShownParts LayeredCabinetParts() const;
    // The parts of one unit as the kept layers have them: a cabinet's fronts, moldings and
    // countertop, the appliances it houses, its symbol's dimension lines. A unit just built
    // takes these at once; whether the unit itself shows is left to the end of the command
    // that places it (ShowAppendedAsLayered), so that a unit placed with the mouse is seen
    // while it follows the pointer.
    void ShowPartsAsLayered(CUnit& unit) const;
    // The units appended from the index first on, each as the layers have it: at the end of a
    // command that placed them.
    void ShowAppendedAsLayered(size_t first);
    // Shows or hides the symbol's dimension lines as the project's layers have them: a unit
    // placed, dragged or inserted shows them only when that layer is on, as the project saved
    // and opened again would.
    void ShowDimensionsAsLayered(CUnit2D* symbol) const;
    // The units' plan symbols refilled after the 2D colour table changed.
    void Refresh2DColors();

    // --- picking and selectors -------------------------------------------------------------------
    // The unit under the point of the view (client pixels), highlighted (the others not); null
    // when none. In the 3D view the unit whose drawn face is met first, none behind a pillar.
    CUnit* PickNode(const CPoint& point);
    // The walls of the application's room (pillars among them); null without a room.
    CObList* GetRoomWalls() const;
    // The plan text under the point; null when none.
    CMText* PickText(const CPoint& point);
    // A new meta selector over every unit but leaveOut (the caller drops it); null without a
    // scene. Given reach, only the units one of those lines may meet (UnitMayMeet): queries
    // along them answer as over every unit.
    irr::scene::IMetaTriangleSelector*
    BuildCollisionSelector(CUnit* leaveOut,
                           const std::vector<irr::core::line3df>* reach = nullptr);
    // The footprints of the units whose height range meets the unit's (touching counts); held
    // by the plan editor until the next call. Null when none does.
    irr::scene::IMetaTriangleSelector* BuildOverlapSelector(CUnit* unit);
    // A mouse move while the left button is held: drags the picked unit or the pending text.
    void OnMouseMove();
    // The left button's release: the picked unit loses its highlight; no unit or text is
    // picked any more.
    void ReleasePick();

    // --- item list ------------------------------------------------------------------------------
    // Appends one item to target holding the rows "Unit" (cabinets), "App" (appliances, the
    // housed ones after their cabinet) and "Acc" (accessories), each filled by its unit. False,
    // target unchanged, for an empty plan or a null target.
    bool BuildItemList(CXMLItemList* target);

    // --- project file ---------------------------------------------------------------------------
    // The units ("U") and texts ("T") of an opened project's root; nothing for null.
    void LoadFromXML(CXMLFile* document);
    // Appends one "U" per unit (kept ones in their place), then one "T" per text.
    void WriteXML(CXMLItem* projectRoot) const;

    ESurfaceMode m_DisplayMode = ESurfaceMode::kTextured;
    bool m_bButtonDown = false;
    CUnit* m_pSelectedUnit = nullptr;
    CUnit* m_pPickedUnit = nullptr;
    // The view's client point of the last press (a drag in 3D holds the unit where it met it).
    CPoint m_PressPoint{0, 0};
    CMText* m_pPendingText = nullptr;
    CString m_strCabinetTable;
    CString m_strApplianceTable;
    CString m_strAccessoryTable;
    CString m_strStyle;
    // The drag tool runs (a move dispatched by its loop starts no second drag).
    static bool s_bToolRunning;

private:
    // Every unit of the plan, in its order.
    void ListUnits(CObList& units) const;
    // The unit selected (shown so), every other unit not; none for null.
    void SelectOnly(CUnit* selected);
    // The units a click picks among and which of them owns a node: kept across clicks until a
    // unit comes or goes, a unit or a plan symbol is made or destroyed (CUnit::GetLifeChanges)
    // or the scenes move, so a click lists and indexes no unit.
    struct SPickOwners;
    CNodeOwners& PickOwners();
    void ForgetPickOwners();
    std::unique_ptr<SPickOwners> m_pPickOwners;
    // The plan symbols the 2D colours fill (each unit's but an accessory's, and its housed
    // appliances'), grouped by class (CColoredSymbols): a recolouring visits only the symbols of
    // the classes whose colour changed, not each unit, its symbol, its appliances and the
    // symbol's class name in turn.
    std::vector<CUnit2D*> ListColoredSymbols() const;
    std::unique_ptr<CColoredSymbols> m_pColoredSymbols;
    // One "U" element that could not be built, kept to be written back: it goes before the unit
    // that was at index `before` of the item list when it was read.
    struct CKeptUnit
    {
        size_t before;
        std::unique_ptr<CXMLItem> element;
    };
    struct CStyleOf
    {
        const CUnit* unit;
        CString style;
    };
    CUnit* AppendBuilt(std::unique_ptr<CUnit> unit);
    // CreateUnit's work: the unit built and appended, or null.
    CUnit* BuildCabinet(const CString& table, CXMLItem* tab, CXMLDataList* materialGroups,
                        const irr::core::vector3df& position, CString* reason,
                        const CXMLItem* tableRoot,
                        std::shared_ptr<CXML3DTabCabinet> sharedTable = nullptr);
    // PlaceCabinet from document, shared with the unit when shared is that document (table
    // may then be empty: the unit's text is written from the document when first read).
    bool PlaceCabinetFrom(const CString& table, CXML3DTabCabinet& document,
                          std::shared_ptr<CXML3DTabCabinet> shared,
                          const irr::core::vector3df& position,
                          const irr::core::vector3df& rotation, bool absolute, CString* reason);
    bool PlaceBuilt(irr::scene::ISceneNode* node, const irr::core::vector3df& position,
                    const irr::core::vector3df& rotation, bool absolute, CString* reason);
    void KeepUnitElement(const CXMLItem* element);
    void LoadTexts(const CXMLDataList* texts);
    bool LoadUnit(const CXMLItem* element, CString& reason);
    void WriteUnit(CUnit* unit, CXMLDataList* list) const;
    void DropOverlapSelector();
    CUnit* ObtainUnit();
    CUnit* ObtainUnit(const CString& prompt);
    // A unit the user picks with the unit choosing tool; null when none or given up.
    CUnit* RunSelectUnit(const CString& prompt);
    // The start of the modify commands: the picked unit, else one the user picks.
    CUnit* UnitToModify();
    // A modified unit's rebuild stands (built is true): the old one goes; else it stays.
    void ReplaceModified(CUnit* old, bool built, const CString& reason);
    enum class EPlacedKind
    {
        kCabinet,
        kAppliance,
        kAccessory,
    };
    // A style (or the unit materials) put on a placed unit, whose new parts then take the
    // kept layers.
    void Restyle(CUnit& unit, const CString& style, bool withMoldings);
    // The modify commands: the unit's table through the dialog, then the rebuild.
    void ModifyPlaced(EPlacedKind kind, const std::function<bool(CString&)>& dialog);
    void Redraw();
    // The frame after the unit was turned or moved, the unit brought up to date in both scenes.
    void RedrawPlaced(CUnit& unit);
    void Render();
    // The appliances a unit houses as the appliances' layer has them.
    void ShowHousedAsLayered(CUnit& unit) const;
    friend class CUnitInsertion;
    // The view manager's 3D scene and driver now (null without a view manager).
    irr::scene::ISceneManager* Scene3D() const;
    irr::video::IVideoDriver* Driver3D() const;

    CViewManager* m_pViewManager = nullptr;
    IUnitMaterials* m_pMaterials = nullptr;
    IPlanDialogs* m_pDialogs = nullptr;
    SUnitDialogs m_UnitDialogs;
    irr::core::vector3df m_InsertionPoint{0, 0, 0};
    // The lighting flags last given to the units (new units get them too). The program starts
    // lit, as units read from a project are: a unit inserted before any lighting command was
    // unlit and came back lit from its saved project.
    bool m_bLit = true, m_bLights = false;
    // The hidden layers last applied, which units built later take.
    CLayerFlags m_HiddenLayers;
    // Whether the layers show the symbols' dimension lines (kept while the units are hidden).
    bool m_bUnitDimensionsShown = true;
    std::vector<std::unique_ptr<CUnit>> m_Units; // the item list, in insertion order
    CEngineMoveWatch m_MoveWatch{[this](const CEngineMove& move) { FollowMove(move); }};
    void FollowMove(const CEngineMove& move);
    std::vector<CMText*> m_Texts;                // one reference each
    std::vector<CKeptUnit> m_KeptUnits;
    std::vector<std::unique_ptr<CXMLItem>> m_KeptTexts; // read while there was no 2D scene
    std::vector<CStyleOf> m_Styles;
    irr::scene::IMetaTriangleSelector* m_pOverlapSelector = nullptr;
};

// The layers a project's on/off list hides: each layer whose key ("IDS_UNITS", "IDS_DOORS",
// ...) is listed, keys compared without regard to case. Null hides none.
CLayerFlags ComputeOffFlags(const CXMLDataList* onOffList);

// The class names that sort the plan's units: "CAppliance" and "CAccessory" (without regard to
// case), anything else a cabinet.
bool IsApplianceUnit(const CUnit& unit);
bool IsAccessoryUnit(const CUnit& unit);
// A table's "Wooden" (the catalog's drawing units per metre) made the program's: only a finite
// value above 0 is taken (false); an empty text changes nothing (true).
bool ApplyDrawingScale(const CString& wooden);
