// Editing the element of the current tab: putting it into the controls, and each control
// writing back into it (unit, size, wall or corner, position, centring under a window).
#include "ui/PlacementPage.h"

#include "XListCtrlPhotoNew.h"
#include "labels/RefusalTexts.h"
#include "model/ElementPlacement.h"
#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "resources/PlacementResourceIds.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "ui/DlgSelectWindow.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
// A corner unit the user changed survives a new proposal of corner units.
void MarkEdited(CXMLItem* element, bool corner, bool filling)
{
    // Filling the controls from an element runs the same handlers as a user's change, so the flag
    // keeps that from counting as an edit.
    if (element && corner && !filling)
        element->SetAttribute(L"Edited", L"1");
}
} // namespace

void CDlgChildPage7_Irr::SetLeftText(const CString& text)
{
    // The edit tells the page (EN_CHANGE), which stores the text as "Left".
    m_Left.SetWindowText(text);
}

// Takes the snapshot that OnLeftKillFocus restores. It is tied to the current element, so it has
// to be taken again whenever the focused box starts to edit another one, as ShowElement does.
void CDlgChildPage7_Irr::RememberLeft()
{
    if (const CXMLItem* element = CurrentElement())
        m_LeftBefore.Remember(IDC_PLC_LEFT, element, element->GetAttribute(L"Left"));
}

// Checks the text once the box is left. A text that reads as a length needs nothing more, since
// OnLeftChanged stored it while it was typed.
void CDlgChildPage7_Irr::OnLeftKillFocus()
{
    CString text, written;
    m_Left.GetWindowText(text);
    CXMLItem* element = CurrentElement();
    if (!element || ReadTypedLength(text, m_nDecimals, written))
        return;
    // Refused: the element, the box and the preview go back to the position from before the
    // typing, whose prefixes were stored as they read.
    AfxMessageBox(LengthRefusalText(), MB_OK | MB_ICONEXCLAMATION);
    // If the snapshot belongs to another element, the fallback is the value stored now, that is,
    // the last text that did read as a length.
    const CString before =
        m_LeftBefore.Before(IDC_PLC_LEFT, element, element->GetAttribute(L"Left"));
    // Written directly as well as through the box, because OnLeftChanged stores only a text that
    // reads as a length. With a remembered value that does not, the refused prefix would otherwise
    // stay in the element.
    element->SetAttribute(L"Left", before);
    SetLeftText(before);
}

void CDlgChildPage7_Irr::OnTabChanged()
{
    ShowElement(-1);
}

// Puts an element into the controls, whose handlers write back into CurrentElement(), so its tab
// must already be the selected one. The order matters: the position text, the unit with its sizes
// and the wall have to be stored before FindRoom can judge whether the element fits.
void CDlgChildPage7_Irr::ShowElement(int tab)
{
    CXMLItem* element = CXTabCtrl::GetTabItem(tab, &m_Tabs);
    if (!element)
        return;
    // An element without a position of its own gets the page's proposal.
    const bool proposed = !IsCornerStep() && element->GetAttribute(L"Left").IsEmpty();
    // Whether the position is a proposal was read above, because SetLeftText stores the default as
    // "Left" and the attribute would no longer be empty afterwards.
    if (!IsCornerStep())
    {
        const CString left = element->GetAttribute(L"Left");
        SetLeftText(left.IsEmpty() ? FormatDrawingLength(m_DefaultPosition.GetDrawingValue(),
                                                         m_nDecimals)
                                   : left);
    }
    const CString kind = element->GetAttribute(L"K");
    int entry = -1;
    for (int i = m_Units.GetItemCount() - 1; i >= 0 && !kind.IsEmpty(); --i)
    {
        const CXMLItem* unit = m_Units.GetItemAt(i);
        if (unit && unit->GetAttribute(L"K").CompareNoCase(kind) == 0)
        {
            entry = i;
            break;
        }
    }
    // An element without a kind takes the first unit. One whose kind is not in the list keeps
    // entry -1 instead of being given another unit here.
    SelectListItem(kind.IsEmpty() ? 0 : entry, &m_Units);
    SyncCatalogUnit();
    // The wall comes from the element itself, else from the page's default. With neither, an
    // element that has its own position tries the selected wall and, if refused there, the next
    // one: with three walls, index 0 leads to 1 and index 2 back to 0. A position of zero goes to
    // the first wall.
    if (!IsCornerStep())
    {
        if (!element->GetAttribute(L"Wall").IsEmpty())
            m_Positions.SelectByAttribute(L"Id", element->GetAttribute(L"Wall"), false);
        else if (!m_strDefaultWall.IsEmpty())
            m_Positions.SelectByAttribute(L"Id", m_strDefaultWall, false);
        else if (!proposed)
        {
            OnPositionChanged();
            if (!IsElementPositionValid(element))
            {
                const int current = m_Positions.GetCurSel();
                const bool zero = CompareLengths(COrnelUnit(element->GetAttribute(L"Left")),
                                                 COrnelUnit(L"0cm")) == 0;
                m_Positions.SetCurSel(current + 1 < m_Positions.GetCount() && !zero ? current + 1
                                                                                   : 0);
            }
        }
    }
    else if (!element->GetAttribute(L"LongName").IsEmpty())
        m_Positions.SelectByAttribute(L"LongName", element->GetAttribute(L"LongName"), false);
    // Stores the wall or corner selected above in the element, which the room check below reads.
    OnPositionChanged();
    // Only a proposed position may be moved; one the element already had is just checked.
    if (!IsCornerStep())
        FindRoom(*element, proposed);
    ShowElementAppliances(element);
    if (CWnd::GetFocus() == &m_Left)
        RememberLeft(); // the focused box now edits this element
    if (IsCornerStep())
    {
        // Showing an element is no change of the user's.
        const bool filling = m_bFilling;
        // The choice handlers load the upper or lower unit list and select the element's unit in
        // it. The former flag is put back afterwards, since this may run while the page is already
        // filling. A level other than "1", an empty one included, counts as lower.
        m_bFilling = true;
        if (element->GetAttribute(L"WallUnit") == L"1")
            OnUpperChoice();
        else
            OnLowerChoice();
        m_bFilling = filling;
    }
}

