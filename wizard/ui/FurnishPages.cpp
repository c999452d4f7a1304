/*
 * Runs the two furnishing pages and the rules dialog. Page 5 fills its wall grid and plan preview
 * from the buffer, mirrors the ticks in the preview as they change, and writes them back when the
 * step is stored. Page 6 does the same for the appliance boxes, and opens the rules dialog, which
 * reads and stores its answers in the same buffer. Refresh runs when a page is created and again
 * when the frame asks for it, so it must cope with controls that are already filled. The buffer
 * pointer has to be set first: without it Refresh does nothing and storing fails.
 */
#include "ui/FurnishPages.h"

#include "BuiltInIcons.h"
#include "model/PageData.h"
#include "model/WizardArch.h"
#include "model/WizardBuffer.h"
#include "model/WizardFurniture.h"
#include "model/WizardValues.h"
#include "resources/FurnishPageIds.h"
#include "resources/WizardResourceIds.h"
#include "services/MessageService.h"
#include "ui/GridCtrl.h"
#include "xml/XMLLists.h"

namespace
{
// The grid over its placeholder.
void PlaceGrid(CWnd& parent, CGridCtrl& grid, int placeholder, int id)
{
    grid.Create(PlaceholderRect(parent, placeholder), &parent, id);
    StackAfterPlaceholder(parent, grid, placeholder);
}

// Both grids: no fixed rows, two columns, whole rows selected one at a time, no focus cell
// followed; the row items are written back (nothing without column attributes).
void ApplyListStyle(CXGrid& grid)
{
    grid.SetRowCount(0);
    grid.SetFixedRowCount(0);
    grid.SetFixedColumnCount(0);
    grid.SetColumnCount(2);
    grid.m_bWriteBack = true;
    grid.ResetSelectedRange();
    grid.SetSortColumn(-1);
    grid.SetListMode(TRUE);
    grid.SetTrackFocusCell(FALSE);
    grid.SetSingleRowSelection(TRUE);
    // Editing is on for the whole grid because column 1 takes the answers; the fill methods then
    // lock column 0 cell by cell with MakeReadOnly.
    grid.SetEditable(TRUE);
}

// Sets the answer column first and stretches column 0 afterwards, so the stretch works with the
// final answer width: 20 for the wall ticks, 150 for the rule answers.
void FinishColumns(CXGrid& grid, int answerWidth)
{
    if (grid.GetColumnCount() > 1)
    {
        grid.SetColumnWidth(1, answerWidth);
        grid.ResetScrollBars();
    }
    grid.StretchColumn(0);
    if (grid.GetSafeHwnd())
        grid.Invalidate();
}

void MakeReadOnly(CGridCtrl& grid, int row, int col)
{
    // Adds the flag to the state the cell already has, so its other state bits survive.
    grid.SetItemState(row, col, grid.GetItemState(row, col) | GVIS_READONLY);
}

// A control that is missing from the page reads as unticked.
bool Checked(CWnd& page, int id)
{
    auto* box = static_cast<CButton*>(page.GetDlgItem(id));
    return box && box->GetCheck() == BST_CHECKED;
}

// SetCheck sends no BN_CLICKED, so callers must run the follow-up themselves, such as
// OnFurnishCheck or UpdateAppliancesCheck.
void Check(CWnd& page, int id, bool on)
{
    if (auto* box = static_cast<CButton*>(page.GetDlgItem(id)))
        box->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

// Gives null when the cell is absent or is not a check cell; GetRows and OnWallGridClick rely on
// that test.
CGridCellCheck* CheckCell(const CGridCtrl& grid, int row)
{
    return dynamic_cast<CGridCellCheck*>(grid.GetCell(row, 1));
}

CString NextText()
{
    return WizardText(L"ID_NEXT", L"Siguiente");
}
} // namespace

// --- the grid of walls ---------------------------------------------------------------------

void CGridSelectWalls::ApplyStyle()
{
    ApplyListStyle(*this);
}

void CGridSelectWalls::FillWalls(const std::vector<SFurnishWallRow>& rows)
{
    // Empties the grid first, since each Refresh fills it again and the old rows would otherwise
    // stay above the new ones.
    SetRowCount(0);
    for (const SFurnishWallRow& row : rows)
    {
        const int r = InsertRow();
        SetItemText(r, 0, row.id);
        // The cell type has to be set before the tick: CheckCell finds nothing until the cell is a
        // check cell.
        SetCellType(r, 1, RUNTIME_CLASS(CGridCellCheck));
        CheckCell(*this, r)->SetCheck(row.ticked);
        MakeReadOnly(*this, r, 0);
    }
    FinishColumns(*this, 20);
}

// Reads the ticks back in grid order and stops at the first row whose second column holds no check
// cell.
std::vector<SFurnishWallRow> CGridSelectWalls::GetRows() const
{
    std::vector<SFurnishWallRow> rows;
    for (int r = GetFixedRowCount(); r < GetRowCount(); ++r)
    {
        const CGridCellCheck* cell = CheckCell(*this, r);
        if (!cell)
            break;
        SFurnishWallRow row;
        row.id = GetItemText(r, 0);
        row.ticked = cell->GetCheck() != FALSE;
        rows.push_back(row);
    }
    return rows;
}

// --- page 5: the walls to furnish ----------------------------------------------------------

CDlgChildPage5::CDlgChildPage5() : CWizardPage(IDD_WIZARD_PAGE5) {}

void CDlgChildPage5::DoDataExchange(CDataExchange* dx)
{
    CWizardPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_WIZ_PREVIEW, m_Preview);
}

