/*
 * Matches a material record with the library's items and writes the user's choice back into it.
 * The surface's texture is reduced to a path inside the data folder and compared with the picture
 * path built from the library's folder, and the search over the kinds applies this test to one
 * material after another. Picking the folder and storing the library code use the same
 * normalization, so both treat an unknown code alike. The items returned are those of the lists
 * passed in, not copies.
 */
#include "MaterialChoice.h"

#include "OpeningRecords.h"
#include "materials/Materials.h"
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
        // The lengths are compared without a tolerance, so a size that went through other
        // arithmetic can miss its entry by a rounding step.
        if (TileLength(*tile, L"Y") == tileHeight && TileLength(*tile, L"X") == tileWidth)
            return tile;
    }
    return nullptr;
}

CString MaterialPictureFolder(const CString& libraryCode)
{
    static const wchar_t* const folders[] = {L"Lib/Arch", L"common", L"user"};
    // The digit is a valid index only because the code is normalized first: "2" gives 2, while an
    // empty code or "7" becomes "0" and picks the first folder.
    const int place = NormalizeMaterialLibrary(libraryCode)[0] - L'0';
    return CString(folders[place]) + L"/Material/High/";
}

namespace
{
// The path with "/" between its parts and without the data folder in front.
CString PathInDataFolder(const CString& path, const CString& dataFolder)
{
    CString inside = path;
    inside.Replace(L'\\', L'/');
    CString folder = dataFolder;
    folder.Replace(L'\\', L'/');
    folder.TrimRight(L'/');
    // The folder is cut off only where a "/" follows it. With the folder "C:/data",
    // "C:/data/common/a.jpg" becomes "common/a.jpg", while "C:/database/a.jpg" stays whole.
    if (!folder.IsEmpty() && inside.GetLength() > folder.GetLength() &&
        inside.Left(folder.GetLength()).CompareNoCase(folder.GetString()) == 0 &&
        inside[folder.GetLength()] == L'/')
        inside = inside.Mid(folder.GetLength());
    inside.TrimLeft(L'/');
    return inside;
}

CString FileNameOf(const CString& path)
{
    // Without a "/" ReverseFind gives -1, so Mid starts at 0 and the whole text is the name.
    return path.Mid(path.ReverseFind(L'/') + 1);
}
} // namespace

bool IsMaterialPicture(const CXMLItem* material, const CString& libraryCode,
                       const CString& texture, const CString& dataFolder, TextureMatch match)
{
    if (!material || texture.IsEmpty() || material->GetAttribute(L"A_41").IsEmpty())
        return false;
    CString wanted = PathInDataFolder(texture, dataFolder);
    CString picture = MaterialPictureFolder(libraryCode) + material->GetAttribute(L"A_41");
    if (match == TextureMatch::kFileName)
    {
        wanted = FileNameOf(wanted);
        picture = FileNameOf(picture);
    }
    return picture.CompareNoCase(wanted.GetString()) == 0;
}

CXMLItem* FindMaterialByTexture(const CXMLDataList* kinds, const CString& libraryCode,
                                const CString& texture, const CString& dataFolder,
                                TextureMatch match)
{
    if (!kinds)
        return nullptr;
    for (POSITION pos = kinds->GetHeadPosition(); pos;)
    {
        const CXMLDataList* materials = MaterialsOfKind(kinds->GetNext(pos));
        // A kind without a material list starts with a null position and is passed over.
        for (POSITION at = materials ? materials->GetHeadPosition() : nullptr; at;)
        {
            CXMLItem* material = materials->GetNext(at);
            if (IsMaterialPicture(material, libraryCode, texture, dataFolder, match))
                return material;
        }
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
    // Built from the record after the tile step, so without a matched tile the text still shows
    // the size the record kept. Width comes first: "X" 30 and "Y" 60 give "30x60".
    record.measures =
        choice.lines ? NumberToString(record.tileSizeX) + L"x" + NumberToString(record.tileSizeY)
                     : CString(L"NOTHING");
}
