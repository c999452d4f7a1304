// The step's element list: loading the stored elements of the type, adding (corner units by
// hand, one element for the other types), deleting after a question, the add/delete strip.
#include "ui/PlacementPage.h"

#include "XListCtrlPhotoNew.h"
#include "model/ElementPlacement.h"
#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "resources/PlacementResourceIds.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

// The key is upper-cased, so the type "Stove_Oven" looks up "ID_STOVE_OVEN"; the bare type name is
// passed along as the default text.
CString CDlgChildPage7_Irr::TypeDisplayName() const
{
    CString key = L"ID_" + m_strType;
    key.MakeUpper();
    return WizardText(key, m_strType);
}

// Moves the elements of this type from the buffer's furniture list into the page's own list, so
// that while they are edited here the buffer's list holds only the other types. Without a
// furniture list nothing is touched. The candidates must have been filled before, because each
// element is looked up in them.
void CDlgChildPage7_Irr::LoadElements()
{
    CXMLDataList* chosen = m_pBuffer->GetFurnitureChildList(L"A", false);
    if (!chosen)
        return;
    m_Elements.RemoveAll();
    m_bHasElements = false;
    int number = 1;
    CString notOffered;
    // The list changes while it is walked: walk a copy of its pointers.
    for (CXMLItem* stored : furnish::Items(chosen))
    {
        if (stored->GetAttribute(L"Type").CompareNoCase(m_strType) != 0)
            continue;
        // The element keeps its own appliances (its children "I") with its attributes.
        CXMLItem* element = AppendElementCopy(*m_pBuffer, m_Elements, *stored);
        // The copy above is made first, while the stored element is still in the list.
        RemoveItemFromList(stored, chosen);
        // Corner units are numbered afresh in list order, so gaps left by earlier deletions
        // disappear.
        if (IsCornerStep())
            element->SetAttribute(L"Name", TypeDisplayName() + L" " + IntToString(number++));
        const bool centred = m_strType == L"Sink" && m_Centre.GetCheck() == BST_CHECKED;
        // A hood follows the stove, and a centred sink follows its window, so their size, wall and
        // position are locked.
        if (m_strType == L"Hood" || centred)
        {
            EnableControls({IDC_PLC_SIZE, IDC_PLC_POSITION, IDC_PLC_LEFT}, false);
            if (m_strType == L"Hood")
            {
                // The stove is still in the buffer's list, since only elements of this step's type
                // are taken out. Without a stove, or with one that has no wall, the hood keeps its
                // own wall.
                const CXMLItem* oven = FindItemByAttribute(chosen, L"Type", L"Stove_Oven");
                const CString wall = oven ? oven->GetAttribute(L"Wall") : CString();
                if (!wall.IsEmpty())
                {
                    m_Positions.SelectByAttribute(L"ID", wall, false);
                    element->SetAttribute(L"Wall", wall);
                }
            }
        }
        else
        {
            EnableControls({IDC_PLC_SIZE, IDC_PLC_LEFT}, true);
            EnableControls({IDC_PLC_POSITION}, !IsCornerStep());
        }
        // An element whose unit the catalogue no longer offers under the rules stays: it takes
        // the first unit offered when it is shown, and the user is told once.
        CXMLItem* variant = FindSizeVariant(&m_BaseCandidates, element->GetAttribute(L"ID"));
        // Corner units may come from either list; on the other steps the wall list is empty and
        // this finds nothing.
        if (!variant)
            variant = FindSizeVariant(&m_WallCandidates, element->GetAttribute(L"ID"));
        if (variant)
            variant->SetAttribute(L"K", element->GetAttribute(L"K"));
        else
        {
            notOffered += (notOffered.IsEmpty() ? L"" : L", ") + element->GetAttribute(L"Name");
            // With the kind emptied, ShowElement selects the first unit and SyncCatalogUnit fills
            // in its kind and ID. The width is kept, so a size of the same width is preferred when
            // that unit has one.
            element->SetAttribute(L"K", L"");
            element->SetAttribute(L"ID", L"");
        }
        m_bHasElements = true;
    }
    m_Tabs.SetItemList(&m_Elements, L"");
    m_Tabs.SetCurSel(0);
    if (!notOffered.IsEmpty())
        AfxMessageBox(WizardText(L"ID_NOTOFFERED",
                                 L"Ya no estan en el catalogo con las reglas elegidas (se propone "
                                 L"otro mueble): ") +
                          notOffered,
                      MB_OK);
    if (m_bHasElements)
    {
        // The full set is shown first and then cut down to what the step uses: corner units keep
        // the two level buttons, the others get the position box and an appliance, and only the
        // sink gets the centring tick.
        ShowControls({IDC_PLC_FRAME, IDC_PLC_UNITS, IDC_PLC_TABS, IDC_PLC_SIZE, IDC_PLC_POSITION,
                      IDC_PLC_UPPER, IDC_PLC_LOWER},
                     true);
        ShowControls({IDC_PLC_APPLIANCE1}, false);
        if (!IsCornerStep())
        {
            ShowControls({IDC_PLC_LEFT, IDC_PLC_LEFT_CAPTION, IDC_PLC_APPLIANCE1}, true);
            ShowControls({IDC_PLC_UPPER, IDC_PLC_LOWER}, false);
            ShowControls({IDC_PLC_CENTRE_CAPTION, IDC_PLC_CENTRE}, m_strType == L"Sink");
        }
        Invalidate();
        // Comes last, as it needs the tabs filled and one of them selected.
        ShowElement(-1);
    }
    else if (IsCornerStep())
    {
        // A corner step without units shows only what is needed to add one, so the editing
        // controls are hidden.
        ShowControls({IDC_PLC_FRAME, IDC_PLC_TABS, IDC_PLC_SIZE, IDC_PLC_POSITION,
                      IDC_PLC_CENTRE_CAPTION, IDC_PLC_CENTRE, IDC_PLC_APPLIANCE1, IDC_PLC_UPPER,
                      IDC_PLC_LOWER, IDC_PLC_UNITS},
                     false);
        m_Tabs.DeleteAllItems();
        m_Elements.RemoveAll();
        Invalidate();
    }
}

