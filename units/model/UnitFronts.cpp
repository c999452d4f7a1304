// Fronts of a unit: door combinations laid out on the outline's segments, door and drawer
// pieces swept as slabs in front of their edge, and the handle blocks placed on them.
#include "model/Unit.h"

#include "archive/ArchiveFileSystem.h"
#include "blocks/DXFMeshFileLoader.h"
#include "blocks/EngineRef.h"
#include "blocks/MeshLayer.h"
#include "model/BlockLayer.h"
#include "model/KeptBlocks.h"
#include "param/FrontLayout.h"
#include "param/ItemD.h"
#include "settings/Settings.h"
#include "table/MaterialLayers.h"
#include "table/TableVars.h"
#include "tiles/TileFactory.h"
#include "tiles/WatchedMeshNode.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

#include <cmath>
#include <cwchar>
#include <vector>

using irr::core::vector3df;

namespace
{
// Converts a length written with its unit, such as "2cm", into drawing units.
double Length(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}

// Turns NaN and infinity into 0 so that a bad table value can't spread into coordinates. For a
// handle's size the 0 then fails the size test in BuildFrontPiece, and the handle is left out with
// a note.
double Finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Returns the first item whose attribute equals the value, ignoring case, or null when nothing
// matches or the list is null. The item still belongs to the list.
CXMLItem* FindNoCase(const CXMLDataList* list, const wchar_t* name, const CString& value)
{
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (item && EqualNoCase(item->GetAttribute(name).Str(), value.Str()))
            return item;
    }
    return nullptr;
}

} // namespace

// Reads the leading whole number, so "12a" gives 12. Text that doesn't start with a number, and
// values beyond a million either way, give 0, which is also the number of the first segment. Small
// negative numbers pass through and are turned away by GetSegmentVector.
int ReadSegmentNumber(const CString& text)
{
    const wchar_t* s = text.Str().c_str();
    wchar_t* end = nullptr;
    const long value = std::wcstol(s, &end, 10);
    if (end == s || value < -1000000 || value > 1000000)
        return 0;
    return static_cast<int>(value);
}

namespace
{

// The value of the first Var of list whose "Type" is type, as a length; fallback when none.
double VarOfType(const CXMLDataList* list, const wchar_t* type, double fallback)
{
    const CXMLItem* var = FindItemByAttribute(list, L"Type", type);
    // The fallback stands in for a missing Var only; a Var whose value isn't finite gives 0.
    return var ? Finite(COrnelUnit(var->GetAttribute(L"Value")).GetDrawingValue()) : fallback;
}
} // namespace

// A segment number indexes m_EdgeMap, whose second value is the edge's index in the outline. Edge
// e runs from point e (start) to point e + 1 (end), wrapping round: with 4 points, edge 3 ends at
// point 0. The vector points from end to start. When either index is out of range or the outline
// is empty, all three results stay zero, so callers must expect a zero length.
void CUnit::GetSegmentVector(int segment, vector3df& vector, vector3df& end,
                             vector3df& start) const
{
    vector = end = start = vector3df(0, 0, 0);
    const int n = m_Outline.GetSize();
    if (segment < 0 || segment >= static_cast<int>(m_EdgeMap.size()) || n == 0)
        return;
    const int e = m_EdgeMap[static_cast<size_t>(segment)].second;
    if (e < 0 || e >= n)
        return;
    start = m_Outline[e];
    end = m_Outline[(e + 1) % n];
    vector = start - end;
}

// Gives the same result as GetSegmentVector, but zeroes all three vectors unless the edge's side
// type is kSideFront.
void CUnit::GetFrontSegmentVector(int segment, vector3df& vector, vector3df& end,
                                  vector3df& start) const
{
    GetSegmentVector(segment, vector, end, start);
    const int e = segment >= 0 && segment < static_cast<int>(m_EdgeMap.size())
                      ? m_EdgeMap[static_cast<size_t>(segment)].second
                      : -1;
    if (e < 0 || e >= static_cast<int>(m_SideTypes.size()) ||
        m_SideTypes[static_cast<size_t>(e)] != kSideFront)
        vector = end = start = vector3df(0, 0, 0);
}

