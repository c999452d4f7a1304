/*
 * Runs the wizard frame: it creates the pages over one placeholder area and lists them by page
 * name, and it does what the step machine asks by looking the page up in that list. Next and Prev
 * clicks go to the step machine, which calls back here to show, refresh or store a page and to
 * finish. The rules, the catalogs and the buffer are shared by the furnisher, the placement step
 * and the later pages. The buffer and preferences must be set before the dialog opens, because
 * OnInitDialog copies the pointers into the pages.
 */
#include "ui/DlgWizardMatrix.h"

#include "archive/ArchiveDocuments.h"
#include "model/ElementPlacement.h"
#include "model/FurnishChoice.h"
#include "model/PageData.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "resources/FurnishPageIds.h"
#include "resources/WizardResourceIds.h"

#include <algorithm>

CDlgWizardMatrix::CDlgWizardMatrix() : CDialog(IDD_WIZARD_FRAME) {}

CDlgWizardMatrix::~CDlgWizardMatrix() = default;

BOOL CDlgWizardMatrix::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDCANCEL, WizardText(L"ID_CANCEL", L"Cancelar"));
    SetDlgItemText(IDC_WIZ_PREV, WizardText(L"ID_BACK", L"Prev"));
    SetDlgItemText(IDC_WIZ_NEXT, WizardText(L"ID_NEXT", L"Siguiente"));
    LoadArchiveEncodedXML(L"data/wizardfurn.xml", &m_Rules);

    // The pointers go in before the page windows are made: pages 5 and 6 call Refresh from their
    // own OnInitDialog, and with a null buffer that returns without filling anything.
    CWizardPage* pages[] = {&m_Page1, &m_Page2, &m_Page3, &m_Page4, &m_Page5, &m_Page6};
    for (CWizardPage* page : pages)
    {
        page->m_pBuffer = m_pBuffer;
        page->m_pPreferences = m_pPreferences;
    }
    AddStepPage(EWizardPage::RoomShape, m_Page1, IDD_WIZARD_PAGE1);
    AddStepPage(EWizardPage::WallLengths, m_Page2, IDD_WIZARD_PAGE2);
    // In an outline-only run the furnisher and the placement step stay null; the methods below
    // that use them test for that.
    if (!m_bOutlineOnly)
    {
        m_pFurnish = std::make_unique<CAutoFurnish>(m_pBuffer);
        m_pFurnish->SetRules(&m_Rules);
        // Comes before page 6 is created, since that page's first Refresh asks for the default
        // cabinet catalog, which is looked up in the index loaded here.
        LoadDefaultCatalog();
        m_Page5.m_pRules = &m_Rules;
        // Page 5 already calls this while it is being created, before the step machine exists;
        // that early call is dropped.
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
        AddStepPage(EWizardPage::OpeningCounts, m_Page3, IDD_WIZARD_PAGE3);
        AddStepPage(EWizardPage::Openings, m_Page4, IDD_WIZARD_PAGE4);
        AddStepPage(EWizardPage::WallsToFurnish, m_Page5, IDD_WIZARD_PAGE5);
        AddStepPage(EWizardPage::FurnitureChoice, m_Page6, IDD_WIZARD_PAGE6);
        if (m_pPlacement)
            AddStepPage(EWizardPage::Placement, *m_pPlacement,
                        m_pPlacement->Page().GetTemplateID());
        // The rule answers of the same manufacturer as the catalog and page 5.
        if (m_pBuffer)
            BuildDefaultRulesOf(*m_pBuffer, ChosenManufacturer(m_Rules, m_pBuffer, DefaultCabinetCatalog()));
    }
    // Made last, because ShowStep works through the page list, which must be filled by then.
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
    // With no name, or the name already loaded in any letter case, the current catalog stays. This
    // makes the call cheap enough to repeat on each store of the furniture page.
    if (name.IsEmpty() || name.CompareNoCase(m_strCatalogPath) == 0)
        return;
    m_strCatalogPath = name;
    if (LoadArchiveXML(name, &m_Catalog, false))
        m_Catalog.BuildCategoryReferences();
}

