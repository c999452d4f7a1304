/*
 * Keeps materials and material groups in two forms, XML attributes and typed fields with a render
 * material. OnAttributeChanged carries an attribute into its field, and UpdateAttributes writes
 * the fields back, so code that changes fields directly has to call it afterwards. The document's
 * CreateItem chooses the class by element name, which the searches rely on when they cast.
 * FindMaterialInKinds finds a material by name, and ApplyMaterial copies one into a group.
 */
#include "materials/Materials.h"

#include "library/LibraryText.h"

IMPLEMENT_DYNAMIC(CXMaterial, CXMLItem)
IMPLEMENT_DYNAMIC(CXGroupsCommon, CXMLItem)

namespace
{
bool Is(const CString& name, const wchar_t* wanted)
{
    return EqualNoCase(name.Str(), wanted);
}

CString PicturePath(const CString& name)
{
    return CString(kMaterialPictureFolder) + name;
}

// Localised "Text", else "Text", else the element text, else the plain item's display name.
CString TextDisplayName(const CXMLItem& item)
{
    CString name = item.GetLocalizedAttribute(L"Text");
    if (name.IsEmpty())
        name = item.GetAttribute(L"Text");
    if (name.IsEmpty())
        name = item.GetText();
    // The qualified call avoids virtual dispatch. A plain GetDisplayName would come back here
    // through the CXMaterial or CXGroupsCommon override and never end.
    if (name.IsEmpty())
        name = item.CXMLItem::GetDisplayName();
    return name;
}
} // namespace

// --- CXMaterial ------------------------------------------------------------------------------

CXMaterial::CXMaterial()
{
    m_strClassTag = L"CXMaterial";
}

CXMaterial::~CXMaterial() = default;

CString CXMaterial::GetDisplayName() const
{
    return TextDisplayName(*this);
}

CString CXMaterial::GetPhoto() const
{
    // The material's own photo wins over the pattern map. With both names empty the result is the
    // folder alone.
    return PicturePath(m_strPhoto.IsEmpty() ? m_renderMaterial.m_strStandardPatternMapName
                                            : m_strPhoto);
}

CXMLItem* CXMaterial::CloneShallow(const CXMLItem* context) const
{
    CXMaterial* copy = MakeSameClass<CXMaterial>(NewItem(context), *this);
    // The base part is copied first and the typed fields one by one after it, so a field added to
    // the class needs its own line here.
    copy->CXMLItem::CopyFrom(this);
    copy->m_strText = m_strText;
    copy->m_strReference = m_strReference;
    copy->m_strPhoto = m_strPhoto;
    copy->m_strPaternLow = m_strPaternLow;
    RenderMaterial::CopyFrom(&copy->m_renderMaterial, &m_renderMaterial);
    return copy;
}

// The names written here have to match those OnAttributeChanged reads, or a field would not
// survive saving and loading.
void CXMaterial::UpdateAttributes()
{
    SetValue(L"Reference", m_strReference);
    SetValue(L"PaternLow", m_strPaternLow);
    SetValue(L"Photo", m_strPhoto);
    SetValue(L"Text", m_strText);
    RenderMaterial::WriteAttributes(this, &m_renderMaterial);
}

// Quotes around the four own texts are dropped, so "oak" in quotes is stored as plain oak. Every
// other name goes to the render material with its value unchanged.
void CXMaterial::OnAttributeChanged(const CString& name, const CString& value)
{
    if (Is(name, L"Text"))
        m_strText = StripQuotes(value);
    else if (Is(name, L"Photo"))
        m_strPhoto = StripQuotes(value);
    else if (Is(name, L"PaternLow"))
        m_strPaternLow = StripQuotes(value);
    else if (Is(name, L"Reference"))
        m_strReference = StripQuotes(value);
    else
        RenderMaterial::ReadAttribute(value, this, &m_renderMaterial, name);
}

// --- CXGroupsCommon --------------------------------------------------------------------------

CXGroupsCommon::CXGroupsCommon()
{
    m_strClassTag = L"CXGroupsCommon";
}

CXGroupsCommon::~CXGroupsCommon() = default;

CString CXGroupsCommon::GetDisplayName() const
{
    return TextDisplayName(*this);
}

// With the name Doors, the set Wood and the material text Oak this gives "Doors [Wood] -> Oak".
// The material's name stands in when there is no material text.
CString CXGroupsCommon::GetDescription() const
{
    CString text = GetDisplayName();
    if (!m_strSetMaterial.IsEmpty())
        text += CString(L" [") + m_strSetMaterial + L"]";
    if (!m_strMaterialText.IsEmpty())
        text += CString(L" -> ") + m_strMaterialText;
    else if (!m_strMaterial.IsEmpty())
        text += CString(L" -> ") + m_strMaterial;
    return text;
}

