/*
 * Turns a molding kind or a table layer into the path of its texture picture. A kind is mapped to
 * a layer name, the layer picks a group from the table's list, and the group either names a
 * picture of its own catalog tab or a material that the library is asked for. Library answers are
 * parsed once and kept in a map shared by all callers under a lock. Failures along the way come
 * back as an empty string or false.
 */
#include "table/MaterialLayers.h"

#include "table/SteadyLibrary.h"

#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace
{
struct KindLayer
{
    const wchar_t* kind;
    const wchar_t* layer;
};

constexpr KindLayer kMoldingLayers[] = {
    {L"kBacksplash", L"_5_M1"}, {L"kBaseboard", L"_5_M6"}, {L"kCounter", L"_5_M3"},
    {L"kLightrail", L"_5_M5"},  {L"kCrown", L"_5_M2"},
};

// The "A_41" of the material the library knows under name; empty when it knows none.
CString CommonPicture(IUnitMaterials* materials, const CString& name)
{
    SCommonMaterial material;
    return ReadCommonMaterial(materials, name, material) ? material.texture : CString();
}
} // namespace

// Kinds are compared without regard to case, so "KCOUNTER" gives "_5_M3" just as "kCounter" does.
// An unlisted kind gives an empty layer, which FindLayerGroup answers with null.
CString GetMoldingLayer(const CString& kind)
{
    for (const KindLayer& entry : kMoldingLayers)
    {
        if (EqualNoCase(kind.Str(), entry.kind))
            return CString(entry.layer);
    }
    return CString();
}

CXMLItem* FindLayerGroup(const CXMLDataList* groups, const CString& layer)
{
    if (layer.IsEmpty())
        return nullptr;
    return FindItemByAttribute(groups, L"Layer", layer.GetString());
}

CString GetLayerTexturePath(const CXMLDataList* groups, const CString& layer,
                            const CString& tabPath, IUnitMaterials* materials)
{
    const CXMLItem* group = FindLayerGroup(groups, layer);
    if (!group)
        return CString();
    // With HM "1" the picture belongs to the tab: tabPath "x" and picture "b.jpg" give
    // "catalog/x/material/high/b.jpg". Both parts go into the path, so both are checked, and an
    // empty tabPath yields no path.
    if (group->GetAttribute(L"HM") == L"1")
    {
        const CString picture = group->GetAttribute(L"A_41");
        if (!IsSafeTableName(picture) || !IsSafeTableName(tabPath))
            return CString();
        return CString(L"catalog/") + tabPath + L"/material/high/" + picture;
    }
    const CString picture = CommonPicture(materials, group->GetAttribute(L"Material"));
    // This also catches a material the library doesn't know, since its picture is empty and an
    // empty name is refused.
    if (!IsSafeTableName(picture))
        return CString();
    return CString(kCommonTextureFolder) + picture;
}

CString GetMoldingTexture(const CString& kind, const CXMLDataList* groups, const CString& tabPath,
                          IUnitMaterials* materials)
{
    if (!groups || kind.IsEmpty())
        return CString();
    return GetLayerTexturePath(groups, GetMoldingLayer(kind), tabPath, materials);
}

// Refuses an empty name, a leading slash or backslash, a colon anywhere, and ".." as a whole piece
// between separators. "a/../b" is refused, while "a..b" passes.
bool IsSafeTableName(const CString& name)
{
    const std::wstring& text = name.Str();
    if (text.empty() || text[0] == L'/' || text[0] == L'\\' ||
        text.find(L':') != std::wstring::npos)
        return false;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find_first_of(L"/\\", start);
        if (end == std::wstring::npos)
            end = text.size();
        if (text.compare(start, end - start, L"..") == 0)
            return false;
        // After the last piece, start becomes size + 1 and ends the loop. For "a/" the empty piece
        // at start 2 is still compared, which is why the loop condition includes equality.
        start = end + 1;
    }
    return true;
}

namespace
{
// The library's answer read: the first "Material" element's attributes; false when it has none.
bool ParseMaterialAnswer(const CString& text, SCommonMaterial& out)
{
    CXMLFileGenericNew answer;
    answer.LoadFromString(text);
    const CXMLItem* root = answer.FindRoot();
    const CXMLDataList* list = root ? root->FindChildList(L"Material") : nullptr;
    const CXMLItem* material = list ? list->GetFirstItem() : nullptr;
    if (!material)
        return false;
    out.transparency = material->GetAttribute(L"A_49");
    out.reflection = material->GetAttribute(L"A_15");
    out.texture = material->GetAttribute(L"A_41");
    return true;
}

// Answers already read, by their text: outside a steady stretch (CSteadyLibrary) every texture
// lookup of every unit asks the library again (its materials may change), but the same answer
// is parsed only once. Bounded: a
// library of more distinct answers than this starts the memory afresh.
struct SReadAnswer
{
    // Kept for failures too, so an answer without a "Material" element isn't parsed again.
    bool found;
    SCommonMaterial material;
};
constexpr size_t kKeptAnswers = 4096;
std::mutex g_AnswersLock;
std::unordered_map<std::wstring, SReadAnswer> g_Answers;
} // namespace

bool ReadCommonMaterial(IUnitMaterials* materials, const CString& name, SCommonMaterial& out)
{
    // Cleared first, so that a caller's earlier values don't survive a failed lookup.
    out = SCommonMaterial();
    CString text;
    if (!materials || name.IsEmpty() ||
        !CSteadyLibrary::CommonMaterialAnswer(materials, name, text) || text.IsEmpty())
        return false;
    {
        std::lock_guard<std::mutex> lock(g_AnswersLock);
        if (const auto kept = g_Answers.find(text.Str()); kept != g_Answers.end())
        {
            out = kept->second.material;
            return kept->second.found;
        }
    }
    SReadAnswer read{false, {}};
    read.found = ParseMaterialAnswer(text, read.material);
    if (!read.found)
        read.material = SCommonMaterial();
    // The lock isn't held while parsing, so two threads may read the same new answer; emplace then
    // keeps the entry that came first.
    std::lock_guard<std::mutex> lock(g_AnswersLock);
    if (g_Answers.size() >= kKeptAnswers)
        g_Answers.clear();
    g_Answers.emplace(text.Str(), read);
    out = read.material;
    return read.found;
}
