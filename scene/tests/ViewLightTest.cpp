/*
 * Checks how a CViewManager turns light items into Irrlicht light nodes, finds them by name in
 * numbered slots and writes moved lights back to their items. The tests fill a list with AddLight,
 * pass it to LoadLights, then read the 3D scene, m_LightSlots and the item attributes. The view
 * stores the address of the loaded list, so the list has to stay alive while its lights are moved.
 * Axes change on the way: PosX is scene X, PosY is scene Z and Elevation is scene Y.
 */
#include "ViewTestSupport.h"

#include "settings/Settings.h"

using irr::core::vector3df;

namespace
{
// The tests fill the members by position, and a default stands in for what they leave out:
// {L"Off", L"0"} is an unused light at 100cm, 50cm, 240cm with intensity 0.8. All members share
// one type, so reordering them would change the meaning of those braces without a compile error.
struct LightSpec
{
    const wchar_t* name;
    const wchar_t* use = L"1";
    const wchar_t* intensity = L"0.8";
    const wchar_t* posX = L"100cm";
    const wchar_t* posY = L"50cm";
    const wchar_t* elevation = L"240cm";
};

CXMLItem* AddLight(CXMLDataList& list, const LightSpec& spec)
{
    auto* item = new CXMLItem;
    item->SetElementName(L"L");
    item->SetAttribute(L"bUse", spec.use);
    item->SetAttribute(L"Name", spec.name);
    item->SetAttribute(L"AmbientColor", L"0.1,0.1,0.1");
    // Three unequal channels, so a light that took this colour could not pass the check for 0.7 in
    // red, green and blue.
    item->SetAttribute(L"DiffuseColor", L"0.2,0.9,0.3");
    item->SetAttribute(L"SpecularColor", L"1,1,1");
    item->SetAttribute(L"PosX", spec.posX);
    item->SetAttribute(L"PosY", spec.posY);
    item->SetAttribute(L"Elevation", spec.elevation);
    item->SetAttribute(L"Intensity", spec.intensity);
    item->SetAttribute(L"Attenuation", L"1,0.001,0");
    item->SetAttribute(L"Shadows", L"0");
    return AddItemToList(item, &list);
}

class ViewLightTest : public CNullViewTest
{
protected:
    // Searches the 3D scene graph instead of counting slots, so it also sees a light that was
    // created without getting a slot.
    int LightNodesInScene() const
    {
        irr::core::array<irr::scene::ISceneNode*> lights;
        m_View.m_p3DSceneManager->getSceneNodesFromType(irr::scene::ESNT_LIGHT, lights);
        return static_cast<int>(lights.size());
    }
};

TEST_F(ViewLightTest, LoadingCreatesUsedLightsWithTheirPlaceAndIntensity)
{
    CXMLDataList list;
    // Mixed units and a negative place: 2m becomes 200, -30cm stays -30 and 250cm becomes 250,
    // which gives the position {200, 250, -30} expected below.
    AddLight(list, {L"Main", L"1", L"0.7", L"2m", L"-30cm", L"250cm"});
    AddLight(list, {L"Off", L"0"});
    AddLight(list, {L"Side", L"1", L"0.25"});
    m_View.LoadLights(&list);

    EXPECT_EQ(LightNodesInScene(), 2);
    EXPECT_EQ(m_View.FindLightSlot(L"off"), -1);
    const int main = m_View.FindLightSlot(L"MAIN");
    // Has to end the test on failure, because the slot number indexes m_LightSlots next and -1
    // would read outside it.
    ASSERT_EQ(main, 0);
    irr::scene::ILightSceneNode* light = m_View.m_LightSlots[main].node;
    EXPECT_TRUE(NearVector(light->getPosition(), {200, 250, -30}));
    // Whatever "DiffuseColor" says, the diffuse colour is the grey of "Intensity".
    const irr::video::SColorf diffuse = light->getLightData().DiffuseColor;
    EXPECT_FLOAT_EQ(diffuse.r, 0.7f);
    EXPECT_FLOAT_EQ(diffuse.g, 0.7f);
    EXPECT_FLOAT_EQ(diffuse.b, 0.7f);
    EXPECT_FLOAT_EQ(light->getLightData().AmbientColor.r, 0.1f);
    // The default tolerance of 1e-3 is as large as the linear term, so with it a lost 0.001 could
    // go unnoticed.
    EXPECT_TRUE(NearVector(light->getLightData().Attenuation, {1, 0.001f, 0}, 1e-6f));
    EXPECT_EQ(m_View.m_pLightList, &list);
}

// Loading a list draws one frame with all its lights, not one per light; applying one light
// (the lights dialog) still draws at once.
TEST_F(ViewLightTest, ALoadedListIsDrawnInOneFrame)
{
    CXMLDataList list;
    AddLight(list, {L"Main"});
    AddLight(list, {L"Off", L"0"});
    AddLight(list, {L"Side"});
    AddLight(list, {L"Back"});
    const unsigned before = m_View.m_nFrame;
    m_View.LoadLights(&list);
    EXPECT_EQ(m_View.m_nFrame, before + 1);

    m_View.ApplyLight(list.GetHead());
    EXPECT_EQ(m_View.m_nFrame, before + 2);

    CXMLDataList unused;
    AddLight(unused, {L"Off", L"0"});
    m_View.LoadLights(&unused);
    EXPECT_EQ(m_View.m_nFrame, before + 2) << "no light applied, nothing to draw";
}

// E, the fifth light, gets the last slot, number 4. One more light is created without a slot, and
// the seventh item adds no node. An answer of -1 from FindLightSlot therefore does not prove that
// the light is absent from the scene; GetCreatedLights counts the unslotted one too.
TEST_F(ViewLightTest, SevenUsedLightsGiveSixLightsAndFiveSlots)
{
    CXMLDataList list;
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F", L"G"})
        AddLight(list, {name});
    m_View.LoadLights(&list);
    EXPECT_EQ(LightNodesInScene(), 6);
    EXPECT_EQ(m_View.GetCreatedLights().size(), 6u);
    EXPECT_EQ(m_View.FindLightSlot(L"E"), 4);
    EXPECT_EQ(m_View.FindLightSlot(L"F"), -1);
    EXPECT_EQ(m_View.FindLightSlot(L"G"), -1);
}

// B is in both lists with different values. It has slot 1 after the first load and must have slot
// 0 after the second, standing at {10, 30, 20}, so neither its old slot number nor its old place
// may survive.
TEST_F(ViewLightTest, ASecondListReplacesTheFirst)
{
    CXMLDataList first, second;
    // Six lights put one beyond the five slots. A cleanup that walked only the slots would leave
    // it lit, and the count would be 3.
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E", L"F"})
        AddLight(first, {name});
    AddLight(second, {L"B", L"1", L"0.5", L"10cm", L"20cm", L"30cm"});
    AddLight(second, {L"New"});
    m_View.LoadLights(&first);
    m_View.LoadLights(&second);

    // Nothing of the first list stays lit, the unslotted sixth light included.
    EXPECT_EQ(LightNodesInScene(), 2);
    EXPECT_EQ(m_View.FindLightSlot(L"A"), -1);
    EXPECT_EQ(m_View.FindLightSlot(L"B"), 0);
    EXPECT_EQ(m_View.FindLightSlot(L"New"), 1);
    EXPECT_TRUE(NearVector(m_View.m_LightSlots[0].node->getPosition(), {10, 30, 20}));
    EXPECT_EQ(m_View.m_pLightList, &second);
}

// LoadLights skips an item whose "bUse" is "0", while ApplyLight makes a light for that same item,
// with the attributes it has at the time of the call.
TEST_F(ViewLightTest, ApplyingAnUnusedItemCreatesItsLight)
{
    CXMLDataList list;
    CXMLItem* off = AddLight(list, {L"Off", L"0", L"0.4"});
    m_View.LoadLights(&list);
    EXPECT_EQ(LightNodesInScene(), 0);
    off->SetAttribute(L"Elevation", L"3m");
    m_View.ApplyLight(off);
    const int slot = m_View.FindLightSlot(L"Off");
    ASSERT_EQ(slot, 0);
    EXPECT_FLOAT_EQ(m_View.m_LightSlots[slot].node->getPosition().Y, 300.0f);
    EXPECT_FLOAT_EQ(m_View.m_LightSlots[slot].node->getLightData().DiffuseColor.g, 0.4f);
}

// A light switched off in the lights dialog ("bUse" "0", intensity 0) lights nothing, as when
// the project is opened again and the light is not made; switched on again it shines.
TEST_F(ViewLightTest, ALightSwitchedOffLightsNothingUntilSwitchedOn)
{
    CXMLDataList list;
    CXMLItem* ceiling = AddLight(list, {L"Ceiling", L"1", L"0.8"});
    m_View.LoadLights(&list);
    const int slot = m_View.FindLightSlot(L"Ceiling");
    ASSERT_EQ(slot, 0);
    // Kept across both ApplyLight calls below: the test counts on a slotted light being updated in
    // place, not replaced by a new node.
    irr::scene::ILightSceneNode* light = m_View.m_LightSlots[slot].node;
    EXPECT_TRUE(light->isVisible());

    ceiling->SetAttribute(L"bUse", L"0");
    // Zero intensity blackens the diffuse colour but leaves the ambient 0.1, which is why the node
    // has to be hidden as well.
    ceiling->SetAttribute(L"Intensity", L"0");
    m_View.ApplyLight(ceiling);
    EXPECT_FALSE(light->isVisible()) << "its ambient colour would still light the room";

    ceiling->SetAttribute(L"bUse", L"1");
    ceiling->SetAttribute(L"Intensity", L"0.8");
    m_View.ApplyLight(ceiling);
    EXPECT_TRUE(light->isVisible());
    EXPECT_FLOAT_EQ(light->getLightData().DiffuseColor.r, 0.8f);
}

// Only slot 0 is filled. The loop tries a negative number, the empty slots 1 and 4, and 5, which
// is one past the last slot; none of these calls may move the light in slot 0.
TEST_F(ViewLightTest, SlotSettersIgnoreSlotsWithoutALight)
{
    CXMLDataList list;
    AddLight(list, {L"Main"});
    m_View.LoadLights(&list);
    m_View.SetLightDiffuse(0, 0.05f);
    m_View.SetLightPosition(0, {1, 2, 3});
    EXPECT_FLOAT_EQ(m_View.m_LightSlots[0].node->getLightData().DiffuseColor.b, 0.05f);
    EXPECT_TRUE(NearVector(m_View.m_LightSlots[0].node->getPosition(), {1, 2, 3}));
    for (int slot : {-1, 1, 4, 5})
    {
        SCOPED_TRACE(slot);
        m_View.SetLightDiffuse(slot, 0.5f);
        m_View.SetLightPosition(slot, {9, 9, 9});
    }
    EXPECT_TRUE(NearVector(m_View.m_LightSlots[0].node->getPosition(), {1, 2, 3}));
}

// A light the room's builders move (the first two into a new room) is saved where it shines:
// its item takes the place, the height as "Elevation" (drawing units are centimetres here).
// Another light's item and a light without an item are left alone.
TEST_F(ViewLightTest, PlacingASlotsLightWritesItsItem)
{
    CXMLDataList list;
    CXMLItem* ceiling = AddLight(list, {L"Ceiling"});
    CXMLItem* window = AddLight(list, {L"Window", L"1", L"0.5", L"-200cm", L"400cm", L"220cm"});
    m_View.LoadLights(&list);
    ASSERT_EQ(m_View.FindLightSlot(L"Window"), 1);
    // X 260 goes to PosX, Z 200.5 to PosY and Y 110 to Elevation. The half centimetre shows that
    // fractions are kept.
    m_View.SetLightPosition(1, {260, 110, 200.5f});
    EXPECT_TRUE(NearVector(m_View.m_LightSlots[1].node->getPosition(), {260, 110, 200.5f}));
    EXPECT_EQ(window->GetAttribute(L"PosX"), CString(L"260cm"));
    EXPECT_EQ(window->GetAttribute(L"PosY"), CString(L"200.5cm"));
    EXPECT_EQ(window->GetAttribute(L"Elevation"), CString(L"110cm"));
    EXPECT_EQ(ceiling->GetAttribute(L"PosX"), CString(L"100cm"));
    EXPECT_EQ(ceiling->GetAttribute(L"Elevation"), CString(L"240cm"));

    // Loaded again from its items, the light stands where it was put.
    m_View.LoadLights(&list);
    EXPECT_TRUE(NearVector(m_View.m_LightSlots[1].node->getPosition(), {260, 110, 200.5f}));

    // A light made without a list: only the light moves.
    CViewManager& view = m_View;
    // With no list there is no item to look up, so the setter must cope with a null list and still
    // move the node.
    view.m_pLightList = nullptr;
    view.SetLightPosition(0, {1, 2, 3});
    EXPECT_TRUE(NearVector(view.m_LightSlots[0].node->getPosition(), {1, 2, 3}));
    EXPECT_EQ(ceiling->GetAttribute(L"PosX"), CString(L"100cm"));
}

// The scripted tool moves the node to the clicked point before it reports its result. Unless that
// result is acceptance, the view has to put the light back, here to {100, 240, 50}, the place the
// LightSpec defaults give, and leave the item as it was.
TEST_F(ViewLightTest, MovingALightWritesItsItemOnlyWhenAccepted)
{
    struct Case
    {
        const char* name;
        int result;
        vector3df position;
        const wchar_t *posX, *posY;
    };
    const std::vector<Case> cases = {
        {"accepted", 1, {150, 240, -75.5f}, L"150cm", L"-75.5cm"},
        {"cancelled with Escape", 3, {100, 240, 50}, L"100cm", L"50cm"},
        {"nothing to act on", 2, {100, 240, 50}, L"100cm", L"50cm"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLDataList list;
        CXMLItem* item = AddLight(list, {L"Main"});
        m_View.LoadLights(&list);
        CScriptedJigs jigs;
        jigs.m_nResult = c.result;
        jigs.m_Click1 = {150, 240, -75.5f};
        m_View.SetJigFactory(&jigs);
        m_View.MoveLight(L"main");
        EXPECT_TRUE(NearVector(m_View.m_LightSlots[0].node->getPosition(), c.position));
        EXPECT_EQ(item->GetAttribute(L"PosX"), CString(c.posX));
        EXPECT_EQ(item->GetAttribute(L"PosY"), CString(c.posY));
        // The factory dies at the end of this pass of the loop, so the view must not keep its
        // address.
        m_View.SetJigFactory(nullptr);
    }
}

// One light is marked at a time: marking Side takes the mark off Main, and an unknown name adds no
// second billboard. The display mode picks the scene that gets the mark, so it is set before
// MarkLight.
TEST_F(ViewLightTest, MarkingPutsOneBillboardInTheSceneOfTheMode)
{
    CXMLDataList list;
    AddLight(list, {L"Main"});
    AddLight(list, {L"Side", L"1", L"0.5", L"-1m", L"1m", L"2m"});
    m_View.LoadLights(&list);
    auto billboards = [](irr::scene::ISceneManager* scene)
    {
        irr::core::array<irr::scene::ISceneNode*> nodes;
        scene->getSceneNodesFromType(irr::scene::ESNT_BILLBOARD, nodes);
        return static_cast<int>(nodes.size());
    };

    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.MarkLight(L"Main");
    m_View.MarkLight(L"Side");
    EXPECT_EQ(billboards(m_View.m_p2DSceneManager), 1);
    EXPECT_EQ(billboards(m_View.m_p3DSceneManager), 0);
    ASSERT_NE(m_View.m_pLightMark, nullptr);
    EXPECT_TRUE(NearVector(m_View.m_pLightMark->getPosition(), {-100, 200, 100}));
    EXPECT_EQ(m_View.m_pLightMark->getMaterial(0).MaterialType, irr::video::EMT_SOLID);

    m_View.MarkLight(L"Unknown");
    EXPECT_EQ(billboards(m_View.m_p2DSceneManager), 1);
    m_View.MarkLight(L"");
    EXPECT_EQ(billboards(m_View.m_p2DSceneManager), 0);

    m_View.m_DisplayMode = EViewMode::k3D;
    m_View.MarkLight(L"Main");
    EXPECT_EQ(billboards(m_View.m_p3DSceneManager), 1);
    EXPECT_EQ(m_View.m_pLightMark->getMaterial(0).MaterialType,
              irr::video::EMT_TRANSPARENT_ADD_COLOR);
}

TEST_F(ViewLightTest, LightingMarkerIsMadeOnceAndThenShownOrHidden)
{
    m_View.ShowLightingMarker(false);
    irr::core::array<irr::scene::ISceneNode*> nodes;
    m_View.m_p3DSceneManager->getSceneNodesFromType(irr::scene::ESNT_BILLBOARD, nodes);
    EXPECT_EQ(nodes.size(), 0u);
    m_View.ShowLightingMarker(true);
    m_View.ShowLightingMarker(false);
    m_View.ShowLightingMarker(true);
    // The scene search appends to the array, so old entries have to go before counting again.
    nodes.clear();
    m_View.m_p3DSceneManager->getSceneNodesFromType(irr::scene::ESNT_BILLBOARD, nodes);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_TRUE(nodes[0]->isVisible());
    EXPECT_TRUE(NearVector(nodes[0]->getPosition(), {-200, 220, 200}));
}

// A plain TEST without the fixture, so the view has neither devices nor scenes. The last three
// calls carry no expectation; the test is that they return.
TEST(ViewWithoutDevices, LightsNeedThe3DScene)
{
    CViewManager view;
    CXMLDataList list;
    AddLight(list, {L"Main"});
    view.LoadLights(&list);
    EXPECT_EQ(view.FindLightSlot(L"Main"), -1);
    EXPECT_TRUE(view.GetCreatedLights().empty());
    view.MarkLight(L"Main");
    view.ShowLightingMarker(true);
    view.MoveLight(L"Main");
}
} // namespace
