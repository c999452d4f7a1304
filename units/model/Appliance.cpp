// An appliance: its sizes and box from the appliance tab, its block meshes with their
// materials, and how it answers the unit's operations.
#include "model/Appliance.h"

#include "archive/ArchiveFileSystem.h"
#include "blocks/DXFMeshFileLoader.h"
#include "blocks/MeshLayer.h"
#include "labels/XLabels.h"
#include "model/BatchedGroupNode.h"
#include "model/BlockLayer.h"
#include "model/Unit2D.h"
#include "model/UnitHolder.h"
#include "plan/Polyline.h"
#include "table/MaterialLayers.h"
#include "table/TableVars.h"
#include "tiles/Tile.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

#include <cmath>
#include <cstdlib>

using irr::core::vector3df;

namespace
{
// These kinds are tried as meshes first; any other kind, or one of these whose block fails, gets
// photo faces in ReadFromTable. Case is ignored.
bool IsBlockKind(const CString& kind)
{
    for (const wchar_t* name : {L"kHood", L"kSink", L"kTap", L"kRange"})
        if (EqualNoCase(kind.Str(), name))
            return true;
    return false;
}

} // namespace

// The chosen appliance is the first item of the tab's "kAppliance" Var. The group receives that
// Var, or null, even when nothing is chosen. A non-null result therefore means a non-null group,
// and the callers rely on this when they read the group's overrides without a test.
CXMLItem* GetChosenAppliance(CXMLItem* tab, CXMLItem** group)
{
    CXMLItem* found =
        tab ? GetTabVar(CXML3DTabCabinet::CTab(tab), CString(L"kAppliance"), false) : nullptr;
    if (group)
        *group = found;
    return found ? GetFirstTabVarItem(CXML3DTabCabinet::CTabVar(found), false) : nullptr;
}

CAppliance::CAppliance(int id, const vector3df& position, const vector3df& rotation,
                       irr::scene::ISceneManager* manager, irr::video::IVideoDriver* driver,
                       CViewManager* view, irr::scene::ISceneNode* parent)
    : CUnit(id, position, rotation, manager, driver, view)
{
    // -1 marks a measure as not set. ReadFromTable fills only such fields, so a value set by the
    // creator in between is kept.
    m_dX = m_dY = m_dZ = m_dElevation = -1;
    irr::scene::ISceneNode* root = GetRootNode();
    // The scene root given as parent counts as no parent: the appliance then gets a group node of
    // its own.
    if (parent && parent != root)
    {
        // The housing cabinet's node: never removed with the appliance.
        m_pGroupNode = parent;
        m_bSharedGroup = true;
    }
    else if (manager)
    {
        // Drawn and settled as a cabinet's node is (see CUnitHolder).
        auto* node = new CBatchedGroupNode(CUnitHolder::Of(manager), manager);
        m_pGroupNode = node;
        node->drop(); // the scene's reference keeps it
    }
}

CAppliance::~CAppliance()
{
    CAppliance::DeleteParts();
}

// A "G" with HM "1" decides first, and its "A_41" is taken as it stands, extension included.
// Otherwise "Photo" gets the extension: "oven1" gives "oven1.jpg". An item without any "G" yields
// no name, even if it has a "Photo".
CString CAppliance::GetPhotoName(const CXMLItem* chosen)
{
    const CXMLDataList* groups = chosen ? chosen->FindChildList(L"G") : nullptr;
    if (!groups || groups->IsEmpty())
        return CString();
    for (POSITION pos = groups->GetHeadPosition(); pos;)
        if (const CXMLItem* group = groups->GetNext(pos);
            group && EqualNoCase(group->GetAttribute(L"HM").Str(), L"1"))
            return group->GetAttribute(L"A_41");
    const CString photo = chosen->GetAttribute(L"Photo");
    return photo.IsEmpty() ? CString() : photo + L".jpg";
}

CString CAppliance::GetSymbolImage() const
{
    return EqualNoCase(m_strKind.Str(), L"kFridge") ? CString(L"images/frigo_2d.bmp") : CString();
}

