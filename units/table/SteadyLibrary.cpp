/*
 * Answers lookups of common materials from a map kept per thread while at least one scope lives
 * there, and asks the library each time otherwise. The constructor and destructor count the
 * nesting in t_Steady, and the last destructor empties the map. As that state is thread_local, a
 * scope must end on the thread that began it.
 */
#include "table/SteadyLibrary.h"

#include "table/MaterialLayers.h"

#include <map>
#include <string>
#include <utility>

namespace
{
struct SMaterialAnswer
{
    // A miss is kept like a hit, so an unknown name is also asked for only once.
    bool found = false;
    CString text;
};

// What one thread's outermost scope keeps.
struct SSteadyKept
{
    int depth = 0;
    std::map<std::pair<IUnitMaterials*, std::wstring>, SMaterialAnswer> materials;
    unsigned long stretch = 0; // the outermost scope's number
    unsigned long lastStretch = 0;
};

thread_local SSteadyKept t_Steady;

bool AskLibrary(IUnitMaterials* materials, const CString& name, CString& text)
{
    text.Empty();
    if (!materials || name.IsEmpty() || !materials->GetMaterialBuffer(1, name, text))
    {
        text.Empty();
        return false;
    }
    return true;
}

} // namespace

CSteadyLibrary::CSteadyLibrary()
{
    if (t_Steady.depth++ == 0)
        t_Steady.stretch = ++t_Steady.lastStretch;
}

CSteadyLibrary::~CSteadyLibrary()
{
    if (--t_Steady.depth == 0)
    {
        t_Steady.materials.clear();
        // lastStretch is left alone: after stretch 1 ends, the next outermost scope gets 2, so a
        // number remembered from an earlier stretch doesn't match.
        t_Steady.stretch = 0;
    }
}

bool CSteadyLibrary::IsActive()
{
    return t_Steady.depth > 0;
}

bool CSteadyLibrary::CommonMaterialAnswer(IUnitMaterials* materials, const CString& name,
                                          CString& text)
{
    if (!IsActive())
        return AskLibrary(materials, name, text);
    auto key = std::make_pair(materials, name.Str());
    auto kept = t_Steady.materials.find(key);
    if (kept == t_Steady.materials.end())
    {
        SMaterialAnswer answer;
        answer.found = AskLibrary(materials, name, answer.text);
        kept = t_Steady.materials.emplace(std::move(key), std::move(answer)).first;
    }
    text = kept->second.text;
    return kept->second.found;
}

unsigned long CSteadyLibrary::StretchNumber()
{
    return t_Steady.stretch;
}
