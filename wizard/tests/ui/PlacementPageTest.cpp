// The element placement page in a shown frame, driven through the layer's drivers: corner units
// on a rectangle, the sink centred under a window, the hood over the stove, the dishwasher beside
// the sink, the step check writing back, and the window picker; the lengths typed key by key in
// its position box and in the boxes of the door and window page. Pictures go to the gallery in
// English and Spanish. Lengths in centimetres, 0 decimals (the page's default).
#include "BuildFolders.h"
#include "GalleryCheck.h"

#include "archive/ArchiveFileSystem.h"
#include "labels/XLabels.h"
#include "model/WizardBuffer.h"
#include "model/WizardFurniture.h"
#include "prefs/XMLPreferences.h"
#include "Resources.h"
#include "resources/PathlumeResources.h"
#include "resources/PlacementResourceIds.h"
#include "resources/WizardResourceIds.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/DlgSelectWindow.h"
#include "ui/ListCtrl.h"
#include "XListCtrlPhotoNew.h"
#include "ui/ModalDriver.h"
#include "ui/PlacementPage.h"
#include "ui/WizardPages.h"
#include "ui/Toolkit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace
{
// The rules: one manufacturer with corner units (a lower and an upper), a sink, a dishwasher,
// a stove and oven and a hood, each with its sizes; page 0 chooses style "SB" for base units
// and "SW" for wall units.
const char* const kRules =
    "<Root><Manufacturer Name=\"Test\" File=\"test.xml\" Path=\"Test\" Sink=\"1\" Dishwasher=\"1\">"
    "<Corner>"
    "<I K=\"kRES\" Name=\"Base corner\" WallUnit=\"0\" IDR_S=\"SB\"><I ID=\"CB90\" Width=\"90cm\" Width2=\"90cm\"/></I>"
    "<I K=\"kRCH\" Name=\"Wall corner\" WallUnit=\"1\" IDR_W=\"SW\"><I ID=\"CW60\" Width=\"60cm\" Width2=\"60cm\"/></I>"
    "</Corner>"
    "<Sink><I K=\"kSinkUnit\" Name=\"Sink unit\" WallUnit=\"0\" IDR_S=\"SB\"><I ID=\"S80\" Width=\"80cm\"/>"
    "<I ID=\"S60\" Width=\"60cm\"/></I></Sink>"
    "<Dishwasher><I K=\"kDW\" Name=\"Dishwasher unit\" WallUnit=\"0\" IDR_S=\"SB\"><I ID=\"D60\" Width=\"60cm\"/></I>"
    "</Dishwasher>"
    "<Stove_Oven><I K=\"kStove\" Name=\"Hob unit\" WallUnit=\"0\" IDR_S=\"SB\"><I ID=\"O60\" Width=\"60cm\"/></I>"
    "</Stove_Oven>"
    "<Hood><I K=\"kHoodUnit\" Name=\"Hood unit\" WallUnit=\"1\" IDR_W=\"SW\"><I ID=\"H90\" Width=\"90cm\"/></I>"
    "</Hood>"
    "</Manufacturer></Root>";

// A wall of the room: its direction, its length as stored and whether it is furnished.
struct SWall
{
    const char* id;
    int vx, vy;
    const char* length;
    bool furnished = true;
};

// The 400 x 300 rectangle walked (1,0), (0,−1), (−1,0), (0,1), every wall furnished.
const std::vector<SWall> kRectangle = {
    {"A", 1, 0, "400cm"}, {"B", 0, -1, "300cm"}, {"C", -1, 0, "400cm"}, {"D", 0, 1, "300cm"}};

// The room's walls, openings and elements.
std::string RoomBuffer(const std::vector<SWall>& room, const std::string& openings,
                       const std::string& elements)
{
    std::string points, walls;
    for (const SWall& w : room)
    {
        const std::string common = std::string("Id=\"") + w.id + "\" Length=\"" + w.length +
                                   "\" VX=\"" + std::to_string(w.vx) + "\" VY=\"" +
                                   std::to_string(w.vy) + "\"";
        points += "<Point " + common + " Visible=\"On\"/>";
        walls += "<I " + common + " AutoFurnish=\"" + (w.furnished ? "1" : "0") + "\"/>";
    }
    return "<Root><P N=\"0\"><I IDR=\"S\" ID=\"SB\" WallUnit=\"0\"/><I IDR=\"W\" ID=\"SW\" "
           "WallUnit=\"1\"/></P><P N=\"1\"><I Architecture=\"0\"><Profile Name=\"R\" X=\"0\" "
           "Y=\"0\">" + points + "</Profile></I></P><P N=\"2\">" + walls + "</P><P N=\"4\">" +
           openings + "</P><P N=\"5\"><I File=\"test.xml\" Path=\"Test\" Sink=\"1\" "
           "Dishwasher=\"1\" Hood=\"1\" Stove_Oven=\"1\">" + elements + "</I></P></Root>";
}

// The rectangle with the openings and elements of the test.
std::string Buffer(const std::string& openings, const std::string& elements)
{
    return RoomBuffer(kRectangle, openings, elements);
}

// The wizard frame's template with a page over its page area, given what it works on before
// it is shown.
template <class TPage, int kPageTemplate> class CWizardPageHost : public CDialog
{
public:
    CWizardPageHost() : CDialog(IDD_WIZARD_FRAME) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_Page.CreateOverPlaceholder(kPageTemplate, this, IDC_WIZ_PAGE_AREA);
        Prepare();
        m_Page.ShowWindow(SW_SHOW);
        m_Page.Refresh();
        return TRUE;
    }
    TPage m_Page;

protected:
    virtual void Prepare() = 0;
};

// The wizard frame's template with the placement page over its page area.
class CPlacementHost : public CWizardPageHost<CDlgChildPage7_Irr, IDD_WIZARD_PAGE7>
{
public:
    void Prepare() override
    {
        m_Page.m_pBuffer = m_pBuffer;
        m_Page.m_pRules = m_pRules;
        m_Page.m_pApplianceReferences = &m_References;
        m_Page.m_pCatalogDefaults = &m_Defaults;
        m_Page.m_Engine.SetBuffer(m_pBuffer);
        m_Page.m_CabinetTables = m_Page.m_ApplianceTables = &CPlacementHost::Table;
        for (int i = 0; i < CDlgChildPage7_Irr::kStepFlags; ++i)
            m_Page.m_bStepFlags[i] = i == m_nFlag;
        // Where the step before left the next proposal.
        m_Page.m_DefaultPosition = COrnelUnit(m_strDefaultLeft);
        m_Page.m_strDefaultWall = m_strDefaultWall;
    }
    // A cabinet table of one plain unit as wide as the number in its reference ("S80": 80 cm),
    // 56 deep.
    static bool Table(const CString&, const CString&, const CString& reference, CString& text)
    {
        CString width = reference;
        while (!width.IsEmpty() && !(width[0] >= L'0' && width[0] <= L'9'))
            width = width.Mid(1);
        if (width.IsEmpty())
            return false;
        text = L"<Root><Tab Kind=\"kCabinet\" Cabinet=\"1\"><TabVar Kind=\"kCabinet\">"
               L"<I Shape=\"kNOR\"><Var Name=\"X\" Value=\"" + width +
               L"cm\"/><Var Name=\"Y\" Value=\"56cm\"/><Var Name=\"Z\" Value=\"80cm\"/>"
               L"</I></TabVar></Tab></Root>";
        return true;
    }
    CXMLWizardBuffer* m_pBuffer = nullptr;
    CXMLWizardFurniture* m_pRules = nullptr;
    CXMLDataList m_References;
    CXMLDataList m_Defaults;
    int m_nFlag = -1; // the step's flag; -1 the corner step
    CString m_strDefaultLeft = L"0cm";
    CString m_strDefaultWall;
};

class PlacementPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        m_settings.MeterToUnit(100.0);
        m_settings.Language(L"ENU");
        thePreferences.Clear();
        theLabels.Clear();
        AddWizardTemplates(m_Module);
        ASSERT_TRUE(m_Rules.LoadFromUTF8(kRules));
    }
    void TearDown() override { theLabels.Clear(); }

    // Runs the page of the step over the buffer; the driver acts on it while it is shown.
    void Run(const std::string& buffer, int flag,
             const std::function<void(CDialogDriver&, CDlgChildPage7_Irr&)>& act)
    {
        ASSERT_TRUE(m_Buffer.LoadFromUTF8(buffer.c_str()));
        CResourceModuleSwitch current(&m_Module);
        CPlacementHost host;
        host.m_pBuffer = &m_Buffer;
        host.m_pRules = &m_Rules;
        host.m_nFlag = flag;
        host.m_strDefaultLeft = m_strDefaultLeft;
        host.m_strDefaultWall = m_strDefaultWall;
        for (const auto& [id, kind] :
             {std::pair{L"SINK1", L"kSink"}, std::pair{L"TAP1", L"kTap"},
              std::pair{L"DW1", L"kDishWasher"}, std::pair{L"SINK2", L"kSink"}})
        {
            CXMLItem* reference = host.m_References.CreateNamedItem(L"R");
            reference->SetAttribute(L"ID", id);
            reference->SetAttribute(L"K", kind);
            AddItemToList(reference, &host.m_References);
        }
        CXMLItem* sinkDefault = host.m_Defaults.CreateNamedItem(L"Default");
        sinkDefault->SetAttribute(L"Category", L"ApplianceCatalog");
        sinkDefault->SetAttribute(L"Kind", L"kSink");
        sinkDefault->SetAttribute(L"ID", L"SINK1");
        AddItemToList(sinkDefault, &host.m_Defaults);
        CModalDrivers drivers;
        drivers.Add([&](CDialogDriver& d) {
            CDialogDriver page(host.m_Page);
            act(page, host.m_Page);
            d.Click(IDCANCEL);
        });
        host.DoModal();
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
    CString Text(CWnd& page, int id)
    {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }
    const CXMLItem* Chosen(const wchar_t* type)
    {
        return FindItemByAttribute(m_Buffer.GetFurnitureChildList(L"A", false), L"Type", type);
    }

    // The drawing scale and language a test sets are given back after it.
    CSettingsScope m_settings;
    CResourceModule m_Module{"PlacementPageTest"};
    CXMLWizardBuffer m_Buffer;
    CXMLWizardFurniture m_Rules;
    CMessageRecorder m_Messages;
    // The proposal the step before left for the next element.
    CString m_strDefaultLeft = L"0cm";
    CString m_strDefaultWall;
};
} // namespace

namespace
{
// Corners added through the first button of the page's strip, as a click does.
void AddCorners(CDlgChildPage7_Irr& page, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const CPoint add = page.m_Menu.GetButtonRect(0).CenterPoint();
        AfxSimulateMouse(page.m_Menu, WM_LBUTTONDOWN, add, MK_LBUTTON);
        AfxSimulateMouse(page.m_Menu, WM_LBUTTONUP, add);
        AfxPumpMessages();
    }
}
} // namespace

TEST_F(PlacementPageTest, CornerStepOffersTheFourCornersAndWritesTheUnitsBack)
{
    Run(Buffer("", ""), -1, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
        EXPECT_EQ(page.ElementType(), L"Corner");
        ASSERT_EQ(page.m_Positions.GetCount(), 4) << "a closed rectangle: four corners";
        CString first;
        page.m_Positions.GetLBText(0, first);
        EXPECT_EQ(first, L"Entre A y B");
        // Add two through the strip's first button.
        AddCorners(page, 2);
        ASSERT_EQ(page.m_Elements.GetCount(), 2);
        EXPECT_TRUE(d.IsVisible(IDC_PLC_TABS));
        // The second on the next corner, as an upper unit (a click on the upper choice).
        EXPECT_TRUE(d.SelectTab(IDC_PLC_TABS, 1));
        EXPECT_TRUE(d.Select(IDC_PLC_POSITION, 1));
        EXPECT_TRUE(d.Click(IDC_PLC_UPPER));
        const CXMLItem* second = page.CurrentElement();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetAttribute(L"WallUnit"), L"1");
        EXPECT_EQ(second->GetAttribute(L"ID"), L"CW60") << "the upper corner unit";
        EXPECT_EQ(second->GetAttribute(L"Wall1"), L"B");
        EXPECT_EQ(second->GetAttribute(L"Edited"), L"1") << "a corner the user changed";
        EXPECT_TRUE(page.m_Upper.m_bChosen);
        EXPECT_FALSE(page.m_Lower.m_bChosen);
        EXPECT_TRUE(page.CheckStep(false));
    });
    const CXMLDataList* chosen = m_Buffer.GetFurnitureChildList(L"A", false);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetCount(), 2);
    EXPECT_EQ(m_Messages.GetCount(), 0);
}

TEST_F(PlacementPageTest, SinkCentredUnderTheWindow)
{
    // A window 120 from the start of A, 100 wide; the sink's first size is 60 (sizes narrowest
    // first), the second 80: 120 + 50 − 40 = 130.
    Run(Buffer("<I Type=\"Window\" Wall=\"A\" Left=\"120cm\" Width=\"100cm\" Name=\"1\"/>", ""),
        CDlgChildPage7_Irr::kSinkStep, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
            EXPECT_EQ(page.ElementType(), L"Sink");
            ASSERT_EQ(page.m_Sizes.GetCount(), 2);
            CString narrow;
            page.m_Sizes.GetLBText(0, narrow);
            EXPECT_EQ(narrow, L"60cm") << "sizes by length, not as text";
            EXPECT_TRUE(d.Select(IDC_PLC_SIZE, 1));
            EXPECT_TRUE(d.Click(IDC_PLC_CENTRE));
            EXPECT_EQ(d.GetText(IDC_PLC_LEFT), L"130cm");
            EXPECT_FALSE(d.IsEnabled(IDC_PLC_LEFT));
            EXPECT_FALSE(d.IsEnabled(IDC_PLC_SIZE));
            EXPECT_FALSE(d.IsEnabled(IDC_PLC_POSITION));
            EXPECT_EQ(Text(page, IDC_PLC_APPLIANCE1), L"SINK1") << "the index's default";
            EXPECT_EQ(Text(page, IDC_PLC_APPLIANCE2), L"") << "no default for taps";
            EXPECT_TRUE(page.CheckStep(false));
            // The next element is proposed right after it, on its wall: 130 + 80 (with 0
            // decimals the check keeps no 0.01 cm after it).
            EXPECT_DOUBLE_EQ(page.m_DefaultPosition.GetDrawingValue(), 210.0);
            EXPECT_EQ(page.m_strDefaultWall, L"A");
        });
    const CXMLItem* sink = Chosen(L"Sink");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->GetAttribute(L"Left"), L"130cm");
    EXPECT_EQ(sink->GetAttribute(L"Wall"), L"A");
    EXPECT_EQ(sink->GetAttribute(L"ID"), L"S80");
    EXPECT_EQ(sink->GetAttribute(L"IsValid"), L"1");
    const CXMLDataList* appliances = sink->FindChildList(L"I");
    ASSERT_NE(appliances, nullptr);
    EXPECT_EQ(appliances->GetFirstItem()->GetAttribute(L"ID"), L"SINK1");
}

