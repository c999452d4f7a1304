// The insertion protocol between the plan editor and the library's insertion dialogs (cabinet,
// appliance, decoration). They talk through the table text handed back and forth: before each
// showing the plan writes whether a base unit is selected and the free length beside its
// joints; after OK the dialog leaves the status it closed with, the distances typed and the
// "Multiple" box. Each of these travels as a "UIVar" item ("Name", "Value") at the top of the
// table. This header is the only place their names and the status numbers are spelled.
//
// The numbers and names are the wire format: stored table texts and the library's entry points
// carry them, so they never change. The readers and writers take any table with the
// `GetUIVar (name)` of both table classes; the dialogs' side writes with `SetUIVar` (replaces
// an item of the name), the plan's side with `AddUIVar` (appends, after removing the old ones).
#pragma once

#include "CString.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cwchar>

// The status a dialog closes with, and what the plan editor does with it.
enum class EInsertionStatus : int
{
    kNone = -1,    // no placement button ended the dialog (the dialog's start value)
    kUnknown = 0,  // an empty or unreadable status, or the decoration dialog cancelled: as kAbove
    kAbove = 1,    // pad, top arrow: inserted where the unit was built
    kByMouse = 2,  // pad, the button beside "Multiple": placed with the mouse
    kTakeBack = 3, // distances panel, centre button: the plan's last unit is removed
    kLimit = 4,    // distances panel, left button: as kAbove
    kPickBase = 5, // distances panel, right button: the user picks another base unit
    kBelow = 6,    // pad, bottom arrow: as kAbove
    kLeft = 7,     // pad, left arrow: against the base unit's left joint
    kRight = 8,    // pad, right arrow: against the base unit's right joint
    kCentre = 55,  // pad, centre button (cabinet dialog only): as kAbove
};

