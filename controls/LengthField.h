// The one binder of every length field: a text such as "60cm", "2.5m", "45" (the drawing unit)
// or "2,5 m" (a decimal comma, as users of comma locales type it) becomes drawing units by the
// typed-text grammar (units/TypedText.h), and drawing units are shown in the drawing scale's
// unit with its symbol. Independent of the C library's locale.
#pragma once

#include "CString.h"
#include "units/TypedText.h"

class CDataExchange;
class CWnd;

// The field of that id of a dialog, read or written through the two functions above.
bool GetLengthField(const CWnd& dialog, int id, double& drawingUnits);
void SetLengthField(CWnd& dialog, int id, double drawingUnits);
// A field whose text ends in a digit gets the drawing unit's symbol appended ("45" → "45cm").
void AppendDrawingUnitSymbol(CWnd& dialog, int id);
// A number field's exchange: the number shown with a "." and without trailing zeros, the text
// read by the typed-number grammar ("90,5" is 90.5); a text that does not read ("abc", "1e3",
// "") shows the number message and fails the exchange (the dialog stays open, the text
// selected), the value untouched. Every dialog's number field goes through it.
void DDX_TypedNumber(CDataExchange* dx, int id, double& value);
// Refuses the text typed in a dialog's field: the message names the field as its caption shows
// it ("Fondo: Introduzca un número mayor que 0."), and the field takes the focus with its text
// selected, so the dialog stays open with its other edits and the next keys replace the text.
void RefuseField(CWnd& dialog, int fieldId, int captionId, const CString& refusal);
