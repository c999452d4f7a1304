// The demo data folder's UI text table against the keys the code asks for: the text bindings of
// the dialogs and menus, and every key written as a literal in a label lookup of the sources
// (GetLabelText, GetLabel on a group view; FindLabel with group and key; MessageText,
// MessageLabel and every "MSG_" key).
#include "DemoLabelsFixture.h"
#include "labels/SystemErrorText.h"
#include "labels/VellicorLabelTables.h"
#include "labels/XLabels.h"
#include "services/FrameworkTexts.h"
#include "services/MessageRecorder.h"
#include "xml/XMLFile.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace
{
fs::path SourceDir()
{
    const char* dir = std::getenv("VLCR_SOURCE_DIR");
    // ctest names the checkout; run by hand, the checkout is found from this file.
    return dir ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path().parent_path();
}

struct SKeyUse
{
    std::string group; // empty: any group
    std::string key;
    std::string where;
};

// Label lookups with a literal key in the program's sources (tests and build folders left out).
std::vector<SKeyUse> ScanKeyUses()
{
    static const std::regex lookup(
        R"re((?:GetLabelText|GetLabel)\(\s*L"([^"]+)"\s*(?:,\s*(\w+))?)re");
    static const std::regex findLabel(R"re(FindLabel\(\s*L"([^"]+)"\s*,\s*L"([^"]+)")re");
    // MessageText, MessageLabel, and any message key written as a literal (a table of keys).
    static const std::regex messageText(R"re(\bMessage(?:Text|Label)\(\s*L"([^"]+)")re");
    static const std::regex messageKey(R"re(L"(MSG_[A-Z0-9_]+)")re");
    const std::map<std::string, std::string> cachedViews = {
        {"theLabelsGroup", "Labels"},
        {"theDlgLabelsGroup", "DlgLabels"},
        {"theMessageLabelsGroup", "MessageLabels"},
    };
    std::vector<SKeyUse> uses;
    const fs::path root = SourceDir();
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it)
    {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with("build") || name.starts_with(".") ||
                                   name == "tests" || name == "demo-data" || name == "fuzz"))
        {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(it->path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string where = fs::relative(it->path(), root).string();
        for (std::sregex_iterator m(text.begin(), text.end(), lookup), end; m != end; ++m)
        {
            const auto view = cachedViews.find((*m)[2].str());
            uses.push_back({view == cachedViews.end() ? "" : view->second, (*m)[1], where});
        }
        for (std::sregex_iterator m(text.begin(), text.end(), findLabel), end; m != end; ++m)
            uses.push_back({(*m)[1], (*m)[2], where});
        for (const std::regex* message : {&messageText, &messageKey})
            for (std::sregex_iterator m(text.begin(), text.end(), *message), end; m != end; ++m)
                uses.push_back({"MessageLabels", (*m)[1], where});
    }
    return uses;
}

class DemoLabelsTest : public CDemoLabelsFixture
{
protected:
    void SetUp() override { LoadDemoLabels(SourceDir()); }
};

TEST_F(DemoLabelsTest, EveryLabelHasItsEnglishAndSpanishText)
{
    ForEachLabel(
        [](const CXMLItem& group, const CXMLItem& label)
        {
            SCOPED_TRACE(
                ToUtf8((group.GetAttribute(L"ID") + L"/" + label.GetAttribute(L"ID")).Str()));
            EXPECT_FALSE(label.GetAttribute(L"ENU").IsEmpty());
            EXPECT_FALSE(label.GetAttribute(L"ESP").IsEmpty());
        });
}

TEST_F(DemoLabelsTest, EveryBoundDialogAndMenuKeyHasItsTexts)
{
    for (const CDlgLabelTable* table : {&g_Dlg2DColorsLabels, &g_DlgInputTextLabels,
                                        &g_DlgInsertPillarLabels, &g_DlgSelectPrintLabels})
    {
        SCOPED_TRACE(ToUtf8(table->GetGroup().Str()));
        EXPECT_EQ(MissingTexts(table->GetGroup(), table->GetTitleKey()), "");
        for (int i = 0; i < table->GetCount(); ++i)
            EXPECT_EQ(MissingTexts(table->GetGroup(), table->GetKey(i)), "");
    }
    for (const SMenuLabelTable* menu : {&kMenuBarLabels, &kFileMenuLabels, &kHelpMenuLabels})
    {
        for (int i = 0; i < menu->count; ++i)
            EXPECT_EQ(MissingTexts(kMainMenuGroup, menu->keys[i]), "");
    }
}

// The framework's own texts (the save question, "Untitled", the message boxes' buttons) are
// looked up in the message group; "%s" stays in every language's save question.
TEST_F(DemoLabelsTest, EveryFrameworkTextIsInTheMessageGroup)
{
    for (const SFrameworkText& text : GetFrameworkTexts())
    {
        SCOPED_TRACE(ToUtf8(text.key));
        EXPECT_EQ(MissingTexts(L"MessageLabels", text.key), "");
        const XLabels::CLabel label = theMessageLabelsGroup.GetLabelByID(text.key);
        if (CString(text.english).Find(L"%s") >= 0)
        {
            for (const wchar_t* language : {L"ENU", L"ESP"})
                EXPECT_GE(label.GetText(language).Find(L"%s"), 0) << ToUtf8(language);
        }
    }
}

TEST_F(DemoLabelsTest, EveryKeyTheSourcesLookUpIsInTheTable)
{
    const std::vector<SKeyUse> uses = ScanKeyUses();
    for (const SKeyUse& use : uses)
    {
        SCOPED_TRACE(use.where + ": " + use.key);
        if (!use.group.empty())
        {
            EXPECT_EQ(MissingTexts(CString(use.group), CString(use.key)), "");
            continue;
        }
        bool found = false;
        const CXMLDataList* groups = theLabels.FindRoot()->FindChildList(L"Group");
        for (POSITION g = groups ? groups->GetHeadPosition() : nullptr; g && !found;)
        {
            found = MissingTexts(groups->GetNext(g)->GetAttribute(L"ID"), CString(use.key)).empty();
        }
        EXPECT_TRUE(found) << "no group has " << use.key << " with ENU and ESP texts";
    }
}

// A file that cannot be written or read says the system's reason in the program's language;
// a reason the table does not know is the system's own.
TEST_F(DemoLabelsTest, TheSystemsReasonsAreInTheProgramsLanguage)
{
    const struct
    {
        const wchar_t* language;
        int error;
        CString expected;
    } cases[] = {
        {L"ENU", EFBIG, L"File too large"},
        {L"ESP", EFBIG, L"Archivo demasiado grande"},
        {L"ESP", ENOSPC, L"No queda espacio en el dispositivo"},
        {L"ESP", EACCES, L"Permiso denegado"},
        {L"ESP", EXDEV, FromUtf8(std::strerror(EXDEV))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.expected.Str()));
        m_settings.Language(c.language);
        EXPECT_EQ(SystemErrorText(c.error), c.expected);
    }
}

TEST_F(DemoLabelsTest, LookupsInEnglishAndSpanish)
{
    struct SCase
    {
        const char* name;
        const wchar_t* language;
        const XLabels::CGroup* group;
        const wchar_t* key;
        const wchar_t* expected;
    };
    const SCase cases[] = {
        {"a message in English", L"ENU", &theMessageLabelsGroup, L"MSG_SELECTWALL",
         L"Select wall..."},
        {"a message in Spanish", L"ESP", &theMessageLabelsGroup, L"MSG_SELECTWALL",
         L"Seleccione pared..."},
        {"two lines", L"ESP", &theMessageLabelsGroup, L"MSG_LOSE_ARCHITECTURE",
         L"Se perderán las paredes actuales.\n¿Desea continuar?"},
        {"a shared dialog text", L"ESP", &theDlgLabelsGroup, L"IDL_NO_MODELS",
         L"Ningún catálogo ofrece modelos."},
        {"a general word", L"ENU", &theLabelsGroup, L"50508", L"Appliance"},
        {"a key the table lacks", L"ENU", &theMessageLabelsGroup, L"MSG_NO_SUCH_KEY", L""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings.Language(c.language);
        EXPECT_EQ(GetLabelText(c.key, *c.group), CString(c.expected));
    }
}

// A file that cannot be read is named in the program's language, by every reader that says so;
// while the table itself is being read again (its items deleted) the message is the English.
TEST_F(DemoLabelsTest, AFileThatCannotBeReadIsNamedInTheProgramsLanguage)
{
    CMessageRecorder messages;
    const CString missing = L"/nonexistent-vlcr/folder/gone.xml";
    const struct
    {
        const char* name;
        const wchar_t* language;
        std::function<void()> read;
        CString expected;
    } cases[] = {
        {"a document, in Spanish", L"ESP",
         [&] { CXMLFileGenericNew document; document.Load(missing, true); },
         L"No se pudo leer el archivo: " + missing},
        {"a document opened in either form, in Spanish", L"ESP",
         [&] { CXMLFileGenericNew document; document.Open(missing, true); },
         L"No se pudo leer el archivo: " + missing},
        {"a document, in English", L"ENU",
         [&] { CXMLFileGenericNew document; document.Load(missing, true); },
         L"Could not read file: " + missing},
        {"the table itself, emptied by its own reading", L"ESP",
         [&] { theLabels.Load(missing, true); }, L"Could not read file: " + missing},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSettingsScope language;
        language.Language(c.language);
        messages.Clear();
        c.read();
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(messages.GetLastText(), c.expected);
    }
}
} // namespace
