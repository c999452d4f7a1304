// Units on a view manager with null-driver devices, built from table texts, and helpers that
// read the built parts back as boxes in the unit's own frame.
#pragma once

#include "UnitTables.h"
#include "archive/ArchiveFileSystem.h"
#include "model/Counter.h"
#include "model/Unit.h"
#include "settings/SettingsScope.h"
#include "table/MaterialLayers.h"
#include "tiles/PartCarrier.h"
#include "tiles/Tile.h"
#include "view/ViewManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The catalog library's common materials, by name.
class CFakeMaterials : public IUnitMaterials
{
public:
    std::map<std::wstring, std::wstring> answers;
    bool GetMaterialBuffer(int folder, const CString& name, CString& text) override
    {
        auto found = answers.find(name.Str());
        if (folder != 1 || found == answers.end())
            return false;
        text = CString(found->second.c_str());
        return true;
    }
};

struct CBox
{
    float minX, minY, minZ, maxX, maxY, maxZ;
};

class CUnitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_View.m_DriverType = irr::video::EDT_NULL;
        ASSERT_TRUE(m_View.Create3DDevice(nullptr));
        m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    }

    // A unit of the table text built from its first cabinet tab with the table's groups.
    std::unique_ptr<CUnit> Build(const CString& table, bool* built = nullptr,
                                 CString* reason = nullptr,
                                 irr::core::vector3df position = {0, 0, 0})
    {
        auto unit = std::make_unique<CUnit>(1, position, irr::core::vector3df(0, 0, 0),
                                            m_View.m_p3DSceneManager, m_View.m_p3DDriver,
                                            &m_View);
        unit->m_strTable = table;
        unit->SetMaterials(&m_Materials);
        CXML3DTabCabinet document;
        document.LoadFromString(table);
        const bool ok =
            unit->BuildFromTable(document.GetFirstTab(), document.GetMaterialGroups(false), reason);
        if (built)
            *built = ok;
        return unit;
    }

    // The box of a tile and its child tiles, in the frame of parent (an ancestor).
    static void GrowBox(irr::scene::ISceneNode* node, const irr::core::matrix4& toParent,
                        irr::core::aabbox3df& box, bool& first)
    {
        const irr::core::matrix4 m = toParent * node->getRelativeTransformation();
        if (auto* tile = dynamic_cast<CTile*>(node); tile && tile->GetPointCount() > 0)
        {
            irr::core::aabbox3df b = tile->getBoundingBox();
            m.transformBoxEx(b);
            if (first)
                box = b, first = false;
            else
                box.addInternalBox(b);
        }
        for (irr::scene::ISceneNode* child : node->getChildren())
            if (dynamic_cast<CTile*>(child))
                GrowBox(child, m, box, first);
    }

    // One box per swept board (carrier tile hung directly under the group node), in the unit's
    // frame, in the order they were built.
    // A board stands in the unit's frame: it hangs under the unit's group node, or under the
    // carrier of its fronts there (which stands where the group does).
    static bool IsBoard(const CUnit& unit, const CTile* tile)
    {
        const irr::scene::ISceneNode* parent = tile ? tile->getParent() : nullptr;
        if (dynamic_cast<const CPartCarrier*>(parent))
            parent = parent->getParent();
        return parent && parent == unit.GetGroupNode();
    }
    static std::vector<CBox> Boards(const CUnit& unit, const CObList& tiles)
    {
        std::vector<CTile*> listed;
        for (POSITION pos = tiles.GetHeadPosition(); pos;)
            listed.push_back(static_cast<CTile*>(tiles.GetNext(pos)));
        return Boards(unit, listed);
    }
    static std::vector<CBox> Boards(const CUnit& unit, const std::vector<CTile*>& tiles)
    {
        std::vector<CBox> boxes;
        for (CTile* tile : tiles)
        {
            if (!IsBoard(unit, tile))
                continue;
            irr::core::aabbox3df box;
            bool first = true;
            GrowBox(tile, irr::core::matrix4(), box, first);
            boxes.push_back({box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z, box.MaxEdge.X,
                             box.MaxEdge.Y, box.MaxEdge.Z});
        }
        return boxes;
    }

    // How many vertices of the counter's top lie, in the unit's frame, on a corner (x, z) of
    // xs × zs: a hole cut there shows its four corners.
    static int CountTopCorners(const CCounter& counter, std::initializer_list<float> xs,
                               std::initializer_list<float> zs)
    {
        const irr::core::matrix4 toUnit =
            static_cast<CTile*>(counter.GetTiles().GetHead())->getRelativeTransformation();
        int corners = 0;
        const irr::scene::SMeshBufferLightMap& mesh = counter.GetTop()->GetMeshBuffer();
        for (irr::u32 v = 0; v < mesh.getVertexCount(); ++v)
        {
            irr::core::vector3df p = mesh.Vertices[v].Pos;
            toUnit.transformVect(p);
            for (float x : xs)
                for (float z : zs)
                    corners += p.equals(irr::core::vector3df(x, p.Y, z), 0.01f) ? 1 : 0;
        }
        return corners;
    }

    // The corners of a tile and its child tiles, in the frame of the tile's parent.
    static void CollectPoints(irr::scene::ISceneNode* node, const irr::core::matrix4& toParent,
                              std::vector<irr::core::vector3df>& points)
    {
        const irr::core::matrix4 m = toParent * node->getRelativeTransformation();
        if (auto* tile = dynamic_cast<CTile*>(node))
            for (int i = 0; i < tile->GetPointCount(); ++i)
            {
                irr::core::vector3df p = tile->GetPoint(i);
                m.transformVect(p);
                points.push_back(p);
            }
        for (irr::scene::ISceneNode* child : node->getChildren())
            if (dynamic_cast<CTile*>(child))
                CollectPoints(child, m, points);
    }

    static CBox BoxOf(irr::scene::ISceneNode* carrier)
    {
        irr::core::aabbox3df box;
        bool first = true;
        GrowBox(carrier, irr::core::matrix4(), box, first);
        return {box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z,
                box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z};
    }

    // The drawing scale and data folder a test sets are given back after it.
    CSettingsScope m_settings;
    CViewManager m_View;
    CFakeMaterials m_Materials;
};

