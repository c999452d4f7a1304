// CArchitecture: the room of the application: every wall, door, window and pillar, the floor,
// their plan counterparts, the default wall and floor materials and the triangle selectors
// through which the room is picked. The application owns exactly one; it is filled by loading
// a project's element "A" (LoadXML), by the room wizard and by a drawn outline, and changed
// afterwards by the door, window, pillar, material and delete commands.
//
// Invariants (CheckInvariants): every entry of the wall list (walls and pillars) has exactly
// one plan partner in the plan list, linked both ways; the floor and the plan floor exist
// together; each wall's openings have their symbols in that wall's plan partner, linked both
// ways. The wall selector holds the selectors of the walls now in the list only: it is rebuilt
// whenever the room changes, and emptied when the room is cleared, so picking never reaches a
// tile that is gone.
//
// Ownership: the container owns the walls (which own their openings), the plan walls (which own
// the opening symbols), the floor and the plan floor, and one reference to each selector. The
// view manager, its scenes and the host are not owned.
#pragma once

#include "Collections.h"
#include "OpeningRecords.h"
#include "arch/DoorSide.h"
#include "archive/EngineHeaders.h"
#include "geometry/PlaneGeometry.h"
#include "tiles/SurfaceMode.h"
#include "view/EngineMove.h"
#include "view/ToolResult.h"
#include "view/LayerFlags.h"


class CArchDoorWindow;
class CArchPillar;
class CArchPillar2D;
class CFloor;
class CFloor2D;
class CPolyline;
class CPolygonFills;
class CViewManager;
class CWall;
class CWall2D;
class CXMLItem;

// What the room needs of the application around it (the application object and its view).
class IArchitectureHost
{
public:
    virtual ~IArchitectureHost() = default;
    // Where the plan editor's insertion commands first place a new unit.
    virtual void SetInsertionPoint(const irr::core::vector3df& point) = 0;
    // The active document has changed.
    virtual void SetDocumentModified() = 0;
    virtual bool HasActiveView() const = 0;
    // Redraws the view at once.
    virtual void RedrawView() = 0;
};

// The sizes the pillar dialog edits, in drawing units.
struct tagPillarSizes
{
    double width = 0.0;
    double height = 0.0;
    double depth = 0.0;
    double elevation = 0.0;
};

// The user side of inserting a pillar, given by the view's pillar command: the pillar dialog
// and the placing tool, which live above the scene.
class IPillarInsertion
{
public:
    virtual ~IPillarInsertion() = default;
    // Shows the sizes and lets the user change them; false when cancelled.
    virtual bool RunPillarDialog(tagPillarSizes& sizes) = 0;
    // Lets the user place the new pillar (moving it only through CArchPillar::SetPosition and
    // SetRotation): accepted when placed.
    virtual EToolResult PlacePillar(CArchPillar* pillar, CArchPillar2D* outline) = 0;
};

// The interactive tools the room's commands run, given by plan editing (they live above the
// scene). Each gives the tool's result: kAccepted done, kNothing nothing to act on, kCancelled
// cancelled.
class IArchTools
{
public:
    virtual ~IArchTools() = default;
    // The object picker over the room's walls: the picked node on kAccepted (null when the
    // click hit no opening, pillar or unit).
    virtual EToolResult SelectNode(irr::scene::ISceneNode*& node) = 0;
    // The wall pickers: the wall nearest to the cursor on the click (pillars only when
    // allowed); the plan picker takes plain plan walls only.
    virtual EToolResult SelectWall(bool pillarsAllowed, CWall*& wall) = 0;
    virtual EToolResult SelectWall2D(CWall2D*& wall) = 0;
    // The door and window placing tools: the opening's start on the wall's base line (its
    // height the record's elevation); in the plan also the side a door opens to.
    virtual EToolResult PlaceOpening(CWall* wall, tagOpeningStruct& record,
                                     irr::core::vector3df& start) = 0;
    virtual EToolResult PlaceOpening2D(CWall2D* wall, tagOpeningStruct& record, bool window,
                                       EDoorSide& side, irr::core::vector3df& start) = 0;
};

