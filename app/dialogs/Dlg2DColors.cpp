/*
 * Edits the 2D colour table in place: the grid lists its items, a click sends one through the
 * colour chooser, and changes are reported through m_Changed. While the box is ticked, each item's
 * colour is parked in "OldColor" and "Color" is black, so a filled "OldColor" marks an item as
 * switched off. The real colours must be back in "Color" before they are parked again, or black
 * would replace them for good. s_bColorsOff carries the switch from one opening to the next.
 */
#include "Dlg2DColors.h"

#include "LabelTargets.h"
#include "VellicorResourceIds.h"
#include "labels/VellicorLabelTables.h"
#include "text/ValueText.h"
#include "ui/ColorDialog.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

IMPLEMENT_DYNCREATE(CGridBtnColorCell, CGridBtnCell)

namespace
{
constexpr const wchar_t* kBlack = L"255,0,0,0";
} // namespace

bool CDlg2DColors::s_bColorsOff = false;

// The alpha has no place in a COLORREF and goes out separately: "255,200,100,50" gives RGB(200,
// 100, 50), which is 0x003264C8, and alpha 255.
COLORREF ColorTextToRGB(const CString& text, int* alpha)
{
    irr::video::SColor color;
    StringToColor(text, color);
    if (alpha)
        *alpha = static_cast<int>(color.getAlpha());
    return RGB(color.getRed(), color.getGreen(), color.getBlue());
}

void CGridBtnColorCell::CopyFrom(const CGridCellBase& other)
{
    CGridBtnCell::CopyFrom(other);
    // A cell of another kind has no colour to give, so this one then keeps its own.
    if (const auto* cell = dynamic_cast<const CGridBtnColorCell*>(&other))
        m_crColor = cell->m_crColor;
}

void CGridBtnColorCell::DrawFace(CDC& dc, const SButton&, CRect rect)
{
    rect.DeflateRect(3, 3);
    dc.FillSolidRect(&rect, m_crColor);
}

CXGrid2DColors::CXGrid2DColors()
{
    m_ColumnAttributes.Add(L"Name");
    m_ColumnAttributes.Add(L"Color");
    m_bWriteBack = true;
}

void CXGrid2DColors::ApplyStyle()
{
    ShowAsPlainList(2);
    m_BtnData.m_pGrid = this;
}

void CXGrid2DColors::SetItemList(CXMLDataList* colors)
{
    m_pItemList = colors;
    DeleteNonFixedRows();
    if (!colors || colors->IsEmpty())
        return;
    for (POSITION pos = colors->GetHeadPosition(); pos;)
    {
        CXMLItem* item = colors->GetNext(pos);
        const int row = AddItemRow(item);
        if (row < 0)
            continue;
        SetRowHeight(row, 20);
        SetItemText(row, 0, item->GetDisplayName());
        SetItemState(row, 0, GetItemState(row, 0) | GVIS_READONLY);
        // The type has to be set first: the cast below finds a colour cell only after the cell has
        // been replaced.
        SetCellType(row, 1, RUNTIME_CLASS(CGridBtnColorCell));
        if (auto* cell = dynamic_cast<CGridBtnColorCell*>(GetCell(row, 1)))
        {
            cell->SetBtnDataBase(&m_BtnData);
            cell->SetupBtns(DFC_BUTTON, DFCS_BUTTONPUSH, true, CString());
            cell->m_crColor = ColorTextToRGB(item->GetAttribute(L"Color"));
        }
    }
    Refresh();
    StretchColumn(0);
}

CDlg2DColors::CDlg2DColors(CXMLFile* table, std::function<void()> changed, CWnd* parent)
    : CDialog(IDD_DLG_COLORS, parent), m_pTable(table), m_Changed(std::move(changed))
{
}

void CDlg2DColors::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_GRID, m_Grid);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDC_CHECK_NO_APPLY, m_checkNoApply);
}

// With create false, a table that has no root or colour list yields null and stays as it is, so
// merely opening the dialog adds nothing to it.
CXMLDataList* CDlg2DColors::ColorList(bool create) const
{
    if (!m_pTable)
        return nullptr;
    CXMLItem* root = create ? m_pTable->GetRoot() : m_pTable->FindRoot();
    if (!root)
        return nullptr;
    return create ? root->GetChildList(L"C") : root->FindChildList(L"C");
}

