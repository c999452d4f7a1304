/*
 * Gives the step pages their common tools: placing run-time windows over placeholder controls,
 * loading a profile into a preview, and writing titles and captions in the page's font. The setup
 * methods write to controls that DoDataExchange binds, so that exchange has to come first.
 */
#include "ui/WizardPage.h"

#include "model/WizardArch.h"
#include "model/WizardValues.h"
#include "resources/WizardResourceIds.h"
#include "ui/Dialog.h"
#include "ui/StaticWall.h"

CRect PlaceholderRect(CWnd& parent, int placeholder)
{
    // A missing placeholder yields this small rectangle at the origin, so the caller can still
    // create its window.
    CRect rect(0, 0, 10, 10);
    if (CWnd* place = parent.GetDlgItem(placeholder))
    {
        place->GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
    }
    return rect;
}

void StackAfterPlaceholder(CWnd& parent, CWnd& window, int placeholder)
{
    // The flags make the zeros for position and size count for nothing; only the stacking order
    // changes, and the focus stays where it is.
    if (CWnd* place = parent.GetDlgItem(placeholder))
        window.SetWindowPos(place, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ShowProfile(CXMLItem* profile, CStaticWall& preview)
{
    CXMLWizardArch::CPointArray points, closing;
    CXMLWizardArch::LoadProfilePoints(profile, points, closing);
    // Thickness goes first, because setting it does not rebuild an outline that is already there.
    preview.SetThickness(COrnelUnit(L"7cm").GetDrawingValue());
    preview.SetOutline(points, closing, false);
}

void CWizardPage::DoDataExchange(CDataExchange* dx)
{
    CChildDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WIZ_PICTURE, m_Picture);
    DDX_Control(dx, IDC_WIZ_TITLE, m_Title);
    DDX_Control(dx, IDC_WIZ_TEXT, m_Text);
}

CString WizardFaceName(CWnd& page)
{
    CWnd* source = page.GetDlgItem(IDC_WIZ_FONT_SOURCE);
    CFont* font = source ? source->GetFont() : nullptr;
    LOGFONT logFont{};
    // A font with an empty face name counts as no font and leads to the fallback face.
    if (font && font->GetLogFont(&logFont) && logFont.lfFaceName[0])
        return CString(logFont.lfFaceName);
    return CString(L"MS Shell Dlg");
}

void CWizardPage::SetTitles(const wchar_t* titleKey, const wchar_t* titleFallback,
                            const wchar_t* textKey, const wchar_t* textFallback)
{
    m_Title.SetWindowText(WizardText(titleKey, titleFallback));
    m_Text.SetWindowText(WizardText(textKey, textFallback));
    m_Title.Invalidate();
    m_Text.Invalidate();
}

void CWizardPage::SetUpPage(const wchar_t* picture, const wchar_t* titleKey,
                            const wchar_t* titleFallback, const wchar_t* textKey,
                            const wchar_t* textFallback)
{
    m_Picture.SetPicture(CString(L"images/") + picture);
    const CString face = FaceName();
    m_Title.SetTextFont(150, face, false);
    m_Text.SetTextFont(80, face, false);
    SetTitles(titleKey, titleFallback, textKey, textFallback);
}

void CWizardPage::SetUpCaption(CStaticColor& caption, int id, const wchar_t* key,
                               const wchar_t* fallback)
{
    // Subclassing happens on the first call only, so a caption can be set up again with another
    // label.
    if (!caption.GetSafeHwnd())
        caption.SubclassDlgItem(id, this);
    caption.SetTextFont(80, FaceName(), false);
    caption.SetBkColor(RGB(255, 255, 255));
    caption.SetTextColor(RGB(0, 0, 0));
    caption.SetWindowText(WizardText(key, fallback));
}

void CWizardPage::SetNextCaption(const CString& caption)
{
    CWnd* parent = GetParent();
    if (CWnd* next = parent ? parent->GetDlgItem(IDC_WIZ_NEXT) : nullptr)
        next->SetWindowText(caption);
}