// The library's door, window and material dialogs (Orvex's exports): they fill the records in
// place and answer true when the user confirmed.
class IArchDialogs
{
public:
    virtual ~IArchDialogs() = default;
    virtual bool ArqDoor(tagOpeningStruct* record, tagOpeningLimits* limits) = 0;
    virtual bool ArqWindow(tagOpeningStruct* record, tagOpeningLimits* limits) = 0;
    // The identifier of the library's type the record names (in any language, or by its model
    // file), which the dialog opens on; empty when none does or no library answers.
    virtual CString OpeningTypeOf(const tagOpeningStruct& /*record*/, bool /*window*/)
    {
        return CString();
    }
    // The texture path goes in as the surface's picture (the dialog opens on its material when
    // the record's name finds none) and comes back non-empty when a material was chosen and
    // found.
    virtual bool ArqTileMaterialNew(tagMaterialStruct* record, CString& texturePath,
                                    const int& mode, CString& bumpPath, bool& applyToAll) = 0;
};

// Finds a material of a materials library by name (library 0: the architecture materials) and
// gives the XML text of a document holding it as its first "Material"; false when not found.
// The application hands in Orvex's GetMaterialBuffer; without one, new rooms keep the texture
// paths they have.
using ArchMaterialLookup = bool (*)(const int& library, const CString& name, CString& material);

enum class EPillarInsertResult
{
    kNoRoom,    // no wall: nothing can be inserted
    kCancelled, // the dialog or the placing was given up; the room is as before
    kBadSize,   // a width, depth or height of 0 or less; nothing was created
    kPlaced,
};

class CArchitecture
{
public:
    static constexpr const wchar_t* kDefaultWallTexture = L"textures/t-blue.jpg";
    static constexpr const wchar_t* kDefaultFloorTexture = L"textures/wall.bmp";

    CArchitecture();
    ~CArchitecture();
    CArchitecture(const CArchitecture&) = delete;
    CArchitecture& operator=(const CArchitecture&) = delete;

    // The view's first initial update: the view manager, whose 3D scene and driver the room is
    // built on. When that scene moves to another device, the walls (with their openings) and
    // the floor are rebound to it (FollowMove).
    void SetViewManager(CViewManager* viewManager);
    // The view manager's 3D scene and driver now (null without a view manager).
    irr::scene::ISceneManager* GetScene() const;
    irr::video::IVideoDriver* GetDriver() const;
    void SetHost(IArchitectureHost* host) { m_pHost = host; }

    // Empties the room; materials, paths and the display mode stay. The selectors are emptied.
    void Clear();
    // The meta selector over every wall and pillar, rebuilt when asked or missing; null
    // without a scene manager. The container keeps the reference.
    irr::scene::IMetaTriangleSelector* GetTriangleSelector(bool rebuild);
    irr::scene::IMetaTriangleSelector* GetFloorSelector() const { return m_pFloorSelector; }
    // Applies the stored display mode to the walls and the floor (nothing without walls).
    void SetDisplayMode();
    void SetLighting(bool on);
    void ShowWalls(bool show);
    // Shows the walls' and openings' dimensions unless their layer is hidden.
    void ShowArchDims(CLayerFlags hidden);
    // True when the point lies on the floor's outline in the plan (edges included).
    bool IsOnFloor(const irr::core::vector3df& point) const;

