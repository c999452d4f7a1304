// One preview update of the element placement page: the current element moved along its wall,
// checked, its footprint rebuilt from its cabinet table and the plan preview repainted, on the
// demo-sized rectangle (400 x 300) with four corner units and a sink placed. Goal: within 50 ms.
// Needs a display: scripts/with-display.sh bin/placement_bench.
#include "Resources.h"
#include "model/WizardBuffer.h"
#include "model/WizardFurniture.h"
#include "resources/PathlumeResources.h"
#include "resources/WizardResourceIds.h"
#include "settings/Settings.h"
#include "ui/PlacementPage.h"
#include "ui/Toolkit.h"
#include "xml/XMLItem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// The names tie in with Buffer: its four corner units are of type C90, its manufacturer entry
// repeats the file b.xml and the path Bench, and its first section lists SB, the value of IDR_S
// here. D60 gives the dishwasher its width of 60 cm.
const char* const kRules =
    "<Root><Manufacturer Name=\"Bench\" File=\"b.xml\" Path=\"Bench\">"
    "<Corner><I K=\"kRES\" WallUnit=\"0\" IDR_S=\"SB\"><I ID=\"C90\" Width=\"90cm\"/></I>"
    "<I K=\"kRCH\" WallUnit=\"1\" IDR_W=\"SW\"><I ID=\"C60\" Width=\"60cm\"/></I></Corner>"
    "<Dishwasher><I K=\"kDW\" WallUnit=\"0\" IDR_S=\"SB\"><I ID=\"D60\" Width=\"60cm\"/></I>"
    "</Dishwasher></Manufacturer></Root>";

std::string Buffer()
{
    std::string points, walls, corners;
    // Each wall has a direction of length 1 and a length in cm. Added up they return to the start:
    // 400 right, 300 down, 400 left, 300 up. A changed length needs the opposite wall changed too,
    // or the room no longer closes.
    const struct
    {
        const char* id;
        int vx, vy, length;
    } rectangle[] = {{"A", 1, 0, 400}, {"B", 0, -1, 300}, {"C", -1, 0, 400}, {"D", 0, 1, 300}};
    for (int i = 0; i < 4; ++i)
    {
        const auto& w = rectangle[i];
        const std::string common = std::string("Id=\"") + w.id + "\" Length=\"" +
                                   std::to_string(w.length) + "cm\" VX=\"" + std::to_string(w.vx) +
                                   "\" VY=\"" + std::to_string(w.vy) + "\"";
        points += "<Point " + common + " Visible=\"On\"/>";
        walls += "<I " + common + " AutoFurnish=\"1\"/>";
        // A corner joins a wall to the next one; the remainder makes the last corner join D to A,
        // since (3 + 1) % 4 is 0.
        corners += std::string("<A Type=\"Corner\" Wall1=\"") + w.id + "\" Wall2=\"" +
                   rectangle[(i + 1) % 4].id + "\" WallUnit=\"0\" Width=\"90cm\" ID=\"C90\"/>";
    }
    // The door is on wall C and the window and the sink are on wall A, which leaves wall B with
    // nothing but its corner units for the dishwasher to move along.
    return "<Root><P N=\"0\"><I IDR=\"S\" ID=\"SB\" WallUnit=\"0\"/></P><P N=\"1\"><I "
           "Architecture=\"0\"><Profile Name=\"R\" X=\"0\" Y=\"0\">" + points +
           "</Profile></I></P><P N=\"2\">" + walls + "</P><P N=\"4\"><I Type=\"Door\" Wall=\"C\" "
           "Left=\"150cm\" Width=\"80cm\"/><I Type=\"Window\" Wall=\"A\" Left=\"150cm\" "
           "Width=\"100cm\"/></P><P N=\"5\"><I File=\"b.xml\" Path=\"Bench\">" + corners +
           "<A Type=\"Sink\" Wall=\"A\" Left=\"150cm\" Width=\"80cm\" IsValid=\"1\"/></I></P></Root>";
}

