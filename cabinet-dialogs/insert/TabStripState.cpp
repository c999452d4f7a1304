/*
 * Tracks which tabs of the strip are used and which can be selected, as two parallel vectors
 * indexed by position: the entries with their image, and the flags. Ticks go through SwitchOn and
 * SwitchOff, which set the image first and then let SetTabState spread the flag from a cabinet to
 * the tabs built into it. SetTabs reconciles the appliance tabs with a list of candidate parts,
 * adding to and removing from both the strip and the table. Positions of the cabinets and of the
 * current tab are plain indexes, so RemoveTab has to shift them.
 */
#include "TabStripState.h"

#include "catalogs/CatalogsIndex.h"
#include "table/TabCabinet.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
bool SameText(const CString& a, const CString& b)
{
    return a.CompareNoCase(b) == 0;
}

// A null item reads as empty text, so the comparisons below need no null checks of their own.
CString Attr(const CXMLItem* item, const wchar_t* name)
{
    return item ? item->GetAttribute(name) : CString();
}

// Equal without regard to case; an empty value equals only an empty one.
bool SameAttribute(const CXMLItem* a, const wchar_t* nameA, const CXMLItem* b, const wchar_t* nameB)
{
    return SameText(Attr(a, nameA), Attr(b, nameB));
}
} // namespace

bool IsCabinetTab(const CXMLItem* tab)
{
    return SameText(Attr(tab, L"Category"), L"CabinetCatalog");
}

bool IsApplianceTab(const CXMLItem* tab)
{
    return SameText(Attr(tab, L"Category"), L"ApplianceCatalog");
}

CXMLItem* CTabStripState::GetItem(int position) const
{
    if (position < 0 || position >= GetCount())
        return nullptr;
    return m_entries[position].item;
}

int CTabStripState::GetImage(int position) const
{
    if (position < 0 || position >= GetCount())
        return -1;
    return m_entries[position].image;
}

void CTabStripState::SetItemList(CXMLDataList* tabs)
{
    m_entries.clear();
    m_nFirstCabinet = m_nSecondCabinet = -1;
    m_nCurrent = -1;
    if (tabs)
        for (POSITION pos = tabs->GetHeadPosition(); pos;)
            AddTab(tabs->GetNext(pos));
    if (static_cast<int>(m_flags.size()) < GetCount())
        m_flags.resize(GetCount(), 1);
    // AddTab returns early for a cabinet tab without touching the current one, so a list of
    // cabinets alone gets its current tab here.
    if (m_nCurrent < 0 && GetCount() > 0)
        m_nCurrent = 0;
}

void CTabStripState::EnsureFlags(int position, int value)
{
    if (position >= static_cast<int>(m_flags.size()))
        m_flags.resize(position + 1, value);
}

int CTabStripState::AddTab(CXMLItem* item)
{
    const int position = GetCount();
    m_entries.push_back({item, -1});
    EnsureFlags(position, 1);
    // EnsureFlags fills only new places; a flag left at this position by a previous list has to be
    // overwritten.
    m_flags[position] = 1;
    const bool used = Attr(item, L"bUse") == L"1";
    SEntry& entry = m_entries.back();
    if (IsCabinetTab(item))
    {
        if (Attr(item, L"Cabinet") == L"1")
        {
            entry.image = -1;
            m_nFirstCabinet = position;
        }
        else
        {
            // Any cabinet tab whose "Cabinet" is not "1" counts as the second one.
            entry.image = used ? 1 : 0;
            m_nSecondCabinet = position;
        }
        return position;
    }
    entry.image = used ? 1 : 0;
    // IsTabOn reads the image set just above, so a used tab gets flag 1 and an unused one 0. In
    // the other branch the second cabinet must already have been added: a tab listed before it
    // finds no usable cabinet and starts with flag 0.
    if (Attr(item, L"Cabinet") == L"1")
        m_flags[position] = IsTabOn(position) ? 1 : 0;
    else
        m_flags[position] = IsSecondCabinetUsable() ? 1 : 0;
    if (m_nCurrent < 0)
        m_nCurrent = 0;
    return position;
}

bool CTabStripState::IsSecondCabinetUsable() const
{
    return m_nSecondCabinet >= 0 && IsTabOn(m_nSecondCabinet) && IsTabSelectable(m_nSecondCabinet);
}

