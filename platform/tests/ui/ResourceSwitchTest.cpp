// A library's dialog runs with the library's resource module current, finding its own template
// and strings by number, and the caller's module is current again after every return.
#include "UiTestSupport.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"

namespace
{
// Two resource modules hold a dialog and a string under one number, so what a lookup returns shows
// which module answered. The fixture makes m_program current, and RunLibraryDialog puts m_library
// in its place for the length of one call. A queued driver looks at caption, string and current
// module from inside the running dialog, and the test checks afterwards that m_program is back.
constexpr UINT kSharedNumber = 500; // both modules use it, for different things

CDialogTemplate TemplateWithCaption(const wchar_t* caption)
{
    CDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 100;
    t.cy = 40;
    t.caption = caption;
    t.items = {{L"Button", L"Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE, 40, 20, 50, 14}};
    return t;
}

class Modules : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so this one has to stop by
        // itself.
        if (HasFatalFailure())
            return;
        m_program.AddDialog(kSharedNumber, TemplateWithCaption(L"Program"));
        m_program.AddString(kSharedNumber, L"program text");
        m_library.AddDialog(kSharedNumber, TemplateWithCaption(L"Library"));
        m_library.AddString(kSharedNumber, L"library text");
        // The module current before is kept for TearDown: m_program dies with the fixture and must
        // not stay current after it.
        m_saved = AfxSetResourceHandle(&m_program);
    }
    void TearDown() override { AfxSetResourceHandle(m_saved); }

    // As a library's exported dialog function does.
    int RunLibraryDialog(bool failEarly)
    {
        // Declared before the dialog, so it is destroyed after it: the library stays current until
        // the dialog is gone, and both returns pass through the switch back.
        CResourceModuleSwitch useLibrary(&m_library);
        if (failEarly)
            return -1;
        CDialog dialog(kSharedNumber);
        return dialog.DoModal();
    }

    CResourceModule m_program{"Program"};
    CResourceModule m_library{"Library"};
    CResourceModule* m_saved = nullptr;
};
} // namespace

TEST_F(Modules, TheLibrarysModuleIsCurrentWhileItsDialogRunsAndTheCallersAfter)
{
    const struct
    {
        const char* name;
        bool failEarly;
        bool withDriver;
        int result;
    } cases[] = {{"cancelled", false, true, IDCANCEL},
                 {"refused without a driver", false, false, -1},
                 {"early return", true, false, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        CString caption, text;
        CResourceModule* current = nullptr;
        // Without a queued driver DoModal returns -1 instead of waiting, which is the result the
        // second row expects.
        if (c.withDriver)
            drivers.Add(
                [&](CDialogDriver& d)
                {
                    d.Dialog().GetWindowText(caption);
                    AfxLoadString(kSharedNumber, text);
                    current = AfxGetResourceHandle();
                    // Escape ends the dialog with IDCANCEL, the result of the first row; without
                    // it the modal loop would have no reason to end.
                    d.Key(VK_ESCAPE);
                });
        EXPECT_EQ(RunLibraryDialog(c.failEarly), c.result);
        EXPECT_EQ(AfxGetResourceHandle(), &m_program);
        if (c.withDriver)
        {
            EXPECT_EQ(caption, L"Library");
            EXPECT_EQ(text, L"library text");
            EXPECT_EQ(current, &m_library);
        }
    }
}

TEST_F(Modules, TheCurrentModuleIsSearchedFirstThenTheOthers)
{
    // Never made current, only constructed, and still its bitmap 77 has to be found below; number
    // 78 is in none of the modules and gives null.
    CResourceModule onlyHere("Elsewhere");
    onlyHere.AddData(L"BITMAP", 77, "BM");
    EXPECT_NE(AfxFindDialogTemplate(kSharedNumber), nullptr);
    EXPECT_EQ(AfxFindDialogTemplate(kSharedNumber)->caption, L"Program");
    {
        CResourceModuleSwitch useLibrary(&m_library);
        EXPECT_EQ(AfxFindDialogTemplate(kSharedNumber)->caption, L"Library");
    }
    EXPECT_NE(AfxFindResourceData(L"BITMAP", 77), nullptr) << "found in a module not current";
    EXPECT_EQ(AfxFindResourceData(L"BITMAP", 78), nullptr);
}
