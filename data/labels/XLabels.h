// The UI text table "data/XLabels.xml": every caption, label, tooltip and message text, grouped
// by dialog, bar or purpose and found by key in the current language.
//
//   <XLabels>                                    root; its name is not looked at
//     <Group ID="MessageLabels">                 group names compare without regard to case
//       <Label ID="MSG_SELECTWALL" ENU="Select wall..." ESP="Seleccione pared..."/>
//
// One attribute per language code (g_LanguageCodes); "\n" (backslash, n) in a text marks a
// line break. There is no fallback to another language: a key without a text in the current
// language gives an empty text and the caller shows its own fallback. The first group or
// label of a name wins.
//
// Each deliverable compiles in its own theLabels and the three cached group views.
#pragma once

#include "CString.h"
#include "xml/XMLFile.h"
#include "xml/XMLItemPointer.h"

class ILabelTarget;

class XLabels : public CXMLFileGenericNew
{
public:
    // Every element that is neither a group nor a label.
    class CItemItem : public CXMLItem
    {
    };

    class CItemGroup : public CItemItem
    {
    public:
        CItemGroup();
        CString GetDisplayName() const override; // the "ID"
    };

    class CItemLabel : public CItemItem
    {
    public:
        CItemLabel();
        CString GetDisplayName() const override; // the "ID"
        // Copies the source's localised attributes of that name ("Name_ENU", ...) into this
        // label's bare language-code attributes ("ENU", ...).
        void CopyLocalizedAttribute(const CXMLItem* source, const CString& name) override;
    };

    class CLabel;

    // A view of one group; empty when the group is missing. Accepts group items only.
    class CGroup : public CXMLItemPointerBase<CItemGroup>
    {
    public:
        CGroup() = default;
        bool Attach(CXMLItem* item) override;
        // The group's "Label" list, made only with create; null on an empty view.
        CXMLDataList* GetLabelList(bool create) const;
        // The key's text in the current language with "\n" turned into line feeds; empty when
        // the view is empty or the key or its text is missing.
        CString GetLabel(const CString& key) const;
        virtual CString GetText(const CString& key) const { return GetLabel(key); }
        // A view of the label of that ID; empty when none matches.
        CLabel GetLabelByID(const CString& id) const;
    };

    // A view of one label. Accepts label items only.
    class CLabel : public CXMLItemPointerBase<CItemLabel>
    {
    public:
        CLabel() = default;
        bool Attach(CXMLItem* item) override;
        // The label's attribute of that name (a language code); empty on an empty view.
        CString GetText(const CString& attributeName) const;
    };

    XLabels();
    ~XLabels() override;

    // "Group" gives a CItemGroup, "Label" a CItemLabel, any other name a CItemItem.
    CXMLItem* CreateItem(const CString& elementName) override;

    // The first group of that ID in document. With create, a missing group (and the root and
    // group list it needs) is made and appended; it then lives in memory only.
    static CItemGroup* GetGroup(CXMLFile* document, const CString& id, bool create);
    static CXMLDataList* GetLabelList(CXMLFile* document, const CString& id, bool create);
    // The label of that ID in that group of theLabels; null when either is missing.
    static CItemLabel* FindLabel(const CString& group, const CString& label);
    // Sets the text of each control of ids that the dialog has to its key's text in the
    // group "DlgLabels"; a key without text leaves the control alone.
    static void SetDialogItemTexts(const CString* keys, ILabelTarget* dialog, int count,
                                   const int* ids);
};

extern XLabels theLabels;
// The cached general groups, pointed at their groups after each load.
extern XLabels::CGroup theLabelsGroup;        // "Labels"
extern XLabels::CGroup theDlgLabelsGroup;     // "DlgLabels"
extern XLabels::CGroup theMessageLabelsGroup; // "MessageLabels", the texts of message boxes

// The table's file under the data folder when it is read from disk; "xlabels.xml" until a
// deliverable's set-up names its own.
extern CString g_strLabelFile;
// The table inside the data archives.
inline constexpr const wchar_t* kLabelArchiveFile = L"data/XLabels.xml";

// Reads the table from the data folder and the label file (encoded form), unless it is loaded
// and force is clear; then re-points the cached views. A missing file shows "Could not read
// file: " and the path. The result is whether the table is loaded.
bool LoadLabelTable(bool force);
// Start-up: reads kLabelArchiveFile (encoded form) from the data archives into theLabels, then
// re-points the cached views. No message.
bool LoadArchiveLabelTable();
// Points each cached view at its group in theLabels; a view whose group is missing is emptied
// (the table it viewed is gone once a load has emptied the document).
void CacheLabelGroups();

// The text of a key in a group; the caller shows its own text when it is empty.
CString GetLabelText(const CString& key, const XLabels::CGroup& group);
// The text of key in the group "MessageLabels"; fallback when it has none.
CString MessageText(const wchar_t* key, const wchar_t* fallback);
// The same with the one "%s" of the text replaced by value.
CString MessageText(const wchar_t* key, const wchar_t* fallback, const CString& value);
// "Could not read file: " in the program's language, followed by the file. In English while the
// table is not loaded (the table's own file may be the one that could not be read).
CString CouldNotReadFileText(const CString& file);
// A dialog text: the attribute named by code of the label of that key in list. With the code
// "XXX" a key without label gives the key and a space, so untranslated controls stand out.
// Dialog texts keep "\n" as written.
CString LookupLabelText(const CString& key, const CXMLDataList* list, const CString& code);