// Appends two points for each matching edge, in the order of the edge map, without clearing the
// array first. A corner shared by two matching edges is therefore added twice, and the points must
// be read in pairs.
void CUnit::CollectEdgesOfType(CPointArray& points, int sideType) const
{
    const int n = m_Outline.GetSize();
    for (const KindsBw& entry : m_EdgeMap)
    {
        const int e = entry.second;
        if (e < 0 || e >= n || e >= static_cast<int>(m_SideTypes.size()) ||
            m_SideTypes[static_cast<size_t>(e)] != sideType)
            continue;
        points.Add(m_Outline[e]);
        points.Add(m_Outline[(e + 1) % n]);
    }
}

// For each "Open" of each front, looks up the door combination its IDDC names, and lays out a
// clone of it on the front's segment. An unknown IDDC leaves a note and the remaining ones are
// still built.
void CUnit::BuildFronts(CXMLDataList* fronts, CXMLItem* doorGroup, bool hingedLeft,
                        CXMLDataList* materialGroups)
{
    if (!fronts || !doorGroup || m_strTable.IsEmpty())
        return;
    // The table is only read here but for the door combinations, whose layout writes sizes into
    // their "D" items: each one laid out is a copy of its own (its inherited variables read
    // from the table's), kept until the fronts are built.
    CXML3DTabCabinet& table = ReadOnlyTable();
    CXMLDataList* combinations = table.GetCategoryItems(CString(L"DoorCombination"), false);
    if (!combinations || combinations->IsEmpty())
        return;
    CXMLDataList* handles = table.GetCategoryItems(CString(L"HandleCatalog"), false);
    std::vector<std::unique_ptr<CXMLItem>> laidOut;
    CXMLDataList* definitions = doorGroup->FindChildList(L"I");
    // The setup collects notes over all combinations of this call; clearing them here keeps those
    // of an earlier build from being copied into the unit's notes at the end.
    m_DoorSetup.ClearNotes();
    for (POSITION pos = fronts->GetHeadPosition(); pos;)
    {
        CXMLItem* front = fronts->GetNext(pos);
        const CXMLDataList* opens = front ? front->FindChildList(L"Open") : nullptr;
        for (POSITION o = opens ? opens->GetHeadPosition() : nullptr; o;)
        {
            const CXMLItem* open = opens->GetNext(o);
            if (!open)
                continue;
            CXMLItem* combination =
                FindItemByAttribute(combinations, L"ID", open->GetAttribute(L"IDDC").Str().c_str());
            if (!combination)
            {
                Note(CString(L"no door combination \"") + open->GetAttribute(L"IDDC") + L"\"");
                continue;
            }
            // When the vector grows it moves the unique_ptrs, not the items they own, so pointers
            // into clones laid out earlier stay valid. The clone has no parent, which is why the
            // original is passed along as the source of inherited variables.
            laidOut.emplace_back(combination->Clone(nullptr));
            BuildFrontsFromCombination(laidOut.back().get(),
                                       ReadSegmentNumber(front->GetAttribute(L"Segment")),
                                       definitions, handles, hingedLeft, materialGroups, nullptr,
                                       combination);
        }
    }
    for (int i = 0; i < m_DoorSetup.GetNotes().GetSize(); ++i)
        Note(m_DoorSetup.GetNotes()[i]);
}