TEST_F(PlacementPageTest, TwoWindowsOpenThePickerAndCancellingFreesTheSink)
{
    // Windows "1" at 20 and "2" at 200 on A (each 100 wide); the sink 60 wide.
    const std::string windows =
        "<I Type=\"Window\" Wall=\"A\" Left=\"20cm\" Width=\"100cm\" Name=\"1\"/>"
        "<I Type=\"Window\" Wall=\"A\" Left=\"200cm\" Width=\"100cm\" Name=\"2\"/>";
    const struct
    {
        const char* name;
        int choose; // entry of the picker's list; -1 cancels
        const wchar_t* left;
        bool ticked;
    } cases[] = {{"the second window: 200 + 50 − 30", 1, L"220cm", true},
                 {"cancelled: free at 0", -1, L"0cm", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(Buffer(windows, ""), CDlgChildPage7_Irr::kSinkStep,
            [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
                EXPECT_TRUE(d.SetText(IDC_PLC_LEFT, L"35"));
                CModalDrivers pickers;
                bool opened = false;
                pickers.Add([&](CDialogDriver& picker) {
                    opened = true;
                    if (c.choose < 0)
                        picker.Click(IDCANCEL);
                    else
                    {
                        EXPECT_TRUE(picker.Select(IDC_WIZ_WINDOW_LIST, c.choose));
                        picker.Click(IDOK);
                    }
                });
                EXPECT_TRUE(d.Click(IDC_PLC_CENTRE));
                EXPECT_TRUE(opened);
                EXPECT_EQ(d.GetText(IDC_PLC_LEFT), c.left);
                EXPECT_EQ(page.m_Centre.GetCheck() == BST_CHECKED, c.ticked);
                EXPECT_EQ(d.IsEnabled(IDC_PLC_LEFT), !c.ticked);
            });
    }
}

TEST_F(PlacementPageTest, TypingTheDishwashersPositionClearsItsSide)
{
    Run(Buffer("", "<A Type=\"Sink\" Name=\"Sink\" Wall=\"A\" Left=\"120cm\" Width=\"60cm\" "
                   "ID=\"S60\" IsValid=\"1\"/>"),
        CDlgChildPage7_Irr::kDishwasherStep, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
            EXPECT_TRUE(d.Click(IDC_PLC_LOWER));
            EXPECT_TRUE(page.m_Lower.m_bChosen);
            EXPECT_TRUE(d.SetText(IDC_PLC_LEFT, L"250"));
            EXPECT_FALSE(page.m_Lower.m_bChosen);
            EXPECT_FALSE(page.m_Upper.m_bChosen);
            EXPECT_TRUE(d.IsEnabled(IDC_PLC_POSITION));
            EXPECT_EQ(page.CurrentElement()->GetAttribute(L"Left"), L"250cm");
        });
}

TEST_F(PlacementPageTest, TheApplianceButtonPicksFromTheCataloguesAppliancesOfTheKind)
{
    Run(Buffer("", ""), CDlgChildPage7_Irr::kSinkStep, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
        EXPECT_EQ(Text(page, IDC_PLC_APPLIANCE1), L"SINK1");
        int offered = -1;
        CModalDrivers pickers;
        pickers.Add([&](CDialogDriver& picker) {
            auto* list = dynamic_cast<CListCtrl*>(picker.Dialog().GetDlgItem(1001));
            ASSERT_NE(list, nullptr);
            offered = list->GetItemCount();
            for (int i = 0; i < list->GetItemCount(); ++i)
            {
                const auto* reference = static_cast<const CXMLItem*>(GetListItemData(i, list));
                if (reference && reference->GetAttribute(L"ID") == L"SINK2")
                {
                    EXPECT_TRUE(AfxClickListItem(*list, i));
                }
            }
            picker.Click(IDOK);
        });
        EXPECT_TRUE(d.Click(IDC_PLC_APPLIANCE1));
        EXPECT_EQ(offered, 2) << "only the sinks";
        EXPECT_EQ(Text(page, IDC_PLC_APPLIANCE1), L"SINK2");
        EXPECT_TRUE(page.CheckStep(false));
    });
    const CXMLItem* sink = Chosen(L"Sink");
    ASSERT_NE(sink, nullptr);
    ASSERT_NE(sink->FindChildList(L"I"), nullptr);
    EXPECT_EQ(sink->FindChildList(L"I")->GetFirstItem()->GetAttribute(L"ID"), L"SINK2")
        << "the element keeps the user's choice";
}

TEST_F(PlacementPageTest, HoodHangsOverTheStove)
{
    // Stove 100 from the start of B, 60 wide; hood 90: 100 + 30 − 45 = 85.
    Run(Buffer("", "<A Type=\"Stove_Oven\" Name=\"S\" Wall=\"B\" Left=\"100cm\" Width=\"60cm\" "
                   "ID=\"O60\" IsValid=\"1\"/>"),
        CDlgChildPage7_Irr::kHoodStep, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
            EXPECT_EQ(d.GetText(IDC_PLC_LEFT), L"85cm");
            EXPECT_FALSE(d.IsEnabled(IDC_PLC_SIZE));
            EXPECT_FALSE(d.IsEnabled(IDC_PLC_POSITION));
            EXPECT_FALSE(d.IsEnabled(IDC_PLC_LEFT));
            const CXMLItem* hood = page.CurrentElement();
            ASSERT_NE(hood, nullptr);
            EXPECT_EQ(hood->GetAttribute(L"Wall"), L"B");
            EXPECT_TRUE(page.CheckStep(false)) << "a hood over its stove passes";
        });
}

TEST_F(PlacementPageTest, DishwasherBesideTheSinkIsAcceptedOnBothSides)
{
    // Sink at 120 on A, 60 wide. Right: 120 + 60 + 0.01 = 180.01, rounded to 0 decimals 180
    // (the check keeps no distance below half a step); left: 120 − 60 − 0.01 = 59.99, rounded 60.
    const struct
    {
        int button;
        const wchar_t* left;
    } cases[] = {{IDC_PLC_LOWER, L"180cm"}, {IDC_PLC_UPPER, L"60cm"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        Run(Buffer("", "<A Type=\"Sink\" Name=\"Sink\" Wall=\"A\" Left=\"120cm\" Width=\"60cm\" "
                       "ID=\"S60\" IsValid=\"1\"/>"),
            CDlgChildPage7_Irr::kDishwasherStep, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
                EXPECT_TRUE(d.IsVisible(IDC_PLC_UPPER)) << "a sink is there: the side buttons";
                EXPECT_TRUE(d.Click(c.button));
                EXPECT_EQ(d.GetText(IDC_PLC_LEFT), c.left);
                EXPECT_EQ(page.m_Upper.m_bChosen, c.button == IDC_PLC_UPPER);
                EXPECT_EQ(page.m_Lower.m_bChosen, c.button == IDC_PLC_LOWER);
                EXPECT_FALSE(d.IsEnabled(IDC_PLC_POSITION)) << "stays on the sink's wall";
                EXPECT_TRUE(page.CheckStep(false)) << "Next accepts it";
            });
        const CXMLItem* dishwasher = Chosen(L"Dishwasher");
        ASSERT_NE(dishwasher, nullptr);
        EXPECT_EQ(dishwasher->GetAttribute(L"Left"), c.left);
    }
    EXPECT_EQ(m_Messages.GetCount(), 0);
}

TEST_F(PlacementPageTest, AStepWithoutCandidatesIsEmptyAndNextWritesNothing)
{
    // The rules have no refrigerator.
    Run(Buffer("", ""), CDlgChildPage7_Irr::kRefrigeratorStep,
        [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
            EXPECT_TRUE(page.IsEmptyStep());
            EXPECT_FALSE(d.IsVisible(IDC_PLC_TABS));
            EXPECT_FALSE(d.IsVisible(IDC_PLC_POSITION));
            EXPECT_FALSE(page.CheckStep(false)) << "the frame moves on by the empty-step flag";
        });
    EXPECT_EQ(m_Buffer.GetFurnitureChildList(L"A", false), nullptr);
    ASSERT_EQ(m_Messages.GetCount(), 1);
    EXPECT_EQ(m_Messages.GetLastText(), L"No existe ningun elemento del tipo Refrigerator en el "
                                        L"catalogo que cumpla las reglas seleccionadas");
}

TEST_F(PlacementPageTest, WithoutASinkTheDishwasherHasNoSideButtons)
{
    Run(Buffer("", ""), CDlgChildPage7_Irr::kDishwasherStep,
        [&](CDialogDriver& d, CDlgChildPage7_Irr&) {
            EXPECT_FALSE(d.IsVisible(IDC_PLC_UPPER));
            EXPECT_FALSE(d.IsVisible(IDC_PLC_LOWER));
        });
}

TEST_F(PlacementPageTest, ACollidingElementKeepsTheStepWithOneMessage)
{
    // A refrigerator would be checked against windows; a sink at 0 on A collides with a door.
    Run(Buffer("<I Type=\"Door\" Wall=\"A\" Left=\"0cm\" Width=\"90cm\"/>", ""),
        CDlgChildPage7_Irr::kSinkStep, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
            EXPECT_TRUE(d.SetText(IDC_PLC_LEFT, L"10"));
            EXPECT_EQ(page.CurrentElement()->GetAttribute(L"Left"), L"10cm") << "a bare number";
            EXPECT_FALSE(page.CheckStep(false));
            EXPECT_EQ(page.m_Elements.GetCount(), 1) << "the page still shows it";
        });
    EXPECT_EQ(Chosen(L"Sink"), nullptr) << "nothing of the type written";
    ASSERT_EQ(m_Messages.GetCount(), 1);
    EXPECT_EQ(m_Messages.GetLastText(), L"Ya hay un elemento colocado en esa posicion: Door en 0cm")
        << "the refusal names what is in the way";
}

