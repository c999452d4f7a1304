/*
 * Runs the steps for the room shape, the wall lengths and the number of doors and windows. The
 * pages share one buffer: the shape page stores its choice there as soon as an entry is selected,
 * and the wall page takes its rows and preview from the profile found there. The wall and count
 * pages load their controls in Refresh and give them back through a Store method, which leaves the
 * checking to the model functions, shows their message and returns false on refusal.
 */
#include "ui/WizardPages.h"

#include "archive/ArchiveDocuments.h"
#include "model/OpeningChecks.h"
#include "model/PageData.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "resources/WizardResourceIds.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "ui/Dialog.h"
#include "xml/XMLLists.h"


// --- page 1: the room shape ------------------------------------------------------------------

CDlgChildPage1_1::CDlgChildPage1_1() : CWizardPage(IDD_WIZARD_PAGE1)
{
    LoadArchiveEncodedXML(L"data/wizardarch.xml", &m_Shapes);
    // Follows the loading, since OnInitDialog takes the list of shapes from the rebuilt profiles.
    m_Shapes.RebuildProfiles();
}

BOOL CDlgChildPage1_1::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    SetUpPage(L"w1.jpg", L"ID_TITLE1", L"Paso 1. Seleccione forma", L"ID_TITLETEXT1",
              L"Seleccione la forma de la arquitectura a diseñar. ");
    CXMLDataList* profiles = m_Shapes.GetProfiles();
    if (!profiles || profiles->IsEmpty())
    {
        // Say why the list is empty instead of refusing the next step without a word.
        m_Text.SetWindowText(WizardText(L"ID_NOSHAPES",
                                        L"No se han encontrado formas de habitacion."));
        return FALSE;
    }
    // The list's id is the placeholder's plus one, which keeps the two apart; OnNotify tests for
    // the same sum.
    m_List.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_SINGLESEL,
                  PlaceholderRect(*this, IDC_WIZ_SHAPES), this, IDC_WIZ_SHAPES + 1);
    StackAfterPlaceholder(*this, m_List, IDC_WIZ_SHAPES);
    m_List.SetExtendedStyle(LVS_EX_ONECLICKACTIVATE | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    m_List.m_pCache = &m_Cache;
    m_List.m_bDrag = false;
    m_List.m_bPhotoView = false;
    m_List.m_nSortMode = 0;
    // Cells that hold the 64 × 64 pictures and a name under them (an image list of 40 × 42
    // would cut the pictures on a wide screen).
    m_List.SetImageSize(120, 72);
    m_List.m_photoSize = CSize(64, 64);
    m_List.SetPhotoFolders(L"images/", L"");
    m_List.SetItemList(profiles, true);
    return TRUE;
}

BOOL CDlgChildPage1_1::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_WIZ_SHAPES + 1 && header->code == LVN_ITEMCHANGED)
    {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // A new selection reports the entry that was left as well as the one entered. Only the
        // latter gains both the selected and the focused state, so the shape is stored once per
        // choice.
        if (change->uNewState == (LVIS_SELECTED | LVIS_FOCUSED))
            StoreShape();
        *result = 0;
        return TRUE;
    }
    return CWizardPage::OnNotify(wParam, lParam, result);
}

void CDlgChildPage1_1::StoreShape()
{
    // The list window is missing when no shapes were found, because OnInitDialog returns before
    // creating it.
    if (!m_List.GetSafeHwnd() || !m_pBuffer)
        return;
    const int index = m_List.GetNextItem(-1, LVNI_SELECTED);
    const CXMLItem* profile = index >= 0 ? m_List.GetItemAt(index) : nullptr;
    if (!profile)
        return;
    // The entry's place in the file, not in the list.
    int architecture = 0;
    CXMLDataList* profiles = m_Shapes.GetProfiles();
    // Counts from zero in file order: a match on the third entry leaves 2, since the break skips
    // the increment, wherever the list control shows that entry.
    for (POSITION pos = profiles->GetHeadPosition(); pos; ++architecture)
    {
        if (profiles->GetNext(pos) == profile)
            break;
    }
    ::StoreShape(*m_pBuffer, architecture, *profile);
}

