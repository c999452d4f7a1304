// The choices of the mouldings dialog and its counter front dialog, on a working copy of the
// cabinet's moulding items ("I" with "K", "ID", "bUse"): on top a crown or a counter, below a
// light rail or a baseboard, each with its model. Nothing reaches the cabinet until the copy is
// committed (OK); Cancel drops it.
#pragma once

#include "CString.h"
#include "xml/XMLLists.h"

#include <vector>

class CXMLItem;

class CMouldingChoice
{
public:
    explicit CMouldingChoice(const CXMLDataList* items);
    ~CMouldingChoice();
    CMouldingChoice(const CMouldingChoice&) = delete;
    CMouldingChoice& operator=(const CMouldingChoice&) = delete;

    CXMLDataList* GetItems() { return &m_items; }
    CXMLItem* Find(const CString& kind) const;
    bool IsUsed(const CString& kind) const;

    // The boxes of the dialog: checking one kind of a group unchecks its partner.
    void SetCrown(bool on);
    void SetCounter(bool on);
    void SetLightRail(bool on);
    void SetBaseBoard(bool on);
    // The backsplash box of the counter front dialog (the counter front's own box is hidden:
    // its use stays as stored).
    void SetBackSplash(bool on);
    // The model chosen for a kind ("ID"); nothing when the kind has no item.
    void SetModel(const CString& kind, const CString& id);

    // The boxes as the dialog opens: every item in use, in list order, checks its kind and
    // unchecks its partner (which is then no longer in use). The kinds checked, in order.
    std::vector<CString> ShowItemsInUse();

    // OK: every item of the copy gives its attributes to the target's item of its kind (made
    // when missing).
    void CommitTo(CXMLDataList* target) const;

private:
    void SetUse(const CString& kind, bool on);

    CXMLDataList m_items;
};
