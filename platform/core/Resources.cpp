#include "Resources.h"

#include <algorithm>
#include <vector>

namespace
{
CResourceModule* g_current = nullptr;

// Every living module, in the order they were made. A function-local list, because modules are
// static objects of several deliverables whose construction order is not known.
std::vector<CResourceModule*>& LivingModules()
{
    static std::vector<CResourceModule*> modules;
    return modules;
}

void ForgetLiving(const CResourceModule& module)
{
    auto& modules = LivingModules();
    modules.erase(std::remove(modules.begin(), modules.end(), &module), modules.end());
}

template <typename Finder> auto FindInModules(Finder find) -> decltype(find(g_current))
{
    if (g_current)
        if (auto* found = find(g_current))
            return found;
    for (CResourceModule* module : LivingModules())
        if (module != g_current)
            if (auto* found = find(module))
                return found;
    return nullptr;
}

// Resource types and names are matched without regard to case, as module resources are.
std::wstring Folded(const wchar_t* text)
{
    std::wstring folded = text ? text : L"";
    for (wchar_t& ch : folded)
        ch = FoldCase(ch);
    return folded;
}
} // namespace

CResourceModule::CResourceModule(const char* name) : m_name(name ? name : "")
{
    LivingModules().push_back(this);
}

CResourceModule::CResourceModule(const char* name, SUnlisted) : m_name(name ? name : "") {}

CResourceModule::CResourceModule(const char* name, void (*fill)(CResourceModule& module))
    : CResourceModule(name)
{
    m_fill = fill;
}

const CResourceModule::STables& CResourceModule::Filled() const
{
    if (m_fill)
        std::call_once(m_fillOnce,
                       [this]
                       {
                           // The filler's module of its own (searched by nobody else): its
                           // entries join the tables, where those added before stay.
                           CResourceModule filled(m_name, SUnlisted{});
                           m_fill(filled);
                           m_tables.dataById.merge(filled.m_tables.dataById);
                           m_tables.dataByName.merge(filled.m_tables.dataByName);
                           m_tables.strings.merge(filled.m_tables.strings);
                           m_tables.dialogs.merge(filled.m_tables.dialogs);
                       });
    return m_tables;
}

CResourceModule::~CResourceModule()
{
    if (g_current == this)
        g_current = nullptr;
    ForgetLiving(*this);
}

void CResourceModule::AddData(const wchar_t* type, unsigned int id, std::string_view bytes)
{
    m_tables.dataById[{Folded(type), id}] = std::string(bytes);
}

void CResourceModule::AddData(const wchar_t* type, const wchar_t* name, std::string_view bytes)
{
    m_tables.dataByName[{Folded(type), Folded(name)}] = std::string(bytes);
}

void CResourceModule::AddString(unsigned int id, const CString& text)
{
    m_tables.strings[id] = text;
}

void CResourceModule::AddDialog(unsigned int id, CDialogTemplate dialog)
{
    m_tables.dialogs[id] = std::move(dialog);
}

const CDialogTemplate* CResourceModule::FindDialog(unsigned int id) const
{
    const auto& dialogs = Filled().dialogs;
    const auto it = dialogs.find(id);
    return it == dialogs.end() ? nullptr : &it->second;
}

const std::string* CResourceModule::FindData(const wchar_t* type, unsigned int id) const
{
    const auto& data = Filled().dataById;
    const auto it = data.find({Folded(type), id});
    return it == data.end() ? nullptr : &it->second;
}

const std::string* CResourceModule::FindData(const wchar_t* type, const wchar_t* name) const
{
    const auto& data = Filled().dataByName;
    const auto it = data.find({Folded(type), Folded(name)});
    return it == data.end() ? nullptr : &it->second;
}

bool CResourceModule::FindString(unsigned int id, CString& text) const
{
    const auto& strings = Filled().strings;
    const auto it = strings.find(id);
    if (it == strings.end())
    {
        text.Empty();
        return false;
    }
    text = it->second;
    return true;
}

CResourceModule* AfxGetResourceHandle()
{
    return g_current;
}

CResourceModule* AfxSetResourceHandle(CResourceModule* module)
{
    CResourceModule* previous = g_current;
    g_current = module;
    return previous;
}

CResourceModuleSwitch::CResourceModuleSwitch(CResourceModule* module)
    : m_previous(AfxSetResourceHandle(module))
{
}

CResourceModuleSwitch::~CResourceModuleSwitch()
{
    AfxSetResourceHandle(m_previous);
}

bool AfxLoadString(unsigned int id, CString& text)
{
    if (!g_current)
    {
        text.Empty();
        return false;
    }
    return g_current->FindString(id, text);
}

const std::string* AfxFindResourceData(const wchar_t* type, unsigned int id)
{
    return FindInModules([&](const CResourceModule* m) { return m->FindData(type, id); });
}

const CDialogTemplate* AfxFindDialogTemplate(unsigned int id)
{
    return FindInModules([&](const CResourceModule* m) { return m->FindDialog(id); });
}
