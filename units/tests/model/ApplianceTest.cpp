/*
 * Checks appliances shown as a photo on a box, and what they pass on to plans, reports and saved
 * projects. A table is built as text, stored in the appliance and parsed, and its first tab goes
 * to ReadFromTable, which takes the sizes and builds six CTile faces. The tests address those
 * faces by their place in the list: 3 is the bottom, 4 the front, 5 the top. Housing flags,
 * elevation and a preset width must be set before reading, because the faces are built during it.
 * The last test skips reading and works from the stored table alone.
 */
#include "UnitTestSupport.h"

#include "model/Appliance.h"
#include "model/Unit2D.h"
#include "settings/Settings.h"
#include "tiles/Tile.h"
#include "xml/XMLLists.h"

namespace
{
using irr::core::vector3df;

// An appliance table of one tab: kind, chosen item attributes and children, group Vars.
CString ApplianceTable(const std::wstring& kind, const std::wstring& item,
                       const std::wstring& children, const std::wstring& groupVars = L"")
{
    // The item's attributes and children stay separate arguments because the photo name comes from
    // both: Photo is an attribute, while the groups are children. The temporary string behind
    // c_str() lives until the end of the statement, long enough for the CString to be made.
    return CString((L"<Root><Tab Kind=\"" + kind + L"\" Path=\"Aldermoor\" Reference=\"A\">"
                    L"<TabVar Kind=\"kAppliance\">" + groupVars + L"<I " + item + L">" +
                    children + L"</I></TabVar></Tab></Root>")
                       .c_str());
}

// 60 wide, 58 deep, 85 high, at elevation 0.
const wchar_t* kFridgeVars = LR"(<Var Name="X" Value="60cm"/><Var Name="Y" Value="58cm"/>
<Var Name="Z" Value="85cm"/><Var Name="Elevation" Value="0cm"/><G Layer="Body" Material="STEEL"/>)";

class Appliance : public CUnitCentimetreTest
{
protected:
    // Without a parent the appliance is free-standing and has a group node of its own; with one it
    // uses the given node, as a housed appliance does with its cabinet's.
    std::unique_ptr<CAppliance> Make(irr::scene::ISceneNode* parent = nullptr)
    {
        auto appliance = std::make_unique<CAppliance>(
            7, vector3df(0, 0, 0), vector3df(0, 0, 0), m_View.m_p3DSceneManager,
            m_View.m_p3DDriver, &m_View, parent);
        appliance->SetMaterials(&m_Materials);
        return appliance;
    }
    // Reads the first tab of the table into appliance.
    bool Read(CAppliance& appliance, const CString& table)
    {
        // The text is stored as well as parsed, since ReadFromTable receives just one tab.
        appliance.m_strTable = table;
        CXML3DTabCabinet document;
        document.LoadFromString(table);
        CXMLItem* root = document.FindRoot();
        // Text without a root or without a Tab ends as a null tab, which ReadFromTable answers
        // with false, so a bad table shows up as a failed read and not as a crash in the helper.
        CXMLDataList* tabs = root ? root->FindChildList(L"Tab") : nullptr;
        return appliance.ReadFromTable(tabs ? tabs->GetFirstItem() : nullptr);
    }
    // The pointers are borrowed from the appliance and keep the order of its list, which is the
    // face number used in the tests. They must not be used after DeleteParts or after the
    // appliance is gone.
    std::vector<CTile*> Faces(const CAppliance& appliance)
    {
        std::vector<CTile*> faces;
        for (POSITION pos = appliance.GetApplianceMeshes()->GetHeadPosition(); pos;)
            faces.push_back(static_cast<CTile*>(appliance.GetApplianceMeshes()->GetNext(pos)));
        return faces;
    }
};

// A group with HM="1" takes over the naming: its "A_41" is used as it stands, without an added
// ".jpg", and Photo is not a fallback even when that attribute is empty. Without any group the
// name is empty although Photo is given.
TEST_F(Appliance, PhotoName)
{
    const struct
    {
        const wchar_t* item;
        const wchar_t* expected;
    } cases[] = {
        {LR"(<I Photo="fr60"/>)", L""},                                    // no groups
        {LR"(<I Photo="fr60"><G Layer="Body"/></I>)", L"fr60.jpg"},        // ".jpg" appended
        {LR"(<I><G Layer="Body"/></I>)", L""},                             // nothing to name
        {LR"(<I Photo="fr60"><G Layer="B"/><G HM="1" A_41="own.jpg"/></I>)", L"own.jpg"},
        {LR"(<I Photo="fr60"><G hm="1" HM="1" A_41=""/></I>)", L""},      // its A_41 even empty
    };
    for (const auto& c : cases)
    {
        CXMLFileGenericNew document;
        // The Root wrapper lets the item be fetched as a child. The item belongs to document, so
        // both live for one turn of the loop.
        document.LoadFromString(CString((std::wstring(L"<Root>") + c.item + L"</Root>").c_str()));
        const CXMLItem* item = document.FindRoot()->FindChildList(L"I")->GetFirstItem();
        EXPECT_EQ(CAppliance::GetPhotoName(item).Str(), c.expected) << c.item;
    }
}

