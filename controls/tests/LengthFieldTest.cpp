// The one binder of length fields: texts with and without units, a decimal comma, refusals, and
// the same results whatever the C library's locale; the number fields' dialog exchange.
#include "LengthField.h"
#include "Resources.h"
#include "UiTestSupport.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{
// Switches the C library's numbers to a comma locale for its lifetime (when the machine has
// one; the set-up script generates de_DE.UTF-8).
class CCommaLocale
{
public:
    // Calling setlocale with a null name only queries. The answer is copied into a string because
    // the C library may overwrite its buffer on the next setlocale call, and the copy is taken
    // before the body switches the locale.
    CCommaLocale() : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        // On a machine without this locale setlocale returns null and leaves the current one in
        // force, so the flag tells the test whether it would prove anything.
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Restores the whole process's locale, which would otherwise leak into the tests that run
    // next. When the switch failed this merely sets the same locale again.
    ~CCommaLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    bool IsActive() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

class LengthField : public ::testing::Test
{
protected:
    CSettingsScope m_settings;
};
} // namespace

TEST_F(LengthField, TextsBecomeDrawingUnits)
{
    // An expected value is the length in metres times meterToUnit: 60cm is 0.6 m, which gives 60
    // at a scale of 100 and 600 at 1000. A bare number or the "u" suffix is taken as it stands, so
    // 7u stays 7 at 1000. The value column of refused rows is not compared.
    const struct
    {
        const char* name;
        double meterToUnit;
        const wchar_t* text;
        bool ok;
        double value;
    } cases[] = {
        {"centimetres", 100, L"60cm", true, 60},
        {"metres", 100, L"2.5m", true, 250},
        {"millimetres", 100, L"10mm", true, 1},
        {"no unit: the drawing unit", 100, L"45", true, 45},
        {"spaces around and before the unit", 100, L"  12 cm ", true, 12},
        {"a decimal comma", 100, L"2,5m", true, 250},
        {"units in any case", 100, L"3CM", true, 3},
        {"drawing units of millimetres", 1000, L"60cm", true, 600},
        {"the drawing unit's own symbol", 1000, L"7u", true, 7},
        {"empty", 100, L"", false, 0},
        {"blank", 100, L"   ", false, 0},
        {"garbage", 100, L"abc", false, 0},
        {"an unknown unit", 100, L"12ft", false, 0},
        {"two decimal points", 100, L"1.2.3m", false, 0},
        {"a sign alone", 100, L"-cm", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings.MeterToUnit(c.meterToUnit);
        // No accepted row expects -1, so the start value shows both a refusal that wrote something
        // and a success that wrote nothing.
        double value = -1;
        EXPECT_EQ(ParseLengthText(c.text, value), c.ok);
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -1) << "untouched when refused";
    }
}