bool CDlg2DColors::HoldsColorsOff() const
{
    const CXMLDataList* colors = ColorList(false);
    for (POSITION pos = colors ? colors->GetHeadPosition() : nullptr; pos;)
        if (!colors->GetNext(pos)->GetAttribute(L"OldColor").IsEmpty())
            return true;
    return false;
}

// Items without an "OldColor" are passed over, and restored ones have theirs emptied, so a second
// call changes nothing.
void CDlg2DColors::RestoreColors()
{
    CXMLDataList* colors = ColorList(false);
    if (!colors)
        return;
    for (POSITION pos = colors->GetHeadPosition(); pos;)
    {
        CXMLItem* item = colors->GetNext(pos);
        const CString old = item->GetAttribute(L"OldColor");
        if (old.IsEmpty())
            continue;
        item->SetAttribute(L"Color", old);
        item->SetAttribute(L"OldColor", L"");
    }
}

BOOL CDlg2DColors::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_Dlg2DColorsLabels.Apply(&texts);
    CDialog::OnInitDialog();
    m_Grid.ApplyStyle();
    m_Grid.SetItemList(ColorList(false));
    m_btnOK.SetIcon(IDI_OK, 16, 16);
    // A project saved with its colours switched off keeps them so (each item holds its
    // "OldColor"); opened after a new start, whose switch is off, it opens ticked all the same.
    const bool heldOff = HoldsColorsOff();
    // Must come after HoldsColorsOff, which looks for the "OldColor" values cleared here, and
    // before ApplyCheck, which copies "Color" into "OldColor" and would otherwise park black over
    // the real colour.
    RestoreColors();
    m_checkNoApply.SetCheck(s_bColorsOff || heldOff ? BST_CHECKED : BST_UNCHECKED);
    ApplyCheck();
    return TRUE;
}

// Brings the table, the grid and s_bColorsOff in line with the box. Ticking empties the grid, so
// no colour can be picked while black is in force; clearing the box restores the colours first and
// then fills the rows from them. Without a colour list nothing changes, not even the switch.
void CDlg2DColors::ApplyCheck()
{
    CXMLDataList* colors = ColorList(false);
    if (!colors)
        return;
    if (m_checkNoApply.GetCheck() == BST_CHECKED)
    {
        for (POSITION pos = colors->GetHeadPosition(); pos;)
        {
            CXMLItem* item = colors->GetNext(pos);
            item->SetAttribute(L"OldColor", item->GetAttribute(L"Color"));
            item->SetAttribute(L"Color", kBlack);
        }
        m_Grid.DeleteNonFixedRows();
        m_Grid.Refresh();
        s_bColorsOff = true;
    }
    else
    {
        RestoreColors();
        m_Grid.SetItemList(colors);
        s_bColorsOff = false;
    }
}

void CDlg2DColors::ChangeColor()
{
    CXMLItem* item = m_Grid.GetRowItem(-1);
    if (!item)
        return;
    int alpha = 255;
    // The alpha is kept aside because the chooser returns only red, green and blue; the new colour
    // gets the old alpha back.
    const COLORREF current = ColorTextToRGB(item->GetAttribute(L"Color"), &alpha);
    CColorDialog chooser(current, 0, this);
    if (chooser.DoModal() != IDOK)
        return;
    const COLORREF chosen = chooser.GetColor();
    const irr::video::SColor color(static_cast<irr::u32>(alpha), GetRValue(chosen),
                                   GetGValue(chosen), GetBValue(chosen));
    item->SetAttribute(L"Color", ColorToString(color));
    m_Grid.SetItemList(ColorList(true));
    if (m_Changed)
        m_Changed();
}

BOOL CDlg2DColors::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (GridClick(wParam, lParam, IDC_GRID))
    {
        ChangeColor();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CDlg2DColors::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CHECK_NO_APPLY && HIWORD(wParam) == BN_CLICKED)
    {
        // Without a list ApplyCheck alters nothing, so the project must not be marked as changed.
        const bool hadList = ColorList(false) != nullptr;
        ApplyCheck();
        if (hadList && m_Changed)
            m_Changed();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