// Adds a corner unit on each call, up to the limit for the room. The other types have one element
// at most: if it exists, the call only sets up the controls and shows it again.
void CDlgChildPage7_Irr::AddElement()
{
    ShowControls({IDC_PLC_FRAME, IDC_PLC_UNITS, IDC_PLC_TABS, IDC_PLC_SIZE, IDC_PLC_POSITION,
                  IDC_PLC_UPPER, IDC_PLC_LOWER},
                 true);
    // Without a position to offer or without walls there is nowhere to put an element.
    if (m_Positions.GetCount() == 0 || !m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false))
        return;
    const bool closed = m_Engine.IsOutlineClosed();
    const int inward = CountInwardCorners(*m_pBuffer, closed);
    if (IsCornerStep() && inward == 0)
    {
        AfxMessageBox(WizardText(L"ID_NOCORNER",
                                 L"No se puede a\u00f1adir un mueble de esquina ya que solo hay un muro"),
                      MB_OK);
        return;
    }
    if (m_Elements.IsEmpty() || IsCornerStep())
    {
        CXMLDataList* chosen = m_pBuffer->GetFurnitureChildList(L"A", true);
        if (!chosen)
            return;
        // The number the new element would get. With two corner units present it is 3, which is
        // refused if the room allows only two.
        const int number = m_Elements.GetCount() + 1;
        if (IsCornerStep() && number > MaxCornerElements(inward))
            return;
        CXMLItem* element = m_pBuffer->CreateItem(L"A");
        if (IsCornerStep())
        {
            element->SetAttribute(L"Name", TypeDisplayName() + L" " + IntToString(number));
            element->SetAttribute(L"Type", L"Corner");
        }
        else
        {
            element->SetAttribute(L"Name", TypeDisplayName());
            element->SetAttribute(L"Type", m_strType);
        }
        // From here on the pointer returned by the list is used, and its tab is selected, so that
        // CurrentElement() and the handlers called below work on the new element.
        element = AddItemToList(element, &m_Elements);
        m_Tabs.SetItemList(&m_Elements, L"");
        CXTabCtrl::SelectTabItem(&m_Tabs, element);
    }
    if (!IsCornerStep())
    {
        ShowControls({IDC_PLC_LEFT, IDC_PLC_LEFT_CAPTION, IDC_PLC_APPLIANCE1}, true);
        ShowControls({IDC_PLC_APPLIANCE2}, false);
        // Set anew for each type below, before ShowElement, because ShowElementAppliances leaves
        // the second button empty while it is false.
        m_bSecondAppliance = false;
        const CXMLDataList* chosen = m_pBuffer->GetFurnitureChildList(L"A", false);
        if (m_strType == L"Dishwasher")
        {
            // Left or right of the sink can be offered only when a sink has been placed.
            const bool sink = FindItemByAttribute(chosen, L"Type", L"Sink") != nullptr;
            ShowControls({IDC_PLC_UPPER, IDC_PLC_LOWER}, sink);
            EnableControls({IDC_PLC_UPPER, IDC_PLC_LOWER}, sink);
        }
        else
            ShowControls({IDC_PLC_UPPER, IDC_PLC_LOWER}, false);
        const bool sink = m_strType == L"Sink";
        ShowControls({IDC_PLC_CENTRE_CAPTION, IDC_PLC_CENTRE, IDC_PLC_APPLIANCE2}, sink);
        m_bSecondAppliance = sink;
        if (m_strType == L"Hood" && chosen)
        {
            const CXMLItem* oven = FindItemByAttribute(chosen, L"Type", L"Stove_Oven");
            // A new hood has no size yet: take the unit shown first, so it can be centred.
            if (!CXComboBox::GetItemAt(-1, &m_Sizes))
            {
                SelectListItem(0, &m_Units);
                SyncCatalogUnit();
            }
            const CXMLItem* size = CXComboBox::GetItemAt(-1, &m_Sizes);
            if (oven && size)
            {
                // The centred start is stored as the hood's own position, so ShowElement no longer
                // treats it as a proposal and FindRoom does not move it away from the stove.
                SetLeftText(CentredStart(*oven, size->GetAttribute(L"Width"), m_nDecimals));
                if (!oven->GetAttribute(L"Wall").IsEmpty())
                {
                    m_Positions.SelectByAttribute(L"ID", oven->GetAttribute(L"Wall"), false);
                    OnPositionChanged();
                }
                EnableControls({IDC_PLC_SIZE, IDC_PLC_POSITION, IDC_PLC_LEFT}, false);
            }
            else
                EnableControls({IDC_PLC_SIZE, IDC_PLC_POSITION, IDC_PLC_LEFT}, true);
        }
        if (m_strType == L"Stove_Oven" || m_strType == L"TallUnit")
        {
            ShowControls({IDC_PLC_APPLIANCE2}, true);
            m_bSecondAppliance = true;
        }
    }
    Invalidate();
    UpdateWindow();
    ShowElement(-1);
}