TEST_F(PlacementPageTest, AProposalInTheWayOfADoorMovesPastIt)
{
    // The sink's proposal, 0 on A, meets the door's zone (0..100 with the 10 cm margin): the
    // page proposes the first free place after it, which Next takes.
    Run(Buffer("<I Type=\"Door\" Wall=\"A\" Left=\"0cm\" Width=\"90cm\"/>", ""),
        CDlgChildPage7_Irr::kSinkStep, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
            EXPECT_EQ(d.GetText(IDC_PLC_LEFT), L"100cm");
            EXPECT_EQ(page.CurrentElement()->GetAttribute(L"Wall"), L"A");
            EXPECT_TRUE(page.CheckStep(false));
        });
    EXPECT_EQ(m_Messages.GetCount(), 0);
    const CXMLItem* sink = Chosen(L"Sink");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->GetAttribute(L"Left"), L"100cm");
}

TEST_F(PlacementPageTest, AStoredElementNoLongerOfferedStaysWithOneNotice)
{
    // The sink was placed with a unit the rules no longer offer; going back writes it unchecked.
    Run(Buffer("", "<A Type=\"Sink\" Name=\"Sink\" Wall=\"B\" Left=\"50cm\" Width=\"70cm\" "
                   "ID=\"GONE\" K=\"kOld\" IsValid=\"1\"/>"),
        CDlgChildPage7_Irr::kSinkStep, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
            ASSERT_EQ(page.m_Elements.GetCount(), 1) << "kept, not dropped";
            const CXMLItem* sink = page.CurrentElement();
            ASSERT_NE(sink, nullptr);
            EXPECT_EQ(sink->GetAttribute(L"ID"), L"S60") << "the first unit offered, narrowest size";
            EXPECT_EQ(sink->GetAttribute(L"Wall"), L"B");
            EXPECT_EQ(d.GetText(IDC_PLC_LEFT), L"50cm");
            EXPECT_TRUE(page.CheckStep(true));
        });
    ASSERT_EQ(m_Messages.GetCount(), 1);
    EXPECT_NE(m_Messages.GetLastText().Find(L"Sink"), -1) << "the notice names it";
    const CXMLItem* sink = Chosen(L"Sink");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->GetAttribute(L"IsValid"), L"0") << "written back unchecked";
    EXPECT_EQ(m_Buffer.GetFurnitureChildList(L"A", false)->GetCount(), 1) << "exactly one copy";
}

TEST_F(PlacementPageTest, DeletingACornerUnitAsksAndRenumbersTheRest)
{
    Run(Buffer("", ""), -1, [&](CDialogDriver&, CDlgChildPage7_Irr& page) {
        for (int i = 0; i < 3; ++i)
            page.AddElement();
        ASSERT_EQ(page.m_Elements.GetCount(), 3);
        m_Messages.Answer(IDNO);
        page.DeleteElement();
        EXPECT_EQ(page.m_Elements.GetCount(), 3) << "No keeps it";
        m_Messages.Answer(IDYES);
        page.m_Tabs.SetCurSel(0);
        page.DeleteElement();
        ASSERT_EQ(page.m_Elements.GetCount(), 2);
        EXPECT_EQ(page.m_Elements.GetFirstItem()->GetAttribute(L"Name"), L"Corner 1");
    });
    EXPECT_EQ(m_Messages.GetCount(), 2);
}

