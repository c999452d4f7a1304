/*
 * Keeps a cloned list of moulding items and lets the dialog's boxes work on it by kind. The group
 * setters find their items through Find, give up when a required one is missing, and write "bUse"
 * through SetUse. ShowItemsInUse runs the same setters over the loaded list to settle partners
 * that are both in use, and CommitTo finally copies the attributes back.
 */
#include "MouldingChoice.h"

#include "xml/XMLItem.h"

namespace
{
bool Is(const CString& a, const wchar_t* b)
{
    return a.CompareNoCase(b) == 0;
}
} // namespace

CMouldingChoice::CMouldingChoice(const CXMLDataList* items)
{
    if (items)
        for (POSITION pos = items->GetHeadPosition(); pos;)
            AddItemToList(items->GetNext(pos)->Clone(nullptr), &m_items);
}

CMouldingChoice::~CMouldingChoice() = default;

// With two items of one kind the first in list order answers, and the setters change that one
// only.
CXMLItem* CMouldingChoice::Find(const CString& kind) const
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
        if (CXMLItem* item = m_items.GetNext(pos); Is(item->GetAttribute(L"K"), kind))
            return item;
    return nullptr;
}

bool CMouldingChoice::IsUsed(const CString& kind) const
{
    const CXMLItem* item = Find(kind);
    return item && item->GetAttribute(L"bUse") == L"1";
}

void CMouldingChoice::SetUse(const CString& kind, bool on)
{
    if (CXMLItem* item = Find(kind))
        item->SetAttribute(L"bUse", on ? L"1" : L"0");
}

// Switching the crown off does not bring the counter back; the counter keeps whatever use it has.
void CMouldingChoice::SetCrown(bool on)
{
    if (!Find(L"kCrown") || !Find(L"kCounter"))
        return;
    SetUse(L"kCrown", on);
    if (!on)
        return;
    // A crown leaves no room for a counter, nor for its front and backsplash.
    SetUse(L"kCounter", false);
    // These two go off only as a pair: if either item is missing, the other keeps its use.
    if (Find(L"kCounterFront") && Find(L"kBackSplash"))
    {
        SetUse(L"kCounterFront", false);
        SetUse(L"kBackSplash", false);
    }
}

void CMouldingChoice::SetCounter(bool on)
{
    for (const wchar_t* kind : {L"kCrown", L"kCounter", L"kCounterFront", L"kBackSplash"})
        if (!Find(kind))
            return;
    SetUse(L"kCounter", on);
    if (on)
        SetUse(L"kCrown", false);
}

void CMouldingChoice::SetLightRail(bool on)
{
    if (!Find(L"kLightRail") || !Find(L"kBaseBoard"))
        return;
    SetUse(L"kLightRail", on);
    if (on)
        SetUse(L"kBaseBoard", false);
}

// Asks only for its own item, because SetUse ignores a missing light rail.
void CMouldingChoice::SetBaseBoard(bool on)
{
    if (!Find(L"kBaseBoard"))
        return;
    SetUse(L"kBaseBoard", on);
    if (on)
        SetUse(L"kLightRail", false);
}

void CMouldingChoice::SetBackSplash(bool on)
{
    SetUse(L"kBackSplash", on);
}

void CMouldingChoice::SetModel(const CString& kind, const CString& id)
{
    if (CXMLItem* item = Find(kind))
        item->SetAttribute(L"ID", id);
}

std::vector<CString> CMouldingChoice::ShowItemsInUse()
{
    std::vector<CString> checked;
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
    {
        const CXMLItem* item = m_items.GetNext(pos);
        // Read when the loop arrives, not beforehand: with crown and counter both "1", whichever
        // is listed first has already set the other to "0", so the later one is skipped.
        if (item->GetAttribute(L"bUse") != L"1")
            continue;
        const CString kind = item->GetAttribute(L"K");
        if (Is(kind, L"kCrown"))
            SetCrown(true);
        else if (Is(kind, L"kCounter"))
            SetCounter(true);
        else if (Is(kind, L"kLightRail"))
            SetLightRail(true);
        else if (Is(kind, L"kBaseBoard"))
            SetBaseBoard(true);
        else
            continue;
        checked.push_back(kind);
    }
    return checked;
}

void CMouldingChoice::CommitTo(CXMLDataList* target) const
{
    if (!target)
        return;
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
    {
        const CXMLItem* item = m_items.GetNext(pos);
        const CString kind = item->GetAttribute(L"K");
        // Target items of kinds the copy does not hold are left alone.
        CXMLItem* own = nullptr;
        for (POSITION at = target->GetHeadPosition(); at && !own;)
            if (CXMLItem* candidate = target->GetNext(at); Is(candidate->GetAttribute(L"K"), kind))
                own = candidate;
        if (!own)
            own = AddItemToList(target->CreateItem(), target);
        own->SetAttributes(item);
    }
}
