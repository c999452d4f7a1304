/*
 * Picks a stored camera view or stores one, depending on m_bChoose. When choosing, OK hands out
 * the first camera of the selected view in m_pCamera. Otherwise m_pCamera comes in from the caller
 * and OK puts it into the view of the typed name, replacing that view's cameras after a question,
 * or into a new view. Deleting acts on the list of views at once, without waiting for OK.
 */
#include "DlgViews.h"

#include "LabelTargets.h"
#include "VellicorResourceIds.h"
#include "labels/DlgLabelTable.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
// Keys and control ids belong together by position, so a new control needs an entry in both arrays
// and a higher count in g_DlgViewsLabels.
const wchar_t* const kKeys[] = {L"IDOK", L"IDC_DELETE", L"IDCANCEL"};
const int kIds[] = {IDOK, IDC_VIEWS_DELETE, IDCANCEL};

CString OverwriteQuestion()
{
    CString text = GetLabelText(L"MSG_OVERWRITE_VIEW", theMessageLabelsGroup);
    if (text.IsEmpty())
        text = L"Va a reemplazar una vista existente. ¿Esta usted seguro?";
    return text;
}
} // namespace

CDlgLabelTable g_DlgViewsLabels(3, L"DlgViews", kKeys, kIds, L"IDD_DLG_VIEWS");

CDlgViews::CDlgViews(CWnd* parent) : CDialog(IDD_DLG_VIEWS, parent) {}

void CDlgViews::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_VIEWS_LIST, m_List);
    DDX_Control(dx, IDC_VIEWS_NAME, m_editName);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_VIEWS_DELETE, m_btnDelete);
}

BOOL CDlgViews::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgViewsLabels.Apply(&texts);
    CDialog::OnInitDialog();
    m_btnOK.SetIcon(IDI_OK, 16, 16);
    m_btnCancel.SetIcon(IDI_CANCEL, 16, 16);
    m_btnDelete.SetIcon(IDI_ERASER, 16, 16);
    Refill();
    if (m_bChoose)
        m_editName.ShowWindow(SW_HIDE);
    else
    {
        // The whole name is selected, so typing replaces it.
        m_editName.SetSel(0, -1);
        GotoDlgCtrl(&m_editName);
        return FALSE; // the focus is set: not moved on to the list, the first control
    }
    return TRUE;
}

CXMLItem* CDlgViews::SelectedView() const
{
    // GetCurSel gives a negative index when nothing is selected, which becomes a null view here.
    const int index = m_List.GetCurSel();
    return index >= 0 ? m_List.GetEntryItem(index) : nullptr;
}

// Compares the names as shown in the current language and ignores case, so "kitchen" finds
// "Kitchen". The first match wins; null when there is none.
CXMLItem* CDlgViews::FindView(const CString& name) const
{
    if (!m_pViews)
        return nullptr;
    for (POSITION pos = m_pViews->GetHeadPosition(); pos;)
    {
        CXMLItem* view = m_pViews->GetNext(pos);
        if (view && view->GetLocalizedAttribute(L"Name").CompareNoCase(name) == 0)
            return view;
    }
    return nullptr;
}

// Selects the first view again, also after a deletion. With no views the selection is -1,
// SelectedView gives null and the name box is emptied.
void CDlgViews::Refill()
{
    m_List.SetItemList(m_pViews);
    m_List.SetCurSel(m_List.GetCount() > 0 ? 0 : -1);
    ShowSelectedName();
}

void CDlgViews::ShowSelectedName()
{
    const CXMLItem* view = SelectedView();
    m_editName.SetWindowText(view ? view->GetLocalizedAttribute(L"Name") : CString());
}

BOOL CDlgViews::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IDC_VIEWS_LIST && HIWORD(wParam) == LBN_SELCHANGE)
    {
        ShowSelectedName();
        return TRUE;
    }
    if (id == IDC_VIEWS_DELETE && HIWORD(wParam) == BN_CLICKED)
    {
        if (CXMLItem* view = SelectedView())
        {
            // The list box still has an entry for the removed view until Refill loads the list
            // again.
            RemoveItemFromList(view, view->GetOwningList());
            Refill();
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// A return without EndDialog leaves the dialog open with nothing stored. When saving, the typed
// name decides the target, not the selection: with "Front" selected and "Side" typed, "Side" is
// overwritten if it exists and created if not.
void CDlgViews::OnOK()
{
    CXMLItem* selected = SelectedView();
    if (!selected)
        return;
    CString name;
    if (m_bChoose)
        name = selected->GetLocalizedAttribute(L"Name");
    else
        m_editName.GetWindowText(name);
    // The view of that name, whichever is selected.
    CXMLItem* existing = m_bChoose ? selected : FindView(name);
    if (existing)
    {
        CXMLDataList* cameras = existing->FindChildList(L"C");
        if (!cameras)
            return;
        if (m_bChoose)
        {
            // Points at the camera inside the view's own list; it is not a copy.
            m_pCamera = cameras->GetFirstItem();
            if (!m_pCamera)
                return;
            EndDialog(IDOK);
            return;
        }
        if (AfxMessageBox(OverwriteQuestion(), MB_YESNO | MB_ICONQUESTION) == IDNO)
            return;
        if (!m_pCamera)
            return;
        // Only the cameras are exchanged: the view item keeps its name, its other attributes and
        // its place in the list.
        cameras->RemoveAll();
        AddItemToList(m_pCamera, cameras);
        EndDialog(IDOK);
        return;
    }
    if (!m_pCamera || name.IsEmpty() || !m_pViews)
        return;
    auto* view = new CXMLItem;
    view->SetElementName(L"View");
    // The name is stored twice, plain and under the current language: with the code "ES" the
    // second attribute is "Name_ES".
    view->SetAttribute(L"Name", name);
    view->SetAttribute(CString(L"Name_") + GetLanguageCode(), name);
    AddItemToList(view, m_pViews);
    AddItemToList(m_pCamera, view->GetChildList(L"C"));
    EndDialog(IDOK);
}
