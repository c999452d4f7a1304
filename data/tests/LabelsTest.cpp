/*
 * Checks how texts are read from the label table and put on dialogs and menus. The fixture loads
 * kTable into the shared theLabels and calls CacheLabelGroups, which points the global group views
 * at its groups; this has to be repeated after a reload. Lookups go from group to label to the
 * text of a language. Dialog and menu functions write through ILabelTarget, here a recorder, so no
 * real window is needed.
 */
#include "labels/DlgLabelTable.h"
#include "labels/LabelTarget.h"
#include "labels/VellicorLabelTables.h"
#include "labels/XLabels.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// In this raw string \n is a backslash followed by an n, not a line feed, which lets the tests
// tell whether a lookup converts it. Some keys and group names are repeated in other letter case
// to show that the first one wins, and some labels lack a language on purpose.
const wchar_t* const kTable = LR"(<?xml version="1.0" encoding="utf-8" ?>
<Anything>
  <Group ID="MessageLabels">
    <Label ID="MSG_SELECTWALL" ENU="Select wall..." ESP="Seleccione pared..."/>
    <Label ID="MSG_TWO_LINES" ENU="First\nSecond" ESP="Primera\nSegunda"/>
    <Label ID="MSG_ONLY_ENU" ENU="English only"/>
    <Label ID="msg_selectwall" ENU="A later label of the same key"/>
  </Group>
  <Group ID="messagelabels">
    <Label ID="MSG_IN_SECOND_GROUP" ENU="A later group of the same name"/>
  </Group>
  <Group ID="Labels"><Label ID="50420" ENU="Cabinet" ESP="Mueble"/></Group>
  <Group ID="DlgLabels"><Label ID="IDL_WIDTH" ENU="Width" ESP="Ancho"/></Group>
  <Group ID="DlgInsertPillar">
    <Label ID="IDD_DLG_INSERT_PILLAR" ENU="Insert Pillar" ESP="Insertar pilar"/>
    <Label ID="IDL_HEIGHT" ENU="Height" ESP="Alto"/>
    <Label ID="IDL_WIDTH" ENU="Width\nwide" ESP="Ancho"/>
    <Label ID="IDL_DEPTH" ESP="Fondo"/>
  </Group>
  <Group ID="MainMenu">
    <Label ID="IDR_MENU_FILE" ENU="File" ESP="Archivo"/>
    <Label ID="ID_FILE_OPEN" ENU="Open..." ESP="Abrir..."/>
    <Label ID="ID_HELP" ENU="Help" ESP="Ayuda"/>
  </Group>
</Anything>)";

// A dialog or menu that records what the text table puts on it.
class CRecordingTarget : public ILabelTarget
{
public:
    explicit CRecordingTarget(std::initializer_list<int> ids)
    {
        // Every item starts with "template", so a test can tell an untouched item from one that
        // was written, even with an empty text.
        for (int id : ids)
            m_texts[id] = L"template";
    }
    bool HasItem(int id) const override { return m_texts.contains(id); }
    void SetItemText(int id, const CString& text) override
    {
        m_texts[id] = text;
        // Counts writes to ids that are not on the target too, which exposes a caller that skips
        // HasItem.
        ++m_nWrites;
    }
    void SetCaption(const CString& text) override { m_strCaption = text; }

    // Reading with [] adds a missing id, and HasItem would then report it as present, so tests
    // should read only ids the target was made with.
    std::map<int, CString> m_texts;
    CString m_strCaption;
    int m_nWrites = 0;
};

class LabelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(theLabels.LoadFromString(kTable));
        // The cached views point into the loaded tree, so they are set after the load.
        CacheLabelGroups();
    }
    void TearDown() override
    {
        theLabels.Clear();
        // theLabels outlives the test; caching again after Clear keeps the views from pointing at
        // deleted groups.
        CacheLabelGroups();
    }
    // Gives a view of a group without creating it.
    static XLabels::CGroup Group(const wchar_t* id)
    {
        XLabels::CGroup view;
        view.Attach(XLabels::GetGroup(&theLabels, id, false));
        return view;
    }

    CSettingsScope m_settings;
};

