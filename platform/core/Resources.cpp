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

CResourceModule::CResourceModule(const char* name, void (*fill)(CResourceModule& module))
    : CResourceModule(name)
{
    m_fill = fill;
    m_filled = fill == nullptr;
}

void CResourceModule::Fill() const
{
    if (m_filled.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::recursive_mutex> lock(m_fillLock);
    if (m_filled.load(std::memory_order_relaxed) || m_filling)
        return;
    m_filling = true;
    m_fill(const_cast<CResourceModule&>(*this));
    m_filling = false;
    m_filled.store(true, std::memory_order_release);
}

CResourceModule::~CResourceModule()
{
    if (g_current == this)
        g_current = nullptr;
    auto& modules = LivingModules();
    modules.erase(std::remove(modules.begin(), modules.end(), this), modules.end());
}

void CResourceModule::AddData(const wchar_t* type, unsigned int id, std::string_view bytes)
{
    Fill();
    m_dataById[{Folded(type), id}] = std::string(bytes);
}

void CResourceModule::AddData(const wchar_t* type, const wchar_t* name, std::string_view bytes)
{
    Fill();
    m_dataByName[{Folded(type), Folded(name)}] = std::string(bytes);
}

void CResourceModule::AddString(unsigned int id, const CString& text)
{
    Fill();
    m_strings[id] = text;
}

void CResourceModule::AddDialog(unsigned int id, CDialogTemplate dialog)
{
    Fill();
    m_dialogs[id] = std::move(dialog);
}

const CDialogTemplate* CResourceModule::FindDialog(unsigned int id) const
{
    Fill();
    const auto it = m_dialogs.find(id);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

const std::string* CResourceModule::FindData(const wchar_t* type, unsigned int id) const
{
    Fill();
    const auto it = m_dataById.find({Folded(type), id});
    return it == m_dataById.end() ? nullptr : &it->second;
}

const std::string* CResourceModule::FindData(const wchar_t* type, const wchar_t* name) const
{
    Fill();
    const auto it = m_dataByName.find({Folded(type), Folded(name)});
    return it == m_dataByName.end() ? nullptr : &it->second;
}

bool CResourceModule::FindString(unsigned int id, CString& text) const
{
    Fill();
    const auto it = m_strings.find(id);
    if (it == m_strings.end())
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
