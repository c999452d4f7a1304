// Module resources: each deliverable keeps its data resources (by type and number or name) and
// its string table in one static CResourceModule, filled from its resources/ folder when it is
// first searched. One module is current for the whole process; a library's dialog entry point
// makes its own module current while its dialog runs (CResourceModuleSwitch) so that its
// templates and strings are found.
#pragma once

#include "CString.h"
#include "DialogTemplate.h"
#include "PlatformApi.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

class VLCR_PLATFORM_API CResourceModule
{
public:
    // name is kept as given (a string literal): it names the deliverable in messages and tests.
    explicit CResourceModule(const char* name);
    // A module whose resources `fill` adds once, when the module is first searched (from any
    // thread; a search made meanwhile waits for it): a library's module is known from its
    // loading on, its pictures painted when first needed (a start that never looks past the
    // program's module paints none of them). The filler adds to a module of its own, whose
    // tables then join this one's: what was added to this module before its first search
    // stays, as if it had been added after the filling. The filler searches no module of the
    // chain (the first search of this one would wait for itself).
    CResourceModule(const char* name, void (*fill)(CResourceModule& module));
    // A module destroyed while current leaves no module current.
    ~CResourceModule();
    CResourceModule(const CResourceModule&) = delete;
    CResourceModule& operator=(const CResourceModule&) = delete;

    const char* GetName() const { return m_name; }

    // Adding a resource that exists already replaces its bytes. Types and names are compared
    // without regard to case; the bytes are kept exactly (embedded zero bytes included). Adding
    // does not run the filler.
    void AddData(const wchar_t* type, unsigned int id, std::string_view bytes);
    void AddData(const wchar_t* type, const wchar_t* name, std::string_view bytes);
    void AddString(unsigned int id, const CString& text);
    // Dialog templates by number; adding one that exists replaces it.
    void AddDialog(unsigned int id, CDialogTemplate dialog);

    // The bytes of a resource, or null when absent. The pointer stays valid while the module
    // lives.
    const std::string* FindData(const wchar_t* type, unsigned int id) const;
    const std::string* FindData(const wchar_t* type, const wchar_t* name) const;
    // False (text emptied) when the string table has no such id.
    bool FindString(unsigned int id, CString& text) const;
    // The template, or null; the pointer stays valid while the module lives and the template
    // is not replaced.
    const CDialogTemplate* FindDialog(unsigned int id) const;

private:
    struct STables
    {
        std::map<std::pair<std::wstring, unsigned int>, std::string> dataById;
        std::map<std::pair<std::wstring, std::wstring>, std::string> dataByName;
        std::map<unsigned int, CString> strings;
        std::map<unsigned int, CDialogTemplate> dialogs;
    };
    // The filler's own module: in no search's chain.
    struct SUnlisted
    {
    };
    CResourceModule(const char* name, SUnlisted);
    // The tables, filled first when the module has a filler. A search is const, and the first
    // one fills them: the filling (once, std::call_once) is the only change a search makes.
    const STables& Filled() const;

    const char* m_name;
    void (*m_fill)(CResourceModule&) = nullptr;
    mutable std::once_flag m_fillOnce;
    mutable STables m_tables;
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
