/*
 * Builds a plan unit out of a block file. One loader reads the block at the unit's scale; its
 * polylines become the plan symbol, and its layers become mesh records under the unit's group
 * node. Visibility, wireframe, node ownership and deletion then work from those stored parts.
 * Picking does not use the meshes: it runs on box tiles made at the first request and kept for
 * later ones. The report row comes from the unit's table and needs no build.
 */
#include "model/Accessory.h"

#include "blocks/DXFMeshFileLoader.h"
#include "blocks/MeshLayer.h"
#include "labels/XLabels.h"
#include "model/BatchedGroupNode.h"
#include "model/BlockLayer.h"
#include "model/Unit2D.h"
#include "model/UnitHolder.h"
#include "plan/Polyline.h"
#include "archive/ArchiveFileSystem.h"
#include "tiles/Tile.h"
#include "tiles/TileFactory.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

using irr::core::vector3df;

namespace
{
// Parses a length with its unit, so the constants below hold whatever the drawing unit is.
double Length(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}
} // namespace

CAccessory::CAccessory(int id, const vector3df& position, const vector3df& rotation,
                       irr::scene::ISceneManager* manager, irr::video::IVideoDriver* driver,
                       CViewManager* view, float width, float depth, float height)
    : CUnit(id, position, rotation, manager, driver, view), m_fWidth(width), m_fDepth(depth),
      m_fHeight(height)
{
    m_dX = width;
    m_dY = depth;
    m_dZ = height;
    m_dElevation = 0;
    m_bAccessory = true;
    // The width runs along z: at the origin with a width of 40 the joints are (0, 0, 0) and (0, 0,
    // 40). The rotation is not applied here.
    m_LeftJoint = position;
    m_RightJoint = position + vector3df(0, 0, width);
}

CAccessory::~CAccessory()
{
    // Virtual calls in a destructor stop at this class anyway; the qualified name says so openly.
    // The parts must go before the base class is destroyed.
    CAccessory::DeleteParts();
}

// The new symbol reaches m_p2D only at the end. Without a group node on the plan scene the method
// returns early, and BuildFromBlock sees the missing symbol through m_p2D.
void CAccessory::BuildSymbol(CDXFMeshFileLoader& loader)
{
    irr::scene::ISceneManager* plan = m_pPlanView->m_p2DSceneManager;
    auto symbol = std::make_unique<CUnit2D>(this, plan);
    if (!symbol->GetGroupNode())
        return;
    symbol->ClearForRebuild();
    // Higher accessories lie above lower ones in the plan: 0.1 cm per 5 m of elevation.
    const float lift = static_cast<float>(Length(L"0.1cm") / Length(L"5m") * m_dElevation);
    // The list hands over polylines that were allocated by the loader; they are deleted one by one
    // below, once their points are copied.
    CObList lines;
    std::vector<CPointArray*> polylines;
    if (loader.GetPolylines(&lines))
        for (POSITION pos = lines.GetHeadPosition(); pos;)
            polylines.push_back(static_cast<CPointArray*>(lines.GetNext(pos)));
    CPointArray rectangle;
    if (polylines.empty())
    {
        for (const vector3df& p : {vector3df(0, 0, 0), vector3df(0, 0, m_fWidth),
                                   vector3df(m_fDepth, 0, m_fWidth), vector3df(m_fDepth, 0, 0)})
            rectangle.Add(p);
        polylines.push_back(&rectangle);
    }
    for (CPointArray* points : polylines)
    {
        auto* line = new CPolyline(symbol->GetGroupNode(), plan);
        // With the accessory 2.5 m up, the lift is 0.05 cm.
        for (int i = 0; i < points->GetSize(); ++i)
            line->AddPoint((*points)[i] + vector3df(0, lift, 0));
        symbol->AddOutline(line);
        if (points != &rectangle)
            delete points;
    }
    m_p2D = std::move(symbol);
}

bool CAccessory::BuildFromBlock()
{
    if (m_strBlockFile.IsEmpty() || !m_pSceneManager || !m_pPlanView)
        return false;
    // A node is made only while the unit still hangs on the scene root; a second build reuses the
    // node it has.
    if (m_pGroupNode == GetRootNode())
    {
        // Drawn and settled as a cabinet's node is (see CUnitHolder).
        auto* node = new CBatchedGroupNode(CUnitHolder::Of(m_pSceneManager), m_pSceneManager);
        m_pGroupNode = node;
        node->drop(); // the scene's reference keeps it
    }
    irr::IrrlichtDevice* device = GetDevice();
    irr::io::IFileSystem* files = device ? device->getFileSystem() : GetArchiveFileSystem();
    const vector3df scale(m_fWidth, m_fDepth, m_fHeight);
    // The loader is reference counted and starts with one reference, so every way out from here on
    // has to drop it.
    auto* loader = new CDXFMeshFileLoader(files, nullptr, scale);
    // A missing block is only noted. The symbol is still made, and the check on the layers below
    // then ends the build.
    if (!LoadArchiveBlock(*loader, m_strBlockFile))
        Note(MessageLabel(L"MSG_BUILD_BLOCK_NOT_FOUND", L"block not found: %1", {m_strBlockFile}));

    BuildSymbol(*loader);
    const CStringArray& layers = loader->GetLayerNames();
    CXMLItem* tab = ReadOnlyTable().GetAccessoryTab();
    if (!m_p2D || layers.GetSize() == 0 || !tab)
    {
        loader->drop();
        return false;
    }
    const CXMLDataList* groups = tab->FindChildList(L"G");
    // A layer that gives no record is passed over and the rest are still built. The layer names
    // come from the loader, so it is dropped only after this loop.
    for (int k = 0; k < layers.GetSize(); ++k)
    {
        CMeshLayer* record =
            AddBlockLayer(m_pSceneManager, m_pDriver, TextureRecipesOf(m_pViewManager),
                          m_pMaterials, *loader, layers[k], groups, m_pGroupNode, 0.06f);
        if (record)
            m_MeshLayers.AddTail(record);
    }
    loader->drop();
    // The meshes stay in the group's own coordinates; moving the group places them all at once.
    m_pGroupNode->setPosition(m_Position);
    return true;
}