TEST_F(LengthField, DrawingUnitsAreShownInTheScalesUnit)
{
    // The scale alone picks the suffix: 100 units to the metre shows cm, 1000 shows mm and 1 shows
    // m. The number itself is printed unscaled.
    const struct
    {
        const char* name;
        double meterToUnit;
        double value;
        const wchar_t* text;
    } cases[] = {{"centimetres", 100, 60, L"60cm"},
                 {"a fraction", 100, 0.5, L"0.5cm"},
                 {"millimetres", 1000, 600, L"600mm"},
                 {"metres", 1, 2.5, L"2.5m"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings.MeterToUnit(c.meterToUnit);
        EXPECT_EQ(FormatLengthText(c.value), c.text);
        double back = 0;
        ASSERT_TRUE(ParseLengthText(FormatLengthText(c.value), back));
        EXPECT_DOUBLE_EQ(back, c.value) << "what is shown reads back the same";
    }
}

TEST_F(LengthField, ACommaLocaleChangesNothing)
{
    // Declared first so that both the parsing and the formatting below run under the comma locale;
    // its destructor also runs when the skip returns early.
    CCommaLocale locale;
    if (!locale.IsActive())
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    m_settings.MeterToUnit(100);
    double value = 0;
    ASSERT_TRUE(ParseLengthText(L"2.5m", value));
    EXPECT_DOUBLE_EQ(value, 250);
    EXPECT_EQ(FormatLengthText(0.5), L"0.5cm");
}

namespace
{
enum : unsigned
{
    kDlgNumber = 100,
    kEditNumber = 1001,
};

// A dialog of one number field exchanged by DDX_TypedNumber, as a prompt or an angle field is.
class CDlgNumber : public CDialog
{
public:
    CDlgNumber() : CDialog(kDlgNumber) {}
    double m_number = 12.35;

protected:
    // One call serves both directions: it fills the field from m_number when the dialog opens and
    // reads it back when OK is pressed.
    void DoDataExchange(CDataExchange* dx) override { DDX_TypedNumber(dx, kEditNumber, m_number); }
};

CResourceModule& NumberModule()
{
    static CResourceModule module("LengthFieldTest");
    // The static initialiser runs the lambda once, so repeated calls do not add the dialog
    // template a second time.
    static const bool filled = []
    {
        constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        module.AddDialog(kDlgNumber,
                         {WS_POPUP | WS_CAPTION, 0, 0, 0, 160, 50, L"Number", L"MS Shell Dlg", 8,
                          {{L"Edit", L"", kEditNumber, kChild | ES_AUTOHSCROLL, 7, 7, 100, 14},
                           {L"Button", L"OK", IDOK, kChild | BS_DEFPUSHBUTTON, 7, 29, 50, 14},
                           {L"Button", L"Cancel", IDCANCEL, kChild, 103, 29, 50, 14}}});
        return true;
    }();
    (void)filled;
    return module;
}

class TypedNumberExchange : public UiTest
{
protected:
    CMessageRecorder m_messages;
};
} // namespace

// The number is shown with a point; a typed text is read by the designer's grammar, and one
// that does not read keeps the dialog open on the field, its text selected, with the number
// message, the number untouched until a text that reads is confirmed.
TEST_F(TypedNumberExchange, ReadsTheDesignersNumbersAndRefusesTheRest)
{
    CResourceModuleSwitch current(&NumberModule());
    // The grammar is narrower than the C library's: 1e3 is refused, and so is 1.234,5, since a
    // point and a comma together are not read as digit grouping.
    const struct
    {
        const wchar_t* typed;
        bool taken;
        double number;
    } cases[] = {
        {L"90,5", true, 90.5},   {L" 90.5 ", true, 90.5}, {L"-5", true, -5},
        {L"abc", false, 0},      {L"", false, 0},         {L"1.234,5", false, 0},
        {L"1e3", false, 0},      {L"12cm", false, 0},     {L"1 2", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.typed));
        // The recorder outlives the loop's cases, so it is emptied to make the counts below belong
        // to this text alone.
        m_messages.Clear();
        CString shown, selected;
        bool stayedOpen = false, focused = false;
        CModalDrivers drivers;
        // The driver is registered before DoModal, which blocks until the dialog closes. The
        // captured locals are filled during that call and checked after it.
        drivers.Add(
            [&](CDialogDriver& d)
            {
                shown = d.GetText(kEditNumber);
                d.SetText(kEditNumber, c.typed);
                d.Click(IDOK);
                stayedOpen = d.Dialog().IsModalRunning();
                // An accepted text has already ended the dialog, so there is no refusal to inspect
                // and nothing more to type.
                if (!stayedOpen)
                    return;
                focused = d.HasFocus(kEditNumber);
                auto* edit = dynamic_cast<CEdit*>(d.Dialog().GetDlgItem(kEditNumber));
                int from = 0, to = 0;
                edit->GetSel(from, to);
                // For the empty text both ends of the selection coincide, and the comparison is
                // with an empty string.
                selected = d.GetText(kEditNumber).Mid(from, to - from);
                // A readable number lets the refused cases close with OK too. As 7 differs from
                // the initial 12.35, it also proves that the second confirmation was stored.
                d.SetText(kEditNumber, L"7");
                d.Click(IDOK);
            });
        CDlgNumber dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, L"12.35");
        EXPECT_EQ(stayedOpen, !c.taken);
        EXPECT_DOUBLE_EQ(dialog.m_number, c.taken ? c.number : 7.0);
        if (c.taken)
        {
            EXPECT_EQ(m_messages.GetCount(), 0);
            continue;
        }
        EXPECT_TRUE(focused);
        EXPECT_EQ(selected, CString(c.typed));
        // Exactly one message: the refusal reports once and the later 7 adds none.
        ASSERT_EQ(m_messages.GetCount(), 1);
        EXPECT_EQ(m_messages.GetLastText(), L"Please enter a number.");
    }
}