// Answers every request with the same cabinet of 60 x 56 x 80 cm, whatever is asked for, so the
// benchmark reads no catalog and its time does not include finding a table.
bool Table(const CString&, const CString&, const CString&, CString& text)
{
    text = L"<Root><Tab Kind=\"kCabinet\" Cabinet=\"1\"><TabVar Kind=\"kCabinet\"><I "
           L"Shape=\"kNOR\"><Var Name=\"X\" Value=\"60cm\"/><Var Name=\"Y\" Value=\"56cm\"/>"
           L"<Var Name=\"Z\" Value=\"80cm\"/></I></TabVar></Tab></Root>";
    return true;
}

class CBenchHost : public CDialog
{
public:
    CBenchHost() : CDialog(IDD_WIZARD_FRAME) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_Page.CreateOverPlaceholder(7034, this, IDC_WIZ_PAGE_AREA);
        // The page works on the host's own buffer and rules through pointers, and both table
        // sources are the same function. All of this is set before Refresh, which comes last.
        m_Page.m_pBuffer = &m_Buffer;
        m_Page.m_pRules = &m_Rules;
        m_Page.m_CabinetTables = m_Page.m_ApplianceTables = &Table;
        m_Page.m_bStepFlags[CDlgChildPage7_Irr::kDishwasherStep] = true;
        m_Page.ShowWindow(SW_SHOW);
        m_Page.Refresh();
        return TRUE;
    }
    CDlgChildPage7_Irr m_Page;
    CXMLWizardBuffer m_Buffer;
    CXMLWizardFurniture m_Rules;
};

void BM_PlacementPreviewUpdate(benchmark::State& state)
{
    // BENCHMARK_MAIN supplies the main function, so the toolkit is started here; without a display
    // the benchmark is reported as skipped.
    if (!AfxInitToolkit())
    {
        state.SkipWithError("no display");
        return;
    }
    // One unit is a centimetre, so 140cm in an attribute is 140 in the plan.
    g_dMeterToUnit = 100.0;
    CResourceModule module("PlacementBench");
    AddWizardTemplates(module);
    CResourceModuleSwitch current(&module);
    CBenchHost host;
    // Both documents are loaded before Create, because OnInitDialog runs during that call and
    // already refreshes the page from them.
    host.m_Buffer.LoadFromUTF8(Buffer().c_str());
    host.m_Rules.LoadFromUTF8(kRules);
    host.Create(IDD_WIZARD_FRAME);
    host.ShowWindow(SW_SHOW);
    CXMLItem* dishwasher = host.m_Page.CurrentElement();
    if (!dishwasher)
    {
        state.SkipWithError("no dishwasher on the page");
        return;
    }
    // One update is made before timing, to prove that it yields a footprint. An empty Unit2D or 0
    // counts as none, and the benchmark is then skipped instead of timing updates that do nothing.
    dishwasher->SetAttribute(L"Wall", L"B");
    dishwasher->SetAttribute(L"Left", L"140cm");
    host.m_Page.UpdatePreviewUnit();
    const CString first = dishwasher->GetAttribute(L"Unit2D");
    if (first.IsEmpty() || first == L"0")
    {
        state.SkipWithError("the update built no footprint");
        return;
    }
    int step = 0;
    for (auto _ : state)
    {
        // Along wall B, clear of its corner units.
        dishwasher->SetAttribute(L"Wall", L"B");
        // Wall B is 300 long and its corner units take 90 at each end, leaving 90 to 210. The
        // dishwasher covers 140 to 200 on even steps and 100 to 160 on odd ones, so it fits both
        // times, and its place changes from step to step.
        dishwasher->SetAttribute(L"Left", step % 2 ? L"100cm" : L"140cm");
        host.m_Page.UpdatePreviewUnit();
        // No message loop runs here, so the repaint is forced; otherwise the drawing would not be
        // part of the time.
        host.m_Page.m_Preview.UpdateWindow();
        ++step;
    }
    // Read while the page's window still exists, before the host is destroyed.
    state.counters["footprints"] = static_cast<double>(host.m_Page.m_Footprints.GetCount());
    host.DestroyWindow();
}
BENCHMARK(BM_PlacementPreviewUpdate)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
