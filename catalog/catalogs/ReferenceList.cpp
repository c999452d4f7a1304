#include "catalogs/ReferenceList.h"

#include "catalogs/KitchenCatalog.h"

#include <atomic>
#include <string_view>

namespace
{
std::atomic<unsigned> g_referenceIDEdits{0};

// Hash of the text as the case-blind comparison sees it: texts that compare equal hash equal.
std::uint64_t HashNoCase(std::wstring_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t ch : text)
    {
        hash ^= static_cast<std::uint64_t>(FoldCase(ch));
        hash *= 1099511628211ull;
    }
    return hash;
}

// The item's first "ID" entry, null when it has none: the entry a lookup of "ID" compares
// against.
const CXMLAttributes::CEntry* FirstIDEntry(const CXMLItem& item)
{
    return item.FindEntryOf(L"ID");
}
} // namespace

void NoteReferenceIDEdit()
{
    g_referenceIDEdits.fetch_add(1, std::memory_order_relaxed);
}

unsigned GetReferenceIDEdits()
{
    return g_referenceIDEdits.load(std::memory_order_relaxed);
}

bool CReferenceList::IsIndexCurrent() const
{
    return m_built && m_listChanges == GetChangeCount() && m_idEdits == GetReferenceIDEdits();
}

void CReferenceList::BuildIndex() const
{
    m_built = true;
    m_listChanges = GetChangeCount();
    m_idEdits = GetReferenceIDEdits();
    m_indexed = true;
    std::size_t size = 8;
    while (size * 3 < static_cast<std::size_t>(GetCount()) * 4)
        size *= 2;
    m_slots.assign(size, SSlot());
    const std::size_t mask = size - 1;
    std::wstring scratch;
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        CXMLItem* item = GetNext(pos);
        if (!item)
            continue;
        // Another class could match "ID" its own way: such a list is walked.
        if (!dynamic_cast<const CBw7CatalogA::CItemReference*>(item))
        {
            m_indexed = false;
            m_slots.clear();
            return;
        }
        const CXMLAttributes::CEntry* id = FirstIDEntry(*item);
        if (!id || id->IsValueEmpty())
            continue;
        const std::uint64_t hash = HashNoCase(id->Value(scratch));
        for (std::size_t at = hash & mask;; at = (at + 1) & mask)
        {
            SSlot& slot = m_slots[at];
            if (!slot.item)
            {
                slot = {hash, item};
                break;
            }
            // An equal ID further down the list never wins over the first.
            if (slot.hash == hash && FirstIDEntry(*slot.item)->ValueEqualsNoCase(id->Value(scratch)))
                break;
        }
    }
}

CXMLItem* CReferenceList::FindByID(const wchar_t* id) const
{
    const std::uint64_t hash = HashNoCase(id);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask)
    {
        const SSlot& slot = m_slots[at];
        if (!slot.item)
            return nullptr;
        if (slot.hash == hash && slot.item->MatchAttribute(L"ID", id))
            return slot.item;
    }
}

CXMLItem* CReferenceList::FindByAttribute(const wchar_t* name, const wchar_t* value) const
{
    if (!name || !EqualNoCase(name, L"ID") || !value || !*value)
        return CXMLDataList::FindByAttribute(name, value);
    if (!IsIndexCurrent())
        BuildIndex();
    return m_indexed ? FindByID(value) : CXMLDataList::FindByAttribute(name, value);
}
