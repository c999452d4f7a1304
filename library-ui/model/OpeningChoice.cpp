/*
 * Links the door and window types of the library with the caller's opening record in both
 * directions. A stored record is traced back to a type by name or model file; in the other
 * direction, typed texts are parsed and checked into sizes, which are then written into the record
 * with the type's data. The writing step checks nothing itself, so the sizes must have been
 * accepted before. Matching and writing derive the model file through the same function, so a
 * record filled here can be recognized by it later.
 */
#include "OpeningChoice.h"

#include "LengthField.h"
#include "OpeningRecords.h"
#include "Paths.h"
#include "PictureFiles.h"
#include "archive/ArchiveFileSystem.h"
#include "archive/PictureNames.h"
#include "catalogs/CatalogQueries.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"

namespace
{
// A name from the library that must stay inside the data folder; an empty one names nothing
// and is harmless. The root only anchors the check, nothing is looked up under it.
bool StaysInsideDataFolder(const CString& name)
{
    return name.IsEmpty() || !ResolveDataPath(L"/data", name).IsEmpty();
}

double LibraryLength(const CXMLItem& type, const wchar_t* attribute)
{
    return COrnelUnit(type.GetAttribute(attribute)).GetDrawingValue();
}
} // namespace

SOpeningSizeTexts GetOpeningSizeTexts(const CXMLItem& type, const CString& unitSymbol)
{
    SOpeningSizeTexts texts{type.GetLocalizedAttribute(L"Width"),
                            type.GetLocalizedAttribute(L"Height")};
    if (unitSymbol.CompareNoCase(L"i") == 0)
    {
        const CString width = type.GetAttribute(L"Width_ENU");
        if (!width.IsEmpty())
            texts.width = width;
        if (!type.GetAttribute(L"Height_ENU").IsEmpty())
            texts.height = type.GetLocalizedAttribute(L"Height_ENU");
    }
    return texts;
}

CString FindOpeningPhoto(const CXMLItem& type)
{
    // The order of the candidates is their priority, since the first one present in the archive
    // ends the search.
    for (const CString& name :
         OpeningPhotoCandidates(type.GetAttribute(L"Photo"), type.GetAttribute(L"ID")))
    {
        if (ArchiveFileExists(name))
            return name;
    }
    return CString();
}

CString GetOpeningModelFile(const CXMLItem& type)
{
    return OpeningModelFile(type.GetAttribute(L"XPRM"), type.GetAttribute(L"DWG"));
}

bool IsRecordNameOf(const CXMLItem& type, const CString& name)
{
    if (name.IsEmpty())
        return false;
    CXMLAttributeArray names;
    type.CollectAttributes(L"Name", names);
    for (int i = 0; i < names.GetSize(); ++i)
    {
        // The collected attributes are filtered again, so only those that IsNameAttribute accepts
        // can count as a name.
        if (IsNameAttribute(names[i].name) &&
            names[i].value.CompareNoCase(name.Str().c_str()) == 0)
            return true;
    }
    return false;
}

bool IsRecordModelOf(const CXMLItem& type, const CString& modelFile)
{
    // Without the test for an empty text, a type with neither model attribute would match every
    // record that has no model file.
    return !modelFile.IsEmpty() &&
           GetOpeningModelFile(type).CompareNoCase(modelFile.Str().c_str()) == 0;
}

const CXMLItem* FindRecordType(const std::vector<const CXMLItem*>& types,
                               const tagOpeningStruct& record)
{
    using Names = bool (*)(const CXMLItem&, const tagOpeningStruct&);
    // From the strongest evidence to the weakest. The passes form the outer loop, so if the first
    // type shares only the model file and the third has the displayed name, the third is returned.
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    const Names passes[] = {
        [](const CXMLItem& type, const tagOpeningStruct& r)
        {
            return !r.name.IsEmpty() &&
                   type.GetDisplayName().CompareNoCase(r.name.Str().c_str()) == 0;
        },
        [](const CXMLItem& type, const tagOpeningStruct& r) { return IsRecordNameOf(type, r.name); },
        [](const CXMLItem& type, const tagOpeningStruct& r)
        { return IsRecordModelOf(type, r.modelFile); }};
    for (const Names names : passes)
        for (const CXMLItem* type : types)
            if (type && names(*type, record))
                return type;
    return nullptr;
}

bool IsOfferedOpeningType(const CXMLItem& type)
{
    return StaysInsideDataFolder(type.GetAttribute(L"DWG")) &&
           StaysInsideDataFolder(type.GetAttribute(L"XPRM"));
}

SOpeningVerdict ReadOpeningSizes(const CString& width, const CString& height,
                                 const CString* elevation, const tagOpeningLimits* limits,
                                 SOpeningSizes& sizes)
{
    // The row order decides which field is reported first. The value pointers lead straight into
    // the caller's sizes, so after a refusal some of them may already be overwritten.
    const struct
    {
        const CString* text;
        double* value;
        OpeningField field;
        bool zeroAllowed;
    } fields[] = {{&width, &sizes.width, OpeningField::kWidth, false},
                  {&height, &sizes.height, OpeningField::kHeight, false},
                  {elevation, &sizes.elevation, OpeningField::kElevation, true}};
    for (const auto& f : fields)
    {
        // A null elevation, as for a door, skips the field and leaves the caller's elevation value
        // untouched.
        if (!f.text)
            continue;
        if (!ParseLengthText(*f.text, *f.value))
            return {OpeningCheck::kNotNumber, f.field};
        if (*f.value < 0 || (*f.value == 0 && !f.zeroAllowed))
            return {OpeningCheck::kNotPositive, f.field};
    }
    if (limits)
    {
        // This has to follow the loop, as the top needs both height and elevation parsed. A value
        // equal to its limit passes: height 120 at elevation 90 gives a top of 210, accepted for a
        // largest height of 210 and refused for 209, with the height as the field reported.
        if (sizes.width > limits->largestWidth)
            return {OpeningCheck::kBeyondLimits, OpeningField::kWidth};
        // A window's top is its elevation plus its height; a door stands on the floor.
        const double top = sizes.height + (elevation ? sizes.elevation : 0.0);
        if (top > limits->largestHeight)
            return {OpeningCheck::kBeyondLimits, OpeningField::kHeight};
    }
    return {};
}

void FillOpeningRecord(const CXMLItem& type, const SOpeningSizes& sizes, bool window,
                       tagOpeningStruct& record)
{
    record.width = sizes.width;
    record.height = sizes.height;
    if (window)
        record.elevation = sizes.elevation;
    record.modelFile = GetOpeningModelFile(type);
    record.identifier = type.GetAttribute(L"ID");
    record.name = type.GetLocalizedAttribute(L"Name");
    record.libraryWidth = LibraryLength(type, L"Width");
    record.libraryDepth = LibraryLength(type, L"Depth");
    record.libraryHeight = LibraryLength(type, L"Height");
    const std::int32_t libraryUnit = COrnelUnit(type.GetAttribute(L"Width")).m_nUnit;
    // Converts one drawing unit into the library's unit: drawing in centimeters with a type stored
    // in millimeters gives 10. The unit is taken from "Width" alone.
    record.unitFactor =
        libraryUnit == kUnitDrawing ? 1.0 : ConvertLength(kUnitDrawing, 1.0, libraryUnit);
}