CString CXGroupsCommon::GetPhoto() const
{
    return PicturePath(m_renderMaterial.m_strStandardPatternMapName);
}

void CXGroupsCommon::CopyFrom(const CXMLItem* source)
{
    // A source that is not a group, null included, takes the base copy. A group source has only
    // its typed fields copied; the attributes follow when UpdateAttributes is called.
    const auto* group = dynamic_cast<const CXGroupsCommon*>(source);
    if (!group)
    {
        CXMLItem::CopyFrom(source);
        return;
    }
    // Without this test a self-copy would replace m_strText with the display name.
    if (group == this)
        return;
    m_strMaterial = group->m_strMaterial;
    m_strMaterialText = group->m_strMaterialText;
    m_strLayer = group->m_strLayer;
    m_bLookup = group->m_bLookup;
    m_strSetMaterial = group->m_strSetMaterial;
    RenderMaterial::CopyFrom(&m_renderMaterial, &group->m_renderMaterial);
    // Takes the name as displayed, which may come from a localised text or the element text, so
    // the copy's text can differ from the source's m_strText.
    m_strText = group->GetDisplayName();
}

CXMLItem* CXGroupsCommon::CloneShallow(const CXMLItem* context) const
{
    CXGroupsCommon* copy = MakeSameClass<CXGroupsCommon>(NewItem(context), *this);
    copy->CopyFrom(this);
    return copy;
}

void CXGroupsCommon::UpdateAttributes()
{
    SetValue(L"Material", m_strMaterial);
    SetValue(L"MaterialText", m_strMaterialText);
    SetValue(L"Text", m_strText);
    SetValue(L"Layer", m_strLayer);
    SetValue(L"HM", m_bLookup ? L"1" : L"0");
    SetValue(L"SetMaterial", m_strSetMaterial);
    // The render material's name decides the form: without one the compact attributes are written,
    // otherwise the same full set that a CXMaterial writes.
    if (m_renderMaterial.m_strName.IsEmpty())
        RenderMaterial::WriteCompactAttributes(this, &m_renderMaterial);
    else
        RenderMaterial::WriteAttributes(this, &m_renderMaterial);
}

// "MaterialText_" has 13 characters, so the length test asks for at least one more, as in
// "MaterialText_en". Such names return early and do not reach the render material's reader. Unlike
// in CXMaterial, values are stored with any quotes they have.
void CXGroupsCommon::OnAttributeChanged(const CString& name, const CString& value)
{
    // Only the exact text "1" switches the flag on; any other value switches it off.
    if (Is(name, L"HM"))
        m_bLookup = value == L"1";
    else if (Is(name, L"Text"))
        m_strText = value;
    else if (Is(name, L"Material"))
        m_strMaterial = value;
    else if (Is(name, L"Layer"))
        m_strLayer = value;
    else if (Is(name, L"SetMaterial"))
        m_strSetMaterial = value;
    else if (Is(name, L"MaterialText"))
        m_strMaterialText = value;
    else if (name.GetLength() > 13 && Is(name.Left(13), L"MaterialText_"))
        return; // the localised texts stay as attributes
    else
        RenderMaterial::ReadAttribute(value, this, &m_renderMaterial, name);
}

// The group keeps its own m_strText; only what describes the material is replaced. A null material
// or group leaves everything as it was.
void CXGroupsCommon::ApplyMaterial(bool lookup, const CXMaterial* material, CXGroupsCommon* group)
{
    if (!material || !group)
        return;
    group->m_bLookup = lookup;
    group->m_strMaterial = material->GetRenderMaterial().m_strName;
    // The localised texts have no fields, so they are written straight to the attributes. Every
    // language code is written, including those the material has no text for, so that the previous
    // material's text does not stay behind.
    for (const wchar_t* code : g_LanguageCodes)
    {
        group->SetValue(CString(L"MaterialText_") + code,
                        material->GetAttribute(CString(L"Text_") + code));
    }
    group->m_strMaterialText = material->GetDisplayName();
    RenderMaterial::CopyFrom(&group->m_renderMaterial, &material->GetRenderMaterial());
    // Comes last because it writes the fields set above; before this call the attributes still
    // describe the previous material.
    group->UpdateAttributes();
}

// --- CXSetMaterial, CXKindCommon -------------------------------------------------------------

CXSetMaterial::CXSetMaterial() = default;
CXSetMaterial::~CXSetMaterial() = default;

CString CXSetMaterial::GetDisplayName() const
{
    return m_pMaterial ? m_pMaterial->GetDisplayName() : CString();
}

