// Reading and writing a generated document of about 10 MB, in MB/s, beside pugixml's parse of
// the same bytes.
#include "xml/XMLFile.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace
{
// Cabinets with parts, as catalogs and projects hold them: a few dozen attributes per item,
// escapes and text in several scripts.
const std::string& DocumentBytes()
{
    static const std::string bytes = []
    {
        CXMLFileGenericNew doc;
        doc.SetRootName(L"Catalog");
        CXMLItem* root = doc.GetRoot();
        int next = 0;
        while (ToUtf8(doc.GetXML().Str()).size() < 10'000'000)
        {
            for (int batch = 0; batch < 500; ++batch)
            {
                CXMLItem* cab =
                    AddItemToList(root->CreateChild(L"Cabinet"), root->GetChildList(L"Cabinet"));
                const std::wstring id = std::to_wstring(next++);
                cab->SetAttribute(L"ID", (L"CAB-" + id).c_str());
                cab->SetAttribute(L"Name_ESP", L"Mueble bajo con caj\u00F3n & puerta");
                cab->SetAttribute(L"Name_CHS", L"\u5E95\u67DC \u62BD\u5C49");
                cab->SetAttribute(L"Name_ENU", L"Base cabinet \"60\" <drawer>");
                cab->SetAttribute(L"Width", L"60cm");
                cab->SetAttribute(L"Depth", L"58cm");
                cab->SetAttribute(L"Height", L"72cm");
                for (int part = 0; part < 4; ++part)
                {
                    CXMLItem* child =
                        AddItemToList(cab->CreateChild(L"Part"), cab->GetChildList(L"Part"));
                    child->SetAttribute(L"ID", (id + L"-" + std::to_wstring(part)).c_str());
                    child->SetAttribute(L"Material", L"Roble \U0001F333");
                    child->SetAttribute(L"Angle", L"90");
                }
            }
        }
        return ToUtf8(doc.GetXML().Str());
    }();
    return bytes;
}

void XmlRead(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes();
    for (auto _ : state)
    {
        CXMLFileGenericNew doc;
        if (!doc.LoadFromUTF8(bytes.c_str()))
            state.SkipWithError("the document did not load");
        benchmark::DoNotOptimize(doc.FindRoot());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// The document text as the plain file form holds it: built in memory, then UTF-8.
void XmlWrite(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes();
    CXMLFileGenericNew doc;
    doc.LoadFromUTF8(bytes.c_str());
    for (auto _ : state)
    {
        CString text;
        doc.GetXMLText(text);
        std::string utf8 = ToUtf8(text.Str());
        benchmark::DoNotOptimize(utf8.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void PugixmlParse(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes();
    for (auto _ : state)
    {
        pugi::xml_document doc;
        if (!doc.load_buffer(bytes.data(), bytes.size()))
            state.SkipWithError("pugixml did not parse the document");
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
} // namespace

BENCHMARK(XmlRead)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(PugixmlParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