BOOL CDlgChildPage5::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    SetUpPage(L"w4.jpg", L"ID_TITLEWALL", L"Seleccion de Muros", L"ID_TITLETEXTWALL",
              L"Seleccione los muros que desea amueblar automaticamente");
    SetUpCaption(m_CheckCaption, IDC_FURN_CHECK_CAPTION, L"ID_ADDFURNITURE",
                 L"Deseo amueblar la cocina");
    // The grid must exist and have its two columns before Refresh fills it, so Refresh comes last.
    PlaceGrid(*this, m_Grid, IDC_FURN_GRID_PLACE, IDC_FURN_WALL_GRID);
    m_Grid.ApplyStyle();
    Refresh();
    return TRUE;
}

// Furnishing needs both a rules object and at least one manufacturer in it; otherwise page 5 locks
// its tick off.
bool CDlgChildPage5::RulesOffered()
{
    return m_pRules && HasManufacturers(*m_pRules);
}

void CDlgChildPage5::Refresh()
{
    if (!m_pBuffer)
        return;
    m_Grid.FillWalls(FurnishWallRows(m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false)));
    CXMLItem* profile = m_pBuffer->GetProfile();
    CXMLDataList* points = m_pBuffer->GetProfilePoints(false);
    if (profile && points)
    {
        // These flags come from the profile points; SyncPreviewFlags below overwrites those of the
        // walls listed in the grid, so the plan matches the ticks shown.
        m_Preview.m_WallFlags = InitialFurnishFlags(points);
        // Cleared on each pass, or the openings of the previous showing would be drawn again
        // beside the new ones.
        m_Preview.m_Openings.RemoveAll();
        if (CXMLDataList* openings = m_pBuffer->GetPageItems(EWizardBufferPage::kOpenings, false))
        {
            // Each call of BuildPreviewOpenings takes one type, so the openings are sorted out by
            // type, doors first and then windows. An opening of another type is not drawn.
            for (const wchar_t* type : {L"Door", L"Window"})
            {
                CXMLDataList ofType;
                // This list borrows the buffer's own items. Were it the owner, its end of scope
                // would delete openings the buffer still uses.
                ofType.SetOwnsItems(false);
                for (POSITION pos = openings->GetHeadPosition(); pos;)
                {
                    CXMLItem* opening = openings->GetNext(pos);
                    if (opening && opening->GetAttribute(L"Type").CompareNoCase(type) == 0)
                        ofType.AddTail(opening);
                }
                CXMLDataList drawn;
                BuildPreviewOpenings(*m_pBuffer, type, ofType, drawn);
                // Each drawn item is taken off this list before it goes to the preview's list, so
                // the two lists do not hold the same item when this one is destroyed.
                while (!drawn.IsEmpty())
                    AddItemToList(drawn.RemoveHead(), &m_Preview.m_Openings);
            }
        }
        ShowProfile(profile, m_Preview);
        SyncPreviewFlags();
    }
    // The furnishing state on every showing; without rules the wizard can only end here.
    const bool offered = RulesOffered();
    // The tick is set afresh from the rules: a box the user cleared earlier is ticked again when
    // the page is refreshed with rules present.
    Check(*this, IDC_FURN_CHECK, offered);
    for (int id : {IDC_FURN_CHECK, IDC_FURN_CHECK_CAPTION})
    {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(offered);
    }
    // Both cases set the titles, because an earlier refresh may have left the other text in place.
    if (offered)
        SetTitles(L"ID_TITLEWALL", L"Seleccion de Muros", L"ID_TITLETEXTWALL",
                  L"Seleccione los muros que desea amueblar automaticamente");
    else
        SetTitles(L"ID_TITLEWALL", L"Seleccion de Muros", L"ID_NORULES",
                  L"No se han encontrado reglas de amueblado ni fabricantes: el asistente puede "
                  L"crear la habitacion, pero no amueblarla.");
    // Called by hand because Check raises no click. It brings the grid, m_bFurnish, the Next
    // button and the finish setting into line with the box.
    OnFurnishCheck();
}

