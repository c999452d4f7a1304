/*
 * Finds keys and values in a hive held in memory and appends new sections to it. Lookups scan the
 * sections in file order and don't tidy the path themselves, so it should already have the form
 * NormalisePath gives. The pointers they return lead into the hive's own vectors, so a Key pointer
 * may dangle after AddKey.
 */
#include "registry/Hive.h"

#include <utility>

namespace registry
{
std::wstring NormalisePath(std::wstring_view path)
{
    std::wstring out;
    for (wchar_t c : path)
    {
        if (c == L'/')
            c = L'\\';
        // Drops leading and repeated separators; a single trailing one survives until the loop
        // below, so "/a//b/" ends as "a\b".
        if (c == L'\\' && (out.empty() || out.back() == L'\\'))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == L'\\')
        out.pop_back();
    return out;
}

Key* FindKey(Hive& hive, const std::wstring& path)
{
    for (Key& key : hive.keys)
    {
        if (EqualNoCase(key.path, path))
            return &key;
    }
    return nullptr;
}

bool IsKeyOrBelow(const std::wstring& keyPath, const std::wstring& path)
{
    // The added separator keeps "A\BC" from counting as below "A\B".
    const std::wstring prefix = path + L'\\';
    return EqualNoCase(keyPath, path) ||
           (keyPath.size() > prefix.size() && EqualNoCase(keyPath.substr(0, prefix.size()), prefix));
}

bool KeyExists(const Hive& hive, const std::wstring& path)
{
    for (const Key& key : hive.keys)
    {
        if (IsKeyOrBelow(key.path, path))
            return true;
    }
    return false;
}

const Value* FindValue(const Hive& hive, const std::wstring& path, const wchar_t* name)
{
    const std::wstring_view wanted(name ? name : L"");
    for (const Key& key : hive.keys)
    {
        if (!EqualNoCase(key.path, path))
            continue;
        for (const Value& value : key.values)
        {
            if (EqualNoCase(value.name, wanted))
                return &value;
        }
    }
    return nullptr;
}

Value* FindValue(Hive& hive, const std::wstring& path, const wchar_t* name)
{
    // as_const picks the const overload; without it this function would call itself endlessly.
    return const_cast<Value*>(FindValue(std::as_const(hive), path, name));
}

void AddKey(Hive& hive, const std::wstring& path)
{
    if (hive.lines.empty())
        hive.lines.push_back("; Vellicor registry");
    if (!hive.lines.back().empty())
        hive.lines.emplace_back();
    // The size before the push is the header's index: 2 in an empty hive, after the comment and
    // blank line.
    hive.keys.push_back({path, hive.lines.size(), {}});
    hive.lines.push_back(ToUtf8(L"[" + path + L"]"));
}
} // namespace registry
