/*
 * Finds, and on request creates, the pages of the wizard's document and the lists inside them.
 * Look-ups run from the root's page list to a page, then to its "I" list, and for the room shape
 * on to the first item's profile and points. GetPageItems is the common gate: it first gathers
 * items filed under other element names into "I", so the functions built on it see one list. That
 * gathering changes the document even when nothing is to be created.
 */
#include "model/WizardBuffer.h"

#include "text/NumberText.h"
#include "xml/XMLLists.h"

CXMLWizardBuffer::CXMLWizardBuffer()
{
    SetRootName(L"Root");
}

CXMLWizardBuffer::~CXMLWizardBuffer() = default;

CXMLDataList* CXMLWizardBuffer::GetPageList(bool create)
{
    return GetRootChildList(L"P", create);
}

CXMLItem* CXMLWizardBuffer::GetPage(EWizardBufferPage page, bool create)
{
    CXMLDataList* pages = GetPageList(create);
    if (!pages)
        return nullptr;
    if (CXMLItem* found = WizardBufferPages::FindPage(pages, page))
        return found;
    if (!create)
        return nullptr;
    CXMLItem* item = CreateItem(L"P");
    item->SetElementName(L"P");
    item->SetAttribute(L"N", WizardBufferPages::NumberText(page));
    return AddItemToList(item, pages);
}

namespace
{
// The reader files child elements by their element name, so items written under another name
// (the rules' "R") come back in a group of their own; the page keeps all its items in "I", so
// they move there, group by group, in document order within each group.
void AdoptItemsReadBack(CXMLItem* page)
{
    CXMLNodeList* groups = page->GetChildren();
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        // Kept because GetNext moves pos on; the group is later removed at this position while pos
        // already points past it.
        const POSITION at = pos;
        CXMLNodeItem* group = groups->GetNext(pos);
        if (!group || !group->OwnsList() || group->GetElementName().CompareNoCase(L"I") == 0)
            continue;
        CXMLDataList* read = group->GetList();
        // May create the "I" group in the very list being walked; should the loop reach it, the
        // name test above skips it.
        CXMLDataList* items = page->GetChildList(L"I");
        while (read && !read->IsEmpty())
        {
            // Taking the item out before adding it hands it over to "I", behind the items already
            // there, so the emptied group can be deleted without losing it.
            if (CXMLItem* item = read->RemoveHead())
                AddItemToList(item, items);
        }
        groups->RemoveAt(at);
        delete group;
    }
}
} // namespace

CXMLDataList* CXMLWizardBuffer::GetPageItems(EWizardBufferPage page, bool create)
{
    CXMLItem* item = GetPage(page, create);
    if (!item)
        return nullptr;
    // Done before the list is looked up: a page read back with only "R" items has no "I" list
    // until this call makes one.
    AdoptItemsReadBack(item);
    return create ? item->GetChildList(L"I") : item->FindChildList(L"I");
}

CXMLDataList* CXMLWizardBuffer::GetFurnitureChildList(const CString& name, bool create)
{
    CXMLDataList* items = GetPageItems(EWizardBufferPage::kFurniture, create);
    CXMLItem* first = items ? items->GetFirstItem() : nullptr;
    if (!first)
        return nullptr;
    return create ? first->GetChildList(name) : first->FindChildList(name);
}

CXMLItem* CXMLWizardBuffer::GetProfile()
{
    // Nothing is created on this path; a missing page, item or profile list each ends in null.
    CXMLDataList* items = GetPageItems(EWizardBufferPage::kRoomShape, false);
    CXMLItem* first = items ? items->GetFirstItem() : nullptr;
    CXMLDataList* profiles = first ? first->FindChildList(L"Profile") : nullptr;
    return profiles ? profiles->GetFirstItem() : nullptr;
}

CXMLDataList* CXMLWizardBuffer::GetProfilePoints(bool create)
{
    if (create)
        GetPageItems(EWizardBufferPage::kRoomShape, true);
    CXMLItem* profile = GetProfile();
    if (!profile)
        return nullptr;
    return create ? profile->GetChildList(L"Point") : profile->FindChildList(L"Point");
}

bool CXMLWizardBuffer::HasRule(const CString& rule)
{
    // Without a rules' page the answer is false before any items are looked up.
    if (!WizardBufferPages::FindPage(GetPageList(false), EWizardBufferPage::kRules))
        return false;
    return FindItemByAttribute(GetPageItems(EWizardBufferPage::kRules, false), L"IDR", rule) !=
           nullptr;
}