// Lays the combination's "D" items out over the segment's length and the unit's height, then
// builds something for each resulting record. The sizes are written into the combination passed
// in, so a caller that must not change its table passes a copy, with the original as inheritFrom.
// With a style, handles alone are placed and no door pieces are swept.
void CUnit::BuildFrontsFromCombination(CXMLItem* combination, int segment,
                                       CXMLDataList* definitions, CXMLDataList* handles,
                                       bool hingedLeft, CXMLDataList* materialGroups,
                                       CXMLItem* style, const CXMLItem* inheritFrom)
{
    if (!combination)
        return;
    CXMLDataList* items = combination->FindChildList(L"D");
    CXMLDataList inherited;
    CollectInheritedItemVars(inheritFrom ? inheritFrom : combination, &inherited, nullptr);

    vector3df vector, end, start;
    GetSegmentVector(segment, vector, end, start);
    // The edge's length is the room the fronts share; an invalid segment number gives a width of
    // 0.
    const double width = vector.getLength();
    const double height = m_dZ;
    const int unit = GetDrawingUnit();
    DistributeItemSizes(items, COrnelUnit(0, unit), COrnelUnit(0, unit), COrnelUnit(width, unit),
                        COrnelUnit(height, unit), &inherited);

    // m_DoorSetup is a member used again for each combination, so its records are reset first.
    // Parameters and lists must be set before LayoutFronts, which works from them.
    m_DoorSetup.SetRecordCount(0);
    m_DoorSetup.ReadParameters(&inherited);
    m_DoorSetup.FrontList = m_DoorSetup.ParameterList = definitions;
    // A style brings its own handle items; otherwise the table's handle catalog is used.
    m_DoorSetup.HandleList = style ? style->FindChildList(L"I") : handles;
    m_DoorSetup.LayoutFronts(items, hingedLeft);

    for (int i = 0; i < m_DoorSetup.GetRecordCount(); ++i)
    {
        const FrontRecord record = m_DoorSetup.GetRecord(i);
        if (record.Kind == kFrontUnknown)
            continue;
        // This test comes before the appliance test, so a restyling pass doesn't place appliances
        // a second time.
        if (style)
        {
            PlaceStyleHandles(style, segment, record, definitions, materialGroups);
            continue;
        }
        if (IsApplianceOpening(record.Kind))
        {
            PlaceOpeningAppliance(record, segment);
            continue;
        }
        BuildFrontPiece(segment, record, definitions, handles, materialGroups);
    }
}

// Gathers the pictures of up to three door layers and composes them through the door's mask. With
// one picture, no mask, or a failed composition, the first picture alone is loaded. Returns null
// without a driver or when no layer has a picture; BuildFrontPiece then loads a default wood
// texture.
irr::video::ITexture* CUnit::MakeDoorTexture(const CString& path, const CString& photo,
                                             const CXMLDataList* groups)
{
    if (!m_pDriver)
        return nullptr;
    std::vector<CString> pictures;
    for (const wchar_t* layer : {L"_D_D1", L"_D_D2", L"_D_D3"})
    {
        // A layer without a picture is skipped and the later ones move up: if the first and third
        // layers have one, they become pictures 0 and 1, and the mask's keys get 0, 1, 0.
        const CString image = GetLayerTexturePath(groups, CString(layer), path, m_pMaterials);
        if (!image.IsEmpty())
            pictures.push_back(image);
    }
    if (pictures.empty())
        return nullptr;
    irr::video::ITexture* texture = nullptr;
    const CString mask = CString(L"catalog/") + path + L"/blocks/door/m/" + photo + L".pgj";
    // Both names become parts of an archive path, so the mask is looked up only when both pass the
    // check.
    const bool safe = IsSafeTableName(path) && IsSafeTableName(photo);
    if (safe && pictures.size() >= 2 && ArchiveFileExists(mask))
    {
        // Two pictures: the third key takes the first again.
        SDoorTextures parts;
        for (size_t k = 0; k < 3; ++k)
            parts.images[k] = pictures[k < pictures.size() ? k : 0];
        texture = ComposeTexture(mask, parts);
        if (!texture)
            Note(CString(L"door mask not composed, plain texture used: ") + mask);
    }
    return texture ? texture
                   : LoadArchiveTexture(pictures[0], m_pDriver, TextureRecipesOf(m_pViewManager));
}

