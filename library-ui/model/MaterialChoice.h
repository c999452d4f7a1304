// What the architecture material dialog reads from and writes into the caller's material
// record: the tile measures entry of the record's tile size, the angle typed, and the record
// filled from the choice on OK. No window involved.
#pragma once

#include "CString.h"

class CXMLDataList;
class CXMLItem;
struct tagMaterialStruct;

// The first tile measures item whose "X" and "Y", read as lengths in drawing units, equal the
// tile width and height exactly; null without one (or without a list).
CXMLItem* MatchTileMeasures(CXMLDataList* measures, double tileWidth, double tileHeight);

// The library code as the dialog uses it: "0", "1" or "2"; anything else is the architecture
// library "0" (the code picks one of three documents and must never index beyond them).
CString NormalizeMaterialLibrary(const CString& code);

// The folder of the pictures of the library of that code ("0" architecture, "1" common, "2"
// user) as the room names them: the library's folder and "/Material/High/"; a material's
// picture is its "A_41" there, its bump map its "A_3" in the folder's "Bump/".
CString MaterialPictureFolder(const CString& libraryCode);

// How a surface's picture is compared with a material's: the whole path inside the data folder,
// or the file name alone (both without regard to case).
enum class TextureMatch
{
    kPath,
    kFileName,
};

// Whether the material of the library of that code has the surface's texture as its picture;
// the texture is taken inside the data folder when it starts with it. False for an empty
// texture or a material without a picture.
bool IsMaterialPicture(const CXMLItem* material, const CString& libraryCode,
                       const CString& texture, const CString& dataFolder, TextureMatch match);

// The first material of the kinds (each kind's materials as the dialog lists them) of the
// library of that code whose picture is the surface's texture; null when none is.
CXMLItem* FindMaterialByTexture(const CXMLDataList* kinds, const CString& libraryCode,
                                const CString& texture, const CString& dataFolder,
                                TextureMatch match);

// The angle field's text in degrees ("." or "," as the decimal sign; an empty field is 0);
// false for a text that is not a number.
bool ReadMaterialAngle(const CString& text, double& degrees);

// The user's choice as OK writes it.
struct SMaterialChoice
{
    const CXMLItem* material = nullptr; // null: nothing selected
    double angle = 0.0;
    const CXMLItem* tile = nullptr; // the tile measures entry; null: none matched
    CString library;
    bool lines = false;
};

// Fills the record: the angle, the library code (normalized) and the lines flag always; the
// material's "Name" and "Text" and the tile's size only when chosen (else the record keeps
// its own); the measures text "<width>x<height>" of the resulting tile with lines, else
// "NOTHING".
void WriteMaterialChoice(const SMaterialChoice& choice, tagMaterialStruct& record);
