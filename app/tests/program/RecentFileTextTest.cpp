// The File menu of the program as it starts with no recent files: its greyed item says so in
// the program's language, from the UI text table, like every other word of the menu.
#include "AppTestFixture.h"
#include "VellicorResources.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

using namespace apptest;

TEST_F(DomoraAppTest, TheEmptyRecentListInTheProgramsLanguage)
{
    const struct
    {
        const wchar_t* country;
        const wchar_t* file; // the File menu's title
        const wchar_t* recent;
    } cases[] = {{L"ENU", L"&File", L"Recent File"}, {L"ESP", L"&Archivo", L"Archivo reciente"}};
    CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.country));
        ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0",
                                   L"Country", c.country));
        CDomoraApp& app = MakeApp(32, {L"Vellicor"}, RUNTIME_CLASS(CMainFrame),
                                  RUNTIME_CLASS(CDomoraFrameView));
        ASSERT_TRUE(app.InitInstance());
        ASSERT_EQ(app.m_pRecentFileList ? app.m_pRecentFileList->GetCount() : 0, 0);
        CMenu* menu = dynamic_cast<CFrameWnd&>(*app.m_pMainWnd).GetMenu();
        ASSERT_NE(menu, nullptr);
        CString title, recent;
        menu->GetMenuString(0, title, MF_BYPOSITION);
        EXPECT_EQ(title, CString(c.file));
        menu->GetSubMenu(0)->GetMenuString(ID_FILE_MRU_FILE1, recent, MF_BYCOMMAND);
        EXPECT_EQ(recent, CString(c.recent));
        CloseApp();
    }
    AfxSetResourceHandle(previous);
}
