#include "table/SteadyLibrary.h"

#include "archive/ArchiveDocuments.h"
#include "table/MaterialLayers.h"
#include "xml/XMLFile.h"

#include <map>
#include <string>
#include <utility>

namespace
{
struct SMaterialAnswer
{
    bool found = false;
    CString text;
};

// What one thread's outermost scope keeps.
struct SSteadyKept
{
    int depth = 0;
    std::map<std::pair<IUnitMaterials*, std::wstring>, SMaterialAnswer> materials;
    std::map<std::wstring, std::shared_ptr<CXMLFileGenericNew>> blocks;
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

std::shared_ptr<CXMLFileGenericNew> ReadBlock(const CString& name)
{
    if (name.IsEmpty())
        return nullptr;
    auto document = std::make_shared<CXMLFileGenericNew>();
    if (!LoadArchiveXML(name, document.get(), false))
        return nullptr;
    return document;
}
} // namespace

CSteadyLibrary::CSteadyLibrary()
{
    ++t_Steady.depth;
}

CSteadyLibrary::~CSteadyLibrary()
{
    if (--t_Steady.depth == 0)
    {
        t_Steady.materials.clear();
        t_Steady.blocks.clear();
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

std::shared_ptr<CXMLFileGenericNew> CSteadyLibrary::BlockDocument(const CString& name)
{
    if (!IsActive())
        return ReadBlock(name);
    auto kept = t_Steady.blocks.find(name.Str());
    if (kept == t_Steady.blocks.end())
        kept = t_Steady.blocks.emplace(name.Str(), ReadBlock(name)).first;
    return kept->second;
}