TEST_F(Appliance, AFridgeIsAPhotoBoxWithTheFaceTable)
{
    auto fridge = Make();
    // The G element in kFridgeVars matters here: without a group there would be no photo name and
    // so no box.
    ASSERT_TRUE(Read(*fridge, ApplianceTable(L"kFridge", LR"(ID="FR-INT" Photo="fr60")",
                                             kFridgeVars)));
    EXPECT_EQ(fridge->GetKind(), L"kFridge");
    EXPECT_EQ(fridge->GetSymbolImage(), L"images/frigo_2d.bmp");
    // The catalogue folder comes from the tab's Path, and "fr60" got its ".jpg" from the naming
    // rule tested above.
    EXPECT_EQ(fridge->m_strPhotoPath, L"Catalog/Aldermoor/Material/High/fr60.jpg");
    const std::vector<CTile*> faces = Faces(*fridge);
    ASSERT_EQ(faces.size(), 6u);
    // D = 58 (x), W = 60 (z), y0 = 0, y1 = 85. Corners 0 (0,0,0) 1 (0,0,60) 2 (58,0,60)
    // 3 (58,0,0) 4 (58,85,0) 5 (0,85,0) 6 (0,85,60) 7 (58,85,60).
    const vector3df c[8] = {{0, 0, 0},   {0, 0, 60},   {58, 0, 60},  {58, 0, 0},
                            {58, 85, 0}, {0, 85, 0}, {0, 85, 60}, {58, 85, 60}};
    // The corner order fixes which way a face looks: (p1 − p0) × (p2 − p0) points out of the box.
    // For face 0 that is (0,85,0) × (0,85,−60) = (−5100,0,0), hence the normal (−1,0,0). Reversing
    // a row would turn the face inwards, where kFrontOnly matters.
    const struct
    {
        int corners[4];
        vector3df normal;
    } table[6] = {{{1, 6, 5, 0}, {-1, 0, 0}}, {{2, 7, 6, 1}, {0, 0, 1}},
                  {{0, 5, 4, 3}, {0, 0, -1}}, {{3, 2, 1, 0}, {0, -1, 0}},
                  {{3, 4, 7, 2}, {1, 0, 0}},  {{5, 6, 7, 4}, {0, 1, 0}}};
    for (int f = 0; f < 6; ++f)
    {
        ASSERT_EQ(faces[f]->GetPointCount(), 4) << "face " << f;
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(faces[f]->GetPoint(k).equals(c[table[f].corners[k]], 0.001f))
                << "face " << f << " point " << k;
        EXPECT_EQ(faces[f]->GetNormal(), table[f].normal) << "face " << f;
        EXPECT_EQ(faces[f]->getMaterial(0).MaterialType, irr::video::EMT_SOLID);
        EXPECT_TRUE(faces[f]->getMaterial(0).Lighting);
    }
    EXPECT_EQ(faces[0]->getMaterial(0).Shininess, 60.0f);
    // Settings of the face table with the photo on the front: (axis, vertical, flip V).
    const bool settings[6][3] = {{false, true, false}, {true, true, false}, {true, true, false},
                                 {false, true, false}, {true, true, false}, {false, true, false}};
    for (int f = 0; f < 6; ++f)
    {
        EXPECT_EQ(faces[f]->GetMappingAxis(), settings[f][0]) << "face " << f;
        EXPECT_EQ(faces[f]->GetVerticalMapping(), settings[f][1]) << "face " << f;
        EXPECT_EQ(faces[f]->GetFlipV(), settings[f][2]) << "face " << f;
        EXPECT_FALSE(faces[f]->GetFlipU());
        EXPECT_EQ(faces[f]->GetFaceMode(), ETileFaces::kFrontOnly);
        EXPECT_EQ(faces[f]->GetVScale(), 1.0);
    }
    // A fridge keeps its photo faces, and they are what picks it; its symbol shows its image.
    irr::scene::ITriangleSelector* pick = fridge->GetTriangleSelector();
    ASSERT_NE(pick, nullptr);
    // Six faces of four points, two triangles each.
    EXPECT_EQ(pick->getTriangleCount(), 12u);
    // The caller holds a reference to the selector it was given and has to release it.
    pick->drop();
    // The fridge takes ownership of the symbol, which in turn is given a plain pointer back to it.
    fridge->Set2D(std::make_unique<CUnit2D>(fridge.get(), m_View.m_p2DSceneManager));
    EXPECT_TRUE(fridge->OwnsNode(faces[2]));
}

