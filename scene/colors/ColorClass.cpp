#include "colors/ColorClass.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// The names in the order they were first given; a name's number is its place plus one. A
// project file names its classes itself, so the names are found by a hash, however many.
struct SClassNames
{
    std::mutex lock;
    std::vector<CString> names;
    std::unordered_map<std::wstring, std::size_t> numbers;
};

SClassNames& Names()
{
    static SClassNames names;
    return names;
}
} // namespace

EColorClass ColorClassOf(const CString& name)
{
    if (name.IsEmpty())
        return EColorClass::kNone;
    SClassNames& all = Names();
    const std::lock_guard<std::mutex> hold(all.lock);
    const auto [at, added] = all.numbers.try_emplace(name.Str(), all.names.size() + 1);
    if (added)
        all.names.push_back(name);
    return static_cast<EColorClass>(at->second);
}

std::size_t ColorClassCount()
{
    SClassNames& all = Names();
    const std::lock_guard<std::mutex> hold(all.lock);
    return all.names.size() + 1;
}