// Copies the grid's ticks into the preview by wall Id: a ticked wall "3" gives m_WallFlags["3"] =
// 1, an unticked one gives 0. Walls that are not in the grid keep their flag.
void CDlgChildPage5::SyncPreviewFlags()
{
    for (const SFurnishWallRow& row : m_Grid.GetRows())
        m_Preview.m_WallFlags[row.id] = row.ticked ? 1 : 0;
    if (m_Preview.GetSafeHwnd())
        m_Preview.Invalidate();
}

// Applies the furnish box to everything that depends on it. Unticked, it hides the wall grid,
// makes Next end the wizard under the exit caption, and drops the chosen elements from the buffer.
// Ticking the box again does not bring those elements back here.
void CDlgChildPage5::OnFurnishCheck()
{
    const bool ticked = Checked(*this, IDC_FURN_CHECK);
    if (m_Grid.GetSafeHwnd())
        m_Grid.ShowWindow(ticked ? SW_SHOW : SW_HIDE);
    m_bFurnish = ticked;
    if (m_SetFinishOnNext)
        m_SetFinishOnNext(!ticked);
    SetNextCaption(ticked ? NextText() : WizardText(L"ID_EXIT", L"Salir"));
    if (!ticked && m_pBuffer)
        DropChosenElements(*m_pBuffer);
}

// Takes the row from the grid's focus cell and finds the wall's profile point by the Id in column
// 0. A click that leads to no check cell or no point changes nothing.
void CDlgChildPage5::OnWallGridClick()
{
    if (!m_pBuffer)
        return;
    const int row = m_Grid.GetFocusCell().row;
    CGridCellCheck* cell = CheckCell(m_Grid, row);
    const CXMLDataList* points = m_pBuffer->GetProfilePoints(false);
    if (!cell || !points)
        return;
    const CString id = m_Grid.GetItemText(row, 0);
    const CXMLItem* point = FindItemByAttribute(points, L"Id", id);
    if (!point)
        return;
    // The length decides whether a wall can be furnished. If it cannot, the tick is taken back and
    // the cell redrawn, and the preview keeps its flag, so grid and plan still agree.
    if (!CanFurnishWallOf(point->GetLocalizedAttribute(L"Length")))
    {
        cell->SetCheck(false);
        m_Grid.RedrawCell(row, 1);
        return;
    }
    m_Preview.m_WallFlags[id] = cell->GetCheck() ? 1 : 0;
    m_Preview.Invalidate();
}

BOOL CDlgChildPage5::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_FURN_CHECK && code == BN_CLICKED)
    {
        OnFurnishCheck();
        return TRUE;
    }
    // The caption acts as part of the box: it flips the tick and runs the follow-up itself.
    // Without rules the click is still consumed but has no effect, as the box is disabled then.
    if (id == IDC_FURN_CHECK_CAPTION && code == STN_CLICKED)
    {
        if (RulesOffered())
        {
            Check(*this, IDC_FURN_CHECK, !Checked(*this, IDC_FURN_CHECK));
            OnFurnishCheck();
        }
        return TRUE;
    }
    return CWizardPage::OnCommand(wParam, lParam);
}

BOOL CDlgChildPage5::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (GridClick(wParam, lParam, IDC_FURN_WALL_GRID))
    {
        OnWallGridClick();
        *result = 0;
        return TRUE;
    }
    return CWizardPage::OnNotify(wParam, lParam, result);
}

// Tests the ticks as they stand in the grid, not those in the buffer, and tells the user when none
// is set. The :: picks the free function over this method.
bool CDlgChildPage5::HasWallToFurnish()
{
    if (::HasWallToFurnish(m_Grid.GetRows()))
        return true;
    AfxMessageBox(WizardText(L"ID_UNCHECKEDWALLS", L"Seleccione algun muro a amueblar"), MB_OK);
    return false;
}

