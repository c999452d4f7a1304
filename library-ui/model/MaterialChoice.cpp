#include "MaterialChoice.h"

#include "OpeningRecords.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "units/TypedText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
double TileLength(const CXMLItem& tile, const wchar_t* attribute)
{
    return COrnelUnit(tile.GetAttribute(attribute)).GetDrawingValue();
}
} // namespace

CXMLItem* MatchTileMeasures(CXMLDataList* measures, double tileWidth, double tileHeight)
{
    if (!measures)
        return nullptr;
    for (POSITION pos = measures->GetHeadPosition(); pos;)
    {
        CXMLItem* tile = measures->GetNext(pos);
        if (TileLength(*tile, L"Y") == tileHeight && TileLength(*tile, L"X") == tileWidth)
            return tile;
    }
    return nullptr;
}

CString NormalizeMaterialLibrary(const CString& code)
{
    return code == L"1" || code == L"2" ? code : CString(L"0");
}

bool ReadMaterialAngle(const CString& text, double& degrees)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return degrees = 0, true;
    return ParseNumberText(trimmed, degrees);
}

void WriteMaterialChoice(const SMaterialChoice& choice, tagMaterialStruct& record)
{
    record.angle = choice.angle;
    if (choice.material)
    {
        record.name = choice.material->GetAttribute(L"Name");
        record.text = choice.material->GetAttribute(L"Text");
    }
    if (choice.tile)
    {
        record.tileSizeY = TileLength(*choice.tile, L"Y");
        record.tileSizeX = TileLength(*choice.tile, L"X");
    }
    record.library = NormalizeMaterialLibrary(choice.library);
    record.lines = choice.lines;
    record.measures =
        choice.lines ? NumberToString(record.tileSizeX) + L"x" + NumberToString(record.tileSizeY)
                     : CString(L"NOTHING");
}
