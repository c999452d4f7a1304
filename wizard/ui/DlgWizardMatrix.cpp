#include "ui/DlgWizardMatrix.h"

#include "archive/ArchiveDocuments.h"
#include "model/PageData.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "resources/WizardResourceIds.h"

CDlgWizardMatrix::CDlgWizardMatrix() : CDialog(IDD_WIZARD_FRAME) {}

CDlgWizardMatrix::~CDlgWizardMatrix() = default;

BOOL CDlgWizardMatrix::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDCANCEL, WizardText(L"ID_CANCEL", L"Cancelar"));
    SetDlgItemText(IDC_WIZ_PREV, WizardText(L"ID_BACK", L"Prev"));
    SetDlgItemText(IDC_WIZ_NEXT, WizardText(L"ID_NEXT", L"Siguiente"));
    LoadArchiveEncodedXML(L"data/wizardfurn.xml", &m_Rules);

    m_Page1.CreateOverPlaceholder(IDD_WIZARD_PAGE1, this, IDC_WIZ_PAGE_AREA);
    m_Page2.CreateOverPlaceholder(IDD_WIZARD_PAGE2, this, IDC_WIZ_PAGE_AREA);
    CWizardPage* pages[] = {&m_Page1, &m_Page2, &m_Page3, &m_Page4};
    if (!m_bOutlineOnly)
    {
        m_Page3.CreateOverPlaceholder(IDD_WIZARD_PAGE3, this, IDC_WIZ_PAGE_AREA);
        m_Page4.CreateOverPlaceholder(IDD_WIZARD_PAGE4, this, IDC_WIZ_PAGE_AREA);
        if (m_pBuffer)
            BuildDefaultRules(*m_pBuffer, m_Rules);
    }
    for (CWizardPage* page : pages)
    {
        page->m_pBuffer = m_pBuffer;
        page->m_pPreferences = m_pPreferences;
    }
    m_pSteps = std::make_unique<CWizardSteps>(*this, m_bOutlineOnly);
    m_pSteps->ShowStep();
    return TRUE;
}

BOOL CDlgWizardMatrix::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && m_pSteps)
    {
        if (LOWORD(wParam) == IDC_WIZ_NEXT)
        {
            m_pSteps->OnNext();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_WIZ_PREV)
        {
            m_pSteps->OnPrev();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

CWnd* CDlgWizardMatrix::Page(int page) const
{
    switch (page)
    {
    case 1: return const_cast<CDlgChildPage1_1*>(&m_Page1);
    case 2: return const_cast<CDlgChildPage2*>(&m_Page2);
    case 3: return const_cast<CDlgChildPage3*>(&m_Page3);
    case 4: return const_cast<CDlgChildPage4*>(&m_Page4);
    default: return nullptr;
    }
}

void CDlgWizardMatrix::ShowOnly(int page)
{
    for (int p = 1; p <= 4; ++p)
    {
        CWnd* window = Page(p);
        if (window && window->GetSafeHwnd())
            window->ShowWindow(p == page ? SW_SHOW : SW_HIDE);
    }
}

bool CDlgWizardMatrix::IsPageVisible(int page) const
{
    CWnd* window = Page(page);
    return window && window->GetSafeHwnd() && window->IsWindowVisible();
}

void CDlgWizardMatrix::ShowPrev(bool show)
{
    if (CWnd* prev = GetDlgItem(IDC_WIZ_PREV))
        prev->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDlgWizardMatrix::SetNextCaption(const CString& caption)
{
    if (!caption.IsEmpty())
        SetDlgItemText(IDC_WIZ_NEXT, caption);
}

void CDlgWizardMatrix::Refresh(int page)
{
    switch (page)
    {
    case 2: m_Page2.Refresh(); break;
    case 3: m_Page3.Refresh(); break;
    case 4: m_Page4.Refresh(); break;
    default: break;
    }
}

void CDlgWizardMatrix::StoreShape()
{
    m_Page1.StoreShape();
}

bool CDlgWizardMatrix::Store(int page, bool goingBack)
{
    switch (page)
    {
    case 2: return m_Page2.StoreWalls(goingBack);
    case 3: return m_Page3.StoreCounts(goingBack);
    case 4: return m_Page4.StoreOpenings(goingBack);
    default: return true;
    }
}

void CDlgWizardMatrix::SetDoorMode(bool doors)
{
    m_Page4.m_bDoorMode = doors;
}

void CDlgWizardMatrix::DropFurnitureChoice()
{
    if (CXMLDataList* items = m_pBuffer ? m_pBuffer->GetPageItems(5, false) : nullptr)
        items->RemoveAll();
}

void CDlgWizardMatrix::Finish(bool ok)
{
    CDialog::EndDialog(ok ? IDOK : IDCANCEL);
}
