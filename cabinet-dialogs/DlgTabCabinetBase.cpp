/*
 * Binds the template's shared controls, connects the tab strip to the cabinet table and passes the
 * tool buttons on to the side dialogs. The pointers set by the entry point are read throughout,
 * and the current tab is asked for afresh on each action, so nothing here remembers a tab. A
 * derived dialog runs this OnInitDialog first, then sets up its panels, binds the table and shows
 * the tab's catalogs.
 */
#include "DlgTabCabinetBase.h"

#include "BuiltInIcons.h"
#include "CabinetTabDialogs.h"
#include "InsertCabinetIds.h"

CDlgTabCabinetBase::CDlgTabCabinetBase(UINT templateId) : CDialog(templateId) {}

CDlgTabCabinetBase::~CDlgTabCabinetBase() = default;

void CDlgTabCabinetBase::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_INSERT_TABS, m_tabs);
    DDX_Control(dx, IDC_INSERT_CATALOGS, m_comboCatalogs);
    DDX_Control(dx, IDC_INSERT_PHOTO, m_photo);
    // The search box belongs to the derived dialog and is reached through a virtual call, which
    // works here because construction is over by then.
    DDX_Control(dx, IDC_INSERT_SEARCH, SearchBox());
    DDX_Control(dx, IDC_INSERT_LONG_TEXT, m_longText);
    DDX_Control(dx, IDC_INSERT_MEASURES, m_btnMeasures);
    DDX_Control(dx, IDC_INSERT_DOORS, m_btnDoors);
    DDX_Control(dx, IDC_INSERT_MOULDINGS, m_btnMouldings);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

CXMLTabCabinet::CItemTab* CDlgTabCabinetBase::GetCurrentTab() const
{
    if (!m_tabs.GetSafeHwnd() || m_tabs.GetCurSel() < 0)
        return nullptr;
    // The cast gives null for a strip item of another type, so callers test one pointer for every
    // way of having no tab.
    return dynamic_cast<CXMLTabCabinet::CItemTab*>(m_tabs.GetTabItem(m_tabs.GetCurSel()));
}

BOOL CDlgTabCabinetBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpToolButtons(m_btnMeasures, m_btnDoors, m_btnMouldings);
    // The strip draws its ticks itself (CXTabInsertCabinet), so no image list is needed.
    m_tabs.GetState().SetCatalogs(m_pCatalogs);
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());

    m_photo.m_nFitMode = 0;
    m_photo.m_pLinkedCombo = &SearchBox();
    // A starting folder; the modification dialog sets the tab's own folder when it fills its model
    // list.
    m_slide.SetFolder(L"\\photos\\cabinet");
    m_slide.m_pPhoto = &m_photo;
    return TRUE;
}

BOOL CDlgTabCabinetBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
    {
        if (id == IDC_INSERT_MEASURES)
            return EditMeasures(), TRUE;
        if (id == IDC_INSERT_DOORS)
            return OnDoors(), TRUE;
        if (id == IDC_INSERT_MOULDINGS)
            return OnMouldings(), TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgTabCabinetBase::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // A size message can arrive before the controls are bound, so an implementation has to check
    // that they exist.
    LayoutControls();
}

void CDlgTabCabinetBase::BindTable(bool createTabList)
{
    if (!m_pTable)
        return;
    m_tabs.GetState().SetTable(m_pTable);
    m_tabs.SetItemList(m_pTable->GetTabList(createTabList));
    m_pTable->SetCatalogsIndex(m_pCatalogs);
}

bool CDlgTabCabinetBase::IsCabinetTab(const CXMLItem* tab)
{
    return tab && tab->GetAttribute(L"Kind").CompareNoCase(L"kCabinet") == 0;
}

CXMLTabCabinet::CItemTab* CDlgTabCabinetBase::ShowTabCatalogs()
{
    CXMLTabCabinet::CItemTab* tab = GetCurrentTab();
    if (!tab || !m_pCatalogs || !m_pTable)
    {
        // This early way out leaves the doors and mouldings buttons as they were.
        m_comboCatalogs.ResetContent();
        return nullptr;
    }
    m_btnDoors.EnableWindow(IsCabinetTab(tab));
    m_btnMouldings.EnableWindow(IsCabinetTab(tab));
    FillTabCatalogCombo(m_comboCatalogs, m_pCatalogs, m_pTable, tab);
    return tab;
}

void CDlgTabCabinetBase::SetUpPanel(CDlgChildLevels& panel, CChildCatalog& catalog, int ownId)
{
    panel.BuildLevels();
    // Panels may share this one placeholder and differ in ownId, by which their notifications are
    // told apart.
    panel.CreateOverPlaceholder(ownId, this, IDC_INSERT_PANEL_PLACE);
    panel.LayoutInWindow();
    catalog.m_pReferenceCombo = &SearchBox();
}

// The leading :: reaches the free function of the same name, which this member hides.
void CDlgTabCabinetBase::ShowMeasuresPicture(bool modified)
{
    ::ShowMeasuresPicture(m_btnMeasures, modified);
}

// With a client width of 600, a photo 150 wide and tools 30 wide, the column starts at 600 - 150 -
// 8 = 442, and the mouldings, doors and measures buttons at 550, 515 and 478. All three tools take
// the size and top of the mouldings button.
int CDlgTabCabinetBase::PlacePhotoColumn(int clientWidth, std::initializer_list<CWnd*> column)
{
    const CRect photo = ChildRect(*this, m_photo);
    const int right = clientWidth - photo.Width() - 8;
    MoveChild(m_photo, right, photo.top, photo.Width(), photo.Height());
    for (CWnd* wnd : column)
        if (wnd->GetSafeHwnd())
        {
            const CRect rect = ChildRect(*this, *wnd);
            MoveChild(*wnd, right, rect.top, rect.Width(), rect.Height());
        }
    const CRect tool = ChildRect(*this, m_btnMouldings);
    MoveChild(m_btnMouldings, clientWidth - tool.Width() - 20, tool.top, tool.Width(),
              tool.Height());
    MoveChild(m_btnDoors, clientWidth - 2 * tool.Width() - 25, tool.top, tool.Width(),
              tool.Height());
    MoveChild(m_btnMeasures, clientWidth - 3 * tool.Width() - 32, tool.top, tool.Width(),
              tool.Height());
    return right;
}

bool CDlgTabCabinetBase::EditMeasures()
{
    // When the side dialog is not confirmed, the button keeps its present picture.
    if (!RunTabMeasures(m_pTable, m_pCatalogs, m_pGridValues, GetCurrentTab()))
        return false;
    ShowMeasuresPicture(true);
    return true;
}

void CDlgTabCabinetBase::OnDoors()
{
    RunTabSeries(m_pTable, m_pCatalogs, GetCurrentTab(), m_pActivePanel);
}

void CDlgTabCabinetBase::OnMouldings()
{
    RunTabMouldings(m_pTable, m_pCatalogs, GetCurrentTab());
}
