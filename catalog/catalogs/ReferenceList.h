// The flat reference list of a catalog category, with a hash index of its reference IDs.
//
// Dialogs and tables look references up by "ID" thousands of times, in catalogs of tens of
// thousands of references; walking the list for each lookup is what made them slow. The index
// answers exactly what the walk answers: the first item in list order whose first "ID" entry
// equals the wanted text without regard to case. It is built with the list and rebuilt on the
// next lookup whenever the list has changed since (items added, removed, swapped or replaced)
// or a reference's ID may have been edited. A list that holds anything but reference entries
// is walked.
#pragma once

#include "xml/XMLLists.h"

#include <cstdint>
#include <vector>

// Every edit of an "ID" of a reference entry is counted: an index built before it may be out
// of date. (Edits are rare once a catalog is built; any one of them sends every index to be
// rebuilt on its next lookup.)
void NoteReferenceIDEdit();
unsigned GetReferenceIDEdits();

class CReferenceList : public CXMLDataList
{
public:
    CXMLItem* FindByAttribute(const wchar_t* name, const wchar_t* value) const override;
    // Builds the index for the list as it is now.
    void BuildIndex() const;

private:
    struct SSlot
    {
        std::uint64_t hash = 0;
        CXMLItem* item = nullptr; // null: a free slot
    };

    bool IsIndexCurrent() const;
    CXMLItem* FindByID(const wchar_t* id) const;

    // Lookups are const; the index they may rebuild is a cache of the list.
    mutable std::vector<SSlot> m_slots; // open addressing; the size is a power of two
    mutable bool m_built = false;
    mutable bool m_indexed = false; // false: the list holds items the index cannot stand for
    mutable unsigned m_listChanges = 0;
    mutable unsigned m_idEdits = 0;
};
