// What every step page of the wizard shares: the buffer and preferences the frame hands it,
// its background picture, its title and explanation in the dialog font's face on white, and
// Enter and Escape staying inside the page.
#pragma once

#include "ChildDialog.h"
#include "StaticColor.h"
#include "XPhoto.h"

class CStaticWall;
class CXMLItem;
class CXMLPreferences;
class CXMLWizardBuffer;

// A window made at run time over a placeholder control: the placeholder's rectangle in the
// parent's client coordinates, and the window put right after it in the stacking (above the
// page's picture).
CRect PlaceholderRect(CWnd& parent, int placeholder);
void StackAfterPlaceholder(CWnd& parent, CWnd& window, int placeholder);

// The profile's outline in a preview, its walls 7 cm thick.
void ShowProfile(CXMLItem* profile, CStaticWall& preview);

// The face of the captions of a wizard page or dialog: that of the font of its hidden font
// source control, else the dialogs' own face. The control's text is no face name.
CString WizardFaceName(CWnd& page);

class CWizardPage : public CChildDialog
{
public:
    explicit CWizardPage(UINT templateId) : m_nTemplateId(templateId) {}
    UINT GetTemplateID() const override { return m_nTemplateId; }
    void OnOK() override {}
    void OnCancel() override {}

    CXMLWizardBuffer* m_pBuffer = nullptr;
    CXMLPreferences* m_pPreferences = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // The picture "images/" + picture, the title (15 points) and the text (8 points), each the
    // label of its key or the fallback.
    void SetUpPage(const wchar_t* picture, const wchar_t* titleKey, const wchar_t* titleFallback,
                   const wchar_t* textKey, const wchar_t* textFallback);
    void SetTitles(const wchar_t* titleKey, const wchar_t* titleFallback, const wchar_t* textKey,
                   const wchar_t* textFallback);
    // A caption of the page: its label (or fallback), 8 points, on white.
    void SetUpCaption(CStaticColor& caption, int id, const wchar_t* key, const wchar_t* fallback);
    CString FaceName() { return WizardFaceName(*this); }
    // The frame's Next button (a sibling of the page).
    void SetNextCaption(const CString& caption);

    CXPhoto m_Picture;
    CStaticColor m_Title{RGB(255, 255, 255)};
    CStaticColor m_Text{RGB(255, 255, 255)};

private:
    UINT m_nTemplateId;
};