// Writes the ticks and the furnish choice to the buffer in both directions. With furnishing on and
// no wall ticked, Next shows the message and returns false, while going back stores the empty
// selection.
bool CDlgChildPage5::StoreWallsToFurnish(bool goingBack)
{
    if (!m_pBuffer)
        return false;
    // The message belongs to Next: going back keeps what was ticked without a word.
    if (!goingBack && m_bFurnish && !HasWallToFurnish())
        return false;
    // The button may still carry the exit caption from an unticked box, which would be wrong on
    // the page before.
    if (goingBack)
        SetNextCaption(NextText());
    return ::StoreWallsToFurnish(*m_pBuffer, m_Grid.GetRows(), m_bFurnish);
}

// --- page 6: manufacturer and appliances ---------------------------------------------------

namespace
{
// Ties one appliance's check box to its caption and text. The position in the table is also the
// index into the element flags, so moving a row without the flags would store a tick under another
// appliance.
struct SApplianceControl
{
    int check, caption;
    const wchar_t* key;
    const wchar_t* fallback;
};
// In the order of the element flags.
const SApplianceControl kAppliances[kElementKinds] = {
    {IDC_FURN_SINK, IDC_FURN_SINK_CAPTION, L"ID_SINK", L"Fregadero"},
    {IDC_FURN_DISHWASHER, IDC_FURN_DISHWASHER_CAPTION, L"ID_DISHWASHER", L"Lavaplatos"},
    {IDC_FURN_REFRIGERATOR, IDC_FURN_REFRIGERATOR_CAPTION, L"ID_REFRIGERATOR", L"Nevera"},
    {IDC_FURN_STOVE_OVEN, IDC_FURN_STOVE_OVEN_CAPTION, L"ID_STOVE_OVEN", L"Placa/Horno"},
    {IDC_FURN_HOOD, IDC_FURN_HOOD_CAPTION, L"ID_HOOD", L"Campana"},
    {IDC_FURN_TALLUNIT, IDC_FURN_TALLUNIT_CAPTION, L"ID_TALLUNIT", L"Columna"},
};
} // namespace

CDlgChildPage6::CDlgChildPage6() : CWizardPage(IDD_WIZARD_PAGE6)
{
    // An array has no single initializer for all its elements, so the white background that the
    // other captions get in the header is set in loops here.
    for (CStaticColor& caption : m_Captions)
        caption.SetBkColor(RGB(255, 255, 255));
    for (CStaticColor& frame : m_Frames)
        frame.SetBkColor(RGB(255, 255, 255));
}

BOOL CDlgChildPage6::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    SetUpPage(L"w4.jpg", L"ID_TITLE4", L"Paso 4. Seleccion de Mobiliario", L"ID_TITLETEXT4",
              L"Seleccione si desea insertar muebles y de que tipo");
    m_Manufacturers.SubclassDlgItem(IDC_FURN_MANUFACTURER, this);
    m_Frames[0].SubclassDlgItem(IDC_FURN_GROUP, this);
    m_Frames[1].SubclassDlgItem(IDC_FURN_APPLIANCE_GROUP, this);
    SetUpCaption(m_Captions[0], IDC_FURN_GROUP_CAPTION, L"ID_FURNITURE", L"Mobiliario");
    SetUpCaption(m_Captions[1], IDC_FURN_MANUFACTURER_CAPTION, L"ID_MANUFACTURER", L"Fabricante");
    SetUpCaption(m_Captions[2], IDC_FURN_APPLIANCES_CAPTION, L"ID_APPLIANCE", L"Electrodomesticos");
    // Captions 0 to 2 are the headings, so the appliances start at 3: the sink (i = 0) takes 3 and
    // the tall unit (i = 5) takes 8.
    for (int i = 0; i < kElementKinds; ++i)
        SetUpCaption(m_Captions[3 + i], kAppliances[i].caption, kAppliances[i].key, kAppliances[i].fallback);
    SetDlgItemText(IDC_FURN_RULES, WizardText(L"ID_RULES", L"Reglas"));
    Refresh();
    return TRUE;
}

// Null when the box has no window yet or nothing is selected, so users of the result must accept a
// missing manufacturer. The const_cast is there because GetItemAt takes a non-const box.
CXMLItem* CDlgChildPage6::CurrentManufacturer() const
{
    const int index = m_Manufacturers.GetSafeHwnd() ? m_Manufacturers.GetCurSel() : -1;
    return index < 0 ? nullptr
                     : CXComboBox::GetItemAt(index, const_cast<CXComboBox*>(&m_Manufacturers));
}