void CAccessory::SetVisible(const bool& visible)
{
    ShowMeshLayers(m_MeshLayers, visible);
    if (m_p2D)
        m_p2D->SetVisible(visible);
    m_bVisible = visible;
}

// The group node itself stays, so a later build can hang new parts under it.
void CAccessory::DeleteParts()
{
    DeleteMeshLayers(m_MeshLayers);
    ClearTiles(m_PickTiles);
    ClearTiles(m_FootprintTiles);
    m_p2D.reset();
}

void CAccessory::SetDisplayMode(ESurfaceMode mode)
{
    if (mode != ESurfaceMode::kTextured && mode != ESurfaceMode::kKeepMaterial)
        return;
    for (POSITION pos = m_MeshLayers.GetHeadPosition(); pos;)
        if (irr::scene::ISceneNode* node =
                static_cast<CMeshLayer*>(m_MeshLayers.GetNext(pos))->GetNode())
            node->setMaterialFlag(irr::video::EMF_WIREFRAME, mode == ESurfaceMode::kKeepMaterial);
}

bool CAccessory::OwnsNode(irr::scene::ISceneNode* node) const
{
    // A shared group belongs to another unit and must not be claimed here. The hidden pick tiles
    // are not tested either.
    if (!node)
        return false;
    // Its own group node encloses its parts, as a cabinet's does (CUnit::OwnsNode).
    if (!m_bSharedGroup && node == GetGroupNode())
        return true;
    return MeshLayersHold(m_MeshLayers, node) || (m_p2D && m_p2D->OwnsNode(node));
}

irr::scene::ITriangleSelector* CAccessory::GetTriangleSelector()
{
    if (!m_pSceneManager)
        return nullptr;
    // The caller owns the returned selector and has to drop it.
    irr::scene::IMetaTriangleSelector* meta = m_pSceneManager->createMetaTriangleSelector();
    if (m_PickTiles.IsEmpty())
    {
        // A box 1 cm larger than the accessory below and above, in world coordinates.
        const float below = static_cast<float>(Length(L"1cm"));
        irr::core::matrix4 world;
        if (irr::scene::ISceneNode* group = GetGroupNode())
        {
            // The engine otherwise refreshes this matrix only while drawing, so without the update
            // a group just moved would give its old place. With no group the matrix stays the
            // identity.
            group->updateAbsolutePosition();
            world = group->getAbsoluteTransformation();
        }
        CPointArray path;
        for (const vector3df& corner : {vector3df(0, -below, 0), vector3df(m_fDepth, -below, 0),
                                        vector3df(m_fDepth, -below, m_fWidth),
                                        vector3df(0, -below, m_fWidth)})
        {
            vector3df point = corner;
            world.transformVect(point);
            path.Add(point);
        }
        SweepProfile(path, m_dZ + below, &m_PickTiles, &m_PickTiles, m_pSceneManager, nullptr,
                     nullptr, nullptr, 1, 1, 0, false, ESweepMode::kPlain);
    }
    for (POSITION pos = m_PickTiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(m_PickTiles.GetNext(pos));
        if (!tile)
            continue;
        // Hidden: they only catch the pick ray.
        tile->setVisible(true);
        tile->updateAbsolutePosition();
        if (irr::scene::ITriangleSelector* selector = tile->CreateTriangleSelector())
        {
            meta->addTriangleSelector(selector);
            // The meta selector holds its own reference by now; this gives back the one from
            // creation.
            selector->drop();
        }
        tile->setVisible(false);
    }
    return meta;
}

void CAccessory::WriteXML(CXMLDataList* list)
{
    WriteUnitElement(list, kAccessoryElement);
}

void CAccessory::FillReportItem(CXMLItem* item, void*)
{
    if (!item)
        return;
    const CXMLItem* root = ReadOnlyTable().FindRoot();
    const CXMLDataList* tabs = root ? root->FindChildList(L"Tab") : nullptr;
    const CXMLItem* tab = tabs ? tabs->GetFirstItem() : nullptr;
    // Without a first tab the row is left as it came.
    if (!tab)
        return;
    item->SetAttribute(L"ID", tab->GetAttribute(L"Reference").Str().c_str());
    item->SetAttribute(L"LongText", tab->GetLocalizedAttribute(L"Description").Str().c_str());
    FillRowFromHinge(item, CString(L"-"), tab);
}