    // --- the project element "A" ------------------------------------------------------------
    // Rebuilds the room from "A" (nothing for null or without a view manager). Entities that
    // cannot be read (a wrong number of points, a point beyond the room's limits, a size not
    // above 0, a name that leaves the data folder) are skipped or given the default material,
    // and listed in GetLoadNotes (RoomBounds.h has the limits). Loading does not mark the
    // document modified.
    void LoadXML(CXMLItem* element);
    // The doors and windows of the wall numbered wallNumber in the element.
    void LoadOpenings(CWall* wall, CXMLItem* wallElement, int wallNumber);
    // One note for each door and window of a wall element that is left out with its wall.
    void NoteOpeningsLeftOut(const CXMLItem* wallElement, int wallNumber);
    // Notes for the floor outline and the pillars of a room element that has no walls, which
    // are not built.
    void NoteRoomWithoutWalls(const CXMLItem* element);
    // The side a door's leaf swings to, "Side" 0 to 3; a door without it (a file written before
    // doors kept their side) swings to side 2, and a value that is not one of the four does too,
    // with a load note.
    EDoorSide ReadDoorSide(const CXMLItem* door, const CString& name);
    void AddOpeningSymbol(CWall* wall, CPointArray& points, CArchDoorWindow* opening, double height,
                          double width, double depth, bool window);
    // Appends "A" to the project root; nothing for null.
    void WriteXML(CXMLItem* projectRoot);
    // What the last load skipped or replaced, one line each.
    const CStringArray& GetLoadNotes() const { return m_LoadNotes; }
    // Adds a line to the notes of the last load (what the project around the room skipped, so
    // that one message lists everything).
    void AddLoadNote(const CString& note) { m_LoadNotes.Add(note); }
    // Shows the notes of the last load in one message that names the project's file; nothing
    // when there are none.
    void ReportLoadNotes(const CString& path) const;

    // --- commands ---------------------------------------------------------------------------
    // A fresh door or window record from the preferences; thickness gets "Wall_width".
    void GetOpeningDefaults(tagOpeningStruct& opening, double& thickness, bool door) const;
    // The pillar dialog with the preferred sizes, then a new pillar and its outline, then the
    // placing tool; given up, both are taken away again.
    EPillarInsertResult InsertPillar(IPillarInsertion& insertion);
    void SetTools(IArchTools* tools) { m_pTools = tools; }
    // Without dialogs the door, window and material commands do nothing.
    void SetDialogs(IArchDialogs* dialogs) { m_pDialogs = dialogs; }
    bool HasDialogs() const { return m_pDialogs != nullptr; }

    // --- doors and windows --------------------------------------------------------------------
    // An opening takes the wall's own thickness T (WallThickness of its corners 0, 1 and 3) and
    // its box spans from 0.1 before the wall's face to 0.1 beyond its other face (depth
    // T + 0.2), in the plan as in 3D, on insertion, edit and move alike.
    // A door or window picked on a wall in the 3D view, chosen in the dialog and placed.
    void InsertDoorWindow(bool window);
    // The same from the plan; a door's side comes from the placing tool.
    void InsertDoorWindow2D(bool window);
    // A new model or size for the opening owning the node (picked first when null): the new
    // opening keeps the old one's first corner and its place among the wall's openings. True
    // when rebuilt; OK without a change rebuilds nothing.
    bool EditOpening(irr::scene::ISceneNode* node);
    // The opening owning the node at a new place along its wall. True when rebuilt.
    bool MoveOpening(irr::scene::ISceneNode* node);

    // --- materials ----------------------------------------------------------------------------
    // The angle guarded into [0, 360), then the material dialog, told the surface's picture;
    // the texture path chosen, or empty when cancelled or not found.
    CString EditMaterial(tagMaterialStruct& record, const CString& surfaceTexture,
                         CString& bumpPath, bool& applyToAll);
    void ChangeWallMaterial();
    void ChangeFloorMaterial();
    // Deletes the door or window owning the node (a 3D tile, a plan symbol or its swing arc)
    // after the door's or window's question. With no node the object picker runs first. False
    // when nothing was picked or the node is no opening's; true also when the question was
    // not answered Yes (nothing is deleted then, and the caller looks no further).
    bool DeleteOpening(irr::scene::ISceneNode* node);
    // Deletes the pillar owning the node (3D or plan) with its outline, without a question;
    // false when the node is no pillar's. With no node the object picker runs first.
    bool DeletePillar(irr::scene::ISceneNode* node);

