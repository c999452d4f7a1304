// Materials and material groups.
//
// A materials file ("materials.xml" of the "Lib/Arch", "common" and "user" libraries) groups
// materials ("Material") by kind ("Kind" under the root's first "Kinds"). A material has a
// display text, a photo, a reference and a render material. A material group ("G") is the slot
// of a unit or catalog item that receives a material: the mesh layer, the material applied and
// a copy of that material's render material. Kitchen catalogs, cabinet tables, decoration
// catalogs and the doors and windows library make their "G" and "Material" elements of these
// classes too.
#pragma once

#include "materials/RenderMaterial.h"
#include "xml/XMLFile.h"

// Picture folder of a material library, as the item operations give it.
inline constexpr const wchar_t* kMaterialPictureFolder = L"\\material\\high\\";

class CXMaterial : public CXMLItem
{
    DECLARE_DYNAMIC(CXMaterial)

public:
    CXMaterial();
    ~CXMaterial() override;

    // Localised "Text", else "Text", else the element text, else the item's own.
    CString GetDisplayName() const override;
    // The picture folder and the photo, or the texture ("A_41") when there is no photo.
    CString GetPhoto() const override;
    // Same attributes and text, members and render material; unattached.
    CXMLItem* CloneShallow(const CXMLItem* context) const override;
    void UpdateAttributes() override;
    void OnAttributeChanged(const CString& name, const CString& value) override;

    const CString& GetTextValue() const { return m_strText; }
    const CString& GetReference() const { return m_strReference; }
    const CString& GetPhotoName() const { return m_strPhoto; }
    const CString& GetPaternLow() const { return m_strPaternLow; }
    RenderMaterial& GetRenderMaterial() { return m_renderMaterial; }
    const RenderMaterial& GetRenderMaterial() const { return m_renderMaterial; }

private:
    CString m_strText;
    CString m_strReference;
    CString m_strPhoto;
    CString m_strPaternLow;
    RenderMaterial m_renderMaterial;
};

class CXGroupsCommon : public CXMLItem
{
    DECLARE_DYNAMIC(CXGroupsCommon)

public:
    CXGroupsCommon();
    ~CXGroupsCommon() override;

    CString GetDisplayName() const override;
    // Display name, " [set material]" when set, then " -> " and the material text (else the
    // material) when either is set.
    CString GetDescription() const override;
    // The picture folder and the texture of the render material.
    CString GetPhoto() const override;
    // From another group: its material, material text, layer, flag, set material and render
    // material, and its display name as this group's "Text". Other items copy as plain items.
    void CopyFrom(const CXMLItem* source) override;
    CXMLItem* CloneShallow(const CXMLItem* context) const override;
    // Writes the members and the render material's compact attributes (also when the render
    // material has no name, so texture names are never lost); "Name" only when it has one.
    void UpdateAttributes() override;
    void OnAttributeChanged(const CString& name, const CString& value) override;

    // Gives the material to the group: flag, material name, localised texts, display text and
    // render material; nothing when the material is null.
    static void ApplyMaterial(bool lookup, const CXMaterial* material, CXGroupsCommon* group);

    const CString& GetTextValue() const { return m_strText; }
    const CString& GetMaterial() const { return m_strMaterial; }
    const CString& GetMaterialText() const { return m_strMaterialText; }
    const CString& GetLayer() const { return m_strLayer; }
    const CString& GetSetMaterial() const { return m_strSetMaterial; }
    bool IsLookup() const { return m_bLookup; }
    RenderMaterial& GetRenderMaterial() { return m_renderMaterial; }
    const RenderMaterial& GetRenderMaterial() const { return m_renderMaterial; }

private:
    CString m_strText;
    CString m_strMaterial;
    CString m_strMaterialText;
    CString m_strLayer;
    CString m_strSetMaterial;
    RenderMaterial m_renderMaterial;
    bool m_bLookup = false; // "HM": the material is looked up by name among material kinds
};

// A set of materials, standing for one material item (linked in memory only).
class CXSetMaterial : public CXMLItem
{
public:
    CXSetMaterial();
    ~CXSetMaterial() override;
    CString GetDisplayName() const override;
    CString GetPhoto() const override;
    void SetMaterialLink(CXMaterial* material) { m_pMaterial = material; }
    CXMaterial* GetMaterialLink() const { return m_pMaterial; }

private:
    CXMaterial* m_pMaterial = nullptr; // not owned
};

// A kind of material ("Kind").
class CXKindCommon : public CXMLItem
{
public:
    CXKindCommon();
    // Localised "Name", else "Name", else the element text, else the item's own.
    CString GetDisplayName() const override;
    // An empty "Name" takes the element text first.
    void WriteXMLArchive(CArchive& archive) override;
};

// A materials file: root "Materials".
class CCommonXMLMaterial : public CXMLFileGenericNew
{
public:
    // The plain item of materials documents.
    class CItem : public CXMLItem
    {
    public:
        // "Name", else the element text.
        CString GetDisplayName() const override;
    };

    CCommonXMLMaterial();
    ~CCommonXMLMaterial() override;
    CXMLItem* CreateItem(const CString& elementName) override;

    // The "Kind" list of the root's first "Kinds"; both made when missing.
    static CXMLDataList* GetKindList(CCommonXMLMaterial* document);
};

// An entry of the materials cache: the file name as loaded and the document, owned.
class CCommonXMLMaterialList
{
public:
    class CItemList : public CXMLItem
    {
    public:
        CItemList() = default;
        ~CItemList() override;
        CCommonXMLMaterial* GetDocument() const override { return m_pMaterials; }
        void SetMaterials(CCommonXMLMaterial* document);

    private:
        CCommonXMLMaterial* m_pMaterials = nullptr;
    };
};

// A kind's materials: its own "Material" list or, in the older layout where a kind holds them
// inside a "DLMaterial" item, that of its first "DLMaterial"; null when it has neither.
CXMLDataList* MaterialsOfKind(const CXMLItem* kind);
// The first material named so (without regard to case) in the kinds of the list, each kind's
// materials as MaterialsOfKind gives them; null when none.
CXMaterial* FindMaterialInKinds(const CString& name, const CXMLDataList* kinds);

// The same item class for a copy: when the factory made something else (no document), a new
// item of T with this element name and document.
template <class T> T* MakeSameClass(CXMLItem* made, const CXMLItem& original)
{
    if (T* same = dynamic_cast<T*>(made))
        return same;
    delete made;
    T* item = new T;
    item->SetElementName(original.GetElementName());
    item->SetDocument(original.GetDocument());
    return item;
}