// Units drawn in centimetres, as the demo catalogs are.
class CUnitCentimetreTest : public CUnitTest
{
protected:
    void SetUp() override
    {
        CUnitTest::SetUp();
        if (HasFatalFailure())
            return;
        m_settings.MeterToUnit(100);
    }
};

// Units built in centimetres from tables whose profiles (unit_tables::WriteProfiles) the 3D
// device reads from its working folder.
class CUnitProfilesTest : public CUnitCentimetreTest
{
protected:
    void SetUp() override
    {
        CUnitCentimetreTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string root = unit_tables::WriteProfiles().string();
        m_View.m_p3DDevice->getFileSystem()->changeWorkingDirectoryTo(root.c_str());
    }
};

// Units in centimetres with a plan device, reading their blocks from a data folder of the
// test's own: the test writes the block files (BlocksFolder), then opens the folder
// (OpenDataFolder).
class CUnitBlocksTest : public CUnitCentimetreTest
{
protected:
    // The scale element of a block drawn in centimetres.
    static constexpr const char* kCentimetreScale =
        R"(<Scale sx="1cm" sy="1cm" sz="1cm" Factor="1" Units="cm"/>)";

    void SetUp() override
    {
        CUnitCentimetreTest::SetUp();
        if (HasFatalFailure())
            return;
        m_View.Create2DDevice(nullptr);
        ASSERT_NE(m_View.m_p2DSceneManager, nullptr);
        m_folder = std::filesystem::temp_directory_path() /
                   ("vlcr-unit-blocks-" + std::to_string(getpid()));
    }
    void TearDown() override
    {
        CloseArchiveFileSystem();
        std::filesystem::remove_all(m_folder);
    }
    // The folder of the data folder that block files are written in, made.
    std::filesystem::path BlocksFolder(const std::filesystem::path& under) const
    {
        const std::filesystem::path blocks = m_folder / under;
        std::filesystem::create_directories(blocks);
        return blocks;
    }
    // The data folder made the deliverable's, the archives open on it.
    void OpenDataFolder()
    {
        m_settings.DataFolder(CString(m_folder.string()));
        ASSERT_TRUE(OpenArchiveFileSystem());
    }

    std::filesystem::path m_folder;
};

inline void ExpectBox(const CBox& got, const CBox& want, const char* what)
{
    SCOPED_TRACE(what);
    const float tolerance = 0.01f;
    EXPECT_NEAR(got.minX, want.minX, tolerance);
    EXPECT_NEAR(got.minY, want.minY, tolerance);
    EXPECT_NEAR(got.minZ, want.minZ, tolerance);
    EXPECT_NEAR(got.maxX, want.maxX, tolerance);
    EXPECT_NEAR(got.maxY, want.maxY, tolerance);
    EXPECT_NEAR(got.maxZ, want.maxZ, tolerance);
}