// Puts the door's picture on texture layer 1 as a light map, so that it darkens and lightens the
// material on layer 0 instead of replacing it.
void CUnit::ShadeDoorFace(CTile* face, const CString& path, const CString& photo)
{
    if (!face || !m_pDriver)
        return;
    const bool safe = IsSafeTableName(path) && IsSafeTableName(photo);
    const CString picture = CString(L"catalog/") + path + L"/blocks/door/" + photo + L".pgj";
    irr::video::ITexture* shading =
        safe && ArchiveFileExists(picture)
            ? LoadArchiveTexture(picture, m_pDriver, TextureRecipesOf(m_pViewManager))
            : nullptr;
    if (!shading)
    {
        // A name that fails the check is not noted here; the note is for a picture that was looked
        // for and is absent.
        if (safe)
            Note(CString(L"door picture not found: ") + picture);
        // A restyled face must not keep the picture of the door it had: the unit built again
        // from its table shows the material alone.
        face->setMaterialTexture(1, nullptr);
        face->setMaterialType(irr::video::EMT_SOLID);
        return;
    }
    face->setMaterialTexture(1, shading);
    face->setMaterialType(irr::video::EMT_LIGHTMAP_LIGHTING);
}

// Sweeps one door, drawer or panel as a slab, records it as a CDoorItem and places its handles.
// The definition is found by the record's kind name; without one, or with an empty PHOTO, nothing
// is built. A handle that can't be placed leaves a note and the slab stays.
void CUnit::BuildFrontPiece(int segment, const FrontRecord& record, CXMLDataList* definitions,
                            CXMLDataList* handles, CXMLDataList* materialGroups)
{
    const CString kindName = FrontKindToName(record.Kind);
    const CXMLItem* definition = FindNoCase(definitions, L"K", kindName);
    if (!definition)
        return;
    const CString photo = definition->GetAttribute(L"PHOTO");
    const CString path = definition->GetAttribute(L"Path");
    if (photo.IsEmpty())
        return;

    // Front frame: origin at the edge's second point, d along the front, p out of it.
    vector3df vector, origin, start;
    // The second output is the edge's end point, so the origin is the edge's second point and d
    // runs back towards its first.
    GetSegmentVector(segment, vector, origin, start);
    vector3df d = start - origin;
    if (d.getLength() > 0)
        d.normalize();
    // This is d turned a quarter in the horizontal plane: for d = (1, 0, 0) it is (0, 0, -1).
    const vector3df p(d.Z, 0, -d.X);
    const CXMLDataList* vars = definition->FindChildList(L"Var");
    double t = Length(L"2cm");
    if (vars)
        t = VarOfType(vars, L"InputY", t);

    const auto distance = [](const FrontPoint& a, const FrontPoint& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    };
    // Corner 0 is the reference: corner 1 lies across the width from it and corner 3 across the
    // height. Both sizes still include the gaps.
    const double w = distance(record.Corners[1], record.Corners[0]);
    const double h = distance(record.Corners[3], record.Corners[0]);
    const double gl = record.GapLeft, gr = record.GapRight, gb = record.GapBottom,
                 gt = record.GapTop;
    const float ft = static_cast<float>(t);
    vector3df f[4];
    // Points 0 and 1 lie on the outer face, 2 and 3 on the edge line. With w = 60, both side gaps
    // 0.2 and t = 2, they stand at 0.2 and 59.8 along the front, 2 out, then at 59.8 and 0.2, 0
    // out.
    f[0] = p * ft + d * static_cast<float>(gl);
    f[1] = p * ft + d * static_cast<float>(w - gr);
    f[2] = f[1] - p * ft;
    f[3] = f[0] - p * ft;
    // A side panel lies behind the edge line instead of in front. The shift by t puts points 0 and
    // 1 on the line and 2 and 3 behind it; the swaps then make the rear pair come first, so the
    // sweep starts from the opposite face.
    if (record.Kind == kFrontSidePanel)
    {
        for (vector3df& point : f)
            point -= p * ft;
        std::swap(f[0], f[3]);
        std::swap(f[1], f[2]);
    }
    // A corner's x runs along the front and its z is a height, which becomes Y in the scene. The
    // bottom gap lifts the slab; the left gap is already in the footprint.
    const vector3df place = origin + d * static_cast<float>(record.Corners[0].x) +
                            vector3df(0, static_cast<float>(record.Corners[0].z + gb), 0);
    CPointArray footprint;
    for (const vector3df& point : f)
        footprint.Add(point + place);

    // Door texture: the mask with the door layers' materials, else the first layer's picture.
    const bool safe = IsSafeTableName(path) && IsSafeTableName(photo);
    irr::video::ITexture* texture = MakeDoorTexture(path, photo, materialGroups);
    if (!texture && m_pDriver)
        texture = LoadArchiveTexture(CString(L"textures/wpine1.jpg"), m_pDriver,
                                     TextureRecipesOf(m_pViewManager));

    CObList tiles;
    // The visible face is the cell less its gaps: h = 72 with 0.2 above and 0.3 below sweeps 71.5
    // high.
    const double faceW = w - gl - gr, faceH = h - gt - gb;
    if (m_pSceneManager)
        SweepProfile(footprint, faceH, &tiles, &tiles, m_pSceneManager, FrontsCarrier(), texture,
                     texture, faceH, faceW, 0, false, ESweepMode::kPlain);

    // The outer face shades the material with the door picture.
    if (tiles.GetCount() >= 3 && safe)
        ShadeDoorFace(static_cast<CTile*>(tiles.GetAt(tiles.FindIndex(2))), path, photo);

    CDoorItem item;
    item.kind = kindName;
    // The item keeps thickness, height and width in that order, and the last two are the cell's
    // full sizes before the gaps are taken off.
    item.scaleX = t;
    item.scaleY = h;
    item.scaleZ = w;
    item.swing = record.HingeSide == 0 ? CString(L"L") : CString(L"R");
    item.segment = segment;
    for (POSITION pos = tiles.GetHeadPosition(); pos;)
    {
        auto* tile = static_cast<CTile*>(tiles.GetNext(pos));
        // The same tile is entered in the item and in m_DoorTiles, so the two must be kept in step
        // when a door is removed.
        item.tiles.push_back(tile);
        ForgetShownParts();
        m_DoorTiles.push_back(tile);
    }
    m_DoorItems.push_back(std::move(item));

    // Handles: the definition's handle item gives size, layer and (per handle) the block.
    const CXMLItem* handle = HandleOfDefinition(handles, definition);
    if (!handle || record.Handles.empty())
        return;
    const CXMLDataList* own = handle->FindChildList(L"Var");
    const vector3df size(static_cast<float>(Finite(GetVarLength(CString(L"X"), own, nullptr))),
                         static_cast<float>(Finite(GetVarLength(CString(L"Y"), own, nullptr))),
                         static_cast<float>(Finite(GetVarLength(CString(L"Z"), own, nullptr))));
    // One dimension of zero or less is enough to leave out all handles of this front, since the
    // block is loaded to this size.
    if (size.X <= 0 || size.Y <= 0 || size.Z <= 0)
    {
        Note(CString(L"handle without size, left out: ") + handle->GetAttribute(L"ID"));
        return;
    }
    // Joins the handle's two attributes into a material layer name: "H" and "H2" give "_H_H2".
    const CString layer =
        CString(L"_") + handle->GetAttribute(L"GR") + L"_" + handle->GetAttribute(L"FA");
    const double offset =
        vars ? Finite(GetVarLengthInList(CString(L"Handle_Offset_X"), vars)) : 0.0;
    for (const HandleRecord& h : record.Handles)
    {
        if (h.Block.IsEmpty())
            continue;
        if (!IsSafeTableName(h.Block) || !safe)
        {
            Note(CString(L"handle block name refused: ") + h.Block);
            continue;
        }
        vector3df frontVector, second, first;
        GetFrontSegmentVector(segment, frontVector, second, first);
        const CString block = CString(L"catalog/") + path + L"/blocks/handle/" + h.Block + L".xvl";
        // A bar's length variant is a block of that length.
        vector3df blockSize = size;
        // Only the length changes; the variant keeps the depth and height of the handle item.
        if (h.BlockLength > 0)
            blockSize.X = static_cast<float>(h.BlockLength);
        if (!PlaceHandleBlock(first, second, h, t, offset, block, blockSize, layer, materialGroups))
            Note(CString(L"handle block not placed: ") + block);
    }
}