CString CXSetMaterial::GetPhoto() const
{
    if (!m_pMaterial)
        return CString();
    // GetPhotoName is used because PicturePath adds the folder below; CXMaterial::GetPhoto already
    // includes it, and the folder would appear twice.
    const CString photo = m_pMaterial->GetPhotoName();
    return PicturePath(
        photo.IsEmpty() ? m_pMaterial->GetRenderMaterial().m_strStandardPatternMapName : photo);
}

CXKindCommon::CXKindCommon() = default;

CString CXKindCommon::GetDisplayName() const
{
    CString name = GetLocalizedAttribute(L"Name");
    if (name.IsEmpty())
        name = GetText();
    if (name.IsEmpty())
        name = CXMLItem::GetDisplayName();
    return name;
}

void CXKindCommon::WriteXMLArchive(CArchive& archive)
{
    // A kind named only by its element text gets a "Name" attribute before it is written. This
    // changes the item itself, not just the output.
    if (GetAttribute(L"Name").IsEmpty() && !GetText().IsEmpty())
        SetAttribute(L"Name", GetText());
    CXMLItem::WriteXMLArchive(archive);
}

// --- CCommonXMLMaterial ----------------------------------------------------------------------

CString CCommonXMLMaterial::CItem::GetDisplayName() const
{
    const CString name = GetAttribute(L"Name");
    return name.IsEmpty() ? GetText() : name;
}

CCommonXMLMaterial::CCommonXMLMaterial()
{
    SetRootName(L"Materials");
}

CCommonXMLMaterial::~CCommonXMLMaterial()
{
    Clear();
}

// The plain, "DL" and "DR" spellings share one class, and letter case does not matter. The item
// keeps the element name it was given, so the spelling is not unified. Names outside these groups
// become a CItem.
CXMLItem* CCommonXMLMaterial::CreateItem(const CString& elementName)
{
    CXMLItem* item = nullptr;
    if (Is(elementName, L"G"))
        item = new CXGroupsCommon;
    else if (Is(elementName, L"Kind") || Is(elementName, L"DLMaterialKind") ||
             Is(elementName, L"DRMaterialKind"))
        item = new CXKindCommon;
    else if (Is(elementName, L"Material") || Is(elementName, L"DLMaterial") ||
             Is(elementName, L"DRMaterial"))
        item = new CXMaterial;
    else if (Is(elementName, L"SetMaterial") || Is(elementName, L"DLSetMaterial") ||
             Is(elementName, L"DRSetMaterial"))
        item = new CXSetMaterial;
    else
        item = new CItem;
    item->SetElementName(elementName);
    item->SetDocument(this);
    return item;
}

CXMLDataList* CCommonXMLMaterial::GetKindList(CCommonXMLMaterial* document)
{
    if (!document)
        return nullptr;
    CXMLItem* kinds = document->GetRootChild(L"Kinds", true);
    return kinds ? kinds->GetChildList(L"Kind") : nullptr;
}

CCommonXMLMaterialList::CItemList::~CItemList()
{
    // The list item owns its material document, so a document handed to SetMaterials must come
    // from new and must not be deleted elsewhere.
    delete m_pMaterials;
}

void CCommonXMLMaterialList::CItemList::SetMaterials(CCommonXMLMaterial* document)
{
    // Setting the same document again must do nothing: the delete below would destroy it and leave
    // m_pMaterials pointing at freed memory. Passing null releases the current document.
    if (document == m_pMaterials)
        return;
    delete m_pMaterials;
    m_pMaterials = document;
}

// Reads two layouts: "Material" elements directly under the kind, or under its first "DLMaterial".
// A direct list wins whenever it exists, even an empty one.
CXMLDataList* MaterialsOfKind(const CXMLItem* kind)
{
    if (!kind)
        return nullptr;
    if (CXMLDataList* materials = kind->FindChildList(L"Material"))
        return materials;
    const CXMLDataList* old = kind->FindChildList(L"DLMaterial");
    const CXMLItem* first = old ? old->GetFirstItem() : nullptr;
    return first ? first->FindChildList(L"Material") : nullptr;
}

// Searches the kinds in list order and ignores letter case; the first item with the name decides.
// If that item is not a CXMaterial the result is null and the search does not go on. A null list
// gives null.
CXMaterial* FindMaterialInKinds(const CString& name, const CXMLDataList* kinds)
{
    for (POSITION pos = kinds ? kinds->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLDataList* materials = MaterialsOfKind(kinds->GetNext(pos));
        for (POSITION at = materials ? materials->GetHeadPosition() : nullptr; at;)
        {
            CXMLItem* item = materials->GetNext(at);
            if (item && EqualNoCase(item->GetAttribute(L"Name").Str(), name.Str()))
                return dynamic_cast<CXMaterial*>(item);
        }
    }
    return nullptr;
}
