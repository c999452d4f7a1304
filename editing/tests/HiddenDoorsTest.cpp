// The doors' layer hidden, as each reader of what shows in 3D meets a base unit's doors: the
// pick takes the carcass behind a hidden door, the picture shows no door where it stood, the
// unit's own buffers leave the doors out and the unit is still drawn with the other still
// units, while the item list and the saved units list what they listed before. The doors shown
// again, every reader reads what it read before they were hidden.
// Pictures go to hidden-doors-<shown|hidden|shown-again>.out.png in the build folder.
#include "Room3DFixture.h"

#include "DemoUnitsView.h"
#include "RenderPicture.h"

#include "model/BatchedGroupNode.h"
#include "tools/PickTools.h"
#include "tools/ToolSupport.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <functional>
#include <string>

using namespace edittest;
using irr::core::vector3df;
using roomtest::CPicture;

namespace
{
// The base unit's place: turned to face -z, x from -140 to -80, z from 364 (its carcass's
// front edge; its doors stand before it) to 420 (its back, against the wall).
constexpr float kCarcassFront = 364;
constexpr float kBack = 420;
// A point of its left door's face, between its handle and its hinge, 46 high (the camera's
// height: the ray meets the door square on).
const vector3df kOnLeftDoor(-125, 46, kCarcassFront);

class HiddenDoorsTest : public CLitRoom3DTest
{
protected:
    void SetUp() override
    {
        // The doors wear the demo data's picture, lit from before the unit.
        m_LampAt = {-110, 150, 150};
        CLitRoom3DTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pUnit = PlaceUnit(unit_tables::BU2D60WithFronts(), {-140, 0, kBack}, 90);
        ASSERT_NE(m_pUnit, nullptr);
        ASSERT_FALSE(m_pUnit->GetDoorTiles().empty());
        // From the room's middle at the door point's height, straight at the unit's front.
        Look({-125, 46, 150}, {-125, 46, kBack});
    }
    // Two frames (the second draws the still unit with the others), the second saved.
    void Draw(const std::string& name)
    {
        m_ViewManager.Render();
        m_ViewManager.Render();
        const std::string path = roomtest::OutputPath("hidden-doors-" + name);
        ASSERT_TRUE(m_ViewManager.SaveImage(FromUtf8(path)));
        m_pPicture = std::make_unique<CPicture>(m_ViewManager.m_p3DDriver, path);
        ASSERT_TRUE(m_pPicture->IsLoaded());
    }

    // Where the pick's ray through the door point first meets the unit: its door (standing
    // before the carcass's front edge), its carcass (behind that edge) or nothing.
    std::string Picked()
    {
        const irr::core::position2di at = m_ViewManager.GetScreenPoint(kOnLeftDoor);
        irr::scene::ISceneNode* node = PickFront(&m_ViewManager, CPoint(at.X, at.Y),
                                                 [this](irr::scene::ISceneNode* candidate)
                                                 { return m_pUnit->OwnsNode(candidate); });
        if (!node)
            return "nothing";
        irr::core::line3df ray;
        vector3df hit;
        if (!GetPickRay(&m_ViewManager, at.X, at.Y, ray) || !FirstHitOnNode(node, ray, hit))
            return "a unit's node, no face";
        if (hit.Z <= kCarcassFront + 0.01f)
            return "door";
        return hit.Z <= kBack ? "carcass" : "behind the unit";
    }

    // The picture's colour at the door point, as the door's own colour (sampled with the doors
    // shown) or not.
    std::string ColourAtDoor()
    {
        const irr::video::SColor colour = m_pPicture->At(m_ViewManager.GetScreenPoint(kOnLeftDoor));
        if (!m_bDoorColourKnown)
        {
            m_DoorColour = colour;
            m_bDoorColourKnown = true;
        }
        const int difference = demo_units::Difference(colour, m_DoorColour);
        if (difference <= 6)
            return "the door's colour";
        return difference >= 30 ? "another colour" : "near the door's colour";
    }

    // The unit's own buffers: with every door tile, with none of them, or another count; and
    // whether the unit is drawn with the other still units.
    std::string Batches()
    {
        const auto& group = dynamic_cast<const CBatchedGroupNode&>(*m_pUnit->GetGroupNode());
        const int tiles = group.GetBatchedTileCount();
        if (m_nTilesWithDoors < 0)
            m_nTilesWithDoors = tiles;
        const int doors = static_cast<int>(m_pUnit->GetDoorTiles().size());
        std::string batches = tiles == m_nTilesWithDoors           ? "doors batched"
                              : tiles == m_nTilesWithDoors - doors ? "doors left out"
                                                                   : std::to_string(tiles) + " tiles";
        return batches + (group.IsGathered() ? ", gathered" : ", drawn alone");
    }

    std::string ItemList()
    {
        CXMLDataList list;
        if (!m_Plan.BuildItemList(&list))
            return "no list";
        CString text;
        list.WriteXMLString(text);
        return ToUtf8(text.Str());
    }

    std::string SavedUnits()
    {
        CXMLFileGenericNew project;
        project.SetRootName(L"Root");
        m_Plan.WriteXML(project.GetRoot());
        CString text;
        if (CXMLDataList* units = project.GetRoot()->FindChildList(L"U"))
            units->WriteXMLString(text);
        return ToUtf8(text.Str());
    }

    CUnit* m_pUnit = nullptr;
    std::unique_ptr<CPicture> m_pPicture;
    irr::video::SColor m_DoorColour;
    bool m_bDoorColourKnown = false;
    int m_nTilesWithDoors = -1;
};

TEST_F(HiddenDoorsTest, EachReaderOfTheSceneMeetsTheDoorsAsTheLayerHasThem)
{
    // What each reader reads with the doors shown and with them hidden; a reading of "" is
    // whatever the reader read with the doors shown (a list, a saved text).
    const struct
    {
        const char* reader;
        std::function<std::string()> read;
        const char* shown;
        const char* hidden;
    } readers[] = {
        {"3D pick", [this] { return Picked(); }, "door", "carcass"},
        {"3D picture", [this] { return ColourAtDoor(); }, "the door's colour", "another colour"},
        {"the unit's buffers", [this] { return Batches(); }, "doors batched, gathered",
         "doors left out, gathered"},
        {"item list", [this] { return ItemList(); }, "", ""},
        {"saved units", [this] { return SavedUnits(); }, "", ""},
    };
    Draw("shown");
    if (HasFatalFailure())
        return;
    std::vector<std::string> before;
    for (const auto& r : readers)
    {
        before.push_back(r.read());
        if (*r.shown)
            EXPECT_EQ(before.back(), r.shown) << r.reader << ", the doors shown";
    }

    m_Plan.ApplyVisibility(CLayerFlags(ELayer::kDoors));
    Draw("hidden");
    if (HasFatalFailure())
        return;
    for (size_t i = 0; i < std::size(readers); ++i)
        EXPECT_EQ(readers[i].read(), *readers[i].hidden ? readers[i].hidden : before[i])
            << readers[i].reader << ", the doors hidden by their layer";

    m_Plan.ApplyVisibility(CLayerFlags());
    Draw("shown-again");
    if (HasFatalFailure())
        return;
    for (size_t i = 0; i < std::size(readers); ++i)
        EXPECT_EQ(readers[i].read(), before[i]) << readers[i].reader << ", the doors shown again";
}
} // namespace