// Loads a handle block at the given size and hangs one node per block layer on the fronts'
// carrier. True means at least one layer was placed; false means no scene, no file name, a block
// that didn't load or has no layers, or no layer that gave a mesh and node.
bool CUnit::PlaceHandleBlock(const vector3df& first, const vector3df& second,
                             const HandleRecord& handle, double thickness, double offset,
                             const CString& blockFile, const vector3df& size,
                             const CString& layer, CXMLDataList* materialGroups)
{
    if (blockFile.IsEmpty() || !m_pSceneManager)
        return false;
    irr::IrrlichtDevice* device = GetDevice();
    irr::io::IFileSystem* files = device ? device->getFileSystem() : GetArchiveFileSystem();
    // The loader is reference counted and this method holds the one reference from new, so each
    // way out from here on must drop it.
    auto* loader = new CDXFMeshFileLoader(files, nullptr, size);
    const bool loaded = LoadArchiveBlock(*loader, blockFile) && loader->GetLayerNames().GetSize() > 0;
    if (!loaded)
    {
        loader->drop();
        return false;
    }

    // Placement on the front: A the front's origin, d along it, p out of it.
    const vector3df a = second;
    vector3df d = first - second;
    vector3df rotation = d.getHorizontalAngle();
    if (d.getLength() > 0)
        d.normalize();
    vector3df p(d.Z, 0, -d.X);
    // On a sloping edge d has a Y part, which leaves p shorter than 1; normalizing it again keeps
    // the handle a full thickness out from the edge.
    if (p.getLength() > 0)
        p.normalize();
    double along = 0, height = 0;
    if (handle.Vertical)
    {
        // An upright handle starts from corner 1's x, moved by half the offset when it extends
        // left, and takes its height from corner 0 or 1 accordingly. The block is modelled lying
        // along the front, so it is tipped by 90 degrees about X.
        along = handle.Corners[1].x + (handle.ExtendsLeft ? offset / 2 : 0);
        height = handle.ExtendsLeft ? handle.Corners[0].z : handle.Corners[1].z;
        rotation.X -= 90;
    }
    else
    {
        // A lying handle needs no extra turn; it starts at corner 1 when it extends left and at
        // corner 0 otherwise.
        const FrontPoint& corner = handle.ExtendsLeft ? handle.Corners[1] : handle.Corners[0];
        along = corner.x;
        height = corner.z;
    }
    vector3df position = a + d * static_cast<float>(along) + p * static_cast<float>(thickness) +
                         vector3df(0, static_cast<float>(height), 0);
    // The handle hangs below its corner by the distance between corners 0 and 3: with corners at
    // heights 70 and 58 it drops by 12.
    if (handle.ExtendsDown)
        position.Y -= static_cast<float>(std::hypot(handle.Corners[3].x - handle.Corners[0].x,
                                                    handle.Corners[3].z - handle.Corners[0].z));

    // A handle whose own layer has no group wears the handles' layer, the one a style dresses.
    const CString& dressedBy =
        layer.IsEmpty() || FindLayerGroup(materialGroups, layer) ? layer : CString(L"_H_H1");
    // The look depends on the layer that dresses the whole handle, not on the block's own layers,
    // so it is read once and shared by all nodes below.
    const SHandleLook look =
        ReadHandleLook(materialGroups, dressedBy, m_Tab.GetPath(), m_pMaterials, m_pDriver,
                       TextureRecipesOf(m_pViewManager));

    bool placed = false;
    const CStringArray& names = loader->GetLayerNames();
    for (int k = 0; k < names.GetSize(); ++k)
    {
        // One mesh for every handle of this block, size and layer.
        CEngineRef<irr::scene::IMesh> mesh(KeptBlockMesh(
            m_pSceneManager, *loader, names[k], {SBlockMeshFinish::kHandle, 0.06f, 0}));
        // A layer without a mesh is passed over so that the block's other layers still appear.
        if (!mesh)
            continue;
        CWatchedMeshNode* node = AddWatchedMeshNode(m_pSceneManager, mesh.Get(), FrontsCarrier());
        if (!node)
            continue;
        node->setRotation(rotation);
        node->setPosition(position);
        auto* record = new CMeshLayer(names[k], node);
        DressHandle(*record, look, -1);
        AddHandle(record);
        placed = true;
    }
    loader->drop();
    return placed;
}