void CTabStripState::RemoveTab(int position)
{
    if (position < 0 || position >= GetCount())
        return;
    CXMLItem* item = m_entries[position].item;
    m_entries.erase(m_entries.begin() + position);
    // The flags of the later tabs move with them.
    if (position < static_cast<int>(m_flags.size()))
        m_flags.erase(m_flags.begin() + position);
    // Example: with the second cabinet at 1, removing position 0 moves it to 0, removing 1 makes
    // it -1, and removing 3 leaves it.
    auto shift = [position](int& at) {
        if (at == position)
            at = -1;
        else if (at > position)
            --at;
    };
    shift(m_nFirstCabinet);
    shift(m_nSecondCabinet);
    if (m_nCurrent >= GetCount() || m_nCurrent == position)
        m_nCurrent = GetCount() > 0 ? 0 : -1;
    else if (m_nCurrent > position)
        --m_nCurrent;
    // Comes last, since the item is taken out of its table list only after the strip has dropped
    // its entry.
    if (item && item->GetParentList())
        RemoveItemFromList(item, item->GetParentList());
}

bool CTabStripState::IsTabOn(int position) const
{
    // Also covers -1 for a cabinet that is not there: SetTabs passes m_nSecondCabinet unchecked
    // and gets "on".
    if (position < 0 || position >= GetCount())
        return true;
    const int image = m_entries[position].image;
    return image == 1 || image == 3 || image == -1;
}

bool CTabStripState::IsTabSelectable(int position) const
{
    if (position < 0 || position >= static_cast<int>(m_flags.size()))
        return false;
    return m_flags[position] != 0;
}

// Without force only the tab's own flag changes. With force a cabinet tab passes the change on to
// every other tab with the same "Cabinet"; those calls are unforced, so the recursion ends after
// one level.
void CTabStripState::SetTabState(int position, bool selectable, bool force)
{
    if (position < 0)
        return;
    EnsureFlags(position, 0);
    const int value = selectable ? 1 : 0;
    if (!force && m_flags[position] == value)
        return;
    m_flags[position] = value;
    if (!force)
        return;
    CXMLItem* item = GetItem(position);
    if (!IsCabinetTab(item))
        return;
    const CString cabinet = Attr(item, L"Cabinet");
    for (int i = 0; i < GetCount(); ++i)
    {
        if (i == position || !SameText(Attr(m_entries[i].item, L"Cabinet"), cabinet))
            continue;
        // Switching off reaches all of the cabinet's tabs, switching on only those that are on
        // themselves, and for cabinet "2" only while that cabinet is on too. With parts at 2
        // (image 1) and 3 (image 0), forcing off clears both flags and forcing on restores only
        // the flag at 2.
        if (!selectable)
            SetTabState(i, false, false);
        else if (IsTabOn(i) && (cabinet != L"2" || IsTabOn(position)))
            SetTabState(i, true, false);
    }
}

void CTabStripState::SetSecondCabinetAllowed(bool allowed)
{
    m_bSecondAllowed = allowed;
    // The parts follow only while the second cabinet is on; while it is off, only its own flag
    // changes.
    if (m_nSecondCabinet >= 0)
        SetTabState(m_nSecondCabinet, allowed, IsTabOn(m_nSecondCabinet));
}

void CTabStripState::SwitchOff(int position)
{
    m_entries[position].image = 0;
    SetTabState(position, false, true);
    if (position == m_nSecondCabinet)
    {
        // The forced call above cleared the cabinet's own flag along with those of its parts. It
        // is given back unforced, so the parts stay unselectable, while MaySwitchOn, which asks
        // for this flag, still lets the tick switch the cabinet on again.
        SetTabState(position, true, false);
        if (m_onSecondOff)
            m_onSecondOff(m_bSecondAllowed);
    }
}

void CTabStripState::SwitchOn(int position)
{
    // Must precede SetTabState, which asks IsTabOn for this position before it frees the parts of
    // cabinet "2".
    m_entries[position].image = 1;
    SetTabState(position, true, true);
}

