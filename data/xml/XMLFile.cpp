/*
 * Gives a document its tree: the hidden holder, the root found under it and the lists under the
 * root. Lookups go through the virtual GetRootHolder, so a derived document with a holder of its
 * own is served by the same code. Missing elements are made by the virtual CreateItem, named, and
 * then attached to the child list of that name. The base factory makes nothing, so creation there
 * ends in null, while CXMLFileGeneric supplies real items.
 */
#include "xml/XMLFile.h"

// --- CXMLFile --------------------------------------------------------------------------------

CXMLFile::CXMLFile()
{
    m_holder.SetDocument(this);
}

CXMLFile::~CXMLFile()
{
    m_strRootName.Empty();
    m_holder.Clear();
}

void CXMLFile::Clear()
{
    GetRootHolder()->Clear();
    m_bLoaded = false;
    m_bReadForeignBytes = false;
}

bool CXMLFile::GetXMLText(CString& text)
{
    text.Empty();
    WriteXML(text, true);
    return true;
}

CString CXMLFile::GetXML()
{
    CString text;
    GetXMLText(text);
    return text;
}

CXMLItem* CXMLFile::CreateItem(const CString&)
{
    return nullptr;
}

CXMLItem* CXMLFile::FindRoot()
{
    const CXMLNodeList* groups = GetRootHolder()->GetChildren();
    if (!groups || groups->IsEmpty())
        return nullptr;
    const CXMLNodeItem* first = groups->GetHead();
    const CXMLDataList* list = first ? first->GetList() : nullptr;
    return list ? list->GetFirstItem() : nullptr;
}

CXMLItem* CXMLFile::GetRoot()
{
    if (CXMLItem* root = FindRoot())
        return root;
    CXMLItem* root = CreateItem(m_strRootName);
    if (!root)
        return nullptr;
    root->SetElementName(m_strRootName);
    return AddItemToList(root, GetRootHolder()->GetChildList(m_strRootName));
}

CXMLItem* CXMLFile::GetRootChild(const wchar_t* elementName, bool create)
{
    // GetRoot makes a missing root even when create is false; the flag governs only the child.
    CXMLItem* root = GetRoot();
    if (!root)
        return nullptr;
    const CXMLDataList* found = root->FindChildList(elementName);
    if (found && found->GetFirstItem())
        return found->GetFirstItem();
    if (!create)
        return nullptr;
    CXMLItem* child = CreateItem(CString(elementName));
    if (!child)
        return nullptr;
    child->SetElementName(CString(elementName));
    return AddItemToList(child, root->GetChildList(elementName));
}

CXMLDataList* CXMLFile::GetRootChildList(const wchar_t* elementName, bool create)
{
    CXMLItem* root = GetRoot();
    if (!root)
        return nullptr;
    return create ? root->GetChildList(elementName) : root->FindChildList(elementName);
}

// --- CXMLFileGeneric -------------------------------------------------------------------------

CXMLFileGeneric::CRootDR::CRootDR(CXMLFile* document)
{
    SetDocument(document);
}

CXMLItem* CXMLFileGeneric::CRootDR::NewRootItem() const
{
    return new CRootDR(GetDocument());
}

CXMLFileGeneric::CXMLFileGeneric() : m_rootHolder(this) {}

CXMLFileGeneric::~CXMLFileGeneric()
{
    // The base destructor empties only its own m_holder, so this tree is taken down here, while
    // the document is still a CXMLFileGeneric.
    m_rootHolder.Clear();
}

CXMLItem* CXMLFileGeneric::CreateItem(const CString& elementName)
{
    auto* item = new CRootDR(this);
    item->SetElementName(elementName);
    return item;
}
