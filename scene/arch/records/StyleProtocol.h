// The style exchange: the "UIVar" items the model dialogs and the unit materials dialog leave in
// the table they hand back, and the plan reads. This header is the only place their names are
// spelled; the names are the wire format, stored in projects, so they never change.
//
// What the unit materials dialog tells the plan beside the table it writes: the parts of the
// look the user chose in this run. The dialog writes every swatch into the table (a swatch
// shows the kitchen's value, or the first model where the universal catalog does not hold the
// kitchen's door), so the table alone cannot say what was touched; the "UIVar" item "Chosen"
// lists it, and a unit takes only those parts: the door items with the door model, the handle
// item with the handle or the door model (the doors name their handle), and each material layer
// whose swatch was chosen.
//
// The value is the chosen parts' names separated by spaces: "kDoor", "kHandle" and the layers
// ("_1_IN", "_5_M3", ...). A table without the item (a style of the models dialog) is applied
// whole; an empty value chooses nothing.
#pragma once

#include "CString.h"

#include <string>
#include <vector>

namespace StyleProtocol
{
// --- the names of the "UIVar" items ----------------------------------------------------------
// The chosen model, each written by both model dialogs and the unit materials dialog.
inline const wchar_t* const kStyleId = L"StyleID";
inline const wchar_t* const kFrontNumberId = L"FrontNumberID";
inline const wchar_t* const kFinishDoorId = L"FinishDoorID";
inline const wchar_t* const kFinishCaseId = L"FinishCaseID";
inline const wchar_t* const kHandleNumberId = L"HandleNumberID";
// "1": the plan gives the style to every unit, not only to the selected ones.
inline const wchar_t* const kApplyAll = L"ApplyAll";
// The worktop's material: the item carries the material's attributes, its name as "Name1".
inline const wchar_t* const kCounterMaterial = L"CounterMaterial";
// The parts chosen in a unit materials run (below).
inline const wchar_t* const kChosen = L"Chosen";
inline const wchar_t* const kDoorModel = L"kDoor"; // the door items
inline const wchar_t* const kHandle = L"kHandle";  // the handle item

// The value of "Chosen" for the parts, in their order.
inline CString ChosenText(const std::vector<CString>& parts)
{
    std::wstring text;
    for (const CString& part : parts)
        text += (text.empty() ? L"" : L" ") + part.Str();
    return CString(text.c_str());
}

// Whether the value of "Chosen" names the part (without regard to case).
inline bool IsChosen(const CString& chosen, const wchar_t* part)
{
    const std::wstring& text = chosen.Str();
    const std::wstring name(part);
    for (size_t start = 0; start <= text.size();)
    {
        size_t end = text.find(L' ', start);
        if (end == std::wstring::npos)
            end = text.size();
        if (end - start == name.size() && EqualNoCase(text.substr(start, end - start), name))
            return true;
        start = end + 1;
    }
    return false;
}
} // namespace StyleProtocol