bool CAppliance::ReadFromTable(CXMLItem* tab)
{
    // The old parts go first, so a read that fails afterwards leaves the appliance without any.
    DeleteParts();
    if (!tab)
        return false;
    CXML3DTabCabinet::CTab view(tab);
    CXMLItem* group = nullptr;
    CXMLItem* chosen = GetChosenAppliance(tab, &group);
    if (!chosen)
        return false;
    const CString photo = GetPhotoName(chosen);
    // A missing table photo is accepted when m_strPhotoPath can take its place below.
    if (photo.IsEmpty() && m_strPhotoPath.IsEmpty())
        return false;
    const bool topPicture = EqualNoCase(chosen->GetAttribute(L"TopMap").Str(), L"1") || m_bSink;

    const CXMLDataList* defined = chosen->FindChildList(L"Var");
    const CXMLDataList* overrides = group->FindChildList(L"Var");
    // With m_dX set to 60 beforehand and the others at -1, the width stays 60 and depth, height
    // and elevation come from the table. A second read keeps them all, since none is -1 any more.
    for (const auto& [size, name] : {std::pair{&m_dX, L"X"}, {&m_dZ, L"Z"}, {&m_dY, L"Y"},
                                     {&m_dElevation, L"Elevation"}})
        if (*size == -1)
            *size = GetVarLength(CString(name), defined, overrides);
    // Only the elevation may be missing and then counts as 0; the loop below refuses a size that
    // is missing.
    if (!std::isfinite(m_dElevation))
        m_dElevation = 0;
    // The finite test is needed beside the sign test, because a NaN compares false with 0 and
    // would slip through.
    for (const auto& [value, name] : {std::pair{m_dX, L"X"}, {m_dY, L"Y"}, {m_dZ, L"Z"}})
        if (!std::isfinite(value) || value <= 0)
        {
            Note(MessageText(L"MSG_APPLIANCE_BAD_MEASURE",
                             L"the appliance's \"%s\" is missing, 0, negative or not a length",
                             name));
            return false;
        }
    // The box comes before the block, because placing the meshes uses the position computed here.
    ComputeBox();

    m_strKind = view.GetKind();
    // A failed block build is not the end: the code goes on to the photo faces.
    if (IsBlockKind(m_strKind) && BuildFromBlock(tab))
        return true;
    const CString path = view.GetPath();
    // Path and photo both come from the table and are joined into one file name, so each is
    // checked before use. A refusal is noted and no face is added from that name.
    if (!IsSafeTableName(path) || !IsSafeTableName(photo))
        Note(MessageLabel(L"MSG_BUILD_PHOTO_PATH_REFUSED", L"photo path refused: %1",
                          {path + L"/" + photo}));
    else
        AddPhotoFaces(CString(L"Catalog/") + path + L"/Material/High/" + photo, topPicture);
    // The creator's own photo is the second choice, used only when the table's gave no face.
    if (m_PhotoFaces.IsEmpty() && !m_strPhotoPath.IsEmpty())
        AddPhotoFaces(CString(), topPicture);
    // True means that an appliance was chosen and its sizes are valid; it does not promise that a
    // face was made.
    return true;
}

void CAppliance::ComputeBox()
{
    // While a measure is still unset, the outline and position stay as they were.
    if (m_dX == -1 || m_dY == -1 || m_dZ == -1 || m_dElevation == -1)
        return;
    m_Outline.RemoveAll();
    vector3df dir = m_EdgeSecond - m_EdgeFirst;
    // When both edge points coincide the direction stays zero, and the offset along the edge adds
    // nothing.
    if (dir.getLength() > 0)
        dir.normalize();
    vector3df perp = PerpendicularXZ(dir);
    if (perp.getLength() > 0)
        perp.normalize();
    // A housed appliance carries its elevation in the box, a free one in its position. With
    // elevation 90 and height 60 the housed box runs from y 90 to 150, the free one from 0 to 60
    // with 90 added to m_Position.
    const float y0 = m_bHoused ? float(m_dElevation) : 0.0f;
    const float y1 = y0 + float(m_dZ);
    const float d = float(m_dY), w = float(m_dX);
    const vector3df o = perp * float(m_dOffsetFromEdge) + dir * float(m_dOffsetAlongEdge);
    // The order matters: the first four corners are the bottom, which GetOutline returns, and the
    // first one becomes the position and the left joint. For width 60 and depth 50 the bottom runs
    // (0, 0), (0, 60), (50, 60), (50, 0) in x and z.
    const vector3df corners[8] = {{0, y0, 0}, {0, y0, w}, {d, y0, w}, {d, y0, 0},
                                  {d, y1, 0}, {0, y1, 0}, {0, y1, w}, {d, y1, w}};
    for (const vector3df& corner : corners)
        m_Outline.Add(corner + o);
    m_Position = m_Outline[0];
    m_LeftJoint = m_Outline[0];
    m_RightJoint = m_Outline[0] + vector3df(0, 0, w);
    m_LeftDirection = vector3df(0, 0, -1);
    m_RightDirection = vector3df(0, 0, 1);
    // Only the position is raised; the joints stay at the level of the box's bottom.
    if (!m_bHoused)
        m_Position = m_Outline[0] + vector3df(0, float(m_dElevation), 0);
}