namespace
{
int CountColour(const CBitmap& picture, COLORREF colour)
{
    int count = 0;
    for (COLORREF pixel : picture.GetPixels())
        count += pixel == colour ? 1 : 0;
    return count;
}

// The page as the program shows it: the demo's label table (the page's texts in the current
// language) and its data archives mounted (the step pictures "images/w51.jpg" and
// "images/w52.jpg"), as Vellicor sets them up; all undone at the end of the scope.
struct SDemoTextsAndPictures
{
    SDemoTextsAndPictures()
    {
        const std::filesystem::path demo = buildfolders::DemoSources();
        std::ifstream in(demo / "data.dll/data/XLabels.xml", std::ios::binary);
        const std::string labels((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        EXPECT_TRUE(theLabels.LoadFromUTF8(labels.c_str()));
        m_settings.DataFolder(CString(buildfolders::DemoData()));
        EXPECT_TRUE(OpenArchiveFileSystem());
        EXPECT_TRUE(MountDataArchives(g_strDataFolder, kPathlumeArchives).empty())
            << "build the demo data first";
    }
    ~SDemoTextsAndPictures() { CloseArchiveFileSystem(); }
    // The data folder and the language a test chose are given back after it.
    CSettingsScope m_settings;
};

// The step picture's place in the frame's picture, and whether its control found the file.
struct SStepPicture
{
    CRect rect;
    bool loaded = false;
};

SStepPicture StepPicture(CDlgChildPage7_Irr& page)
{
    SStepPicture step;
    auto* photo = dynamic_cast<CXPhoto*>(page.GetDlgItem(IDC_WIZ_PICTURE));
    if (!photo)
        return step;
    photo->GetWindowRect(&step.rect);
    page.GetParent()->ScreenToClient(&step.rect);
    step.loaded = photo->HasPicture();
    return step;
}

// The demo's step pictures are the wizard's blue band (about (38, 92, 150)) with a plan drawn in
// white; the path text shown when the file is missing is black on the dialog's grey, and a room
// shape's list picture (red on white) shows no band.
struct SBandPixels
{
    int band = 0;
    int ink = 0;
    int all = 0;
};

SBandPixels BandPixels(const CBitmap& picture, const CRect& rect)
{
    SBandPixels count;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
        {
            const COLORREF p = picture.GetPixel(x, y);
            ++count.all;
            count.band += std::abs(GetRValue(p) - 38) < 25 && std::abs(GetGValue(p) - 92) < 25 &&
                          std::abs(GetBValue(p) - 150) < 25;
            count.ink += GetRValue(p) > 220 && GetGValue(p) > 220 && GetBValue(p) > 220;
        }
    return count;
}

// The step picture's band takes most of its area (the right part is white, where the plan
// preview lies over the picture), with its drawing on it.
void ExpectStepPicture(const CBitmap& picture, const CRect& rect, const char* which)
{
    const SBandPixels count = BandPixels(picture, rect);
    EXPECT_GT(count.band, count.all * 3 / 5) << which << ": the band fills the picture area";
    EXPECT_GT(count.ink, 300) << which << ": the plan drawn on it";
}

// The window picker's list: the windows "2" and "1", out of order.
void AddTwoWindows(CXMLDataList& windows)
{
    for (const wchar_t* name : {L"2", L"1"})
    {
        CXMLItem* window = windows.CreateNamedItem(L"I");
        window->SetAttribute(L"Name", name);
        AddItemToList(window, &windows);
    }
}

// Texts whose English must not show in the Spanish pictures.
const std::vector<gallery::STextPair> kPairs = {
    {L"Step 5. Corner units", L"Paso 5. Muebles de esquina"},
    {L"Step 5. Sink", L"Paso 5. Fregadero"},
    {L"Wall unit", L"Mueble alto"},
    {L"Base unit", L"Mueble bajo"},
    {L"Centre under the window", L"Centrar bajo la ventana"},
    {L"Position", L"Posicion"},
};
} // namespace

// The corner step with two corner units and the sink step with the sink centred under its
// window, in English and Spanish: the footprints in the plan preview, the newest highlighted.
TEST_F(PlacementPageTest, GalleryCornerAndSinkInEnglishAndSpanish)
{
    const SDemoTextsAndPictures demo;
    const COLORREF unit = RGB(227, 183, 134), highlight = RGB(83, 56, 29);
    for (const std::wstring language : {L"ENU", L"ESP"})
    {
        m_settings.Language(language);
        const std::string suffix = "_" + ToUtf8(language);
        const auto pairs = language == L"ESP" ? kPairs : std::vector<gallery::STextPair>{};
        CBitmap picture;
        CRect menuInFrame;
        SStepPicture step;
        Run(Buffer("", ""), -1, [&](CDialogDriver&, CDlgChildPage7_Irr& page) {
            step = StepPicture(page);
            page.m_Menu.GetWindowRect(&menuInFrame);
            page.GetParent()->ScreenToClient(&menuInFrame);
            for (int i = 0; i < 2; ++i)
            {
                const CPoint add = page.m_Menu.GetButtonRect(0).CenterPoint();
                AfxSimulateMouse(page.m_Menu, WM_LBUTTONDOWN, add, MK_LBUTTON);
                AfxSimulateMouse(page.m_Menu, WM_LBUTTONUP, add);
                AfxPumpMessages();
            }
            // The second corner unit on the corner of B and C.
            CDialogDriver d(page);
            EXPECT_TRUE(d.SelectTab(IDC_PLC_TABS, 1));
            EXPECT_TRUE(d.Select(IDC_PLC_POSITION, 1));
            AfxPumpMessages();
            const std::string name = "Pathlume_Page7Corner" + suffix;
            gallery::WritePicture(*page.GetParent(), name, pairs);
            ASSERT_TRUE(gallery::LoadPicture((gallery::Folder() / (name + ".png")).string(), picture));
        });
        // Two 90 x 56 corner units: one in the unit colour, the newest highlighted.
        EXPECT_GT(CountColour(picture, unit), 30) << "the first corner unit";
        EXPECT_GT(CountColour(picture, highlight), 30) << "the newest, highlighted";
        // The corner step's picture ("images/w51.jpg") read from the archive and drawn, not
        // its path.
        EXPECT_TRUE(step.loaded);
        ExpectStepPicture(picture, step.rect, "the corner step's picture");
        // The add and delete icons of the strip (scaled to the buttons, so their colours are
        // looked for loosely), their magenta ground keyed out onto the strip's white.
        const CRect strip = menuInFrame;
        int green = 0, red = 0, key = 0, black = 0;
        const std::vector<COLORREF> pixels = picture.GetPixels();
        const int width = picture.GetSize().cx;
        for (int y = strip.top; y < strip.bottom; ++y)
            for (int x = strip.left; x < strip.right; ++x)
            {
                const COLORREF p = pixels[static_cast<std::size_t>(y) * width + x];
                green += GetGValue(p) > 110 && GetRValue(p) < 80 && GetBValue(p) < 80;
                red += GetRValue(p) > 160 && GetGValue(p) < 80 && GetBValue(p) < 80;
                key += p == RGB(255, 0, 255);
                black += p == RGB(0, 0, 0);
            }
        EXPECT_GT(green, 20) << "the add icon";
        EXPECT_GT(red, 10) << "the delete icon";
        EXPECT_EQ(key, 0) << "no colour key left";
        EXPECT_LT(black, 20) << "the icons' ground is the strip's white, not black";

        Run(Buffer("<I Type=\"Window\" Wall=\"A\" Left=\"120cm\" Width=\"100cm\" Name=\"1\"/>", ""),
            CDlgChildPage7_Irr::kSinkStep, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
                EXPECT_TRUE(d.Select(IDC_PLC_SIZE, 1));
                EXPECT_TRUE(d.Click(IDC_PLC_CENTRE));
                AfxPumpMessages();
                step = StepPicture(page);
                const std::string name = "Pathlume_Page7Sink" + suffix;
                gallery::WritePicture(*page.GetParent(), name, pairs);
                ASSERT_TRUE(gallery::LoadPicture((gallery::Folder() / (name + ".png")).string(), picture));
            });
        EXPECT_GT(CountColour(picture, highlight), 30) << "the sink under the window";
        EXPECT_TRUE(step.loaded);
        ExpectStepPicture(picture, step.rect, "an element step's picture (w52)");

        // The window picker over two windows.
        CResourceModuleSwitch current(&m_Module);
        CXMLDataList windows;
        AddTwoWindows(windows);
        CDlgSelectWindow picker;
        picker.m_pWindows = &windows;
        CModalDrivers drivers;
        drivers.Add([&](CDialogDriver& d) {
            gallery::WritePicture(d.Dialog(), "Pathlume_WindowPicker" + suffix, pairs);
            d.Click(IDCANCEL);
        });
        picker.DoModal();
    }
    m_settings.Language(L"ENU");
}

TEST_F(PlacementPageTest, AFifthCornerTabIsReachedThroughTheTabsArrows)
{
    // In Spanish, with the program's texts and pictures: the tabs are named from the label
    // table and the step's picture is drawn, not the path it is read from.
    const SDemoTextsAndPictures demo;
    m_settings.Language(L"ESP");
    SStepPicture step;
    CBitmap picture;
    Run(Buffer("", ""), -1, [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
        AddCorners(page, 5);
        ASSERT_EQ(page.m_Tabs.GetItemCount(), 5);
        CRect back, on, fifth;
        ASSERT_TRUE(page.m_Tabs.GetScrollArrows(&back, &on)) << "five tabs do not fit";
        // The new corner is the current one and is shown whole.
        EXPECT_EQ(page.m_Tabs.GetCurSel(), 4);
        ASSERT_TRUE(page.m_Tabs.GetItemRect(4, &fifth));
        EXPECT_LE(fifth.right, back.left);
        // Back to the first tab with the arrows, and on again to the fifth.
        for (int i = 0; i < 5; ++i)
            AfxSimulateMouse(page.m_Tabs, WM_LBUTTONDOWN, back.CenterPoint(), MK_LBUTTON);
        CRect first;
        ASSERT_TRUE(page.m_Tabs.GetItemRect(0, &first));
        EXPECT_GE(first.left, 0);
        int clicks = 0;
        while (page.m_Tabs.GetItemRect(4, &fifth) && fifth.right > back.left && clicks++ < 5)
            AfxSimulateMouse(page.m_Tabs, WM_LBUTTONDOWN, on.CenterPoint(), MK_LBUTTON);
        EXPECT_LE(fifth.right, back.left);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(page.m_Tabs.GetItemText(i), L"Esquina " + std::to_wstring(i + 1));
        page.m_Tabs.UpdateWindow();
        step = StepPicture(page);
        gallery::WritePicture(d.Dialog(), "Pathlume_Page7FiveCorners", kPairs);
        ASSERT_TRUE(gallery::LoadPicture(
            (gallery::Folder() / "Pathlume_Page7FiveCorners.png").string(), picture));
    });
    EXPECT_TRUE(step.loaded);
    ExpectStepPicture(picture, step.rect, "the corner step's picture");
}

TEST(WindowPicker, ShowsTheWindowsByNumberAndReturnsTheChosenOne)
{
    ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
    CResourceModule module("WindowPickerTest");
    AddWizardTemplates(module);
    CResourceModuleSwitch current(&module);
    CXMLDataList windows;
    AddTwoWindows(windows);
    const struct
    {
        const char* name;
        CXMLDataList* list;
        int button; // 0: the driver is never needed
        int result;
        const wchar_t* chosen;
    } cases[] = {{"OK takes the first in order", &windows, IDOK, IDOK, L"1"},
                 {"Cancel", &windows, IDCANCEL, IDCANCEL, nullptr},
                 {"no list: Cancel without waiting", nullptr, 0, IDCANCEL, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDlgSelectWindow picker;
        picker.m_pWindows = c.list;
        CModalDrivers drivers;
        drivers.Add([&](CDialogDriver& d) {
            EXPECT_NE(c.button, 0) << "the dialog should have closed by itself";
            EXPECT_EQ(d.GetText(IDC_WIZ_WINDOW_LIST), L"1") << "sorted: 1 before 2";
            d.Click(c.button ? c.button : IDCANCEL);
        });
        EXPECT_EQ(picker.DoModal(), c.result);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        if (c.chosen)
        {
            ASSERT_NE(picker.m_pChosen, nullptr);
            EXPECT_EQ(picker.m_pChosen->GetAttribute(L"Name"), c.chosen);
        }
        else
            EXPECT_EQ(picker.m_pChosen, nullptr);
    }
}

// A door on A at 20..100 keeps the 10 cm margin round it (10..110); the sink stands right
// behind it at 110, 60 wide. Left of the sink would be 110 - 60 - 0.01 = 49.99, rounded 50:
// in the door's zone, which Next refuses. The button says so with the step's message and the
// dishwasher keeps its place. Right of the sink, 110 + 60 + 0.01 = 170.01, rounded 170, is
// free and taken.
TEST_F(PlacementPageTest, ASideOfTheSinkWithoutRoomIsRefusedAtOnce)
{
    const std::string buffer =
        Buffer("<I Type=\"Door\" Wall=\"A\" Left=\"20cm\" Width=\"80cm\" IsValid=\"1\"/>",
               "<A Type=\"Sink\" Name=\"Sink\" Wall=\"A\" Left=\"110cm\" Width=\"60cm\" "
               "ID=\"S60\" IsValid=\"1\"/>");
    Run(buffer, CDlgChildPage7_Irr::kDishwasherStep,
        [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
            const CString proposed = d.GetText(IDC_PLC_LEFT);
            const CString wall = page.CurrentElement()->GetAttribute(L"Wall");
            EXPECT_TRUE(d.Click(IDC_PLC_UPPER));
            ASSERT_EQ(m_Messages.GetCount(), 1);
            EXPECT_EQ(m_Messages.GetLastText(),
                      L"Ya hay un elemento colocado en esa posicion: Door en 20cm");
            EXPECT_EQ(d.GetText(IDC_PLC_LEFT), proposed) << "the dishwasher keeps its place";
            EXPECT_EQ(page.CurrentElement()->GetAttribute(L"Wall"), wall);
            EXPECT_FALSE(page.m_Upper.m_bChosen);

            EXPECT_TRUE(d.Click(IDC_PLC_LOWER));
            EXPECT_EQ(d.GetText(IDC_PLC_LEFT), L"170cm");
            EXPECT_TRUE(page.m_Lower.m_bChosen);
            EXPECT_TRUE(page.CheckStep(false)) << ToUtf8(m_Messages.GetLastText().Str());
        });
    EXPECT_EQ(m_Messages.GetCount(), 1);
    const CXMLItem* dishwasher = Chosen(L"Dishwasher");
    ASSERT_NE(dishwasher, nullptr);
    EXPECT_EQ(dishwasher->GetAttribute(L"Left"), L"170cm");
}

namespace
{
// The door and window page over the wizard frame's page area, on the fixture's buffer.
class COpeningsHost : public CWizardPageHost<CDlgChildPage4, IDD_WIZARD_PAGE4>
{
public:
    void Prepare() override
    {
        m_Page.m_pBuffer = m_pBuffer;
        m_Page.m_bDoorMode = m_bDoors;
    }
    CXMLWizardBuffer* m_pBuffer = nullptr;
    bool m_bDoors = true;
};

// One box of the wizard typed key by key and left, as a designer does.
struct STypedBox
{
    const char* box;
    int id;
    const wchar_t* shown;  // the box once left
    const wchar_t* stored; // the opening's or element's value, which the preview draws
    bool refused;          // with the length message
    std::vector<const wchar_t*> typed; // the texts that each give the above
};

// Types each row into its box (focus, keys, then the focus given to the control the box is
// left for) and checks the box, the item and the message; the box is then set back to the
// value the rows start from.
void TypeRows(CDialogDriver& d, const std::vector<STypedBox>& rows,
              const std::function<int(int)>& leaveFor, const std::function<CString(int)>& stored,
              CMessageRecorder& messages)
{
    for (const STypedBox& row : rows)
    {
        for (const wchar_t* typed : row.typed)
        {
            SCOPED_TRACE(std::string(row.box) + " typed \"" + ToUtf8(typed) + "\"");
            const CString start = d.GetText(row.id);
            messages.Clear();
            EXPECT_TRUE(d.Focus(row.id));
            if (*typed)
                d.Type(typed);
            else
                EXPECT_TRUE(d.SetText(row.id, L"")); // the text erased
            EXPECT_TRUE(d.Focus(leaveFor(row.id)));
            EXPECT_EQ(d.GetText(row.id), row.shown);
            EXPECT_EQ(stored(row.id), row.stored);
            EXPECT_EQ(messages.GetCount(), row.refused ? 1 : 0);
            if (row.refused)
            {
                EXPECT_EQ(messages.GetLastText(), L"Please enter a length, such as 60cm.");
            }
            EXPECT_TRUE(d.SetText(row.id, start));
        }
    }
}
} // namespace

// The boxes that store each keystroke that reads: a text refused when the box is left puts back
// the value from before the typing into the box, the opening or element and so the preview,
// not the value of its last prefix that read ("1" of "1e9", "1.234" of "1.234,5").
TEST_F(PlacementPageTest, TypedWizardBoxesStoreWhatReadsAndPutBackWhatIsRefused)
{
    ASSERT_TRUE(thePreferences.LoadFromUTF8(
        "<Preferences><G Group=\"kWizard\"><Var Nemo=\"Decimals\" Value=\"1\"/></G></Preferences>"));
    const std::vector<STypedBox> doorRows = {
        // clang-format off
        {"door position", IDC_WIZ_LEFT, L"90.5cm", L"90.5cm", false, {L"90,5"}},
        {"door position", IDC_WIZ_LEFT, L"-5cm", L"-5cm", false, {L"-5"}}, // refused by Next
        {"door position", IDC_WIZ_LEFT, L"100cm", L"100cm", true,
         {L"abc", L"1.234,5", L"1e9", L""}},
        {"door width", IDC_WIZ_WIDTH, L"90.5cm", L"90.5cm", false, {L"90,5"}},
        {"door width", IDC_WIZ_WIDTH, L"80cm", L"80cm", true, {L"1.234,5", L"1e9"}},
        {"door height", IDC_WIZ_HEIGHT, L"210cm", L"210cm", true, {L"1e9", L""}},
        // clang-format on
    };
    const std::vector<STypedBox> windowRows = {
        // clang-format off
        {"window elevation", IDC_WIZ_ELEVATION, L"90.5cm", L"90.5cm", false, {L"90,5"}},
        // Refused by Next.
        {"window elevation", IDC_WIZ_ELEVATION, L"-5cm", L"-5cm", false, {L"-5"}},
        {"window elevation", IDC_WIZ_ELEVATION, L"100cm", L"100cm", true,
         {L"abc", L"1.234,5", L"1e9", L""}},
        // clang-format on
    };
    const std::string openings =
        "<I Type=\"Door\" Order=\"1\" Name=\"1\" Wall=\"A\" Left=\"100cm\" Width=\"80cm\" "
        "Height=\"210cm\"/><I Type=\"Window\" Order=\"1\" Name=\"1\" Wall=\"A\" Left=\"200cm\" "
        "Width=\"100cm\" Height=\"120cm\" Elevation=\"100cm\"/>";
    std::string buffer = Buffer(openings, "");
    buffer.replace(buffer.find("<P N=\"4\">"), 0, "<P N=\"3\"><I Doors=\"1\" Windows=\"1\"/></P>");
    for (const bool doors : {true, false})
    {
        ASSERT_TRUE(m_Buffer.LoadFromUTF8(buffer.c_str()));
        CResourceModuleSwitch current(&m_Module);
        COpeningsHost host;
        host.m_pBuffer = &m_Buffer;
        host.m_bDoors = doors;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                CDialogDriver page(host.m_Page);
                const auto stored = [&](int id) -> CString
                {
                    const CXMLItem* opening = host.m_Page.m_Openings.GetFirstItem();
                    const wchar_t* attribute = id == IDC_WIZ_LEFT    ? L"Left"
                                               : id == IDC_WIZ_WIDTH ? L"Width"
                                               : id == IDC_WIZ_HEIGHT ? L"Height"
                                                                      : L"Elevation";
                    if (id == IDC_WIZ_LEFT || id == IDC_WIZ_WIDTH)
                    {
                        // The preview draws the opening where it stands.
                        const CXMLItem* drawn =
                            FindItemByAttribute(&host.m_Page.m_Preview.m_Openings, L"Type",
                                                doors ? L"Door" : L"Window");
                        EXPECT_EQ(drawn ? drawn->GetAttribute(attribute) : CString(),
                                  opening->GetAttribute(attribute));
                    }
                    return opening->GetAttribute(attribute);
                };
                TypeRows(
                    page, doors ? doorRows : windowRows,
                    [](int id) { return id == IDC_WIZ_LEFT ? IDC_WIZ_HEIGHT : IDC_WIZ_LEFT; },
                    stored, m_Messages);
                d.Click(IDCANCEL);
            });
        host.DoModal();
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
    // The sink's position on the placement page.
    const std::vector<STypedBox> sinkRows = {
        // clang-format off
        {"sink position", IDC_PLC_LEFT, L"90,5", L"90.5cm", false, {L"90,5"}},
        {"sink position", IDC_PLC_LEFT, L"-5", L"-5cm", false, {L"-5"}}, // refused by Next
        {"sink position", IDC_PLC_LEFT, L"120cm", L"120cm", true,
         {L"abc", L"1.234,5", L"1e9", L""}},
        // clang-format on
    };
    Run(Buffer("", "<A Type=\"Sink\" Name=\"Sink\" Wall=\"A\" Left=\"120cm\" Width=\"60cm\" "
                   "ID=\"S60\" IsValid=\"1\"/>"),
        CDlgChildPage7_Irr::kSinkStep,
        [&](CDialogDriver& d, CDlgChildPage7_Irr& page)
        {
            TypeRows(d, sinkRows, [](int) { return IDC_PLC_SIZE; },
                     [&](int) { return page.CurrentElement()->GetAttribute(L"Left"); },
                     m_Messages);
        });
}

namespace
{
// The rules with a refrigerator: the fridge housing 60 or 90 wide (the sizes narrowest first)
// and, second in the photo list (sorted by name, descending), a slim unit 35 wide.
std::string RulesWithRefrigerator()
{
    std::string rules = kRules;
    rules.insert(rules.find("</Manufacturer>"),
                 "<Refrigerator><I K=\"kFridge\" Name=\"Fridge housing\" WallUnit=\"1\" "
                 "IDR_W=\"SW\"><I ID=\"F60\" Width=\"60cm\"/><I ID=\"F90\" Width=\"90cm\"/></I>"
                 "<I K=\"kSlimFridge\" Name=\"A slim fridge\" WallUnit=\"1\" IDR_W=\"SW\">"
                 "<I ID=\"FS35\" Width=\"35cm\"/></I></Refrigerator>");
    return rules;
}

// An element the steps before placed: "type wall left width" (its depth, as the steps write
// it, its width).
std::string Placed(const char* type, const char* wall, int left, int width)
{
    const std::string w = std::to_string(width) + "cm";
    return std::string("<A Type=\"") + type + "\" Name=\"" + type + "\" Wall=\"" + wall +
           "\" Left=\"" + std::to_string(left) + "cm\" Width=\"" + w + "\" Width2=\"" + w +
           "\" IsValid=\"1\"/>";
}

// The L of the designers' run: A 412.5, B 212.5, C 212.5, D 1.5 m, E 200, F 362.5, walked
// (1,0), (0,−1), (−1,0), (0,−1), (−1,0), (0,1); A and B furnished.
const std::vector<SWall> kL = {{"A", 1, 0, "412.5cm"},        {"B", 0, -1, "212.5cm"},
                               {"C", -1, 0, "212.5cm", false}, {"D", 0, -1, "1.5m", false},
                               {"E", -1, 0, "200cm", false},   {"F", 0, 1, "362.5cm", false}};
// Its door on A at 151, 90 wide (kept clear 141..251), and its window at 241, 100 wide
// (231..351).
const char* const kLOpenings =
    "<I Type=\"Door\" Wall=\"A\" Left=\"151cm\" Width=\"90cm\"/>"
    "<I Type=\"Window\" Wall=\"A\" Left=\"241cm\" Width=\"100cm\" Elevation=\"106cm\"/>";

// One refrigerator step: the room, where the step before left the proposal, what the user
// then does, and what the step offers.
struct SRefrigeratorRow
{
    const char* name;
    std::vector<SWall> room;
    std::string openings;
    std::string elements; // those of the steps before, and a refrigerator kept from a visit
    const wchar_t* defaultLeft;
    const wchar_t* defaultWall;
    const wchar_t* language;
    int size; // the size entry the user chooses on the step; -1 none
    const wchar_t* notice; // said once on entering the step; null: nothing said
    const wchar_t* wall;   // the refrigerator's place once the user is done; null: no room
    const wchar_t* left;
    int unit = -1; // the photo list's entry the user chooses on the step; -1 none
};
} // namespace

// The refrigerator's proposal is always a place Next takes; where it fits on none of the
// furnished walls in the unit and size shown, the step says so once on entering, Next goes on
// and no refrigerator is written, so neither the furnishing nor the program builds one. The
// program's texts in the row's language.
TEST_F(PlacementPageTest, TheRefrigeratorIsProposedOnlyWhereNextTakesItOrSaidToHaveNoRoom)
{
    const SDemoTextsAndPictures demo;
    ASSERT_TRUE(m_Rules.LoadFromUTF8(RulesWithRefrigerator().c_str()));
    // The L's earlier steps as offered: the base corner unit (A 322.5..412.5, B 0..90), the
    // sink at A 0, the dishwasher right of it (45), the hob pushed past the door's and the
    // window's clear space and the corner to B 90 (the hood over it), the tall unit right
    // behind it at B 150..210. The refrigerator's proposal, B 210..270, ends past B; on A only
    // 105..141 is free of the sink, the dishwasher and the door (36 cm), and past the door
    // the window and the corner unit leave nothing: no room.
    const std::string lPlaced =
        "<A Type=\"Corner\" Name=\"Corner 1\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" "
        "Width=\"90cm\" Width2=\"90cm\" ID=\"CB90\"/>" +
        Placed("Sink", "A", 0, 60) + Placed("Dishwasher", "A", 60, 45) +
        Placed("Stove_Oven", "B", 90, 60) + Placed("Hood", "B", 90, 60) +
        Placed("TallUnit", "B", 150, 60);
    // Only A (400) furnished, filled from 0 to 400 by the earlier steps.
    const std::vector<SWall> onlyA = {{"A", 1, 0, "400cm"},
                                      {"B", 0, -1, "300cm", false},
                                      {"C", -1, 0, "400cm", false},
                                      {"D", 0, 1, "300cm", false}};
    const std::vector<SWall> onlyB = {{"A", 1, 0, "400cm", false},
                                      {"B", 0, -1, "300cm"},
                                      {"C", -1, 0, "400cm", false},
                                      {"D", 0, 1, "300cm", false}};
    const std::string filledUpTo340 = Placed("Sink", "A", 0, 60) +
                                      Placed("Dishwasher", "A", 60, 60) +
                                      Placed("Stove_Oven", "A", 120, 60) +
                                      Placed("TallUnit", "A", 180, 160);
    // A 200 x 300 room, A and B furnished.
    const std::vector<SWall> small = {{"A", 1, 0, "200cm"},
                                      {"B", 0, -1, "300cm"},
                                      {"C", -1, 0, "200cm", false},
                                      {"D", 0, 1, "300cm", false}};
    const wchar_t* const noRoom = L"There is no room for the Refrigerator on the furnished walls";
    const SRefrigeratorRow rows[] = {
        {"fits nowhere: the L", kL, kLOpenings, lPlaced, L"210cm", L"B", L"ENU", -1, noRoom,
         nullptr, nullptr},
        {"fits nowhere: the L in Spanish", kL, kLOpenings, lPlaced, L"210cm", L"B", L"ESP", -1,
         L"No queda sitio para el Frigor\u00edfico en los muros amueblados", nullptr, nullptr},
        {"the L, 90 wide chosen: no room either, said again", kL, kLOpenings, lPlaced, L"210cm",
         L"B", L"ENU", 1, noRoom, nullptr, nullptr},
        // 35 wide, it fits on A between the dishwasher (..105) and the door's clear space
        // (141..); B has no 35 cm from 0 on.
        {"the L, the slim unit chosen fits before the door", kL, kLOpenings, lPlaced, L"210cm",
         L"B", L"ENU", -1, noRoom, L"A", L"105cm", 1},
        // B is full from 0 to 300: the proposal starts at its end.
        {"fits nowhere: the proposal past the wall's end", onlyB, "",
         Placed("Sink", "B", 0, 60) + Placed("Dishwasher", "B", 60, 60) +
             Placed("Stove_Oven", "B", 120, 60) + Placed("TallUnit", "B", 180, 120),
         L"300cm", L"B", L"ENU", -1, noRoom, nullptr, nullptr},
        // Kept at A 420 (past A's end) when the user went back; A is now full.
        {"fits nowhere: a refrigerator kept from a visit past the wall's end", onlyA, "",
         filledUpTo340 + Placed("TallUnit", "A", 340, 60) +
             "<A Type=\"Refrigerator\" Name=\"Refrigerator\" Wall=\"A\" Left=\"420cm\" "
             "Width=\"60cm\" Width2=\"60cm\" ID=\"F60\" K=\"kFridge\" IsValid=\"0\"/>",
         L"0cm", L"", L"ENU", -1, noRoom, nullptr, nullptr},
        // Kept 90 wide at A 340: 60 cm are left there. No room for 90; 60 chosen fits there.
        {"no room in the size kept, another size chosen fits", onlyA, "",
         filledUpTo340 +
             "<A Type=\"Refrigerator\" Name=\"Refrigerator\" Wall=\"A\" Left=\"340cm\" "
             "Width=\"90cm\" Width2=\"90cm\" ID=\"F90\" K=\"kFridge\" IsValid=\"0\"/>",
         L"0cm", L"", L"ENU", 0, noRoom, L"A", L"340cm"},
        // A is full up to 180 and 200 long; on B the hob at A 120..180 (60 deep) takes B's
        // first 60 cm, and B 60 still counts as standing in that corner: B 61.
        {"fits only on another wall", small, "",
         Placed("Sink", "A", 0, 60) + Placed("Dishwasher", "A", 60, 60) +
             Placed("Stove_Oven", "A", 120, 60),
         L"180cm", L"A", L"ENU", -1, nullptr, L"B", L"61cm"},
        // The proposal 120..180 meets the door's clear space (141..251): right after it.
        {"fits only after the door", onlyA, "<I Type=\"Door\" Wall=\"A\" Left=\"151cm\" Width=\"90cm\"/>",
         Placed("Sink", "A", 0, 60) + Placed("Dishwasher", "A", 60, 60), L"120cm", L"A", L"ENU",
         -1, nullptr, L"A", L"251cm"},
        {"fits where proposed", onlyA, "",
         Placed("Sink", "A", 0, 60) + Placed("Dishwasher", "A", 60, 60), L"120cm", L"A", L"ENU",
         -1, nullptr, L"A", L"120cm"},
    };
    for (const SRefrigeratorRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Messages.Clear();
        m_settings.Language(row.language);
        m_strDefaultLeft = row.defaultLeft;
        m_strDefaultWall = row.defaultWall;
        const std::string buffer = RoomBuffer(row.room, row.openings, row.elements);
        Run(buffer, CDlgChildPage7_Irr::kRefrigeratorStep,
            [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
                EXPECT_EQ(m_Messages.GetCount(), row.notice ? 1 : 0)
                    << ToUtf8(m_Messages.GetLastText().Str());
                if (row.notice)
                {
                    EXPECT_EQ(m_Messages.GetLastText(), row.notice);
                    // Nowhere to put it: the position boxes are off, the unit and size open.
                    EXPECT_FALSE(d.IsEnabled(IDC_PLC_LEFT));
                    EXPECT_FALSE(d.IsEnabled(IDC_PLC_POSITION));
                    EXPECT_TRUE(d.IsEnabled(IDC_PLC_SIZE));
                }
                // Another size or unit looks for a place again; none is said again.
                m_Messages.Clear();
                if (row.size >= 0)
                {
                    EXPECT_TRUE(d.Select(IDC_PLC_SIZE, row.size));
                }
                if (row.unit >= 0)
                {
                    EXPECT_TRUE(AfxClickListItem(page.m_Units, row.unit));
                }
                if (row.size >= 0 || row.unit >= 0)
                {
                    EXPECT_EQ(m_Messages.GetCount(), row.wall ? 0 : 1);
                    if (!row.wall)
                    {
                        EXPECT_EQ(m_Messages.GetLastText(), row.notice);
                    }
                }
                const CXMLItem* fridge = page.CurrentElement();
                ASSERT_NE(fridge, nullptr);
                if (row.wall)
                {
                    EXPECT_EQ(fridge->GetAttribute(L"Wall"), row.wall);
                    EXPECT_EQ(d.GetText(IDC_PLC_LEFT), row.left);
                    EXPECT_TRUE(d.IsEnabled(IDC_PLC_LEFT));
                }
                m_Messages.Clear();
                // The frame goes on from Next: the page's check passes, without a word.
                EXPECT_TRUE(page.CheckStep(false));
                EXPECT_EQ(m_Messages.GetCount(), 0) << ToUtf8(m_Messages.GetLastText().Str());
            });
        const CXMLItem* fridge = Chosen(L"Refrigerator");
        if (row.wall)
        {
            EXPECT_NE(fridge, nullptr) << "written where it was shown";
            EXPECT_EQ(fridge ? fridge->GetAttribute(L"Wall") : CString(), row.wall);
            EXPECT_EQ(fridge ? fridge->GetAttribute(L"Left") : CString(), row.left);
        }
        else
        {
            EXPECT_EQ(fridge, nullptr) << "no refrigerator to furnish or build";
            // The elements of the steps before stay as they were.
            const CXMLDataList* chosen = m_Buffer.GetFurnitureChildList(L"A", false);
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(chosen->GetCount(),
                      static_cast<int>(std::count(row.elements.begin(), row.elements.end(), '<')) -
                          (row.elements.find("Refrigerator") != std::string::npos ? 1 : 0));
        }
    }
    m_settings.Language(L"ENU");
}

// Going back from a step where the refrigerator has no room keeps its unit and size but not
// the place it was refused, which is proposed afresh; on the way forward again it is said once
// more, and nothing is written.
TEST_F(PlacementPageTest, BackFromARefrigeratorWithoutRoomLeavesNoRefusedPlace)
{
    ASSERT_TRUE(m_Rules.LoadFromUTF8(RulesWithRefrigerator().c_str()));
    const std::vector<SWall> onlyB = {{"A", 1, 0, "400cm", false},
                                      {"B", 0, -1, "300cm"},
                                      {"C", -1, 0, "400cm", false},
                                      {"D", 0, 1, "300cm", false}};
    m_strDefaultLeft = L"300cm";
    m_strDefaultWall = L"B";
    Run(RoomBuffer(onlyB, "", Placed("Sink", "B", 0, 60) + Placed("TallUnit", "B", 60, 240)),
        CDlgChildPage7_Irr::kRefrigeratorStep, [&](CDialogDriver&, CDlgChildPage7_Irr& page) {
            EXPECT_EQ(m_Messages.GetCount(), 1);
            EXPECT_TRUE(page.CheckStep(true));
        });
    const CXMLItem* fridge = Chosen(L"Refrigerator");
    ASSERT_NE(fridge, nullptr) << "kept for the next visit";
    EXPECT_EQ(fridge->GetAttribute(L"ID"), L"F60");
    EXPECT_EQ(fridge->GetAttribute(L"IsValid"), L"0");
    EXPECT_EQ(fridge->GetAttribute(L"Wall"), L"") << "blocks nothing meanwhile";
    EXPECT_EQ(fridge->GetAttribute(L"Left"), L"");
}

// The refusal of Next for a place in a door's clear space says that it is the clear space,
// in the program's texts; a place on the door itself names the door alone.
TEST_F(PlacementPageTest, NextRefusesAPlaceInADoorsClearSpaceSayingSo)
{
    const SDemoTextsAndPictures demo;
    ASSERT_TRUE(m_Rules.LoadFromUTF8(RulesWithRefrigerator().c_str()));
    const struct
    {
        const wchar_t* typed;
        const wchar_t* refusal;
    } rows[] = {
        {L"250,5", L"Something already stands in that position: Door at 151cm (10cm kept clear "
                   L"on each side)"},
        {L"181", L"Something already stands in that position: Door at 151cm"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(ToUtf8(row.typed));
        m_Messages.Clear();
        Run(RoomBuffer(kRectangle, "<I Type=\"Door\" Wall=\"A\" Left=\"151cm\" Width=\"90cm\"/>",
                       ""),
            CDlgChildPage7_Irr::kRefrigeratorStep,
            [&](CDialogDriver& d, CDlgChildPage7_Irr& page) {
                EXPECT_TRUE(d.Select(IDC_PLC_POSITION, 0)); // A
                EXPECT_TRUE(d.SetText(IDC_PLC_LEFT, row.typed));
                EXPECT_FALSE(page.CheckStep(false));
            });
        ASSERT_EQ(m_Messages.GetCount(), 1);
        EXPECT_EQ(m_Messages.GetLastText(), row.refusal);
    }
}