    // --- builders of a new room --------------------------------------------------------------
    // The room wizard's outline: corner i is (x, 0, z) with z the coordinate text 2i and x the
    // text 2i + 1; side i runs from corner i to the next and gets a wall unless its flag is "0".
    // The floor follows the corners; each wall meets the walls beside it on its inner line. The
    // materials are the container's records. False, leaving the room as it was, for fewer than
    // four or an odd number of coordinate texts, no flag, or more flags than corners.
    bool BuildFromWizard(double height, double thickness, const CStringArray& coordinates,
                         const CStringArray& wallFlags);
    // One of the wizard's doors or windows on the wall at that index of the wall list, with its
    // plan symbol. Its box reaches 0.1 beyond both faces of that wall, whatever its thickness.
    // Null, creating nothing, for an index outside the list.
    CArchDoorWindow* AddOpening(const irr::core::vector3df& position,
                                const irr::core::vector3df& rotation, bool window, int wallIndex,
                                double width, double height, double elevation);
    // A closed room on a drawn outline: a wall on every side, on the outside of the outline
    // once it runs the one way, the floor inside; sizes and materials from the preferences.
    // Consecutive repeated points count once. An outline of fewer than three points does
    // nothing; one that crosses itself or encloses no area shows "MSG_ARCHITECTURE_NOT_VALID"
    // and keeps the room.
    // Only a valid outline clears the room before building. True when built.
    bool BuildFromPolyline(const CPolyline* polyline);
    void SetMaterialLookup(ArchMaterialLookup lookup) { m_pMaterialLookup = lookup; }

    // The floor's tiles, texture, repeat, selector, the wall selector, the camera fit and the
    // insertion point; the document is marked modified when asked. Every builder ends so.
    void FinishBuild(const irr::core::vector3df& largest, const irr::core::vector3df& smallest,
                     double wallHeight, bool markModified);

    // Empty when the invariants hold, else what is wrong.
    CString CheckInvariants() const;
    CWall2D* FindWall2D(const CWall* wall) const;

    CObList m_Walls;   // CWall* (pillars included), owned
    CObList m_Walls2D; // CObject parts of CWall2D and CArchPillar2D, owned
    CFloor* m_pFloor = nullptr;
    CFloor2D* m_pFloor2D = nullptr;
    CViewManager* m_pViewManager = nullptr;
    CString m_strProfile;
    CString m_strWallTexture = kDefaultWallTexture;
    CString m_strWallBump;
    CString m_strFloorTexture;
    CString m_strFloorBump;
    tagMaterialStruct m_WallMaterial;
    tagMaterialStruct m_FloorMaterial;
    ESurfaceMode m_DisplayMode = ESurfaceMode::kTextured;

private:
    // The plan extent of the outline; empty until the first point.
    struct SBounds
    {
        bool empty = true;
        double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
        void Add(const irr::core::vector3df& p);
    };

    void FinishFloor();
    void FinishView(const irr::core::vector3df& largest, const irr::core::vector3df& smallest,
                    double wallHeight, bool markModified);
    irr::scene::ISceneManager* GetPlanScene() const;
    irr::scene::ISceneNode* GetPlanRoot() const;
    // The table the plan's driver shares colour fills through, given to the plan's outlines.
    CPolygonFills* GetPlanFills() const;
    // The path when it stays inside the data folder and the archives; else the fallback, with
    // a note naming what was refused.
    CString CheckDataName(const CString& path, const CString& fallback, const CString& what);
    // Tile measures and angle of a material; measures beyond the room's limits keep the ones
    // before and an angle that is not a number gives 0, each with a note naming what.
    void ReadMeasures(const CXMLItem* item, const wchar_t* measures, const wchar_t* angle,
                      tagMaterialStruct& material, const CString& what);
    // The wizard's outline as the floor's; false, adding nothing, when it cannot be used.
    bool LoadProfile(CXMLItem* profile, SBounds& bounds);
    void LoadFloorOutline(const CXMLItem* floor, SBounds& bounds);
    void LoadWalls(CXMLItem* element, double& largestHeight);
    void LoadPillars(CXMLItem* element);
    // The wall and floor texture and bump paths from the records' names, where the material
    // lookup knows them.
    void LookUpMaterialTextures();
    // The floor and plan floor of a new outline, empty.
    void CreateOutlineFloor();
    // One wall with its plan partner on the side p->q, its inner corners joined to the walls
    // on the sides before (from before to p) and after (from q to after) when given.
    void AddOutlineWall(const irr::core::vector3df& p, const irr::core::vector3df& q,
                        const irr::core::vector3df* before, const irr::core::vector3df* after,
                        double thickness, double height);
    // Ends a build from an outline: the shared finish, the lights over the room's middle and,
    // when asked, the plan grid there too; the document is marked modified.
    void FinishOutlineBuild(const SBounds& bounds, double height);
    // Moves the plan's grid to the middle of the room's bounds.
    void CentreGrid(const SBounds& bounds);
    void DeleteWallEntries();