// Returns false when there is nothing to build a mesh from, and ReadFromTable then turns to
// photos. Some exits come after the plan symbol is stored, and that symbol stays in use.
bool CAppliance::BuildFromBlock(CXMLItem* tab)
{
    if (!m_pViewManager || !tab)
        return false;
    CXML3DTabCabinet::CTab view(tab);
    CXMLItem* group = nullptr;
    CXMLItem* chosen = GetChosenAppliance(tab, &group);
    if (!chosen)
        return false;
    const CXMLDataList* overrides = group->FindChildList(L"Var");
    m_strKind = view.GetKind();
    const CString dwg = chosen->GetAttribute(L"DWG");
    if (dwg.IsEmpty() || !m_pSceneManager)
        return false;
    if (!IsSafeTableName(view.GetPath()) || !IsSafeTableName(dwg))
    {
        Note(MessageLabel(L"MSG_BUILD_BLOCK_PATH_REFUSED", L"block path refused: %1",
                          {view.GetPath() + L"/" + dwg}));
        return false;
    }
    // A table path "Hoods" with DWG "h1" gives catalog/Hoods/blocks/appliance/h1.xvl.
    const CString blockFile =
        CString(L"catalog/") + view.GetPath() + L"/blocks/appliance/" + dwg + L".xvl";
    const CXMLDataList* defined = chosen->FindChildList(L"Var");
    if (!defined)
        return false;
    m_BlockScale = vector3df(float(GetVarLength(CString(L"X"), defined, overrides)),
                             float(GetVarLength(CString(L"Y"), defined, overrides)),
                             float(GetVarLength(CString(L"Z"), defined, overrides)));

    irr::IrrlichtDevice* device = GetDevice();
    irr::io::IFileSystem* files = device ? device->getFileSystem() : GetArchiveFileSystem();
    // Held by one reference that each exit below has to drop.
    auto* loader = new CDXFMeshFileLoader(files, nullptr, m_BlockScale);
    // A block that is not found is noted, but the symbol is still attempted, and the rectangle can
    // stand in for its lines.
    if (!LoadArchiveBlock(*loader, blockFile))
        Note(MessageLabel(L"MSG_BUILD_BLOCK_NOT_FOUND", L"block not found: %1", {blockFile}));

    // The plan symbol: the block's own plan lines, else the box's bottom rectangle.
    auto symbol = std::make_unique<CUnit2D>(this, m_pViewManager->m_p2DSceneManager);
    if (!symbol->GetGroupNode())
    {
        Note(MessageLabel(L"MSG_BUILD_NO_PLAN_SCENE",
                          L"no plan symbol: the view has no plan scene"));
        loader->drop();
        return false;
    }
    symbol->ClearForRebuild();
    CObList lines;
    std::vector<CPointArray*> polylines;
    if (loader->GetPolylines(&lines))
        for (POSITION pos = lines.GetHeadPosition(); pos;)
            polylines.push_back(static_cast<CPointArray*>(lines.GetNext(pos)));
    // Declared outside the loop because the list keeps its address; it is on the stack, hence the
    // test before the delete.
    CPointArray rectangle;
    if (polylines.empty())
    {
        for (const vector3df& p : {vector3df(0, 0, 0), vector3df(0, 0, float(m_dX)),
                                   vector3df(float(m_dY), 0, float(m_dX)),
                                   vector3df(float(m_dY), 0, 0)})
            rectangle.Add(p);
        polylines.push_back(&rectangle);
    }
    for (CPointArray* points : polylines)
    {
        auto* line = new CPolyline(symbol->GetGroupNode(), m_pViewManager->m_p2DSceneManager);
        for (int i = 0; i < points->GetSize(); ++i)
            line->AddPoint((*points)[i]);
        symbol->AddOutline(line);
        if (points != &rectangle)
            delete points;
    }
    m_p2D = std::move(symbol);

    const CStringArray& layers = loader->GetLayerNames();
    if (layers.GetSize() == 0)
    {
        Note(MessageLabel(L"MSG_BUILD_BLOCK_WITHOUT_LAYERS", L"block without layers: %1",
                          {blockFile}));
        loader->drop();
        return false;
    }
    const CXMLDataList* groups = chosen->FindChildList(L"G");
    for (int k = 0; k < layers.GetSize(); ++k)
    {
        CMeshLayer* record =
            AddBlockLayer(m_pSceneManager, m_pDriver, TextureRecipesOf(m_pViewManager),
                          m_pMaterials, *loader, layers[k], groups, m_pGroupNode, 0.01f);
        if (!record)
            continue;
        // A housed appliance hangs on the cabinet's node, which must not be moved for it, so each
        // mesh is placed by itself. A free one leaves its meshes at the group's origin and moves
        // the group at the end.
        if (m_bHoused)
            record->GetNode()->setPosition(
                vector3df(m_Position.X, float(m_dElevation), m_Position.Z));
        m_MeshLayers.AddTail(record);
    }
    loader->drop();
    MoveOwnGroup();
    return true;
}

