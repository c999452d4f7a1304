// Module resources: each deliverable keeps its data resources (by type and number or name) and
// its string table in one static CResourceModule, listed from its resources/ folder when it is
// made; each picture and template is made when first read. One module is current for the whole
// process; a library's dialog entry point makes its own module current while its dialog runs
// (CResourceModuleSwitch) so that its templates and strings are found.
#pragma once

#include "CString.h"
#include "DialogTemplate.h"
#include "PlatformApi.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

class VLCR_PLATFORM_API CResourceModule
{
public:
    // What makes one resource's bytes or template when it is first read.
    using DataMaker = std::function<std::string()>;
    using DialogMaker = std::function<CDialogTemplate()>;

    // name is kept as given (a string literal): it names the deliverable in messages and tests.
    explicit CResourceModule(const char* name);
    // A module whose resources `list` adds at once, each with its maker (AddData and AddDialog
    // with a maker): the module knows from its making on which ids it holds, and a search for
    // an id it does not hold makes none of its data. A library's module is listed when the
    // library loads; its pictures are painted and its templates built one by one, when each is
    // first read (a start that never reads past the program's module paints none of them).
    CResourceModule(const char* name, void (*list)(CResourceModule& module));
    // A module destroyed while current leaves no module current.
    ~CResourceModule();
    CResourceModule(const CResourceModule&) = delete;
    CResourceModule& operator=(const CResourceModule&) = delete;

    const char* GetName() const { return m_name; }

    // Adding a resource that exists already replaces it in place (a pointer found before finds
    // the new one; a replacing maker is run at once). Types and names are compared without
    // regard to case; the bytes are kept exactly (embedded zero bytes included). Resources are
    // added while the module is set up, before searches from other threads.
    void AddData(const wchar_t* type, unsigned int id, std::string_view bytes);
    void AddData(const wchar_t* type, const wchar_t* name, std::string_view bytes);
    // A resource made by `make` when first read: once, whichever thread reads it first (a read
    // meanwhile waits for it).
    void AddData(const wchar_t* type, unsigned int id, DataMaker make);
    void AddString(unsigned int id, const CString& text);
    // Dialog templates by number, given made or made when first read.
    void AddDialog(unsigned int id, CDialogTemplate dialog);
    void AddDialog(unsigned int id, DialogMaker make);

    // The bytes of a resource, or null when absent. The pointer stays valid while the module
    // lives.
    const std::string* FindData(const wchar_t* type, unsigned int id) const;
    const std::string* FindData(const wchar_t* type, const wchar_t* name) const;
    // False (text emptied) when the string table has no such id.
    bool FindString(unsigned int id, CString& text) const;
    // The template, or null; the pointer stays valid while the module lives.
    const CDialogTemplate* FindDialog(unsigned int id) const;

    // How many of the module's data resources and templates exist: added made, or made from
    // their makers since (what a search has cost the module).
    int CountMade() const { return m_made; }

private:
    // One resource, made at its first read unless added made.
    template <typename T> struct SMadeOnRead
    {
        explicit SMadeOnRead(std::function<T()> make) : maker(std::move(make)) {}
        mutable std::once_flag once;
        mutable std::function<T()> maker;
        mutable T value;
    };
    template <typename T> void SetMade(SMadeOnRead<T>& entry, T value);
    template <typename Key, typename T>
    void PutMade(std::map<Key, SMadeOnRead<T>>& table, Key key, T value);
    template <typename Key, typename T>
    void PutMaker(std::map<Key, SMadeOnRead<T>>& table, Key key, std::function<T()> make);
    template <typename T> const T& Read(const SMadeOnRead<T>& entry) const;

    const char* m_name;
    std::map<std::pair<std::wstring, unsigned int>, SMadeOnRead<std::string>> m_dataById;
    std::map<std::pair<std::wstring, std::wstring>, SMadeOnRead<std::string>> m_dataByName;
    std::map<unsigned int, CString> m_strings;
    std::map<unsigned int, SMadeOnRead<CDialogTemplate>> m_dialogs;
    mutable std::atomic<int> m_made{0};
};

// The current module (null until the program makes its own module current at start-up).
VLCR_PLATFORM_API CResourceModule* AfxGetResourceHandle();
// Makes a module current (null for none) and returns the previous one.
VLCR_PLATFORM_API CResourceModule* AfxSetResourceHandle(CResourceModule* module);

// Makes a module current for its lifetime and restores the previous one on every return.
class VLCR_PLATFORM_API CResourceModuleSwitch
{
public:
    explicit CResourceModuleSwitch(CResourceModule* module);
    ~CResourceModuleSwitch();
    CResourceModuleSwitch(const CResourceModuleSwitch&) = delete;
    CResourceModuleSwitch& operator=(const CResourceModuleSwitch&) = delete;

private:
    CResourceModule* m_previous;
};

// A string of the current module's string table; false (text emptied) when there is no current
// module or no such string.
VLCR_PLATFORM_API bool AfxLoadString(unsigned int id, CString& text);

// Finding a resource for loading, as the class library's loaders do: the current module first,
// then every other living module in the order they were made (a library's icons and bitmaps are
// found while the program's module is current). Null when no module has it.
VLCR_PLATFORM_API const std::string* AfxFindResourceData(const wchar_t* type, unsigned int id);
VLCR_PLATFORM_API const CDialogTemplate* AfxFindDialogTemplate(unsigned int id);