// The second cabinet depends on its own flag, a part of it on the cabinet being on and selectable;
// tabs of the first cabinet can be switched on at any time.
bool CTabStripState::MaySwitchOn(int position) const
{
    if (position == m_nSecondCabinet)
        return IsTabSelectable(position);
    if (Attr(GetItem(position), L"Cabinet") == L"2")
        return IsSecondCabinetUsable();
    return true;
}

bool CTabStripState::ClickTick(int position)
{
    // The first cabinet is always used, so its tick does nothing.
    if (position < 0 || position >= GetCount() || position == m_nFirstCabinet)
        return false;
    if (position == m_nSecondCabinet && !m_bSecondAllowed)
        return false;
    if (IsTabOn(position))
    {
        SwitchOff(position);
        return false;
    }
    if (!MaySwitchOn(position))
        return false;
    SwitchOn(position);
    return true;
}

// A second cabinet that is off can keep its flag, so the flag alone is not enough: its tick works,
// but a click beside it does not select it.
bool CTabStripState::MaySelectByClick(int position) const
{
    return IsTabSelectable(position) && (position == m_nFirstCabinet || IsTabOn(position));
}

// Relies on OnSelChanging having stored the earlier tab. When that one is not selectable either,
// position 0 is taken without looking at its flag.
int CTabStripState::OnSelChange(int position)
{
    m_nCurrent = position;
    if (IsTabSelectable(position))
        return m_nCurrent;
    if (IsTabSelectable(m_nPrevious))
        m_nCurrent = m_nPrevious;
    else
        m_nCurrent = m_nPrevious = 0;
    return m_nCurrent;
}

void CTabStripState::SetSecondCabinetOn(bool on)
{
    const int position = 1;
    // Nothing happens when the tab already has the wanted state, so the handler for switching off
    // is not called twice.
    if (position >= GetCount() || position == m_nFirstCabinet || IsTabOn(position) == on)
        return;
    if (position == m_nSecondCabinet && !m_bSecondAllowed)
        return;
    if (!on)
        SwitchOff(position);
    else if (MaySwitchOn(position))
        SwitchOn(position);
}

int CTabStripState::GetDrawnImage(int position) const
{
    const int image = GetImage(position);
    if (image < 0)
        return -1;
    if (IsTabSelectable(position) || position == m_nFirstCabinet)
        return image;
    if (position == m_nSecondCabinet && m_bSecondAllowed && IsTabOn(position))
        return image;
    // Index + 2 is the greyed twin: a used tab (1) that cannot be selected is drawn with 3, an
    // unused one (0) with 2.
    return image + 2;
}

// All four attributes have to agree, and one missing on both sides counts as equal.
int CTabStripState::FindTab(const CXMLItem* candidate, const CString& cabinet) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        const CXMLItem* tab = m_entries[i].item;
        if (SameText(Attr(tab, L"Cabinet"), cabinet) && IsApplianceTab(tab) &&
            SameAttribute(tab, L"Kind", candidate, L"K") &&
            SameAttribute(tab, L"Align", candidate, L"Align") &&
            SameAttribute(tab, L"Front", candidate, L"Front") &&
            SameAttribute(tab, L"Open", candidate, L"Open"))
            return i;
    }
    return -1;
}

CXMLItem* CTabStripState::NewApplianceTab(const CString& cabinet, const CXMLItem* candidate)
{
    CXMLTabCabinet::CItemTab* tab = m_pTable->CreateTabItem();
    const CString kind = Attr(candidate, L"K");
    tab->SetAttribute(L"Cabinet", cabinet);
    tab->SetAttribute(L"Category", L"ApplianceCatalog");
    tab->SetAttribute(L"Kind", kind);
    for (const wchar_t* name : {L"Align", L"Front", L"Open"})
        tab->SetAttribute(name, Attr(candidate, name));
    tab->SetAttribute(L"bUse", L"1");
    CString name = candidate->GetLocalizedAttribute(L"Name");
    if (name.IsEmpty())
        name = KindName(kind);
    tab->SetAttribute(L"Name", name.IsEmpty() ? kind : name);
    // The new tab takes over the model of a tab of the same kind, from either cabinet. SetTabs
    // adds the new tab to the table only after this search, so it does not find itself.
    const CXMLItem* sibling = nullptr;
    if (const CXMLDataList* tabs = m_pTable->GetTabList(false))
        for (POSITION pos = tabs->GetHeadPosition(); pos && !sibling;)
        {
            const CXMLItem* other = tabs->GetNext(pos);
            if (IsApplianceTab(other) && SameText(Attr(other, L"Kind"), kind))
                sibling = other;
        }
    if (sibling)
    {
        tab->SetAttribute((L"Name_" + GetLanguageCode()).GetString(),
                          sibling->GetAttribute(L"Name"));
        for (const wchar_t* copied : {L"Reference", L"Path", L"File"})
            tab->SetAttribute(copied, sibling->GetAttribute(copied));
    }
    else
        m_pTable->ApplyDefaultModel(tab);
    return tab;
}

