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
