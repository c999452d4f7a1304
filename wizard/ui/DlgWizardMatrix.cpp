#include "ui/DlgWizardMatrix.h"

#include "archive/ArchiveDocuments.h"
#include "model/ElementPlacement.h"
#include "model/FurnishChoice.h"
#include "model/PageData.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "resources/FurnishPageIds.h"
#include "resources/WizardResourceIds.h"
#include "text/NumberText.h"
#include "xml/XMLLists.h"

namespace
{
// The element flag (page 5's order: sink, dishwasher, refrigerator, stove and oven, hood, tall
// unit) of each placement step from 9 to 14.
constexpr int kElementOfStep[6] = {0, 1, 3, 4, 5, 2};
} // namespace

CDlgWizardMatrix::CDlgWizardMatrix() : CDialog(IDD_WIZARD_FRAME) {}

CDlgWizardMatrix::~CDlgWizardMatrix() = default;

BOOL CDlgWizardMatrix::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDCANCEL, WizardText(L"ID_CANCEL", L"Cancelar"));
    SetDlgItemText(IDC_WIZ_PREV, WizardText(L"ID_BACK", L"Prev"));
    SetDlgItemText(IDC_WIZ_NEXT, WizardText(L"ID_NEXT", L"Siguiente"));
    LoadArchiveEncodedXML(L"data/wizardfurn.xml", &m_Rules);

    CWizardPage* pages[] = {&m_Page1, &m_Page2, &m_Page3, &m_Page4, &m_Page5, &m_Page6};
    for (CWizardPage* page : pages)
    {
        page->m_pBuffer = m_pBuffer;
        page->m_pPreferences = m_pPreferences;
    }
    m_Page1.CreateOverPlaceholder(IDD_WIZARD_PAGE1, this, IDC_WIZ_PAGE_AREA);
    m_Page2.CreateOverPlaceholder(IDD_WIZARD_PAGE2, this, IDC_WIZ_PAGE_AREA);
    if (!m_bOutlineOnly)
    {
        m_pFurnish = std::make_unique<CAutoFurnish>(m_pBuffer);
        m_pFurnish->SetRules(&m_Rules);
        LoadDefaultCatalog();
        m_Page5.m_pRules = &m_Rules;
        m_Page5.m_SetFinishOnNext = [this](bool finish)
        {
            if (m_pSteps)
                m_pSteps->SetFinishOnNext(finish);
        };
        m_Page6.m_pRules = &m_Rules;
        m_Page6.m_DefaultCatalog = [this] { return DefaultCabinetCatalog(); };
        m_pPlacement = MakePlacementStep();
        if (m_pPlacement)
        {
            m_pPlacement->Page().m_pBuffer = m_pBuffer;
            m_pPlacement->Page().m_pPreferences = m_pPreferences;
            m_pPlacement->SetUp(&m_Catalog, &m_Catalogs, &m_Rules);
        }
        m_Page3.CreateOverPlaceholder(IDD_WIZARD_PAGE3, this, IDC_WIZ_PAGE_AREA);
        m_Page4.CreateOverPlaceholder(IDD_WIZARD_PAGE4, this, IDC_WIZ_PAGE_AREA);
        m_Page5.CreateOverPlaceholder(IDD_WIZARD_PAGE5, this, IDC_WIZ_PAGE_AREA);
        m_Page6.CreateOverPlaceholder(IDD_WIZARD_PAGE6, this, IDC_WIZ_PAGE_AREA);
        if (m_pPlacement)
            m_pPlacement->Page().CreateOverPlaceholder(m_pPlacement->Page().GetTemplateID(), this,
                                                       IDC_WIZ_PAGE_AREA);
        // The rule answers of the same manufacturer as the catalog and page 5.
        if (m_pBuffer)
            BuildDefaultRulesOf(*m_pBuffer, ChosenManufacturer(m_Rules, m_pBuffer, DefaultCabinetCatalog()));
    }
    m_pSteps = std::make_unique<CWizardSteps>(*this, m_bOutlineOnly);
    m_pSteps->ShowStep();
    return TRUE;
}