// --- page 2: the wall lengths ----------------------------------------------------------------

void CGridArchList::ApplyStyle()
{
    SetRowCount(0);
    SetFixedRowCount(0);
    SetFixedColumnCount(0);
    SetColumnCount(2);
    // Two columns, the wall's Id and its length, with no fixed cells. The grid as a whole is
    // editable; FillWalls locks the Id cells one by one.
    m_bWriteBack = true;
    SetListMode(TRUE);
    SetTrackFocusCell(FALSE);
    SetSingleRowSelection(TRUE);
    SetEditable(TRUE);
}

void CGridArchList::FillWalls(const std::vector<SWallRow>& rows)
{
    SetRowCount(0);
    for (const SWallRow& row : rows)
    {
        const int r = InsertRow();
        SetItemText(r, 0, row.id);
        SetItemText(r, 1, row.length);
        // Adding the bit keeps the cell's other states. The Id must not be edited, because
        // OnEndEditCell uses it to find the wall in the profile.
        SetItemState(r, 0, GetItemState(r, 0) | GVIS_READONLY);
    }
    StretchColumn(1);
    if (GetSafeHwnd())
        Invalidate();
}

std::vector<SWallRow> CGridArchList::GetRows() const
{
    std::vector<SWallRow> rows;
    // Returns the texts as they stand, including entries that are no length, so that the check
    // behind StoreWalls can refuse them.
    for (int r = 0; r < GetRowCount(); ++r)
        rows.push_back({GetItemText(r, 0), GetItemText(r, 1)});
    return rows;
}

void CGridArchList::RedrawOutline()
{
    if (m_pPreview)
        ShowProfile(m_pProfile, *m_pPreview);
}

void CGridArchList::OnEndEditCell(int row, int col, CString text, LPARAM editData)
{
    // The base class finishes the edit first; the normalised text set below would otherwise be at
    // risk of being overwritten.
    CXGrid::OnEndEditCell(row, col, text, editData);
    if (col != 1 || row < 0 || row >= GetRowCount())
        return;
    // A length is written back in its normal form; anything else stays as typed, so that
    // Next can say what is wrong with it.
    text = WrittenWallLength(text);
    SetItemText(row, 1, text);
    // The profile is changed before the redraw, because RedrawOutline draws from the profile and
    // not from the grid.
    if (m_pProfile)
        SetWallLength(m_pProfile->FindChildList(L"Point"), GetItemText(row, 0), text);
    RedrawOutline();
    if (GetSafeHwnd())
        Invalidate();
}

CDlgChildPage2::CDlgChildPage2() : CWizardPage(IDD_WIZARD_PAGE2) {}

void CDlgChildPage2::DoDataExchange(CDataExchange* dx)
{
    CWizardPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_WIZ_PREVIEW, m_Preview);
}

BOOL CDlgChildPage2::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    SetUpPage(L"w2.jpg", L"ID_TITLE2", L"Paso 2. Medidas de los Muros", L"ID_TITLETEXT2",
              L"Seleccione las longitud de los muros de la arquitectura elegida. ");
    // The window has to exist before it is stacked, styled and filled, in that order; ApplyStyle
    // drops all rows, so Refresh must come after it.
    m_Grid.Create(PlaceholderRect(*this, IDC_WIZ_GRID_PLACE), this, IDC_WIZ_GRID);
    StackAfterPlaceholder(*this, m_Grid, IDC_WIZ_GRID_PLACE);
    m_Grid.ApplyStyle();
    Refresh();
    return TRUE;
}

