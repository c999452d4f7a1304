/*
 * Keeps each module's dialogs, data and strings, and finds them by number or by folded name. What
 * is given as a value is stored at once; what is given as a maker is normally built by its first
 * lookup and kept from then on. Modules enter a list of living ones when constructed and leave it
 * when destroyed. The free lookups for dialogs and data ask the current module first and then the
 * others, while strings come from the current module alone.
 */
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
    // The list is complete before the first static module's constructor ends, so it is destroyed
    // after that module, whose destructor still needs it.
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
    // The current module was already asked. When several others hold the same resource, the one
    // constructed first wins.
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

CResourceModule::CResourceModule(const char* name, void (*list)(CResourceModule& module))
    : CResourceModule(name)
{
    // The delegated constructor has finished, so the module is already registered here; if list
    // throws, the destructor runs and takes it out again.
    list(*this);
}

CResourceModule::~CResourceModule()
{
    // Later lookups would otherwise go through a pointer to a destroyed module.
    if (g_current == this)
        g_current = nullptr;
    ForgetLiving(*this);
}

// An entry is made once: whether by its first read or by being given made. What replaces a
// made entry is written over it, so that a pointer handed out before still finds the resource.
template <typename T> void CResourceModule::SetMade(SMadeOnRead<T>& entry, T value)
{
    // Uses up the flag even though no maker runs, so that a later Read returns this value instead
    // of calling the maker cleared below. An entry already made is not counted twice.
    std::call_once(entry.once, [this] { ++m_made; });
    entry.maker = nullptr;
    entry.value = std::move(value);
}

template <typename Key, typename T>
void CResourceModule::PutMade(std::map<Key, SMadeOnRead<T>>& table, Key key, T value)
{
    SetMade(table.try_emplace(std::move(key), nullptr).first->second, std::move(value));
}

template <typename Key, typename T>
void CResourceModule::PutMaker(std::map<Key, SMadeOnRead<T>>& table, Key key,
                               std::function<T()> make)
{
    // A key already present gets its new value at once: its flag may be used up, and then Read
    // would never call a new maker.
    if (const auto it = table.find(key); it != table.end())
        SetMade(it->second, make());
    else
        table.try_emplace(std::move(key), std::move(make));
}

template <typename T> const T& CResourceModule::Read(const SMadeOnRead<T>& entry) const
{
    // Threads that read the entry for the first time together wait for one maker. If the maker
    // throws, the flag stays unused and the next read tries again. A maker must not look up its
    // own entry, since it would wait for itself.
    std::call_once(entry.once,
                   [this, &entry]
                   {
                       entry.value = entry.maker();
                       entry.maker = nullptr; // what it held (captured pictures) goes
                       ++m_made;
                   });
    return entry.value;
}

void CResourceModule::AddData(const wchar_t* type, unsigned int id, std::string_view bytes)
{
    PutMade(m_dataById, {Folded(type), id}, std::string(bytes));
}

void CResourceModule::AddData(const wchar_t* type, const wchar_t* name, std::string_view bytes)
{
    PutMade(m_dataByName, {Folded(type), Folded(name)}, std::string(bytes));
}

void CResourceModule::AddData(const wchar_t* type, unsigned int id, DataMaker make)
{
    PutMaker(m_dataById, {Folded(type), id}, std::move(make));
}

void CResourceModule::AddString(unsigned int id, const CString& text)
{
    m_strings[id] = text;
}

void CResourceModule::AddDialog(unsigned int id, CDialogTemplate dialog)
{
    PutMade(m_dialogs, id, std::move(dialog));
}

void CResourceModule::AddDialog(unsigned int id, DialogMaker make)
{
    PutMaker(m_dialogs, id, std::move(make));
}

const CDialogTemplate* CResourceModule::FindDialog(unsigned int id) const
{
    const auto it = m_dialogs.find(id);
    // Map nodes do not move, so the pointer stays good while other entries are added.
    return it == m_dialogs.end() ? nullptr : &Read(it->second);
}

const std::string* CResourceModule::FindData(const wchar_t* type, unsigned int id) const
{
    const auto it = m_dataById.find({Folded(type), id});
    return it == m_dataById.end() ? nullptr : &Read(it->second);
}

const std::string* CResourceModule::FindData(const wchar_t* type, const wchar_t* name) const
{
    const auto it = m_dataByName.find({Folded(type), Folded(name)});
    return it == m_dataByName.end() ? nullptr : &Read(it->second);
}

bool CResourceModule::FindString(unsigned int id, CString& text) const
{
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
    // Switches nest as long as they are destroyed in the reverse order of their construction.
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