TEST_F(LabelsTest, TextsOfAKeyInTheCurrentLanguage)
{
    struct SCase
    {
        const char* name;
        const wchar_t* language;
        const wchar_t* key;
        const wchar_t* expected;
    };
    // A language without a text gives an empty string, not another language's text.
    // MSG_IN_SECOND_GROUP is not found because the search stays in the first group that matches
    // the name.
    const SCase cases[] = {
        {"English", L"ENU", L"MSG_SELECTWALL", L"Select wall..."},
        {"Spanish", L"ESP", L"MSG_SELECTWALL", L"Seleccione pared..."},
        {"a key in another case; the first label wins", L"ENU", L"Msg_SelectWall",
         L"Select wall..."},
        {"backslash-n becomes a line feed", L"ENU", L"MSG_TWO_LINES", L"First\nSecond"},
        {"backslash-n in Spanish", L"ESP", L"MSG_TWO_LINES", L"Primera\nSegunda"},
        {"no fallback to another language", L"FRA", L"MSG_ONLY_ENU", L""},
        {"a missing Spanish text", L"ESP", L"MSG_ONLY_ENU", L""},
        {"a missing key", L"ENU", L"MSG_NOT_THERE", L""},
        {"a key of a later group of the same name", L"ENU", L"MSG_IN_SECOND_GROUP", L""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The language can change without a new load or new views, since the text is picked at
        // lookup.
        m_settings.Language(c.language);
        EXPECT_EQ(GetLabelText(c.key, theMessageLabelsGroup), CString(c.expected));
    }
}

TEST_F(LabelsTest, CallersFallBackToTheirOwnTextOnlyWhenTheTableHasNone)
{
    const auto textOr =
        [](const wchar_t* key, const XLabels::CGroup& group, const wchar_t* fallback)
    {
        // An empty text is the sign that the table has none, for a missing key as well as for an
        // empty view.
        const CString text = GetLabelText(key, group);
        return text.IsEmpty() ? CString(fallback) : text;
    };
    m_settings.Language(L"ESP");
    EXPECT_EQ(textOr(L"MSG_SELECTWALL", theMessageLabelsGroup, L"Select wall..."),
              CString(L"Seleccione pared..."));
    EXPECT_EQ(textOr(L"MSG_SELECTOBJ", theMessageLabelsGroup, L"Select object..."),
              CString(L"Select object..."));
    // The key exists in the table, but a view attached to no group cannot reach it.
    EXPECT_EQ(textOr(L"MSG_SELECTWALL", XLabels::CGroup(), L"Select wall..."),
              CString(L"Select wall..."));
}

TEST_F(LabelsTest, GroupsLabelsAndViews)
{
    EXPECT_EQ(theLabelsGroup.GetText(L"50420"), CString(L"Cabinet"));
    EXPECT_FALSE(theDlgLabelsGroup.IsEmpty());

    const XLabels::CItemLabel* label = XLabels::FindLabel(L"dlglabels", L"idl_width");
    ASSERT_NE(label, nullptr);
    // Both names were asked for in lower case; the label still reports its ID as the table spells
    // it.
    EXPECT_EQ(label->GetDisplayName(), CString(L"IDL_WIDTH"));
    EXPECT_EQ(XLabels::FindLabel(L"NoGroup", L"IDL_WIDTH"), nullptr);
    EXPECT_EQ(XLabels::FindLabel(L"DlgLabels", L"IDL_NONE"), nullptr);
    EXPECT_EQ(XLabels::GetGroup(&theLabels, L"NoGroup", false), nullptr);

    const XLabels::CLabel view = theDlgLabelsGroup.GetLabelByID(L"IDL_WIDTH");
    EXPECT_EQ(view.GetText(L"ESP"), CString(L"Ancho"));
    EXPECT_TRUE(theDlgLabelsGroup.GetLabelByID(L"IDL_NONE").IsEmpty());

    // A view takes only the item class it views.
    XLabels::CGroup group;
    // The const is cast away only to offer the label to Attach, which refuses it as it is not a
    // group.
    EXPECT_FALSE(group.Attach(const_cast<XLabels::CItemLabel*>(label)));
    CXMLItem plain;
    EXPECT_FALSE(group.Attach(&plain));

    // A group asked for with create lives in memory only, once.
    XLabels::CItemGroup* made = XLabels::GetGroup(&theLabels, L"NewGroup", true);
    ASSERT_NE(made, nullptr);
    // Asking again in another letter case must return the same group, not add a second one.
    EXPECT_EQ(XLabels::GetGroup(&theLabels, L"newgroup", true), made);
    EXPECT_NE(XLabels::GetLabelList(&theLabels, L"NewGroup", true), nullptr);
}

TEST_F(LabelsTest, ReloadingRepointsTheCachedViewsAndEmptiesThoseWhoseGroupIsGone)
{
    ASSERT_FALSE(theDlgLabelsGroup.IsEmpty());
    ASSERT_TRUE(theLabels.LoadFromString(
        LR"(<R><Group ID="Labels"><Label ID="50420" ENU="Unit"/></Group></R>)"));
    // Without this call the views would still refer to the tree that the load has replaced.
    CacheLabelGroups();
    EXPECT_EQ(theLabelsGroup.GetText(L"50420"), CString(L"Unit"));
    // The old group was deleted with the old tree: the view must not keep pointing at it.
    EXPECT_TRUE(theDlgLabelsGroup.IsEmpty());
    // Looking up a label through an empty view is allowed and gives an empty label.
    EXPECT_TRUE(theMessageLabelsGroup.GetLabel(L"MSG_SELECTWALL").IsEmpty());
}

TEST_F(LabelsTest, DialogTextsForTheUntranslatedCode)
{
    const CXMLDataList* list = XLabels::GetLabelList(&theLabels, L"DlgInsertPillar", false);
    struct SCase
    {
        const char* name;
        const wchar_t* key;
        const wchar_t* code;
        const wchar_t* expected;
    };
    // Unlike GetLabelText, this lookup leaves backslash-n as two characters. The code XXX, in any
    // letter case, returns the key and a trailing blank when the label is missing; a label that
    // exists is read normally and has no XXX text.
    const SCase cases[] = {
        {"a text", L"IDL_HEIGHT", L"ESP", L"Alto"},
        {"backslash-n is kept", L"IDL_WIDTH", L"ENU", L"Width\\nwide"},
        {"no label", L"IDL_NONE", L"ENU", L""},
        {"no label, code XXX shows the key", L"IDL_NONE", L"xxx", L"IDL_NONE "},
        {"a label, code XXX reads its XXX text", L"IDL_HEIGHT", L"XXX", L""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LookupLabelText(c.key, list, c.code), CString(c.expected));
    }
}

TEST_F(LabelsTest, ADialogTableFetchesOncePerLanguageAndKeepsTemplateTexts)
{
    // Keys and ids belong together by index, IDL_HEIGHT to 1052 and so on, and the count passed to
    // the table must fit both arrays.
    const wchar_t* const keys[] = {L"IDL_HEIGHT", L"IDL_WIDTH", L"IDL_DEPTH", L"IDL_NONE"};
    const int ids[] = {1052, 1051, 1062, 1070};
    CDlgLabelTable table(4, L"DlgInsertPillar", keys, ids, L"IDD_DLG_INSERT_PILLAR");

    m_settings.Language(L"ENU");
    CRecordingTarget dialog({1052, 1051, 1062}); // 1070 is not on the dialog
    table.Apply(&dialog);
    EXPECT_EQ(dialog.m_texts[1052], CString(L"Height"));
    EXPECT_EQ(dialog.m_texts[1051], CString(L"Width\\nwide"));
    EXPECT_EQ(dialog.m_texts[1062], CString(L"template")); // no English text
    // Only the two items with an English text are written; 1070, not on the dialog, never.
    EXPECT_EQ(dialog.m_nWrites, 2);
    EXPECT_EQ(dialog.m_strCaption, CString(L"Insert Pillar"));

    EXPECT_FALSE(table.Refresh()); // fetched already in this language
    m_settings.Language(L"ESP");
    // Apply notices the new language and fetches again by itself, so the Refresh after it has
    // nothing left to do.
    table.Apply(&dialog);
    EXPECT_EQ(dialog.m_texts[1062], CString(L"Fondo"));
    EXPECT_EQ(dialog.m_strCaption, CString(L"Insertar pilar"));
    EXPECT_FALSE(table.Refresh());

    table.Apply(nullptr); // nothing to do, no crash
}

TEST_F(LabelsTest, DialogItemTextsComeFromTheSharedDialogGroup)
{
    // Three situations: a label whose item is on the dialog, an item without a label, and a label
    // whose item 9999 is not there. Only the first leads to a write.
    const CString keys[] = {L"IDL_WIDTH", L"IDL_NONE", L"IDL_WIDTH"};
    const int ids[] = {1164, 1167, 9999};
    CRecordingTarget dialog({1164, 1167});
    m_settings.Language(L"ESP");
    XLabels::SetDialogItemTexts(keys, &dialog, 3, ids);
    EXPECT_EQ(dialog.m_texts[1164], CString(L"Ancho"));
    EXPECT_EQ(dialog.m_texts[1167], CString(L"template"));
    EXPECT_EQ(dialog.m_nWrites, 1);
    // A null target is accepted and nothing is written.
    XLabels::SetDialogItemTexts(keys, nullptr, 3, ids);
}

TEST_F(LabelsTest, MainMenuTextsGoOnTheBarAndTheDropDowns)
{
    m_settings.Language(L"ESP");
    // Items of the bar are addressed by position, 0 and 1, those of the drop-downs by command id.
    CRecordingTarget bar({0, 1});
    CRecordingTarget file({57600, 57601, 57603, 57604, 57665});
    CRecordingTarget help({57664, 57670});
    ApplyMainMenuLabels(&bar, &file, &help);
    EXPECT_EQ(bar.m_texts[0], CString(L"Archivo"));
    EXPECT_EQ(bar.m_texts[1], CString(L"template")); // no IDR_MENU_HELP in this table
    EXPECT_EQ(file.m_texts[57601], CString(L"Abrir..."));
    EXPECT_EQ(file.m_texts[57600], CString(L"template"));
    EXPECT_EQ(help.m_texts[57670], CString(L"Ayuda"));

    // Without a "MainMenu" group the menus keep their own captions.
    ASSERT_TRUE(theLabels.LoadFromString(LR"(<R><Group ID="Labels"/></R>)"));
    CRecordingTarget bare({0, 1});
    // The drop-downs may be null; the bar is then handled alone.
    ApplyMainMenuLabels(&bare, nullptr, nullptr);
    EXPECT_EQ(bare.m_nWrites, 0);
    // The reloaded table had no such group, so the call itself has created it, empty, in memory.
    EXPECT_NE(XLabels::GetGroup(&theLabels, kMainMenuGroup, false), nullptr);
}
} // namespace