    irr::scene::IMetaTriangleSelector* m_pFloorSelector = nullptr; // one reference held
    irr::scene::IMetaTriangleSelector* m_pWallSelector = nullptr;  // one reference held
    // The engine objects the walls and the floor keep become the move's.
    void FollowMove(const CEngineMove& move);
    CEngineMoveWatch m_MoveWatch{[this](const CEngineMove& move) { FollowMove(move); }};
    // visit(surface) for each wall and then the floor; nothing in a room without walls.
    template <class Visit> void ForEachSurface(Visit visit);
    // After a command changed the room: the pick selector rebuilt, the document modified.
    void FinishEdit();
    // The node given, or the one the object picker gives; null when none.
    irr::scene::ISceneNode* NodeOrPick(irr::scene::ISceneNode* node);
    void RemovePillar(CArchPillar* pillar, CArchPillar2D* outline);
    struct SOpeningPlace
    {
        CArchDoorWindow* opening = nullptr; // null when there is none
        CWall* wall = nullptr;
        CWall2D* wall2D = nullptr;
    };
    // The opening owning the node (a 3D tile, a plan symbol or its swing arc), with its wall
    // and plan wall.
    SOpeningPlace FindOpeningOf(irr::scene::ISceneNode* node) const;
    // A new opening of the record at the start on the wall (running towards the wall's corner
    // 1), with its plan symbol; a door gets the side. The document is marked modified.
    CArchDoorWindow* BuildOpening(CWall* wall, const tagOpeningStruct& record,
                                  const irr::core::vector3df& start, bool window, EDoorSide side);
    // The old opening, edited or moved, rebuilt from the record at the start: the new one stands
    // in its place in the wall's list and the old one is deleted.
    void ReplaceOpening(CWall* wall, CWall2D* wall2D, CArchDoorWindow* old,
                        const tagOpeningStruct& record, const irr::core::vector3df& start,
                        EDoorSide side);
    // A new opening's record for the wall from the dialog; false when refused.
    bool ChooseNewOpening(CWall* wall, bool window, tagOpeningStruct& record);
    // Runs the door's or window's dialog.
    bool RunOpeningDialog(bool window, tagOpeningStruct& record, tagOpeningLimits& limits);
    // Defaults of the kind, the wall's own thickness and the limits of the wall.
    void PrepareOpening(CWall* wall, bool window, tagOpeningStruct& record,
                        tagOpeningLimits& limits) const;
    // PrepareOpening for an existing opening's kind, its model and measures taken into record.
    void PrepareFromOpening(const CArchDoorWindow& old, CWall* wall, tagOpeningStruct& record,
                            tagOpeningLimits& limits) const;
    // Re-tiles one wall or pillar with the record and the paths.
    void RetextureWall(CWall* wall, const tagMaterialStruct& record, const CString& texture,
                       const CString& bump);

    IArchitectureHost* m_pHost = nullptr;
    IArchTools* m_pTools = nullptr;
    IArchDialogs* m_pDialogs = nullptr;
    ArchMaterialLookup m_pMaterialLookup = nullptr;
    CStringArray m_LoadNotes;
};