TEST_F(Appliance, APictureOnTopFlipsTheTopAndScalesItsVByTheDepthInFront)
{
    // A housed sink, 2 off its reference edge: V scale (50 − (−2)) / 50 = 1.04.
    auto sink = Make();
    // Both flags have to be there before Read, as they decide during building where the picture
    // goes and whether the faces are lifted.
    sink->m_bHoused = sink->m_bSink = true;
    sink->m_dOffsetFromEdge = -2;
    // This table has no Elevation Var, so the 75 set here is what the faces are built at.
    sink->m_dElevation = 75;
    ASSERT_TRUE(Read(*sink, ApplianceTable(L"kSink", LR"(ID="SK-1B" Photo="sk1b")",
                                           LR"(<Var Name="X" Value="60cm"/><Var Name="Y" Value="50cm"/>
<Var Name="Z" Value="20cm"/><G Layer="Steel"/>)")));
    const std::vector<CTile*> faces = Faces(*sink);
    ASSERT_EQ(faces.size(), 6u);
    // With the photo on the front this flag is true for face 4, as in the fridge's settings; the
    // picture on top changes the front as well as the top.
    EXPECT_FALSE(faces[4]->GetMappingAxis()); // front: the other axis
    EXPECT_FALSE(faces[5]->GetVerticalMapping());
    EXPECT_TRUE(faces[5]->GetFlipV());
    EXPECT_NEAR(faces[5]->GetVScale(), 1.04, 1e-9);
    // Housed faces are not lifted: the bottom stays at the elevation 75.
    EXPECT_NEAR(faces[3]->GetPoint(0).Y, 75.0f, 1e-4f);

    // "TopMap" "1" does the same without the sink flag; a depth of 0 is refused before any
    // face could divide by it.
    auto top = Make();
    ASSERT_TRUE(Read(*top, ApplianceTable(L"kOven", LR"(Photo="ov" TopMap="1")",
                                          LR"(<Var Name="X" Value="60cm"/><Var Name="Y" Value="50cm"/>
<Var Name="Z" Value="60cm"/><G Layer="Body"/>)")));
    EXPECT_TRUE(Faces(*top)[5]->GetFlipV());
    // No offset was set on this oven, so the same formula gives (50 − 0) / 50 = 1.
    EXPECT_NEAR(Faces(*top)[5]->GetVScale(), 1.0, 1e-9);
}

TEST_F(Appliance, TablesThatBuildNothing)
{
    // Each refused table is otherwise as complete as its case allows: the one without a photo name
    // still has sizes and a group, and the ones with a bad size have a name. "1e400" is beyond the
    // range of a double, so the depth is not a finite number.
    const struct
    {
        const char* why;
        CString table;
    } cases[] = {
        {"no kAppliance group", CString(L"<Root><Tab Kind=\"kOven\"/></Root>")},
        {"no chosen item", CString(L"<Root><Tab Kind=\"kOven\"><TabVar Kind=\"kAppliance\"/></Tab></Root>")},
        {"no photo name", ApplianceTable(L"kOven", L"", kFridgeVars)},
        {"no Var list", ApplianceTable(L"kOven", L"Photo=\"ov\"", L"<G Layer=\"Body\"/>")},
        {"width 0", ApplianceTable(L"kOven", L"Photo=\"ov\"",
                                   L"<Var Name=\"X\" Value=\"0cm\"/><Var Name=\"Y\" Value=\"5cm\"/>"
                                   L"<Var Name=\"Z\" Value=\"5cm\"/><G Layer=\"Body\"/>")},
        {"depth not finite", ApplianceTable(L"kOven", L"Photo=\"ov\"",
                                   L"<Var Name=\"X\" Value=\"5cm\"/><Var Name=\"Y\" Value=\"1e400cm\"/>"
                                   L"<Var Name=\"Z\" Value=\"5cm\"/><G Layer=\"Body\"/>")},
        {"height negative", ApplianceTable(L"kOven", L"Photo=\"ov\"",
                                   L"<Var Name=\"X\" Value=\"5cm\"/><Var Name=\"Y\" Value=\"5cm\"/>"
                                   L"<Var Name=\"Z\" Value=\"-5cm\"/><G Layer=\"Body\"/>")},
    };
    for (const auto& c : cases)
    {
        auto appliance = Make();
        EXPECT_FALSE(Read(*appliance, c.table)) << c.why;
        // After a refusal the mesh list itself still exists and is empty, so callers can ask for
        // its count without a null check.
        EXPECT_EQ(appliance->GetApplianceMeshes()->GetCount(), 0) << c.why;
    }
    auto none = Make();
    EXPECT_FALSE(none->ReadFromTable(nullptr));
}

TEST_F(Appliance, BoxOfAFreeStandingApplianceAndOfOneWithAPresetWidth)
{
    // Elevation 90 and a zero reference edge: position (0, 90, 0), joints at (0, 0, 0) and
    // (0, 0, 60); the faces are lowered by the lift, so they start at y 0 under the group node.
    auto hood = Make();
    ASSERT_TRUE(Read(*hood, ApplianceTable(L"kHood", LR"(Photo="hd")",
                                           LR"(<Var Name="X" Value="60cm"/><Var Name="Y" Value="50cm"/>
<Var Name="Z" Value="40cm"/><Var Name="Elevation" Value="90cm"/><G Layer="Steel"/>)")));
    // No "DWG": a photo box, still a hood.
    EXPECT_EQ(hood->GetKind(), L"kHood");
    EXPECT_EQ(hood->GetApplianceMeshes()->GetCount(), 6);
    // The elevation lives in the position, and the group node carries it. The bottom face is
    // therefore at y 0 inside the node and ends up at 90 in the scene; adding the elevation to the
    // faces too would lift the hood twice.
    EXPECT_EQ(hood->m_Position, vector3df(0, 90, 0));
    vector3df dir, point;
    // Both variables are overwritten by each joint call. The width runs along z, so the left joint
    // is at z 0 looking towards −z and the right one at z 60, and both stay at y 0 despite the
    // elevation.
    hood->GetLeftJoint(dir, point);
    EXPECT_EQ(point, vector3df(0, 0, 0));
    EXPECT_EQ(dir, vector3df(0, 0, -1));
    hood->GetRightJoint(dir, point);
    EXPECT_EQ(point, vector3df(0, 0, 60));
    EXPECT_EQ(hood->GetGroupNode()->getPosition(), vector3df(0, 90, 0));
    EXPECT_NEAR(Faces(*hood)[3]->GetPoint(0).Y, 0.0f, 1e-4f);
    CPointArray outline;
    hood->GetOutline(outline, nullptr);
    ASSERT_EQ(outline.GetSize(), 4);
    // The third point is the corner opposite the origin: depth 50 on x, width 60 on z, flat on the
    // floor.
    EXPECT_EQ(outline[2], vector3df(50, 0, 60));

    // An opening fixed the width at 59.6: the table's 60 does not replace it.
    auto oven = Make();
    // A width that is already set survives reading, whereas the depth, still unset, is taken from
    // the table as 58.
    oven->m_dX = 59.6;
    ASSERT_TRUE(Read(*oven, ApplianceTable(L"kOven", LR"(Photo="ov")", kFridgeVars)));
    EXPECT_DOUBLE_EQ(oven->m_dX, 59.6);
    EXPECT_DOUBLE_EQ(oven->m_dY, 58);

    // Never given sizes: no outline; deleting the parts twice is harmless.
    auto blank = Make();
    // The array still holds the hood's four points, so a size of 0 also shows that GetOutline
    // empties it before giving up.
    blank->GetOutline(outline, nullptr);
    EXPECT_EQ(outline.GetSize(), 0);
    oven->DeleteParts();
    oven->DeleteParts();
    EXPECT_EQ(oven->GetApplianceMeshes()->GetCount(), 0);
}

TEST_F(Appliance, AHousedApplianceSharesItsCabinetsNodeAndLeavesIt)
{
    // The scene holds this node, so the raw pointer stays valid without a grab or drop of its own.
    auto* cabinetNode = m_View.m_p3DSceneManager->addEmptySceneNode();
    {
        // The inner scope ends the fridge's life while the cabinet's node is still in the scene,
        // which lets the checks after it look at what was left behind.
        auto fridge = Make(cabinetNode);
        fridge->m_bHoused = true;
        // The table says elevation 0, yet the faces are expected at −10: for a housed appliance
        // the value set by its owner wins over the table's.
        fridge->m_dElevation = -10;
        ASSERT_TRUE(Read(*fridge, ApplianceTable(L"kFridge", LR"(Photo="fr60")", kFridgeVars)));
        EXPECT_EQ(fridge->GetGroupNode(), cabinetNode);
        EXPECT_EQ(Faces(*fridge)[0]->getParent(), cabinetNode);
        // Housed faces stand at the elevation in the cabinet's frame.
        EXPECT_NEAR(Faces(*fridge)[3]->GetPoint(0).Y, -10.0f, 1e-4f);
        // The six faces hang directly under the cabinet's node, with no group node in between.
        EXPECT_EQ(cabinetNode->getChildren().size(), 6u);
    }
    // The appliance took its faces along and left the cabinet's node in the scene.
    EXPECT_EQ(cabinetNode->getChildren().size(), 0u);
    EXPECT_EQ(cabinetNode->getParent(), m_View.m_p3DSceneManager->getRootSceneNode());
}

TEST_F(Appliance, ProjectElementAndReportRow)
{
    // Three tabs, of which the first has no appliance group and the second is another kind, so
    // taking simply the first tab or the first appliance would give a wrong row.
    const CString table(
        LR"(<Root><Tab Kind="kSinkCab" Path="Aldermoor"/>
<Tab Kind="kRange" Path="Aldermoor"><TabVar Kind="kAppliance"><I ID="HB-IND60" LongText="Hob"><G Layer="B"/></I></TabVar></Tab>
<Tab Kind="kSink" Path="Aldermoor"><TabVar Kind="kAppliance"><Var Name="X" Type="InputX" Value="60cm"/><Var Name="Z" Type="InputZ" Value="20cm"/>
<I ID="SK-1B" LongText="Sink" Photo="sk"><Var Name="X" Value="60cm"/><Var Name="Y" Value="50cm"/><Var Name="Z" Value="20cm"/><G Layer="B"/></I></TabVar></Tab>
<TabVar Kind="kX"/><Category K="C"/></Root>)");
    auto sink = Make();
    // ReadFromTable is not called: the report row and the project element are drawn from this
    // text, with no faces built.
    sink->m_strTable = table;
    CXMLItem row;
    // The kind picks the tab to report, here the third one with the item "SK-1B".
    CString kind(L"kSink");
    sink->FillReportItem(&row, &kind);
    EXPECT_EQ(row.GetAttribute(L"ID"), L"SK-1B");
    EXPECT_EQ(row.GetAttribute(L"LongText"), L"Sink");
    EXPECT_EQ(row.GetAttribute(L"Hinge"), L"-");
    EXPECT_EQ(row.GetAttribute(L"Price"), L"0.0");
    EXPECT_EQ(row.GetAttribute(L"Total"), L"0.0");
    EXPECT_EQ(row.GetAttribute(L"Width"), L"60cm");
    // Sizes come from the group's Vars by their Type: InputX gives the width and InputZ the
    // height. There is no InputY, so the depth is "0", although the item's own Y says 50cm.
    EXPECT_EQ(row.GetAttribute(L"Depth"), L"0");
    EXPECT_EQ(row.GetAttribute(L"Height"), L"20cm");

    CXMLDataList list;
    sink->WriteXML(&list);
    ASSERT_EQ(list.GetCount(), 1);
    const CXMLItem* u = list.GetFirstItem();
    // GetAttributeAt needs a variable to write to; its value plays no part in the checks.
    std::int32_t flag = 0;
    // Position matters as well as name: "P" has to be the first attribute of the element.
    EXPECT_EQ(u->GetAttributeAt(0, flag), u->GetAttribute(L"P"));
    EXPECT_EQ(u->GetAttribute(L"IsAppliance"), L"1");
    EXPECT_EQ(u->GetAttributeAt(2, flag), L"1"); // right after "P" and "R"
    ASSERT_NE(u->FindChildList(L"Tab"), nullptr);
    // All three tabs are written, including the one without an appliance group, and not just the
    // tab that was reported.
    EXPECT_EQ(u->FindChildList(L"Tab")->GetCount(), 3);
    EXPECT_NE(u->FindChildList(L"Category"), nullptr);
    EXPECT_EQ(u->FindChildList(L"TabVar"), nullptr); // an appliance writes tabs and categories only
}
} // namespace