// Checks the element where it stands and, if it is refused there, searches the offered walls for a
// free place. The element is marked as without room only when the search finds none. With movable
// false the search still settles that mark, but the position is left alone.
void CDlgChildPage7_Irr::FindRoom(CXMLItem& element, bool movable)
{
    if (IsElementPositionValid(&element))
    {
        SetWithoutRoom(nullptr);
        return;
    }
    std::vector<CString> walls;
    for (int i = 0; i < m_Positions.GetCount(); ++i)
    {
        if (const CXMLItem* position = CXComboBox::GetItemAt(i, &m_Positions))
            walls.push_back(position->GetAttribute(L"Id"));
    }
    CString wall;
    double left = 0;
    if (!FindFreePosition(*m_pBuffer, m_Engine, element, m_strType, m_nDecimals, walls, wall, left))
    {
        SetWithoutRoom(&element);
        return;
    }
    SetWithoutRoom(nullptr);
    // A place the user kept stays, refused, for Next to say why.
    if (!movable)
        return;
    // The wall is stored before the position, so that the new start is never left on the former
    // wall once both are written.
    if (wall.CompareNoCase(element.GetAttribute(L"Wall")) != 0)
    {
        m_Positions.SelectByAttribute(L"Id", wall, false);
        OnPositionChanged();
    }
    SetLeftText(FormatDrawingLength(left, m_nDecimals));
}

// Records the element that fits nowhere, or clears the record with null. The catalogue ID is kept
// with it so that LookForRoomAgain can tell when another size has been chosen.
void CDlgChildPage7_Irr::SetWithoutRoom(CXMLItem* element)
{
    // The boxes are switched only when the state changes. Clearing a mark that was not set must
    // not enable boxes that centring under a window has locked.
    const bool before = m_pWithoutRoom != nullptr;
    m_pWithoutRoom = element;
    m_strWithoutRoomSize = element ? element->GetAttribute(L"ID") : CString();
    // The preview draws no unit that will not be built.
    if (element)
        RemoveFootprint(m_Footprints, ReadLeadingInt(element->GetAttribute(L"Unit2D").Str()));
    // No place to give it: the position boxes offer nothing until another unit or size finds
    // one. The hood's stay as its stove set them.
    if (m_strType != L"Hood" && before != (element != nullptr))
        EnableControls({IDC_PLC_POSITION, IDC_PLC_LEFT}, element == nullptr);
}

void CDlgChildPage7_Irr::TellNoRoom()
{
    // Silent when the current state has room, and also for a type that has no text of its own.
    const CString text = NoRoomText(m_strType);
    if (m_pWithoutRoom && !text.IsEmpty())
        AfxMessageBox(text, MB_OK);
}

