// XML documents. A document holds a hidden holder item whose children are the top-level
// elements; the root is the first item of the holder's first group. CXMLFileGeneric adds the
// item factory, CXMLFileGenericNew every way of loading and saving. Document classes derive
// from CXMLFileGenericNew and override CreateItem to make their own item classes.
//
// Ownership: the document owns its holder and through it the whole tree; clearing or deleting
// the document deletes every item.
#pragma once

#include "CString.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <functional>
#include <string>
#include <string_view>

class CArchive;
class CResourceModule;

class CXMLFile
{
public:
    CXMLFile();
    CXMLFile(const CXMLFile&) = delete;
    CXMLFile& operator=(const CXMLFile&) = delete;
    virtual ~CXMLFile();

    virtual CXMLItem* GetRootHolder() { return &m_holder; }
    // Deletes every top-level element; root name, path and encoded flag stay.
    virtual void Clear();
    // The whole document text: prolog, stylesheet line, elements. Always true.
    virtual bool GetXMLText(CString& text);
    virtual CString GetXML();
    // Appends the document text when write is set; makes the root when there is none.
    virtual void WriteXML(CString& text, bool write);
    // Takes the document's bytes piece by piece, in order.
    using Utf8Sink = std::function<void(std::string_view)>;
    // The document text (as GetXMLText gives it) appended to bytes as UTF-8. The item and list
    // writers write into the bytes directly; the text an override of theirs is handed holds
    // only what has not been moved into the bytes yet. With a sink, full pieces of the bytes
    // are handed to it as they come, and bytes keeps only the rest.
    void AppendXMLTextUtf8(std::string& bytes, const Utf8Sink* sink = nullptr);
    // The item factory: a new unattached item for the element name (none in CXMLFile).
    virtual CXMLItem* CreateItem(const CString& elementName);
    // The root, made and attached (named by the root name) when missing.
    virtual CXMLItem* GetRoot();
    virtual CXMLItem* GetRootChild(const wchar_t* elementName, bool create);
    virtual CXMLDataList* GetRootChildList(const wchar_t* elementName, bool create);
    virtual CXMLItem* FindRoot();

    const CString& GetRootName() const { return m_strRootName; }
    void SetRootName(const CString& name) { m_strRootName = name; }
    bool IsLoaded() const { return m_bLoaded; }
    bool GetShowProgress() const { return m_bShowProgress; }
    void SetShowProgress(bool show) { m_bShowProgress = show; }
    const CString& GetPath() const { return m_strPath; }
    const CString& GetStylesheet() const { return m_strStylesheet; }
    void SetStylesheet(const CString& href) { m_strStylesheet = href; }
    bool IsEncoded() const { return m_bEncoded; }
    void SetEncoded(bool encoded) { m_bEncoded = encoded; }
    // The last text read held names or values with bytes that are not UTF-8, read as
    // single-byte characters (xml/XMLByteText.h); cleared with the document.
    bool ReadForeignBytes() const { return m_bReadForeignBytes; }
    void SetReadForeignBytes(bool foreign) { m_bReadForeignBytes = foreign; }

protected:
    CString m_strRootName = L"Root";
    bool m_bLoaded = false;
    bool m_bShowProgress = false;
    CString m_strPath;
    CString m_strStylesheet;
    bool m_bEncoded = false;
    bool m_bReadForeignBytes = false;

private:
    CXMLItem m_holder;
};

class CXMLFileGeneric : public CXMLFile
{
public:
    // The item class made for every element of a generic document.
    class CRootDR : public CXMLItem
    {
    public:
        explicit CRootDR(CXMLFile* document);
        virtual CXMLItem* NewRootItem() const;
    };

    CXMLFileGeneric();
    ~CXMLFileGeneric() override;

    CXMLItem* GetRootHolder() override { return &m_rootHolder; }
    CXMLItem* CreateItem(const CString& elementName) override;

private:
    CRootDR m_rootHolder;
};

class CXMLFileGenericNew : public CXMLFileGeneric
{
public:
    CXMLFileGenericNew() = default;

    // --- reading: each load first clears the document; a failed load leaves it empty -------
    // LoadPlain, and on failure the message "Could not read file: <path>" when showError.
    virtual bool Load(const CString& path, bool showError);
    // A plain XML file; false when it is missing or not well formed. Never shows a message.
    virtual bool LoadPlain(const CString& path);
    // A plain or encoded file, told apart by its first bytes (IsPlainXmlStart, the rule the
    // data archives follow too).
    virtual bool Open(const CString& path, bool showError);
    virtual bool OpenEncoded(const CString& path);
    virtual bool ReadEncoded(CArchive& archive);
    // Loading: the plain form from the archive's file; storing: the plain form into it.
    virtual void SerializeXML(CArchive& archive);
    // Builds the tree from a zero-terminated UTF-8 text; false when it is not well formed.
    virtual bool ParseUTF8(const char* utf8);
    // The same from a text of the caller's own, parsed in place (its bytes are changed): no
    // copy of a large text is made.
    bool ParseOwnUTF8(std::string& utf8) { return BuildInPlace(utf8.data(), utf8.size()); }
    // --- writing --------------------------------------------------------------------------------
    // The plain form (byte order mark and UTF-8 text) through a temporary file renamed over the
    // target, so a failed save keeps the previous file.
    virtual bool SavePlain(const CString& path);
    virtual bool SaveEncoded(const CString& path);
    // --- texts in memory ------------------------------------------------------------------------
    // False for an empty text or one that is not well formed.
    virtual bool LoadFromString(const CString& text);
    virtual bool LoadFromString(const wchar_t* text) { return LoadFromString(CString(text)); }
    // An HTML resource holding a zero-terminated UTF-16LE XML text; module null: the current.
    virtual bool LoadFromResource(unsigned int id, const CResourceModule* module);
    virtual bool LoadFromUTF8(const char* utf8);
    // A data file's UTF-8 text read through the data archives: loaded with the archive name as
    // its path and the encoded flag telling which form it came in.
    bool LoadFromArchiveText(std::string_view utf8, const CString& name, bool encoded);

protected:
    // Clears the document and builds the tree from UTF-8 bytes up to the first zero byte; on
    // failure the document is left empty and false is returned.
    bool BuildFromUTF8(std::string_view utf8);
    // The same from a text of its own, parsed in place: its bytes are changed.
    bool BuildInPlace(char* utf8, std::size_t size);
    // The same from a plain file's bytes (see FileBytesAsUtf8), parsed in place.
    bool BuildFromFileBytes(std::string& bytes);
    // The plain form: the UTF-8 byte order mark, then the document text in UTF-8.
    std::string GetPlainBytes();
    void WritePlainForm(CArchive& archive);

private:
    std::size_t m_nLastPlainSize = 0;
};
