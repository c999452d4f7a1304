/*
 * Keeps what is known about each stored field in one table, kFields: its compact number, its long
 * name, the member that holds it and its default. Resetting, testing for defaults, reading and
 * writing all go through that table, while m_strName stands outside it and is handled separately.
 * Attributes arrive one at a time in ReadAttribute, which finds the entry and lets SetField
 * convert the text to the member's type. Writing empties values equal to their defaults, so a
 * record must hold its defaults before attributes are read into it, or a left-out value would keep
 * its previous content.
 */
#include "materials/RenderMaterial.h"

#include "library/LibraryText.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"

#include <string>

namespace
{
// One field of the record: its compact number, long name and the member that holds it (one of
// the three member pointers is set).
struct CField
{
    // Part of the stored format: 41 becomes "A_41", so renumbering an entry would send values in
    // existing files to another field.
    int number;
    const wchar_t* longName;
    // The helpers below test real first, then integer, and otherwise use text unchecked, so an
    // entry must set exactly one of the three.
    double RenderMaterial::*real;
    std::int32_t RenderMaterial::*integer;
    CString RenderMaterial::*text;
    // Serves integers too, cast where it is used (3.0 becomes 3). Text fields ignore it: their
    // default is the empty text.
    double defaultValue;
};

// clang-format off
const CField kFields[] = {
    {1, L"BumpMapAngle", &RenderMaterial::m_dBumpMapAngle, nullptr, nullptr, 0},
    {2, L"BumpMapMappingFlags", nullptr, &RenderMaterial::m_nBumpMapMappingFlags, nullptr, 3},
    {3, L"BumpMapName", nullptr, nullptr, &RenderMaterial::m_strBumpMapName, 0},
    {4, L"BumpMapOffsetU", &RenderMaterial::m_dBumpMapOffsetU, nullptr, nullptr, 0},
    {5, L"BumpMapOffsetV", &RenderMaterial::m_dBumpMapOffsetV, nullptr, nullptr, 0},
    {6, L"BumpMapScaleU", &RenderMaterial::m_dBumpMapScaleU, nullptr, nullptr, 0},
    {7, L"BumpMapScaleV", &RenderMaterial::m_dBumpMapScaleV, nullptr, nullptr, 0},
    {8, L"BumpMapTile", nullptr, &RenderMaterial::m_nBumpMapTile, nullptr, 0},
    {9, L"BumpMapValue", &RenderMaterial::m_dBumpMapValue, nullptr, nullptr, 0},
    {11, L"ReflColor0", &RenderMaterial::m_dReflColor0, nullptr, nullptr, 0},
    {12, L"ReflColor1", &RenderMaterial::m_dReflColor1, nullptr, nullptr, 0},
    {13, L"ReflColor2", &RenderMaterial::m_dReflColor2, nullptr, nullptr, 0},
    {14, L"ReflColorSystem", nullptr, &RenderMaterial::m_nReflColorSystem, nullptr, 0},
    {15, L"reflMapName", nullptr, nullptr, &RenderMaterial::m_strReflMapName, 0},
    {16, L"reflMapValue", &RenderMaterial::m_dReflMapValue, nullptr, nullptr, 0},
    {17, L"reflMirror", nullptr, &RenderMaterial::m_nReflMirror, nullptr, 0},
    {18, L"reflWeight", &RenderMaterial::m_dReflWeight, nullptr, nullptr, 0},
    {19, L"roughness", &RenderMaterial::m_dRoughness, nullptr, nullptr, 0},
    {20, L"StandardAmbientColor0", &RenderMaterial::m_dStandardAmbientColor0, nullptr, nullptr, 0},
    {21, L"StandardAmbientColor1", &RenderMaterial::m_dStandardAmbientColor1, nullptr, nullptr, 0},
    {22, L"StandardAmbientColor2", &RenderMaterial::m_dStandardAmbientColor2, nullptr, nullptr, 0},
    {23, L"StandardAmbientSystem", nullptr, &RenderMaterial::m_nStandardAmbientSystem, nullptr, 0},
    {24, L"StandardAmbientWeight", &RenderMaterial::m_dStandardAmbientWeight, nullptr, nullptr, 0.7},
    {25, L"StandardColor0", &RenderMaterial::m_dStandardColor0, nullptr, nullptr, 0},
    {26, L"StandardColor1", &RenderMaterial::m_dStandardColor1, nullptr, nullptr, 0},
    {27, L"StandardColor2", &RenderMaterial::m_dStandardColor2, nullptr, nullptr, 0},
    {28, L"StandardColorSystem", nullptr, &RenderMaterial::m_nStandardColorSystem, nullptr, 0},
    {29, L"StandardColorWeight", &RenderMaterial::m_dStandardColorWeight, nullptr, nullptr, 1},
    {30, L"StandardOpacityMapAngle", &RenderMaterial::m_dStandardOpacityMapAngle, nullptr, nullptr, 0},
    {31, L"StandardOpacityMapMappingFlag", nullptr, &RenderMaterial::m_nStandardOpacityMapMappingFlag, nullptr, 3},
    {32, L"StandardOpacityMapName", nullptr, nullptr, &RenderMaterial::m_strStandardOpacityMapName, 0},
    {33, L"StandardOpacityMapOffsetU", &RenderMaterial::m_dStandardOpacityMapOffsetU, nullptr, nullptr, 0},
    {34, L"StandardOpacityMapOffsetV", &RenderMaterial::m_dStandardOpacityMapOffsetV, nullptr, nullptr, 0},
    {35, L"StandardOpacityMapScaleU", &RenderMaterial::m_dStandardOpacityMapScaleU, nullptr, nullptr, 0},
    {36, L"StandardOpacityMapScaleV", &RenderMaterial::m_dStandardOpacityMapScaleV, nullptr, nullptr, 0},
    {37, L"StandardOpacityMapTile", nullptr, &RenderMaterial::m_nStandardOpacityMapTile, nullptr, 1},
    {38, L"StandardOpacityMapValue", &RenderMaterial::m_dStandardOpacityMapValue, nullptr, nullptr, 0},
    {39, L"StandardPatternMapAngle", &RenderMaterial::m_dStandardPatternMapAngle, nullptr, nullptr, 0},
    {40, L"StandardPatternMapMappingFlag", nullptr, &RenderMaterial::m_nStandardPatternMapMappingFlag, nullptr, 3},
    {41, L"StandardPatternMapName", nullptr, nullptr, &RenderMaterial::m_strStandardPatternMapName, 0},
    {42, L"StandardPatternMapOffsetU", &RenderMaterial::m_dStandardPatternMapOffsetU, nullptr, nullptr, 0},
    {43, L"StandardPatternMapOffsetV", &RenderMaterial::m_dStandardPatternMapOffsetV, nullptr, nullptr, 0},
    {44, L"StandardPatternMapScaleU", &RenderMaterial::m_dStandardPatternMapScaleU, nullptr, nullptr, 1},
    {45, L"StandardPatternMapScaleV", &RenderMaterial::m_dStandardPatternMapScaleV, nullptr, nullptr, 1},
    {46, L"StandardPatternMapTile", nullptr, &RenderMaterial::m_nStandardPatternMapTile, nullptr, 1},
    {47, L"StandardPatternMapValue", &RenderMaterial::m_dStandardPatternMapValue, nullptr, nullptr, 1},
    {48, L"StandardRefraction", &RenderMaterial::m_dStandardRefraction, nullptr, nullptr, 1},
    {49, L"StandardTransparency", &RenderMaterial::m_dStandardTransparency, nullptr, nullptr, 0},
    {50, L"StandardSelfIllumination", &RenderMaterial::m_dStandardSelfIllumination, nullptr, nullptr, 0},
    {51, L"StandardKind", nullptr, &RenderMaterial::m_nStandardKind, nullptr, 0},
};
// clang-format on

const CField* FindByNumber(int number)
{
    // The number cannot serve as an index because the numbering has a gap: field 9 is at index 8,
    // but field 11 is at index 9.
    for (const CField& field : kFields)
    {
        if (field.number == number)
            return &field;
    }
    return nullptr;
}

// Case is ignored, so "ReflMapName" finds the entry spelled "reflMapName". The result points into
// the constant table and is not to be freed; it is null for "Name", which has no entry.
const CField* FindByLongName(const CString& name)
{
    for (const CField& field : kFields)
    {
        if (EqualNoCase(name.Str(), field.longName))
            return &field;
    }
    return nullptr;
}

// Stored numbers use "." whatever the process locale is; a text that is not a number gives 0.
double ReadDouble(const CString& text)
{
    return ReadLeadingDouble(text.Str());
}

std::int32_t ReadInteger(const CString& text)
{
    return ReadLeadingInt(text.Str());
}

// Stores the converted text as it is, without falling back on the field's default: a text that is
// not a number makes StandardAmbientWeight 0, not 0.7.
void SetField(RenderMaterial& record, const CField& field, const CString& value)
{
    if (field.real)
        record.*field.real = ReadDouble(value);
    else if (field.integer)
        record.*field.integer = ReadInteger(value);
    else
        record.*field.text = value;
}

bool IsFieldDefault(const RenderMaterial& record, const CField& field)
{
    if (field.real)
        return record.*field.real == field.defaultValue;
    if (field.integer)
        return record.*field.integer == static_cast<std::int32_t>(field.defaultValue);
    return (record.*field.text).IsEmpty();
}

// The reverse of SetField. WriteCompactAttributes calls it just for values that differ from their
// defaults, so a number field's 0 reaches it only where the default is something else, as with a
// pattern scale of 0 against 1.
CString FieldText(const RenderMaterial& record, const CField& field)
{
    if (field.real)
        return NumberToString(record.*field.real);
    if (field.integer)
        return IntToString(record.*field.integer);
    return record.*field.text;
}
} // namespace