// Repeats the search after another unit or size was chosen for the element that had no room. The
// same ID would give the same answer and the same message again, so it is skipped, as are changes
// made while the page fills its controls.
void CDlgChildPage7_Irr::LookForRoomAgain()
{
    CXMLItem* element = CurrentElement();
    if (m_bFilling || !element || element != m_pWithoutRoom ||
        element->GetAttribute(L"ID").CompareNoCase(m_strWithoutRoomSize) == 0)
        return;
    // A hood may not be moved, as its place follows from the stove. The preview and the message
    // come after the search because both depend on its result.
    FindRoom(*element, m_strType != L"Hood");
    UpdatePreviewUnit();
    TellNoRoom();
}

// Copies the unit selected in the list into the current element. The sizes are loaded first and
// OnSizeChanged stores the chosen width and ID; a unit without a size list only empties the box
// and leaves the element's width and ID as they were.
void CDlgChildPage7_Irr::SyncCatalogUnit()
{
    const int selected = m_Units.GetNextItem(-1, LVNI_SELECTED);
    CXMLItem* unit = selected >= 0 ? m_Units.GetItemAt(selected) : nullptr;
    CXMLItem* element = CurrentElement();
    if (!unit || !element)
        return;
    if (CXMLDataList* sizes = unit->FindChildList(L"I"))
    {
        // Narrowest first (as lengths: 60 before 100).
        SortItemsByLength(sizes, L"Width", false);
        m_Sizes.SetItemList(sizes, L"Width", true);
        // The element's width when the unit has it, else the first size.
        if (element->GetAttribute(L"Width").IsEmpty() ||
            m_Sizes.SelectByAttribute(L"Width", element->GetAttribute(L"Width"), false) < 0)
            m_Sizes.SetCurSel(0);
        OnSizeChanged();
    }
    else
        m_Sizes.ResetContent();
    // Compared before "K" is overwritten below; afterwards the two would always match and no
    // corner unit would be marked as edited here.
    if (element->GetAttribute(L"K").CompareNoCase(unit->GetAttribute(L"K")) != 0)
        MarkEdited(element, IsCornerStep(), m_bFilling);
    element->SetAttribute(L"Photo", unit->GetAttribute(L"Photo"));
    element->SetAttribute(L"K", unit->GetAttribute(L"K"));
}

// Stores the selected size in the element. A size lacking its width or its ID is not stored; the
// box returns to its first entry instead.
void CDlgChildPage7_Irr::OnSizeChanged()
{
    const CXMLItem* size = CXComboBox::GetItemAt(-1, &m_Sizes);
    CXMLItem* element = CurrentElement();
    if (element && size && !size->GetAttribute(L"Width").IsEmpty() &&
        !size->GetAttribute(L"ID").IsEmpty())
    {
        if (element->GetAttribute(L"ID").CompareNoCase(size->GetAttribute(L"ID")) != 0)
            MarkEdited(element, IsCornerStep(), m_bFilling);
        // Kept from before the overwrite: ProposeApplianceOfWidth compares the current appliance
        // with the default for the former width to tell its own proposal from the user's pick.
        const CString previousWidth = element->GetAttribute(L"Width");
        element->SetAttribute(L"Width", size->GetAttribute(L"Width"));
        const CString width2 = size->GetAttribute(L"Width2");
        // A size without a second width uses the first for both, so 90 alone gives 90 and 90.
        element->SetAttribute(L"Width2", width2.IsEmpty() ? size->GetAttribute(L"Width") : width2);
        element->SetAttribute(L"ID", size->GetAttribute(L"ID"));
        if (previousWidth != element->GetAttribute(L"Width"))
            ProposeApplianceOfWidth(*element, previousWidth);
    }
    else if (m_Sizes.GetCount() > 0)
        m_Sizes.SetCurSel(0);
    if (!m_bFilling)
        UpdatePreviewUnit();
}

// Stores the selected wall, or on the corner step the two walls and the name of the corner. Empty
// attributes of the position do not erase what the element has.
void CDlgChildPage7_Irr::OnPositionChanged()
{
    const CXMLItem* position = CXComboBox::GetItemAt(-1, &m_Positions);
    CXMLItem* element = CurrentElement();
    if (element && position)
    {
        if (!IsCornerStep())
        {
            if (!position->GetAttribute(L"Id").IsEmpty())
                element->SetAttribute(L"Wall", position->GetAttribute(L"Id"));
        }
        else
        {
            // The name identifies the corner, and the comparison must come before it is
            // overwritten below.
            if (element->GetAttribute(L"LongName") != position->GetAttribute(L"LongName"))
                MarkEdited(element, true, m_bFilling);
            for (const wchar_t* name : {L"Wall1", L"Wall2"})
            {
                if (!position->GetAttribute(name).IsEmpty())
                    element->SetAttribute(name, position->GetAttribute(name));
            }
            element->SetAttribute(L"LongName", position->GetAttribute(L"LongName"));
        }
    }
    // Centring makes sense only with a window on the sink's wall, so this runs after the new wall
    // has been stored.
    if (m_strType == L"Sink" && element)
    {
        const CXMLDataList* openings = m_pBuffer->GetPageItems(EWizardBufferPage::kOpenings, false);
        if (!openings)
            m_Centre.EnableWindow(FALSE);
        else if (!openings->IsEmpty())
        {
            bool window = false;
            for (const CXMLItem* opening : furnish::Items(openings))
                window = window || (furnish::Is(opening, L"Type", L"Window") &&
                                    furnish::Is(opening, L"Wall", element->GetAttribute(L"Wall")));
            m_Centre.EnableWindow(window);
        }
    }
    if (!m_bFilling)
        UpdatePreviewUnit();
}