CString CTabStripState::KindName(const CString& kind) const
{
    CXMLItem* category = m_pCatalogs ? m_pCatalogs->FindCategory(L"ApplianceCatalog") : nullptr;
    CXMLItem* kindItem =
        category ? FindItemByAttribute(category->FindChildList(L"Kind"), L"Kind", kind.GetString())
                 : nullptr;
    return kindItem ? kindItem->GetLocalizedAttribute(L"Name") : CString();
}

CString CTabStripState::GetCaption(int position) const
{
    const CXMLItem* tab = GetItem(position);
    if (!tab)
        return CString();
    CString caption = tab->GetLocalizedAttribute(L"Name");
    if (caption.IsEmpty())
        caption = tab->GetAttribute(L"Name");
    // The stored name stays the kind: only what is shown is the designer's word.
    if (IsApplianceTab(tab) && SameText(caption, Attr(tab, L"Kind")))
    {
        const CString name = KindName(caption);
        if (!name.IsEmpty())
            caption = name;
    }
    return caption;
}

bool CTabStripState::MatchesCandidate(const CXMLItem* tab, const CXMLDataList* candidates) const
{
    if (!candidates)
        return false;
    const CString align = Attr(tab, L"Align");
    for (POSITION pos = candidates->GetHeadPosition(); pos;)
    {
        const CXMLItem* candidate = candidates->GetNext(pos);
        if (!SameAttribute(tab, L"Kind", candidate, L"K"))
            continue;
        // A tab with an "Align" is compared by that alone, besides its kind; "Front" and "Open"
        // decide only when "Align" is empty.
        if (!align.IsEmpty() ? SameAttribute(tab, L"Align", candidate, L"Align")
                             : SameAttribute(tab, L"Front", candidate, L"Front") &&
                                   SameAttribute(tab, L"Open", candidate, L"Open"))
            return true;
    }
    return false;
}

// New tabs are added before the unmatched ones go, so that NewApplianceTab can still copy the
// model from a tab about to be removed. When a part's "Align" changes, its replacement thus keeps
// the old "Reference", "Path" and "File".
void CTabStripState::SetTabs(const CString& cabinet, const CXMLDataList* candidates)
{
    auto removeUnmatched = [&](bool all) {
        // Runs backwards because RemoveTab moves the later positions down.
        for (int i = GetCount() - 1; i >= 0; --i)
        {
            const CXMLItem* tab = m_entries[i].item;
            if (SameText(Attr(tab, L"Cabinet"), cabinet) && IsApplianceTab(tab) &&
                (all || !MatchesCandidate(tab, candidates)))
                RemoveTab(i);
        }
    };
    if (!candidates)
    {
        removeUnmatched(true);
        return;
    }
    if (!m_pTable)
        return;
    for (POSITION pos = candidates->GetHeadPosition(); pos;)
    {
        const CXMLItem* candidate = candidates->GetNext(pos);
        const int found = FindTab(candidate, cabinet);
        if (found < 0)
        {
            // The cast relies on NewApplianceTab making its item with CreateTabItem. The table and
            // the strip then share this one item.
            auto* tab = static_cast<CXMLTabCabinet::CItemTab*>(NewApplianceTab(cabinet, candidate));
            m_pTable->AddTab(tab);
            AddTab(tab);
        }
        else if (IsTabOn(found) && (cabinet != L"2" || IsTabOn(m_nSecondCabinet)))
            SetTabState(found, true, true);
    }
    removeUnmatched(false);
}
