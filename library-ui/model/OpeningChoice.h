// What the door and window dialogs show for a type of the doors library and what they write
// into the caller's opening record: the size texts of a type, its photo, the model file, the
// check of the typed sizes against the wall and the record filling. No window involved.
#pragma once

#include "CString.h"

#include <vector>

class CXMLItem;
struct tagOpeningStruct;
struct tagOpeningLimits;

// The width and height texts a type shows, as the library stores them (unit suffix kept). In
// an inch drawing scale "Width_ENU" and "Height_ENU" win when they are not empty.
struct SOpeningSizeTexts
{
    CString width;
    CString height;
};
SOpeningSizeTexts GetOpeningSizeTexts(const CXMLItem& type, const CString& unitSymbol);

// The type's picture, by its archive name: "Photo" in "lib/arch/doors/photos/", else "ID" there
// (each tried as stored and with the picture extensions, OpeningPhotoCandidates); empty when
// neither exists.
CString FindOpeningPhoto(const CXMLItem& type);

// The model file handed to the host: "XPRM" + ".xprm", else "DWG" (empty without both).
CString GetOpeningModelFile(const CXMLItem& type);
// Whether the type is the one an opening record names: its "Name" in any language ("Name",
// "Name_ESP", ...) equals the record's name, or its model file the record's, without regard
// to case. An opening keeps the name of the language it was placed in.
bool IsRecordNameOf(const CXMLItem& type, const CString& name);
bool IsRecordModelOf(const CXMLItem& type, const CString& modelFile);
// The type an opening record names among the types given, in their order: the first whose name
// shown in the running language is the record's, else whose name in any language is, else whose
// model file is (a room wizard's opening saved without a name, or one named in a language the
// library does not hold); null when none is.
const CXMLItem* FindRecordType(const std::vector<const CXMLItem*>& types,
                               const tagOpeningStruct& record);
// False for a type whose "DWG" or "XPRM" would name a file outside the data folder (absolute,
// a drive letter, ".." climbing out): such a type is not offered.
bool IsOfferedOpeningType(const CXMLItem& type);

// The typed sizes in drawing units.
struct SOpeningSizes
{
    double width = 0.0;
    double height = 0.0;
    double elevation = 0.0;
};

enum class OpeningField
{
    kWidth,
    kHeight,
    kElevation,
};

enum class OpeningCheck
{
    kAccepted,
    kNotNumber,    // a text that is no length
    kNotPositive,  // a width or height of 0 or less, an elevation below 0
    kBeyondLimits, // wider than the wall, or higher (a window: elevation + height)
};

struct SOpeningVerdict
{
    OpeningCheck check = OpeningCheck::kAccepted;
    OpeningField field = OpeningField::kWidth; // the field to put the focus on when refused
};

// Reads the field texts ("80", "80cm", "0.8m", "32i", a decimal comma accepted) into drawing
// units and checks them, field by field in the order width, height, elevation; the limits
// after all texts are read. elevation: null for a door. limits: may be null (no wall check).
SOpeningVerdict ReadOpeningSizes(const CString& width, const CString& height,
                                 const CString* elevation, const tagOpeningLimits* limits,
                                 SOpeningSizes& sizes);

// Writes the accepted sizes and the type into the record: model file, identifier, localized
// name, the library's own width, height and depth in drawing units, and the unit factor (one
// drawing unit in the unit of the type's "Width"; 1 when that has no unit). The elevation
// only for a window.
void FillOpeningRecord(const CXMLItem& type, const SOpeningSizes& sizes, bool window,
                       tagOpeningStruct& record);