const CXMLItem* CDlgWizardMatrix::DefaultCabinetCatalog()
{
    return m_Catalogs.FindRoot() ? m_Catalogs.FindDefaultByCategory(L"CabinetCatalog") : nullptr;
}

void CDlgWizardMatrix::LoadDefaultCatalog()
{
    if (!m_Catalogs.FindRoot())
        m_Catalogs.LoadIndex(L"data/Catalogs.xml");
    // The catalog stays inside the data folder whatever the rules file names.
    const CString name =
        KitchenCatalogName(ChosenManufacturer(m_Rules, m_pBuffer, DefaultCabinetCatalog()));
    if (name.IsEmpty() || name.CompareNoCase(m_strCatalogPath) == 0)
        return;
    m_strCatalogPath = name;
    if (LoadArchiveXML(name, &m_Catalog, false))
        m_Catalog.BuildCategoryReferences();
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
    case 5: return const_cast<CDlgChildPage5*>(&m_Page5);
    case 6: return const_cast<CDlgChildPage6*>(&m_Page6);
    case 7: return m_pPlacement ? &m_pPlacement->Page() : nullptr;
    default: return nullptr;
    }
}

void CDlgWizardMatrix::ShowOnly(int page)
{
    for (int p = 1; p <= 7; ++p)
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
    case 5: m_Page5.Refresh(); break;
    case 6: m_Page6.Refresh(); break;
    case 7:
        if (m_pPlacement)
            m_pPlacement->Refresh();
        break;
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
    case 5: return m_Page5.StoreWallsToFurnish(goingBack);
    case 6:
    {
        const bool stored = m_Page6.StoreFurniture(goingBack);
        LoadDefaultCatalog(); // page 5 now names the manufacturer
        return stored;
    }
    case 7: return m_pPlacement ? m_pPlacement->CheckStep(goingBack) : true;
    default: return true;
    }
}

bool CDlgWizardMatrix::FurnishWanted() const
{
    return m_Page5.m_bFurnish;
}

bool CDlgWizardMatrix::ElementChosen(int step) const
{
    if (!m_pPlacement || step < 9 || step > 14)
        return false;
    return m_Page6.m_bElements[kElementOfStep[step - 9]];
}

void CDlgWizardMatrix::SelectElementStep(int step)
{
    if (m_pPlacement)
        m_pPlacement->SelectElementStep(step);
}

bool CDlgWizardMatrix::PlacementStepEmpty() const
{
    return !m_pPlacement || m_pPlacement->IsStepEmpty();
}

int CDlgWizardMatrix::CountCornerElements() const
{
    CXMLDataList* chosen = m_pBuffer ? m_pBuffer->GetFurnitureChildList(L"A", false) : nullptr;
    if (!m_pPlacement || !chosen)
        return 0;
    int count = 0;
    for (POSITION pos = chosen->GetHeadPosition(); pos;)
    {
        const CXMLItem* element = chosen->GetNext(pos);
        if (element && element->GetAttribute(L"Type").CompareNoCase(L"Corner") == 0)
            ++count;
    }
    return count;
}

void CDlgWizardMatrix::BuildCornerCandidates(int pass)
{
    if (m_pFurnish)
        m_pFurnish->BuildCornerCandidates(IntToString(pass));
}

void CDlgWizardMatrix::Furnish()
{
    if (m_pFurnish)
        m_pFurnish->Furnish();
}

void CDlgWizardMatrix::ClearFootprints()
{
    if (m_pPlacement)
        m_pPlacement->ClearFootprints();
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
    // The preview's footprint handles mean nothing outside this run.
    if (ok && m_pBuffer)
        RemovePreviewHandles(*m_pBuffer);
    CDialog::EndDialog(ok ? IDOK : IDCANCEL);
}
