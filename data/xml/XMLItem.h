// One XML element in memory: its element name, ordered attributes, text and child groups.
//
// Ownership: an item owns its child groups (CXMLNodeList) and, through the lists that own their
// items, every descendant. It does not own its parent list and does not leave it when deleted:
// items are deleted by removing them from an owning list (RemoveItem) or by deleting that list.
// Invariant: an item is held by at most one owning list (see AddItemToList and
// IsOwnershipConsistent); a non-owning list may refer to it as well.
//
// Document classes derive their own item classes and override the virtual operations; the
// document's item factory (CXMLFile::CreateItem) makes the right class for each element name.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "Collections.h"
#include "xml/XMLArena.h"
#include "xml/XMLAttributes.h"

#include <cstdint>
#include <memory>

class CArchive;
class CFile;
class CXMLDataList;
class CXMLFile;
class CXMLNodeItem;
class CXMLNodeList;

// The eight language codes, in the order the localised copies walk them.
inline constexpr const wchar_t* g_LanguageCodes[] = {L"ESP", L"ENU", L"ENG", L"FRA",
                                                     L"DEU", L"PTG", L"ITA", L"CHS"};

// The current language code of localised attributes ("ENU" at start).
CString GetLanguageCode();

class CXMLItem : public CObject, public CXMLAttributes
{
    DECLARE_DYNAMIC(CXMLItem)

public:
    DECLARE_XML_ARENA_OBJECT()

    CXMLItem();
    ~CXMLItem() override;

    // --- attributes ---------------------------------------------------------------------------
    // SetValue, then OnAttributeChanged whether or not anything was stored.
    virtual void SetAttribute(const wchar_t* name, const wchar_t* value);
    // Bad indexes throw CInvalidArgException.
    virtual CString GetAttributeAt(int index, std::int32_t& flag) const;
    virtual CString GetAttribute(const wchar_t* name) const;
    virtual void SetSuffixedAttribute(const CString& name, const CString& suffix,
                                      const wchar_t* value);
    virtual CString GetSuffixedAttribute(const CString& name, const CString& suffix) const;
    virtual CString GetLocalizedAttribute(const wchar_t* name) const;
    // Localised "Name", else "Name", else the text, else the element name.
    virtual CString GetDisplayName() const;
    virtual CString GetDescription() const;
    virtual bool MatchesKey(const CString& key) const;
    virtual CString GetPhoto() const;
    // Entries with a non-empty value whose name starts with prefix (case-insensitive).
    virtual void CollectAttributes(const CString& prefix, CXMLAttributeArray& entries) const;
    // Every entry with a non-empty value.
    virtual void GetAttributes(CXMLAttributeArray& entries) const;
    // Own entries for prefix, then the parent's and so on up to the root; names already in the
    // array win, so nearer items win over farther ones. The array is not emptied first.
    virtual void CollectInheritedAttributes(const CString& prefix, CXMLAttributeArray& entries,
                                            int level) const;
    virtual void SetAttributesWithPrefix(const CXMLItem* source, const CString& prefix);
    virtual void SetAttributesFrom(const CXMLAttributes* store);
    virtual void SetAttributes(const CXMLItem* source);
    virtual void CopyLocalizedAttributes(const CXMLItem* source, const CString& sourceName,
                                         const CString& targetName);
    virtual void CopyLocalizedAttribute(const CXMLItem* source, const CString& name);
    virtual void SetAttributeAt(int index, const wchar_t* value);
    // Appends (name, "", -1) for every name of the parent list's name array.
    virtual void AddListAttributes();
    // With null removes every entry whose value is empty; with an array does nothing.
    virtual void RemoveEmptyAttributes(const CStringArray* names);
    virtual int GetAttributeCount() const { return GetCount(); }
    virtual bool MatchAttribute(const wchar_t* name, const wchar_t* value) const;
    virtual bool MatchAttributes2(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                  const wchar_t* v2) const;
    virtual bool MatchAttributes3(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                  const wchar_t* v2, const wchar_t* n3, const wchar_t* v3) const;
    virtual bool MatchAttributes4(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                  const wchar_t* v2, const wchar_t* n3, const wchar_t* v3,
                                  const wchar_t* n4, const wchar_t* v4) const;
    virtual bool MatchAttributes5(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                  const wchar_t* v2, const wchar_t* n3, const wchar_t* v3,
                                  const wchar_t* n4, const wchar_t* v4, const wchar_t* n5,
                                  const wchar_t* v5) const;
    virtual bool MatchAttributes7(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                  const wchar_t* v2, const wchar_t* n3, const wchar_t* v3,
                                  const wchar_t* n4, const wchar_t* v4, const wchar_t* n5,
                                  const wchar_t* v5, const wchar_t* n6, const wchar_t* v6,
                                  const wchar_t* n7, const wchar_t* v7) const;
    // The item's own value when it has the attribute (even empty); else the parent item's, or,
    // with sameNameOnly, the parent's only when its element name equals this one exactly.
    virtual CString GetInheritedAttribute(const wchar_t* name, bool sameNameOnly) const;
    // Each non-empty own entry equals the other's value of that name (case-insensitive).
    virtual bool HasSameAttributes(const CXMLItem* other) const;
    virtual bool HasSameAttributesIn(const CXMLItem* other, const CStringArray* names) const;