RenderMaterial::RenderMaterial()
{
    // The numeric members have no initialisers in the class, so without this call they would hold
    // indeterminate values.
    SetDefaults(this);
}

void RenderMaterial::SetDefaults(RenderMaterial* record)
{
    if (!record)
        return;
    // The name has no entry in kFields, so the loop below would leave the old one in place.
    record->m_strName.Empty();
    for (const CField& field : kFields)
    {
        if (field.real)
            record->*field.real = field.defaultValue;
        else if (field.integer)
            record->*field.integer = static_cast<std::int32_t>(field.defaultValue);
        else
            (record->*field.text).Empty();
    }
}

void RenderMaterial::CopyFrom(RenderMaterial* target, const RenderMaterial* source)
{
    // Whole-object assignment takes the name along with the table's fields, and a member added to
    // the class later is copied without a change here.
    if (target && source && target != source)
        *target = *source;
}

CString RenderMaterial::CompactName(int number)
{
    // Without this check 10 would give "A_10", a name that ReadAttribute drops. Names built from
    // kFields entries always pass it.
    if (!FindByNumber(number))
        return CString();
    return CString(L"A_") + IntToString(number);
}

bool RenderMaterial::IsDefault() const
{
    for (const CField& field : kFields)
    {
        if (!IsFieldDefault(*this, field))
            return false;
    }
    // A record with a name but otherwise untouched fields is not default; the loop cannot see the
    // name.
    return m_strName.IsEmpty();
}