void CDlgChildPage6::Refresh()
{
    if (!m_pBuffer)
        return;
    SetNextCaption(NextText());
    CXMLDataList* manufacturers =
        m_pRules && m_pRules->FindRoot() ? m_pRules->GetRootChildList(L"Manufacturer", false) : nullptr;
    // An absent or empty manufacturer list leaves the box as it was.
    if (manufacturers && !manufacturers->IsEmpty())
        m_Manufacturers.SetItemList(manufacturers, nullptr, true);
    // One manufacturer for the whole run: it is shown, not chosen here.
    m_Manufacturers.EnableWindow(FALSE);
    for (const SApplianceControl& a : kAppliances)
    {
        if (CWnd* check = GetDlgItem(a.check))
            check->EnableWindow(TRUE);
    }
    CXMLDataList* furnitureItems = m_pBuffer->GetPageItems(EWizardBufferPage::kFurniture, false);
    // A furniture list that exists but is empty holds no choice to read, so the boxes and the
    // selection stay as they are. A null list does not stop here.
    if (furnitureItems && furnitureItems->IsEmpty())
        return;
    SFurnitureChoice choice;
    ReadFurnitureChoice(*m_pBuffer, choice);
    for (int i = 0; i < kElementKinds; ++i)
        Check(*this, kAppliances[i].check, choice.flags[i]);
    // Check raises no click, so the overall appliances box has to be worked out again after the
    // six are set.
    UpdateAppliancesCheck();
    if (m_pRules)
    {
        const CXMLItem* catalog = m_DefaultCatalog ? m_DefaultCatalog() : nullptr;
        if (CXMLItem* chosen = ChosenManufacturer(*m_pRules, m_pBuffer, catalog))
            CXComboBox::SelectItem(&m_Manufacturers, chosen, false);
    }
    // Falls back to the first entry when no manufacturer could be selected, since
    // CurrentManufacturer would otherwise give null to the store and to the rules dialog.
    if (m_Manufacturers.GetCurSel() < 0 && m_Manufacturers.GetCount() > 0)
        m_Manufacturers.SetCurSel(0);
}

// The overall box means "at least one": with just the sink ticked it is on, and clearing the sink
// turns it off.
void CDlgChildPage6::UpdateAppliancesCheck()
{
    bool any = false;
    for (const SApplianceControl& a : kAppliances)
        any = any || Checked(*this, a.check);
    Check(*this, IDC_FURN_APPLIANCES, any);
}

// Leaves the overall box alone, because its new state is what the callers pass in.
void CDlgChildPage6::SetAllAppliances(bool on)
{
    for (const SApplianceControl& a : kAppliances)
        Check(*this, a.check, on);
}

// Stores in both directions and, given a buffer, lets the step pass. The flags go to m_bElements
// as well as to the buffer, because IsElementChosen answers the frame from the member.
bool CDlgChildPage6::StoreFurniture(bool goingBack)
{
    if (!m_pBuffer)
        return false;
    if (goingBack)
        SetNextCaption(NextText());
    SFurnitureChoice choice;
    choice.manufacturer = CurrentManufacturer();
    for (int i = 0; i < kElementKinds; ++i)
    {
        m_bElements[i] = Checked(*this, kAppliances[i].check);
        choice.flags[i] = m_bElements[i];
    }
    StoreFurnitureChoice(*m_pBuffer, choice);
    return true;
}

// The dialog borrows these pointers while it is open. It stores the answers itself on OK, so the
// result of DoModal is not needed here.
void CDlgChildPage6::OpenRules()
{
    CDlgSelectRules rules;
    rules.m_pBuffer = m_pBuffer;
    rules.m_pRules = m_pRules;
    rules.m_pManufacturer = CurrentManufacturer();
    rules.DoModal();
}

BOOL CDlgChildPage6::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (const SApplianceControl& a : kAppliances)
    {
        // A caption click has to flip its box by hand, while a click on the box itself just needs
        // the overall box brought up to date.
        if (id == a.caption && code == STN_CLICKED)
        {
            Check(*this, a.check, !Checked(*this, a.check));
            UpdateAppliancesCheck();
            return TRUE;
        }
        if (id == a.check && code == BN_CLICKED)
        {
            UpdateAppliancesCheck();
            return TRUE;
        }
    }
    if (id == IDC_FURN_APPLIANCES && code == BN_CLICKED)
    {
        SetAllAppliances(Checked(*this, IDC_FURN_APPLIANCES));
        return TRUE;
    }
    if (id == IDC_FURN_APPLIANCES_CAPTION && code == STN_CLICKED)
    {
        // The new state is read once before the box changes, so the overall box and the six
        // appliances get the same value.
        const bool on = !Checked(*this, IDC_FURN_APPLIANCES);
        Check(*this, IDC_FURN_APPLIANCES, on);
        SetAllAppliances(on);
        return TRUE;
    }
    if (id == IDC_FURN_RULES && code == BN_CLICKED)
    {
        OpenRules();
        return TRUE;
    }
    return CWizardPage::OnCommand(wParam, lParam);
}