// Moves only a node that the appliance owns. Setting the position of a shared group would carry
// the whole cabinet along.
void CAppliance::MoveOwnGroup()
{
    if (!m_bHoused)
        if (irr::scene::ISceneNode* group = GetGroupNode(); group && !m_bSharedGroup)
            group->setPosition(m_Position);
}

void CAppliance::ClearPhotoFaces()
{
    ClearTiles(m_PhotoFaces);
}

// Measures, kind and outline survive; only what was built from them goes.
void CAppliance::DeleteParts()
{
    ClearPhotoFaces();
    DeleteMeshLayers(m_MeshLayers);
    ClearMarkers();
    ClearTiles(m_FootprintTiles);
    m_p2D.reset();
}

void CAppliance::GetOutline(CPointArray& outline, std::vector<int>*) const
{
    // The caller's array is emptied first, so before the box is computed the result is an empty
    // outline. Only the four bottom corners are given.
    outline.RemoveAll();
    if (m_Outline.GetSize() < 4)
        return;
    for (int i = 0; i < 4; ++i)
        outline.Add(m_Outline[i]);
}

void CAppliance::Set2D(std::unique_ptr<CUnit2D> symbol)
{
    // The base class takes the symbol first, because the fill is set on the stored m_p2D. The
    // image depends on the kind, so the table has to be read before this for a fridge to get its
    // picture.
    CUnit::Set2D(std::move(symbol));
    if (m_p2D && !GetSymbolImage().IsEmpty())
        m_p2D->SetOutlineFill(GetSymbolImage());
}

bool CAppliance::OwnsNode(irr::scene::ISceneNode* node) const
{
    if (!node)
        return false;
    // Its own group node encloses its parts, as a cabinet's does (CUnit::OwnsNode).
    if (!m_bSharedGroup && node == GetGroupNode())
        return true;
    // The tile is cast to a scene node before the comparison, so that both pointers refer to the
    // same base part of the object.
    for (POSITION pos = m_PhotoFaces.GetHeadPosition(); pos;)
        if (static_cast<irr::scene::ISceneNode*>(static_cast<CTile*>(m_PhotoFaces.GetNext(pos))) ==
            node)
            return true;
    return MeshLayersHold(m_MeshLayers, node) || (m_p2D && m_p2D->OwnsNode(node));
}

void CAppliance::SetVisible(const bool& visible)
{
    for (POSITION pos = m_PhotoFaces.GetHeadPosition(); pos;)
        static_cast<CTile*>(m_PhotoFaces.GetNext(pos))->setVisible(visible);
    ShowMeshLayers(m_MeshLayers, visible);
    if (m_p2D)
        m_p2D->SetVisible(visible);
    m_bVisible = visible;
}

// Only the photo faces follow this switch; the mesh layers keep their materials' own setting.
// Normals are normalised along with lighting, because scaling a node would otherwise change its
// brightness.
void CAppliance::SetLighting(const bool& lit, const bool&)
{
    for (POSITION pos = m_PhotoFaces.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(m_PhotoFaces.GetNext(pos));
        tile->setMaterialFlag(irr::video::EMF_LIGHTING, lit);
        tile->setMaterialFlag(irr::video::EMF_NORMALIZE_NORMALS, lit);
    }
}

void CAppliance::ShowSelectionBox(const bool& show)
{
    // The markers span (0, 0) to (depth, width), which the unit's own box gives without an
    // outline: the box corners are set aside meanwhile.
    CPointArray corners;
    // A copy is needed because the outline is emptied for the call and filled again after it.
    // Without the last step GetOutline would return nothing once the box had been shown or hidden.
    corners.Copy(m_Outline);
    m_Outline.RemoveAll();
    CUnit::ShowSelectionBox(show);
    m_Outline.Copy(corners);
}