    // --- copies -------------------------------------------------------------------------------
    // Attributes and text, then every attribute notified.
    virtual void CopyFrom(const CXMLItem* source);
    // Clear, CopyFrom and a deep copy of the source's child groups.
    virtual void Assign(const CXMLItem* source);
    // New unattached items made through the context item's document (else this one's).
    virtual CXMLItem* CloneShallow(const CXMLItem* context) const;
    virtual CXMLItem* Clone(const CXMLItem* context) const;

    // --- hooks --------------------------------------------------------------------------------
    // Writes member data into the attributes; called on attaching to a list and before writing.
    virtual void UpdateAttributes() {}
    virtual void OnAttributeChanged(const CString& name, const CString& value);
    virtual void NotifyAllAttributes();

    // --- identity and document ----------------------------------------------------------------
    virtual void SetDocument(CXMLFile* document) { m_pDocument = document; }
    virtual CXMLFile* GetDocument() const { return m_pDocument; }
    // Removes every attribute and deletes every child group; names and text stay.
    virtual void Clear();
    // A new unattached item for the element name, made by this item's document when it has one.
    virtual CXMLItem* CreateChild(const CString& elementName) const;
    // A new item of this item's element name from the context's (else this) document's
    // factory, or a plain CXMLItem of that name when there is no factory product.
    virtual CXMLItem* NewItem(const CXMLItem* context) const;
    virtual CStringArray* GetParentListNames() const;
    virtual void SetParentList(CXMLDataList* list) { m_pParentList = list; }
    virtual CXMLDataList* GetParentList() const { return m_pParentList; }
    virtual CXMLItem* GetParentItem() const;
    virtual void SetText(const CString& text);
    virtual const CString& GetText() const;
    virtual const CString& GetElementName() const
    {
        return *m_pElementName;
    }
    // A name of the arena this thread is building from is shared rather than copied.
    virtual void SetElementName(const CString& name);
    // The element name as one shared by every element of that name in the arena's text.
    void ShareElementName(CXMLArena& arena, const CString& name);
    virtual bool IsClass(const wchar_t* name) const;

    // --- writing ------------------------------------------------------------------------------
    // The item's XML text: UTF-16 into a string, UTF-8 into a file, UTF-16LE code units into a
    // storing archive. Overrides that leave items out call the base writer for what they write.
    virtual void WriteXMLString(CString& text);
    virtual void WriteXMLFile(CFile& file);
    virtual void WriteXMLArchive(CArchive& archive);
    virtual void WriteChildrenXMLString(CString& text);
    virtual void WriteChildrenXMLFile(CFile& file);
    virtual void WriteChildrenXMLArchive(CArchive& archive);

    // --- child groups -------------------------------------------------------------------------
    // True when the group list holds a group, even one whose list is empty.
    virtual bool HasChildren() const;
    virtual CXMLNodeList* GetChildren() const { return m_pChildren; }
    virtual CXMLNodeItem* GetChildNode(const wchar_t* elementName, bool create);
    // Takes ownership of children (null does nothing) in place of the present groups.
    virtual void SetChildren(CXMLNodeList* children);
    // The group's list, made (group and group list) when missing.
    virtual CXMLDataList* GetChildList(const wchar_t* elementName);
    // The same for a name object: a group made for it shares the name where it can (one of the
    // open arena's names while a text is built) instead of making a copy first.
    CXMLDataList* GetChildList(const CString& elementName);
    virtual CXMLDataList* FindChildList(const wchar_t* elementName) const;
    virtual CXMLDataList* FindChildListOfClass(const wchar_t* classTag) const;
    // Puts a list of the caller's into the group of that name; the caller keeps ownership.
    virtual void SetChildList(const wchar_t* elementName, CXMLDataList* list);

    // The owning list that holds this item, null when none does (kept by the list functions).
    CXMLDataList* GetOwningList() const { return m_pOwningList; }
    void SetOwningList(CXMLDataList* list) { m_pOwningList = list; }

protected:
    // Names the item class for IsClass; set by derived constructors to a text that lives as
    // long as the program (a literal).
    const wchar_t* m_strClassTag = L"";

private:
    CXMLNodeList* EnsureChildren();

    CXMLDataList* m_pParentList = nullptr;
    CXMLNodeList* m_pChildren = nullptr;
    // What few items have: an element name of their own and a text.
    struct SOwnTexts
    {
        CString elementName;
        CString text;
    };
    SOwnTexts& OwnTexts();

    // The element name: shared (from an arena, or the default "XMLItem") or the item's own.
    const CString* m_pElementName;
    std::unique_ptr<SOwnTexts> m_pOwnTexts; // null for none, as for every element read
    CXMLFile* m_pDocument = nullptr;
    CXMLDataList* m_pOwningList = nullptr;
};

// Checks the ownership invariant below root: no item sits in two owning lists, and each item
// of an owning child list records that list as its owner.
bool IsOwnershipConsistent(const CXMLItem* root);
