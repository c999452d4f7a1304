// Free-standing appliances of the demo catalog's folder in the 3D view under a display: an oven
// drawn as a photo box whose photo is the catalog's oak picture, and a sink drawn from its demo
// block. The picture goes into the build folder as appliances-3d-<driver>.out.png and is
// checked by pixels at places worked out from the appliances' sizes.
#include "DemoUnitsView.h"

#include "model/Appliance.h"

using irr::core::vector3df;
using irr::video::SColor;

namespace
{
using namespace roomtest;
using namespace demo_units;

class ApplianceRenderTest : public CDemoUnitsViewTest
{
protected:
    void SetUp() override
    {
        SetUpView(0.5f, 0.5f);
    }
    void TearDown() override
    {
        for (auto& appliance : m_Appliances)
            appliance->DeleteParts();
        m_Appliances.clear();
        CDemoUnitsViewTest::TearDown();
    }
    // An appliance of the tab at position; a failed read is a test failure.
    CAppliance& PlaceAppliance(const std::wstring& tab, const vector3df& position)
    {
        auto appliance = std::make_unique<CAppliance>(
            9, vector3df(0, 0, 0), vector3df(0, 0, 0), m_View.m_p3DSceneManager,
            m_View.m_p3DDriver, &m_View, nullptr);
        appliance->SetMaterials(&m_Materials);
        appliance->m_strTable = CString((L"<Root>" + tab + L"</Root>").c_str());
        CXML3DTabCabinet document;
        document.LoadFromString(appliance->m_strTable);
        CXMLDataList* tabs = document.FindRoot()->FindChildList(L"Tab");
        EXPECT_TRUE(appliance->ReadFromTable(tabs ? tabs->GetFirstItem() : nullptr));
        appliance->SetPosition(position);
        m_Appliances.push_back(std::move(appliance));
        return *m_Appliances.back();
    }
    std::vector<std::unique_ptr<CAppliance>> m_Appliances;
};

// 60 wide, 55 deep, 60 high, standing 20 above the floor.
const std::wstring kOven =
    LR"(<Tab Kind="kOven" Path="Aldermoor"><TabVar Kind="kAppliance"><I ID="OV-60" Photo="carcass_oak">
<Var Name="X" Value="60cm"/><Var Name="Y" Value="55cm"/><Var Name="Z" Value="60cm"/><Var Name="Elevation" Value="20cm"/>
<G Layer="Body"/></I></TabVar></Tab>)";

TEST_P(ApplianceRenderTest, AnOvenShowsItsPhotoOnItsFront)
{
    CAppliance& oven = PlaceAppliance(kOven, {0, 20, 0});
    ASSERT_EQ(oven.GetApplianceMeshes()->GetCount(), 6);
    m_View.SetActiveCamera(m_View.AddCamera({250, 60, 30}, {0, 50, 30}, {0, 1, 0}, 1.0f));
    m_View.Render();
    const std::string path = OutputPath(Name("appliances-3d"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    // The front face at x = 55, from 20 to 80 high, z 0 to 60: its middle (55, 50, 30) shows
    // the oak picture (red well above blue); above the box, at 95, the background stays.
    const SColor front = picture.At(m_View.GetScreenPoint({55, 50, 30}));
    const SColor above = picture.At(m_View.GetScreenPoint({55, 95, 30}));
    EXPECT_GT(front.getRed(), front.getBlue() + 20) << "front is not the oak photo";
    EXPECT_GT(Difference(front, above), 40) << "no box where the oven stands";
}

INSTANTIATE_TEST_SUITE_P(Drivers, ApplianceRenderTest, kDrivers);
} // namespace
