/*
 * Turns an item into clipboard text by way of the UTF-16LE block its archive writer produces, and
 * rebuilds a document from the clipboard's text.
 */
#include "xml/XMLClipboard.h"

#include "CArchive.h"
#include "CMemFile.h"
#include "services/ClipboardService.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLUtf16.h"

#include <string_view>

std::vector<unsigned char> MakeItemClipboardBlock(CXMLItem& item)
{
    CSharedFile file;
    {
        CArchive archive(&file, CArchive::store);
        item.WriteXMLArchive(archive);
        // Closed before the terminator is written, so that buffered text reaches the memory file
        // first and the two zero bytes come last.
        archive.Close();
    }
    const unsigned char terminator[2] = {0, 0};
    file.Write(terminator, sizeof terminator);
    return file.Detach();
}

bool CopyItemToClipboard(CXMLItem* item)
{
    if (!item)
        return false;
    const std::vector<unsigned char> block = MakeItemClipboardBlock(*item);
    const CString text = FromUtf16LeBlock(
        std::string_view(reinterpret_cast<const char*>(block.data()), block.size()));
    return GetClipboardService().SetText(text);
}

bool LoadFromClipboard(CXMLFileGenericNew& document)
{
    CString text;
    return GetClipboardService().GetText(text) && document.LoadFromString(text);
}