void CDlgChildPage2::Refresh()
{
    CXMLItem* profile = m_pBuffer ? m_pBuffer->GetProfile() : nullptr;
    CXMLDataList* points = m_pBuffer ? m_pBuffer->GetProfilePoints(false) : nullptr;
    if (!profile || !points)
    {
        m_Grid.FillWalls({});
        m_Preview.SetOutline({}, {}, false);
        return;
    }
    // The grid only borrows the profile and the preview. Both are set again on each refresh, since
    // the buffer may hold another shape by then.
    m_Grid.m_pProfile = profile;
    m_Grid.m_pPreview = &m_Preview;
    const int decimals = WizardIntPreference(L"Decimals", 0);
    m_Grid.FillWalls(
        FillWallRows(points, m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false), decimals));
    ShowProfile(profile, m_Preview);
}

bool CDlgChildPage2::StoreWalls(bool goingBack)
{
    if (!m_pBuffer)
        return false;
    CString message;
    // Stays -1 unless the check names a row. A named row gets the focus in its length column, once
    // the message has been closed.
    int row = -1;
    if (StoreWallRows(*m_pBuffer, m_Grid.GetRows(), goingBack, message, row))
        return true;
    if (!message.IsEmpty())
    {
        AfxMessageBox(message, MB_OK);
        if (row >= 0)
            m_Grid.SetFocusCell(row, 1);
    }
    return false;
}

// --- page 3: how many doors and windows -------------------------------------------------------

CDlgChildPage3::CDlgChildPage3() : CWizardPage(IDD_WIZARD_PAGE3) {}

BOOL CDlgChildPage3::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    SetUpPage(L"w3.jpg", L"ID_TITLE3", L"Paso 3. Puertas y Ventanas", L"ID_TITLETEXT3",
              L"Seleccione un numero de puertas y/o ventanas. ");
    SetUpCaption(m_DoorsCaption, IDC_WIZ_DOORS_CAPTION, L"ID_DOORS", L"Puertas");
    SetUpCaption(m_WindowsCaption, IDC_WIZ_WINDOWS_CAPTION, L"ID_WINDOWS", L"Ventanas");
    SetNextCaption(WizardText(L"ID_NEXT", L"Siguiente"));
    // The boxes need their zeros before Refresh, which reads them as the starting counts.
    SetDlgItemText(IDC_WIZ_DOORS, L"0");
    SetDlgItemText(IDC_WIZ_WINDOWS, L"0");
    Refresh();
    return TRUE;
}

void CDlgChildPage3::Refresh()
{
    if (!m_pBuffer)
        return;
    // Both answers are withdrawn until StoreCounts sets them again from the counts entered.
    m_bDoorsWanted = m_bWindowsWanted = false;
    SOpeningCounts counts;
    GetDlgItemText(IDC_WIZ_DOORS, counts.doors);
    GetDlgItemText(IDC_WIZ_WINDOWS, counts.windows);
    // The counts go in as the boxes show them and come back as they should be shown, so the same
    // structure fills the boxes again.
    ReadOpeningCounts(*m_pBuffer, m_pPreferences != nullptr, counts);
    SetDlgItemText(IDC_WIZ_DOORS, counts.doors);
    SetDlgItemText(IDC_WIZ_WINDOWS, counts.windows);
    if (CWnd* doors = GetDlgItem(IDC_WIZ_DOORS))
        doors->SetFocus();
}

bool CDlgChildPage3::StoreCounts(bool goingBack)
{
    if (!m_pBuffer)
        return false;
    SOpeningCounts counts;
    GetDlgItemText(IDC_WIZ_DOORS, counts.doors);
    GetDlgItemText(IDC_WIZ_WINDOWS, counts.windows);
    CString message;
    const bool stored = StoreOpeningCounts(*m_pBuffer, counts, goingBack, message);
    if (!stored)
        AfxMessageBox(message, MB_OK);
    // Taken over even when the counts were refused, so the flags reflect the latest attempt and
    // not the last success.
    m_bDoorsWanted = counts.doorsWanted;
    m_bWindowsWanted = counts.windowsWanted;
    return stored;
}