BOOL CDlgWizardMatrix::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Until the step machine exists, and for other commands such as Cancel, the base class handles
    // the click.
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

// The list keeps a plain pointer and owns nothing: the pages are members of the frame or belong to
// m_pPlacement, so they must outlive their entries.
void CDlgWizardMatrix::AddStepPage(EWizardPage page, IWizardStepPage& step, UINT templateId)
{
    step.Page().CreateOverPlaceholder(templateId, this, IDC_WIZ_PAGE_AREA);
    m_StepPages.push_back({page, &step});
}

IWizardStepPage* CDlgWizardMatrix::StepPage(EWizardPage page) const
{
    const auto found = std::find_if(m_StepPages.begin(), m_StepPages.end(),
                                    [page](const SStepPage& made) { return made.page == page; });
    return found == m_StepPages.end() ? nullptr : found->step;
}

// Walks the whole list, so showing one page also hides the others; a page that was not made leaves
// them all hidden.
void CDlgWizardMatrix::ShowOnly(EWizardPage page)
{
    for (const SStepPage& made : m_StepPages)
    {
        CWizardPage& window = made.step->Page();
        if (window.GetSafeHwnd())
            window.ShowWindow(made.page == page ? SW_SHOW : SW_HIDE);
    }
}

bool CDlgWizardMatrix::IsPageVisible(EWizardPage page) const
{
    IWizardStepPage* step = StepPage(page);
    return step && step->Page().GetSafeHwnd() && step->Page().IsWindowVisible();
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

void CDlgWizardMatrix::Refresh(EWizardPage page)
{
    if (IWizardStepPage* step = StepPage(page))
        step->Refresh();
}

void CDlgWizardMatrix::StoreShape()
{
    if (IWizardStepPage* step = StepPage(EWizardPage::RoomShape))
        step->CheckStep(false);
}

bool CDlgWizardMatrix::Store(EWizardPage page, bool goingBack)
{
    IWizardStepPage* step = StepPage(page);
    // A page that was not made counts as stored, so it cannot hold up the step machine. The page
    // writes its choice first, because LoadDefaultCatalog then works out the manufacturer from the
    // buffer.
    const bool stored = !step || step->CheckStep(goingBack);
    // The furniture choice names the run's manufacturer, whose catalog the placement reads.
    if (page == EWizardPage::FurnitureChoice)
        LoadDefaultCatalog();
    return stored;
}

bool CDlgWizardMatrix::FurnishWanted() const
{
    return m_Page5.m_bFurnish;
}

bool CDlgWizardMatrix::ElementChosen(EElementKind kind) const
{
    // Page 6 updates its flags when it is stored, so this gives the last stored choice, not the
    // boxes as they stand. Without a placement step no element counts as chosen.
    return m_pPlacement && m_Page6.IsElementChosen(kind);
}

void CDlgWizardMatrix::SelectElement(std::optional<EElementKind> kind)
{
    if (m_pPlacement)
        m_pPlacement->SelectElement(kind);
}

bool CDlgWizardMatrix::PlacementStepEmpty() const
{
    return !m_pPlacement || m_pPlacement->IsStepEmpty();
}

int CDlgWizardMatrix::CountCornerElements() const
{
    return m_pPlacement && m_pBuffer ? CountChosenCorners(*m_pBuffer) : 0;
}

void CDlgWizardMatrix::BuildCornerCandidates()
{
    if (!m_pFurnish)
        return;
    m_pFurnish->BuildCornerCandidates(L"0"); // base units
    m_pFurnish->BuildCornerCandidates(L"1"); // wall units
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
    // The leading :: is needed: the member of the same name would otherwise hide the free function
    // that takes the buffer.
    if (m_pBuffer)
        ::DropFurnitureChoice(*m_pBuffer);
}

void CDlgWizardMatrix::Finish(bool ok)
{
    // The preview's footprint handles mean nothing outside this run.
    if (ok && m_pBuffer)
        RemovePreviewHandles(*m_pBuffer);
    CDialog::EndDialog(ok ? IDOK : IDCANCEL);
}