void RenderMaterial::WriteAttributes(CXMLItem* item, const RenderMaterial* record)
{
    if (!item || !record)
        return;
    // Written even when empty, which replaces a name the item already has. Callers that must keep
    // the item's own name use WriteCompactAttributes.
    item->SetValue(L"Name", record->m_strName);
    WriteCompactAttributes(item, record);
}

void RenderMaterial::WriteCompactAttributes(CXMLItem* item, const RenderMaterial* record)
{
    if (!item || !record)
        return;
    // Visits the default fields as well, so that values from an earlier write disappear: when the
    // pattern scale U goes from 2 back to 1, "A_44" is set to an empty text instead of keeping the
    // old 2.
    for (const CField& field : kFields)
    {
        const CString name = CompactName(field.number);
        // Texts equal to the default without regard to case are the default too.
        const bool isDefault =
            field.text ? (record->*field.text).IsEmpty() : IsFieldDefault(*record, field);
        item->SetValue(name, isDefault ? CString() : FieldText(*record, field));
    }
}

void RenderMaterial::ReadAttribute(const CString& rawValue, CXMLItem* item, RenderMaterial* record,
                                   const CString& name)
{
    if (!record)
        return;
    const CString value = StripQuotes(rawValue);
    // The length test comes first so that both characters exist and at least one follows the
    // prefix. "a_41" passes and leaves "41" to be read as the number.
    if (name.GetLength() > 2 && (name[0] == L'A' || name[0] == L'a') && name[1] == L'_')
    {
        const int number = ReadInteger(name.Mid(2));
        // Zero stands for no usable number, as no field is numbered 0; such a name goes on to the
        // comparisons below.
        if (number != 0)
        {
            if (const CField* field = FindByNumber(number))
                SetField(*record, *field, value);
            // Returns even when no entry was found, so "A_10" or "A_77" is dropped without
            // touching the record or the item.
            return;
        }
    }
    if (EqualNoCase(name.Str(), L"Name"))
    {
        // The item's attribute is left alone here, since WriteAttributes stores the name under
        // this same "Name".
        record->m_strName = value;
        return;
    }
    if (const CField* field = FindByLongName(name))
    {
        // The record takes the value before the item's copy is emptied. "StandardPatternMapName"
        // thus ends in m_strStandardPatternMapName, and the next write puts it under "A_41".
        // Without an item just the record changes.
        SetField(*record, *field, value);
        if (item)
            item->SetValue(name, CString());
    }
}
