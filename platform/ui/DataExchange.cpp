#include "services/FrameworkTexts.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/WndPrivate.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
// One whole number, spaces around it allowed, in the "C" notation whatever the locale.
template <typename T> bool ParseNumber(const CString& text, T& value)
{
    std::string utf8 = ToUtf8(text.Str());
    const auto first = utf8.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const auto last = utf8.find_last_not_of(" \t");
    utf8 = utf8.substr(first, last - first + 1);
    if (utf8[0] == '+')
        utf8.erase(0, 1);
    if (utf8.empty() || utf8[0] == '+' || utf8[0] == ' ')
        return false;
    T parsed{};
    const auto result = std::from_chars(utf8.data(), utf8.data() + utf8.size(), parsed);
    if (result.ec != std::errc() || result.ptr != utf8.data() + utf8.size())
        return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(parsed))
            return false;
    value = parsed;
    return true;
}

CString TextOf(CWnd* control)
{
    CString text;
    if (control)
        control->GetWindowText(text);
    return text;
}
} // namespace

CWnd* CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = id;
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
}

void CDataExchange::Fail()
{
    if (m_pDlgWnd)
        if (CWnd* control = m_pDlgWnd->GetDlgItem(m_idLastControl))
        {
            control->SetFocus();
            if (auto* edit = dynamic_cast<CEdit*>(control))
                edit->SetSel(0, -1);
        }
    throw CUserException();
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (!control.GetSafeHwnd())
        control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    if (!dx->m_bSaveAndValidate)
    {
        CString text;
        text.Format(L"%d", value);
        control->SetWindowText(text);
    }
    else if (!ParseNumber(TextOf(control), value))
    {
        AfxMessageBox(AfxFrameworkText(L"AFX_ENTER_INTEGER"), MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    CWnd* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    if (!dx->m_bSaveAndValidate)
    {
        CString text;
        text.Format(L"%.*g", 15, value);
        control->SetWindowText(text);
    }
    else if (!ParseNumber(TextOf(control), value))
    {
        AfxMessageBox(AfxFrameworkText(L"AFX_ENTER_NUMBER"), MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    auto* button = dynamic_cast<CButton*>(dx->PrepareCtrl(id));
    if (!button)
        return;
    if (dx->m_bSaveAndValidate)
        value = button->GetCheck();
    else
        button->SetCheck(value);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    auto* combo = dynamic_cast<CComboBox*>(dx->PrepareCtrl(id));
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    auto* list = dynamic_cast<CListBox*>(dx->PrepareCtrl(id));
    if (!list)
        return;
    if (dx->m_bSaveAndValidate)
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}