// Deletes the current element after a question. If others remain, the first is shown; after the
// last one the controls are hidden and emptied, and the page is refreshed.
void CDlgChildPage7_Irr::DeleteElement()
{
    if (m_Elements.IsEmpty())
    {
        AfxMessageBox(WizardText(L"ID_NOITEM", L"No hay ningun item a\u00f1adido"), MB_OK);
        return;
    }
    if (AfxMessageBox(WizardText(L"ID_DELETEMESSAGE", L"Si sigue adelante se borrara el elemento "
                                                      L"seleccionado, esta seguro? "),
                      MB_YESNO) != IDYES)
        return;
    if (CXMLItem* element = CurrentElement())
    {
        // The footprint is found through the element's "Unit2D" number, so it goes before the
        // element does.
        RemoveFootprint(m_Footprints, ReadLeadingInt(element->GetAttribute(L"Unit2D").Str()));
        RemoveItemFromList(element, &m_Elements);
    }
    if (!m_Elements.IsEmpty())
    {
        // The numbers close up: after the second of three is deleted, the former third becomes 2.
        int number = 1;
        for (CXMLItem* element : furnish::Items(&m_Elements))
        {
            element->SetAttribute(L"Name", IsCornerStep()
                                               ? m_strType + L" " + IntToString(number++)
                                               : m_strType);
            element->SetAttribute(L"Type", m_strType);
        }
        // The tabs are refilled from the shortened list before ShowElement asks for the current
        // one.
        m_Tabs.SetItemList(&m_Elements, L"");
        m_Tabs.SetCurSel(0);
        ShowElement(-1);
        m_Preview.Invalidate();
        return;
    }
    ShowControls({IDC_PLC_TABS, IDC_PLC_UNITS, IDC_PLC_UPPER, IDC_PLC_LOWER, IDC_PLC_SIZE,
                  IDC_PLC_POSITION, IDC_PLC_FRAME},
                 false);
    m_Units.ClearItems();
    m_Elements.RemoveAll();
    m_Tabs.DeleteAllItems();
    m_Sizes.ResetContent();
    m_Positions.ResetContent();
    Refresh();
}

// Entry 0 of the strip adds and entry 1 deletes; any other value does nothing.
void CDlgChildPage7_Irr::OnMenuCommand()
{
    if (m_Menu.m_nClicked == 0)
        AddElement();
    else if (m_Menu.m_nClicked == 1)
        DeleteElement();
}