namespace InsertionProtocol
{
// --- the names of the "UIVar" items --------------------------------------------------------
// Written by the plan before a showing.
inline const wchar_t* const kHasBase = L"HasBase";         // "1" when a base unit is selected
inline const wchar_t* const kLimitLeft = L"LimitLeft";     // free length left of the base unit
inline const wchar_t* const kLimitRight = L"LimitRight";   // the same on its right
inline const wchar_t* const kPhotoStatus = L"PhotoStatus"; // "1": the browser opens on photos
// Written by the dialogs after OK.
inline const wchar_t* const kStatus = L"Status";
inline const wchar_t* const kDistanceToLast = L"DistanceToLast";
inline const wchar_t* const kDistanceToBack = L"DistanceToBack";
inline const wchar_t* const kMultiple = L"Multiple";       // "1": one placement after another
inline const wchar_t* const kWooden = L"Wooden";           // the library's drawing units per metre
inline const wchar_t* const kCatalogPath = L"CatalogPath"; // the decoration catalog's folder
inline const wchar_t* const kReference = L"Reference";     // the chosen appliance's reference

// --- statuses ------------------------------------------------------------------------------
// The text of a status as it travels: its decimal number.
inline CString StatusText(EInsertionStatus status)
{
    return IntToString(static_cast<int>(status));
}
// A status read as the plan reads it: the leading decimal number, 0 for an empty or
// non-numeric text.
inline EInsertionStatus StatusFromText(const CString& text)
{
    return static_cast<EInsertionStatus>(wcstol(text.GetString(), nullptr, 10));
}
// The two arrows that put the new unit against a joint of the base unit.
inline bool IsAtJoint(EInsertionStatus status)
{
    return status == EInsertionStatus::kLeft || status == EInsertionStatus::kRight;
}
// The pad's statuses that place the chosen item (the distances panel's need none).
inline bool PlacesChosenItem(EInsertionStatus status)
{
    return status == EInsertionStatus::kAbove || status == EInsertionStatus::kByMouse ||
           status == EInsertionStatus::kBelow || status == EInsertionStatus::kCentre;
}

// --- what the plan writes before a showing and the dialogs read ------------------------------
struct SBaseInformation
{
    bool hasBase = false;
    CString limitLeft;  // empty: the side is open
    CString limitRight; // empty: the side is open
};

template <class Table> SBaseInformation ReadBaseInformation(Table& table)
{
    SBaseInformation base;
    base.hasBase = table.GetUIVar(CString(kHasBase)) == L"1";
    base.limitLeft = table.GetUIVar(CString(kLimitLeft));
    base.limitRight = table.GetUIVar(CString(kLimitRight));
    return base;
}

// The base information handed to a dialog (its members of the same meaning).
template <class Dialog> void GiveBaseInformation(Dialog& dialog, const SBaseInformation& base)
{
    dialog.m_strLimitLeft = base.limitLeft;
    dialog.m_strLimitRight = base.limitRight;
    dialog.m_bHasBase = base.hasBase;
}

template <class Table> bool ReadPhotoStatus(Table& table)
{
    return table.GetUIVar(CString(kPhotoStatus)) == L"1";
}

// The plan's side: the items of an earlier base removed (one of each stays at most), then
// "HasBase" and the limits of the sides that are not open, appended in that order.
template <class Table> void WriteBaseInformation(Table& table, const SBaseInformation& base)
{
    CXMLDataList* vars = table.GetUIVarList(true);
    for (const wchar_t* name : {kHasBase, kLimitLeft, kLimitRight})
        while (CXMLItem* old = FindItemByAttribute(vars, L"Name", name))
            RemoveItemFromList(old, vars);
    table.AddUIVar(CString(kHasBase), CString(base.hasBase ? L"1" : L"0"));
    if (!base.limitLeft.IsEmpty())
        table.AddUIVar(CString(kLimitLeft), base.limitLeft);
    if (!base.limitRight.IsEmpty())
        table.AddUIVar(CString(kLimitRight), base.limitRight);
}

// --- what the dialogs write after OK and the plan reads --------------------------------------
struct SInsertionResult
{
    EInsertionStatus status = EInsertionStatus::kNone;
    double distanceToLast = 0;
    double distanceToBack = 0;
    bool multiple = false;
};

// What a dialog closed with OK leaves (its members of the same meaning).
template <class Dialog> SInsertionResult ResultOf(const Dialog& dialog)
{
    SInsertionResult result;
    result.status = dialog.m_nStatus;
    result.distanceToLast = dialog.m_dDistanceLast;
    result.distanceToBack = dialog.m_dDistanceBack;
    result.multiple = dialog.m_bMultiple;
    return result;
}

// The dialogs' side: "Status", "DistanceToLast", "DistanceToBack" and "Multiple", in that order.
template <class Table> void WriteResult(Table& table, const SInsertionResult& result)
{
    table.SetUIVar(CString(kStatus), StatusText(result.status));
    table.SetUIVar(CString(kDistanceToLast), NumberToString(result.distanceToLast));
    table.SetUIVar(CString(kDistanceToBack), NumberToString(result.distanceToBack));
    table.SetUIVar(CString(kMultiple), CString(result.multiple ? L"1" : L""));
}

template <class Table> EInsertionStatus ReadStatus(Table& table)
{
    return StatusFromText(table.GetUIVar(CString(kStatus)));
}
// "Multiple" read as the plan reads it: on when its number is 1.
template <class Table> bool ReadMultiple(Table& table)
{
    return wcstol(table.GetUIVar(CString(kMultiple)).GetString(), nullptr, 10) == 1;
}
template <class Table> CString ReadWooden(Table& table)
{
    return table.GetUIVar(CString(kWooden));
}
template <class Table> void WriteWooden(Table& table, double unitsPerMetre)
{
    table.SetUIVar(CString(kWooden), NumberToString(unitsPerMetre));
}
template <class Table> void WriteReference(Table& table, const CString& reference)
{
    table.SetUIVar(CString(kReference), reference);
}
template <class Table> void WriteCatalogPath(Table& table, const CString& folder)
{
    table.SetUIVar(CString(kCatalogPath), folder);
}
} // namespace InsertionProtocol
