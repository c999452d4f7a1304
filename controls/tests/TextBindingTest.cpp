// Texts of the UI text table put on real windows: a dialog's controls and caption, a menu bar's
// entries by position and its drop-downs' items by command.
#include "ControlsTestSupport.h"
#include "LabelTargets.h"
#include "labels/VellicorLabelTables.h"
#include "labels/XLabels.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/Menu.h"

namespace
{
// The gaps are part of the test: IDR_MENU_HELP has no ENU text, and no label has a FRA one. In the
// XML, &amp; stands for the & that marks a menu's access key.
const wchar_t* const kTable = LR"(<XLabels>
  <Group ID="MainMenu">
    <Label ID="IDR_MENU_FILE" ENU="&amp;File" ESP="&amp;Archivo"/>
    <Label ID="IDR_MENU_HELP" ESP="A&amp;yuda"/>
    <Label ID="ID_FILE_NEW" ENU="New" ESP="Nuevo"/>
    <Label ID="ID_FILE_SAVE" ENU="Save" ESP="Guardar"/>
    <Label ID="ID_APP_ABOUT" ENU="About" ESP="Acerca de"/>
  </Group>
</XLabels>)";

class TextBinding : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        // Loading comes first, since CacheLabelGroups is given no table and the menu labels are
        // applied later without one.
        ASSERT_TRUE(theLabels.LoadFromString(kTable));
        CacheLabelGroups();
    }
    CSettingsScope m_settings;
};
} // namespace

TEST_F(TextBinding, MenuTextsKeepDropDownsAndItemStates)
{
    // A label replaces the whole caption: under ENU "&Save\tCtrl+S" becomes "Save", without access
    // key and shortcut text. Under FRA the original captions stay with both.
    const struct
    {
        const char* name;
        const wchar_t* language;
        const wchar_t* file;
        const wchar_t* help;
        const wchar_t* fileNew;
        const wchar_t* save;
        const wchar_t* about;
    } cases[] = {
        {"ENU: a key without text keeps the caption", L"ENU", L"&File", L"&Help", L"New", L"Save",
         L"About"},
        {"ESP", L"ESP", L"&Archivo", L"A&yuda", L"Nuevo", L"Guardar", L"Acerca de"},
        {"a language without texts changes nothing", L"FRA", L"&File", L"&Help", L"&New",
         L"&Save\tCtrl+S", L"&About"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings.Language(c.language);
        // The menus are built anew for each language, because applying labels overwrites the
        // captions that the FRA case expects to find unchanged.
        CMenu file, help, bar;
        file.CreatePopupMenu();
        // 57600, 57603 and 57664 are the commands that the table names ID_FILE_NEW, ID_FILE_SAVE
        // and ID_APP_ABOUT. The Exit item, 57665, has no label in the table.
        file.AppendMenu(MF_STRING, 57600, L"&New");
        file.AppendMenu(MF_STRING | MF_GRAYED, 57603, L"&Save\tCtrl+S");
        file.AppendMenu(MF_SEPARATOR);
        file.AppendMenu(MF_STRING, 57665, L"E&xit");
        help.CreatePopupMenu();
        help.AppendMenu(MF_STRING, 57664, L"&About");
        bar.CreateMenu();
        bar.AppendMenu(MF_POPUP, &file, L"&File");
        bar.AppendMenu(MF_POPUP, &help, L"&Help");

        // The bar's entries open drop-downs and have no command id, so they are reached by
        // position; the drop-downs' items are reached by command.
        CMenuBarLabelTarget barTexts(bar);
        CMenuLabelTarget fileTexts(*bar.GetSubMenu(0));
        CMenuLabelTarget helpTexts(*bar.GetSubMenu(1));
        ApplyMainMenuLabels(&barTexts, &fileTexts, &helpTexts);

        CString text;
        bar.GetMenuString(0, text, MF_BYPOSITION);
        EXPECT_EQ(text, c.file);
        bar.GetMenuString(1, text, MF_BYPOSITION);
        EXPECT_EQ(text, c.help);
        // Asked again after the labels are applied: a new text must not turn a drop-down entry
        // into a plain one.
        ASSERT_NE(bar.GetSubMenu(0), nullptr) << "the File drop-down is still there";
        ASSERT_NE(bar.GetSubMenu(1), nullptr);
        CMenu& fileMenu = *bar.GetSubMenu(0);
        // The separator counts as an item, so four are expected: New, Save, the separator and
        // Exit.
        EXPECT_EQ(fileMenu.GetMenuItemCount(), 4);
        fileMenu.GetMenuString(57600, text, MF_BYCOMMAND);
        EXPECT_EQ(text, c.fileNew);
        fileMenu.GetMenuString(57603, text, MF_BYCOMMAND);
        EXPECT_EQ(text, c.save);
        EXPECT_TRUE(fileMenu.GetMenuState(57603, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_EQ(fileMenu.GetMenuItemID(0), 57600u) << "still a command item";
        bar.GetSubMenu(1)->GetMenuString(57664, text, MF_BYCOMMAND);
        EXPECT_EQ(text, c.about);
    }
}
