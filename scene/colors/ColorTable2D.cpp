/*
 * Looks up, replaces and saves the plan's fill colours in one XML document held in memory. Each
 * lookup searches the list under the document's root afresh, so colours taken from a project count
 * from the next call on.
 */
#include "colors/ColorTable2D.h"

#include "archive/ArchiveDocuments.h"
#include "text/ValueText.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

namespace
{
constexpr const wchar_t* kColorsFile = L"data/2DColors.xml";
const irr::video::SColor kNoColor(255, 0, 0, 0);

CXMLDataList* TableColors()
{
    CXMLItem* root = Get2DColorTable().FindRoot();
    return root ? root->FindChildList(L"C") : nullptr;
}
} // namespace

CXMLFileGenericNew& Get2DColorTable()
{
    static CXMLFileGenericNew table;
    return table;
}

bool Load2DColorTable()
{
    return LoadArchiveEncodedXML(kColorsFile, &Get2DColorTable());
}

irr::video::SColor Get2DColor(const CString& id, irr::video::SColor& color)
{
    // Set before the tests, so an empty id, an unknown one or an item without a colour leaves
    // opaque black.
    color = kNoColor;
    if (id.IsEmpty())
        return color;
    const CXMLItem* item = FindItemByAttribute(TableColors(), L"ID", id);
    const CString text = item ? item->GetAttribute(L"Color") : CString();
    if (!text.IsEmpty())
        StringToColor(text, color);
    return color;
}

bool Replace2DColors(const CXMLDataList* projectColors)
{
    if (!projectColors || projectColors->IsEmpty())
        return false;
    CXMLFileGenericNew& table = Get2DColorTable();
    CXMLDataList* colors = nullptr;
    if (!table.FindRoot())
        colors = table.GetRoot()->GetChildList(L"C");
    else
        colors = TableColors();
    if (!colors)
        return false;
    // projectColors must not be the table's own list, since this empties it before the copy.
    colors->RemoveAll();
    CopyItemList(projectColors, colors);
    return true;
}

void Write2DColors(CXMLItem* projectRoot)
{
    const CXMLDataList* colors = TableColors();
    if (!projectRoot || !colors || colors->IsEmpty())
        return;
    CopyItemList(colors, projectRoot->GetChildList(L"C"));
}