// Runs on each change of the text, whether typed or set through SetLeftText, and stores the text
// as ReadTypedLength writes it out.
void CDlgChildPage7_Irr::OnLeftChanged()
{
    CString text, written;
    m_Left.GetWindowText(text);
    // A text that is not a length (yet) leaves the element where it was.
    CXMLItem* element = CurrentElement();
    if (element && ReadTypedLength(text, m_nDecimals, written))
        element->SetAttribute(L"Left", written);
    // A changed position no longer counts as beside the sink, so both buttons are cleared and the
    // wall box that PlaceBesideSink locked is released. That method therefore sets its button and
    // the lock after writing the position.
    if (m_strType == L"Dishwasher")
    {
        m_Upper.m_bChosen = false;
        m_Lower.m_bChosen = false;
        m_Upper.Invalidate();
        m_Lower.Invalidate();
        m_Positions.EnableWindow(TRUE);
    }
    if (!m_bFilling)
        UpdatePreviewUnit();
}

// Ticking centres the sink under a window of the selected wall and locks size, wall and position,
// since changing one of them would break the centring. Unticking releases all three.
void CDlgChildPage7_Irr::OnCentreUnderWindow()
{
    auto freeAgain = [this] {
        EnableControls({IDC_PLC_POSITION, IDC_PLC_SIZE, IDC_PLC_LEFT}, true);
    };
    if (m_Centre.GetCheck() != BST_CHECKED)
    {
        // Unticked: the sink stays where the centring put it, and may be moved again.
        freeAgain();
        return;
    }
    // Centring needs both the wall, to find its windows, and the width of the sink; without either
    // the tick is taken back.
    const CXMLItem* wall = CXComboBox::GetItemAt(-1, &m_Positions);
    const CXMLItem* size = CXComboBox::GetItemAt(-1, &m_Sizes);
    if (!wall || !size)
    {
        m_Centre.SetCheck(BST_UNCHECKED);
        return;
    }
    const CXMLDataList* openings = m_pBuffer->GetPageItems(EWizardBufferPage::kOpenings, false);
    if (!openings)
        return;
    CXMLDataList windows;
    for (const CXMLItem* opening : furnish::Items(openings))
    {
        if (furnish::Is(opening, L"Type", L"Window") &&
            furnish::Is(opening, L"Wall", wall->GetAttribute(L"Id")))
            furnish::AppendItem(&windows, opening);
    }
    const CXMLItem* window = nullptr;
    // A single window is taken without asking; with two or more the user picks one.
    if (windows.GetCount() == 1)
        window = windows.GetFirstItem();
    else if (windows.GetCount() > 1)
    {
        CDlgSelectWindow picker;
        picker.m_pWindows = &windows;
        picker.m_strWall = wall->GetAttribute(L"Id");
        if (picker.DoModal() == IDOK)
            window = picker.m_pChosen;
    }
    // No window on this wall, or the choice was cancelled: the sink goes to the start of the wall
    // and can be edited again.
    if (!window)
    {
        m_Centre.SetCheck(BST_UNCHECKED);
        freeAgain();
        SetLeftText(L"0" + GetDrawingUnitSymbol());
        windows.RemoveAll();
        return;
    }
    SetLeftText(CentredStart(*window, size->GetAttribute(L"Width"), m_nDecimals));
    EnableControls({IDC_PLC_LEFT, IDC_PLC_SIZE, IDC_PLC_POSITION}, false);
    windows.RemoveAll();
}

void CDlgChildPage7_Irr::OnCentreLabelClicked()
{
    // Setting the check from code sends no click notification, so the handler is called directly.
    m_Centre.SetCheck(m_Centre.GetCheck() == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
    OnCentreUnderWindow();
}
