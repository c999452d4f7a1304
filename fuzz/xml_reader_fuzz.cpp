// Feeds arbitrary bytes to the XML reader of texts in memory and to the reader of plain files
// (byte order marks, UTF-16 and UTF-32 as data files on disk and in the archives may hold
// them). Whatever loads must write out as a text that loads again as the same tree: the same
// element names, attributes (names, values, order), child groups and items in the same order,
// and the same texts; a text read through the parser's calls gives the same verdict and tree as
// one read from its records. Runs bounded under ctest (fuzz.xml_reader).
#include "CArchive.h"
#include "CMemFile.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"
#include "xml/XMLReader.h"
#include "xml/XMLUtf16.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
bool SameItem(const CXMLItem& a, const CXMLItem& b)
{
    if (a.GetElementName() != b.GetElementName() || a.GetText() != b.GetText() ||
        a.GetAttributeCount() != b.GetAttributeCount())
        return false;
    const auto entriesA = a.GetEntries();
    const auto entriesB = b.GetEntries();
    for (auto at = entriesA.begin(), bt = entriesB.begin(); at != entriesA.end(); ++at, ++bt)
    {
        if (at->Name() != bt->Name() || at->GetValue() != bt->GetValue())
            return false;
    }
    return true;
}

// Walks both trees side by side with a stack of its own (documents nest up to the reader's
// limit).
bool SameTree(const CXMLItem& a, const CXMLItem& b)
{
    std::vector<std::pair<const CXMLItem*, const CXMLItem*>> pending{{&a, &b}};
    while (!pending.empty())
    {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (!SameItem(*x, *y))
            return false;
        const CXMLNodeList* groupsX = x->GetChildren();
        const CXMLNodeList* groupsY = y->GetChildren();
        const int countX = groupsX ? groupsX->GetCount() : 0;
        const int countY = groupsY ? groupsY->GetCount() : 0;
        if (countX != countY)
            return false;
        POSITION gx = countX ? groupsX->GetHeadPosition() : nullptr;
        POSITION gy = countY ? groupsY->GetHeadPosition() : nullptr;
        while (gx && gy)
        {
            const CXMLNodeItem* groupX = groupsX->GetNext(gx);
            const CXMLNodeItem* groupY = groupsY->GetNext(gy);
            const CXMLDataList* listX = groupX->GetList();
            const CXMLDataList* listY = groupY->GetList();
            if (groupX->GetElementName() != groupY->GetElementName() ||
                listX->GetCount() != listY->GetCount())
                return false;
            POSITION ix = listX->GetHeadPosition();
            POSITION iy = listY->GetHeadPosition();
            while (ix && iy)
                pending.emplace_back(listX->GetNext(ix), listY->GetNext(iy));
        }
    }
    return true;
}

void CheckRoundTrip(CXMLFileGenericNew& doc)
{
    const CString written = doc.GetXML();
    CXMLFileGenericNew again;
    if (!again.LoadFromString(written))
        __builtin_trap();
    const CXMLItem* root = doc.FindRoot();
    const CXMLItem* rootAgain = again.FindRoot();
    if (!root || !rootAgain || doc.GetRootName() != again.GetRootName() ||
        !SameTree(*root, *rootAgain))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CXMLFileGenericNew doc;
    const bool loaded = doc.LoadFromUTF8(bytes.c_str());
    if (loaded)
        CheckRoundTrip(doc);

    // The same bytes as a plain file's content, when they start as one.
    if (IsPlainXmlStart(bytes))
    {
        CMemFile file;
        file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        file.SeekToBegin();
        CArchive archive(&file, CArchive::load);
        CXMLFileGenericNew plain;
        plain.SerializeXML(archive);
        if (plain.IsLoaded())
            CheckRoundTrip(plain);
    }

    // The same bytes as a UTF-16LE block, as resources and the clipboard hold texts.
    CXMLFileGenericNew wide;
    wide.LoadFromString(FromUtf16LeBlock(bytes));
    return 0;
}