// --- the rules dialog ----------------------------------------------------------------------

void CGridSelectRules::ApplyStyle()
{
    ApplyListStyle(*this);
}

void CGridSelectRules::FillRules(const std::vector<SRuleRow>& rows)
{
    // Keeps the full rows, since the grid shows just the name and the answer; GetAnswers starts
    // from these copies and replaces the answer.
    m_Rows = rows;
    SetRowCount(0);
    for (const SRuleRow& row : rows)
    {
        const int r = InsertRow();
        SetItemText(r, 0, row.name);
        // Ties the rule item to its grid row; GetAnswers leaves out a row without one.
        SetRowItem(r, row.rule);
        SetCellType(r, 1, RUNTIME_CLASS(CGridCellCombo));
        CStringArray choices;
        for (const CString& choice : row.choices)
            choices.Add(choice);
        // The cast result is used untested, so the cell must have become a combo cell just above.
        dynamic_cast<CGridCellCombo*>(GetCell(r, 1))->SetOptions(choices);
        SetItemText(r, 1, row.answer);
        MakeReadOnly(*this, r, 0);
    }
    FinishColumns(*this, 150);
}

// Pairs saved row i with grid row i after the fixed rows; with no fixed rows, saved row 2 is grid
// row 2. This holds only while the grid keeps the order in which FillRules filled it, so sorting
// or removing rows would put answers under the wrong rule.
std::vector<SRuleRow> CGridSelectRules::GetAnswers() const
{
    std::vector<SRuleRow> rows;
    for (size_t i = 0; i < m_Rows.size(); ++i)
    {
        const int r = GetFixedRowCount() + static_cast<int>(i);
        if (r >= GetRowCount() || !GetRowItem(r))
            continue;
        SRuleRow row = m_Rows[i];
        row.answer = GetItemText(r, 1);
        rows.push_back(row);
    }
    return rows;
}

CDlgSelectRules::CDlgSelectRules() : CDialog(IDD_WIZARD_RULES) {}

void CDlgSelectRules::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WIZ_TITLE, m_Title);
    DDX_Control(dx, IDC_WIZ_TEXT, m_Text);
    DDX_Control(dx, IDC_FURN_RULES_BACK, m_Back);
    DDX_Control(dx, IDOK, m_OK);
    DDX_Control(dx, IDCANCEL, m_Cancel);
}

BOOL CDlgSelectRules::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members; the fonts, texts and
    // icons below need that.
    CDialog::OnInitDialog();
    const CString face = WizardFaceName(*this);
    m_Title.SetTextFont(150, face, false);
    m_Text.SetTextFont(80, face, false);
    m_Title.SetWindowText(WizardText(L"ID_TITLERULES", L"Seleccion de Reglas"));
    m_Text.SetWindowText(
        WizardText(L"ID_TITLETEXTRULES", L"Seleccione las reglas que desee aplicar al amueblado"));
    m_OK.SetIconFromBits(BuiltInOkIcon());
    m_Cancel.SetIconFromBits(BuiltInCancelIcon());
    PlaceGrid(*this, m_Grid, IDC_FURN_RULES_GRID_PLACE, IDC_FURN_RULES_GRID);
    m_Grid.ApplyStyle();
    if (m_pBuffer)
        m_Grid.FillRules(BuildRuleRows(*m_pBuffer, m_pManufacturer));
    return TRUE;
}

void CDlgSelectRules::OnOK()
{
    if (!m_pBuffer)
        return;
    // An answer still open in the cell editor is committed first, or GetAnswers would read the
    // cell's old text. The buffer is written here alone, so Cancel leaves the earlier answers as
    // they were.
    if (m_Grid.IsEditing())
        m_Grid.EndEditing(TRUE);
    StoreRuleAnswers(*m_pBuffer, m_Grid.GetAnswers());
    EndDialog(IDOK);
}
