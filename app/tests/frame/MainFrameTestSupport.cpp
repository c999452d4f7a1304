/*
 * Builds and takes down the main window that the frame tests work on. SetUp starts the toolkit,
 * switches to Vellicor's resources, loads the texts and sets the language and the host before the
 * document template makes the document, frame and view, since the frame takes its menu texts while
 * it is made. Commands then go to the frame through Command, and what reaches the view is read
 * from its records through View.
 */
#include "MainFrameTestSupport.h"

#include "MainWindowIds.h"
#include "ui/ModalDriver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

IMPLEMENT_DYNCREATE(CFrameTestDocument, CDocument)
IMPLEMENT_DYNCREATE(CFrameTestView, CView)
IMPLEMENT_DYNCREATE(CCornerMainFrame, CMainFrame)

BOOL CCornerMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.x = 0, cs.y = 560, cs.cx = 900, cs.cy = 480;
    return CMainFrame::PreCreateWindow(cs);
}

void CFrameTestView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(255, 255, 255));
}

void CFrameTestView::DrawArchitecture()
{
    m_calls.push_back("walls");
    // Asked during the call, because the frame turns the tools on again once drawing returns.
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        m_bToolsEnabledWhileDrawing = frame->m_wndTopBar.AreToolsEnabled();
}

bool LoadDemoLabels()
{
    const char* source = std::getenv("VLCR_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/demo-data/data.dll/data/XLabels.xml",
                     std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string bytes = text.str();
    // Takes off a UTF-8 byte order mark, three bytes long, so that the text begins with its
    // markup.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    if (!theLabels.LoadFromString(FromUtf8(bytes)))
        return false;
    CacheLabelGroups();
    return true;
}

std::string GalleryPath(const std::string& fileName)
{
    const char* folder = std::getenv("VLCR_BINARY_DIR");
    const auto gallery = std::filesystem::path(folder ? folder : "/tmp") / "gallery";
    std::filesystem::create_directories(gallery);
    return (gallery / fileName).string();
}

void MainFrameTest::SetUp()
{
    ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
    m_previousModule = AfxSetResourceHandle(&VellicorResourceModule());
    m_switchedModule = true;
    ASSERT_TRUE(LoadDemoLabels());
    m_settings.Language(L"ENU");
    SetMainFrameHost(&m_host);
    m_app.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CFrameTestDocument),
                                                RUNTIME_CLASS(CCornerMainFrame),
                                                RUNTIME_CLASS(CFrameTestView)));
    m_app.OnFileNew();
    m_frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    ASSERT_NE(m_frame, nullptr);
    AfxPumpMessages();
}

// Copes with a set-up that stopped early (no display: no toolkit, no frame, no module switched).
void MainFrameTest::TearDown()
{
    // A test may have destroyed the frame itself, which leaves no window handle.
    if (m_frame && m_frame->GetSafeHwnd())
        m_frame->DestroyWindow();
    if (AfxIsToolkitRunning())
        AfxPumpMessages();
    SetMainFrameHost(nullptr);
    // Without the flag, a set-up that stopped before the switch would set the null
    // m_previousModule here.
    if (m_switchedModule)
        AfxSetResourceHandle(m_previousModule);
}

void MainFrameTest::Command(UINT id)
{
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

CFrameTestView* MainFrameTest::View() const
{
    return dynamic_cast<CFrameTestView*>(m_frame->GetActiveView());
}
