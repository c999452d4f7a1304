// What the tables of stored properties and of object origins share: each row names what it
// sets or which object it takes through which command, collects every difference it finds
// (live against reopened, the control shown again, the bytes of a saved file) and is judged
// once at its end. A row listed as awaiting a mend must still show a difference, so that the
// line is taken out of the list when the mend lands; every other row must show none.
#pragma once

#include "AppTestFixture.h"
#include "DomoraDoc.h"
#include "codec/EncodedFile.h"
#include "ui/Controls.h"
#include "ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace roundtrip
{
// A row known to fail, and the mend it waits for.
struct SAwaited
{
    const char* row;
    const char* mend;
};

class CRowJudge
{
public:
    explicit CRowJudge(std::vector<SAwaited> awaited) : m_Awaited(std::move(awaited)) {}
    ~CRowJudge()
    {
        for (const SAwaited& awaited : m_Awaited)
            EXPECT_TRUE(std::find(m_Run.begin(), m_Run.end(), awaited.row) != m_Run.end())
                << "no row is named \"" << awaited.row << "\"";
    }

    // Runs the row's body, which reports what it finds through Check and Differ.
    void Row(const std::string& name, const std::function<void()>& body)
    {
        SCOPED_TRACE(name);
        m_Run.push_back(name);
        m_Faults.clear();
        body();
        const SAwaited* awaited = Find(name);
        std::string faults;
        for (const std::string& fault : m_Faults)
            faults += "\n    " + fault;
        if (!awaited)
        {
            EXPECT_TRUE(m_Faults.empty()) << name << ":" << faults;
            return;
        }
        EXPECT_FALSE(m_Faults.empty())
            << name << " passes now: take it out of the rows awaiting \"" << awaited->mend << "\"";
        std::cout << "[ awaiting ] " << name << " (" << awaited->mend << "):" << faults << "\n";
    }
    void Check(bool holds, const std::string& what)
    {
        if (!holds)
            m_Faults.push_back(what);
    }
    // Two values that must be equal, named by what they are.
    void Same(const CString& expected, const CString& actual, const std::string& what)
    {
        if (expected != actual)
            m_Faults.push_back(what + ": expected \"" + ToUtf8(expected.Str()) + "\", got \"" +
                               ToUtf8(actual.Str()) + "\"");
    }

    // Two saved files that must be the same bytes; the first line that differs is named.
    void SameBytes(const std::string& before, const std::string& after, const std::string& what)
    {
        if (before == after)
            return;
        // The lines are those of the text the file encodes.
        std::string text, other;
        if (!DecodeXmlFile(before, text) || !DecodeXmlFile(after, other))
        {
            m_Faults.push_back(what + ": the bytes differ");
            return;
        }
        SameText(text, other, what);
    }
    void SameText(const std::string& before, const std::string& after, const std::string& what)
    {
        if (before == after)
            return;
        size_t at = 0;
        while (at < before.size() && at < after.size() && before[at] == after[at])
            ++at;
        const size_t line = before.rfind('\n', at) == std::string::npos ? 0 : before.rfind('\n', at) + 1;
        const auto lineOf = [line](const std::string& text)
        { return text.substr(line, text.find('\n', line) - line); };
        m_Faults.push_back(what + ": the line \"" + lineOf(before) + "\" became \"" + lineOf(after) +
                           "\"");
    }

    // Two lists of saved units that must be the same: each unit that differs is named by its
    // reference with its first line that differs.
    void SameUnits(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                   const std::string& what)
    {
        if (expected.size() != actual.size())
            m_Faults.push_back(what + ": " + std::to_string(expected.size()) + " units became " +
                               std::to_string(actual.size()));
        for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
            SameText(expected[i], actual[i], what + ", " + Reference(expected[i]));
    }

private:
    // The unit's first tab's reference, which names it in a row's faults.
    static std::string Reference(const std::string& unit)
    {
        std::smatch found;
        static const std::regex reference(R"re(Reference="([^"]*)")re");
        return std::regex_search(unit, found, reference) ? found[1].str() : "(no reference)";
    }
    const SAwaited* Find(const std::string& name) const
    {
        for (const SAwaited& awaited : m_Awaited)
            if (name == awaited.row)
                return &awaited;
        return nullptr;
    }

    std::vector<SAwaited> m_Awaited;
    std::vector<std::string> m_Run;
    std::vector<std::string> m_Faults;
};

// The saved project's units, each "U" element's text, in order.
inline std::vector<std::string> UnitsOf(const std::string& savedBytes)
{
    std::string text;
    std::vector<std::string> units;
    if (!DecodeXmlFile(savedBytes, text))
        return units;
    static const std::regex unit(R"(<U[ >][\s\S]*?</U>)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), unit); it != std::sregex_iterator();
         ++it)
        units.push_back(it->str());
    return units;
}

// The text of the entry chosen in the dialog's combo box; "(none)" when none is.
inline CString ComboText(CDialogDriver& d, int id)
{
    auto* combo = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(id));
    if (!combo || combo->GetCurSel() < 0)
        return L"(none)";
    CString text;
    combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

// The program with the test's plain frame and view on null-driver devices, started at the set-up,
// the units built in its 3D scene, as the plan's and the room's commands run without the view's
// mouse.
class CProjectRoundTrip : public apptest::DomoraAppTest
{
protected:
    void SetUp() override
    {
        apptest::DomoraAppTest::SetUp();
        if (HasFatalFailure())
            return;
        StartProgram();
    }
    // The program's resources stay current until the test's end.
    void StartProgram()
    {
        m_pPrevious = AfxSetResourceHandle(&VellicorResourceModule());
        CDomoraApp& app = MakeApp(32);
        ASSERT_TRUE(app.InitInstance());
        MakeNullDevices(app);
        app.m_State.m_PlanEditor.SetViewManager(&app.m_State.m_ViewManager);
    }
    // The project saved under the name in the test's folder; its bytes.
    std::string Save(const char* name)
    {
        const apptest::fs::path path = m_Folder / name;
        EXPECT_TRUE(m_pApp->GetDocument()->DoSave(CString(path.string())));
        return apptest::ReadBytes(path);
    }
    // Saved and opened again as a designer does.
    void Reopen()
    {
        Save("reopened.vlp");
        EXPECT_TRUE(m_pApp->OpenProject(CString((m_Folder / "reopened.vlp").string())));
    }
    bool Open(const apptest::fs::path& path) { return Open(CString(path.string())); }
    bool Open(const CString& path) { return m_pApp->OpenProject(path); }
    CDomoraApp& App() { return *m_pApp; }
    void TearDown() override
    {
        CloseApp();
        if (m_pPrevious)
            AfxSetResourceHandle(m_pPrevious);
        apptest::DomoraAppTest::TearDown();
    }

private:
    CResourceModule* m_pPrevious = nullptr;
};
} // namespace roundtrip
