// Small text and number functions that the catalog readers, the materials reader and the
// library's dialogs share, beside the data services' number texts, lengths and expressions.
#pragma once

#include "CString.h"
#include "units/OrnelUnit.h"

class CParseExpression;
class CXMLDataList;

// The value rounded to the decimals (-1: none) with the integer digits grouped in threes by
// ",": 1234.5 with 2 decimals is "1,234.50", 0.05 with 2 is "0.05".
CString FormatNumberGrouped(double value, int decimals);
// The text without its first and last character when both are double quotes.
CString StripQuotes(const CString& text);
// "&quot;", "&apos;", "&amp;", "&lt;" and "&gt;" (lower case) turned into their characters in
// one pass from left to right: text a replacement produced is never read again.
CString UnescapeXML(const CString& text);
// True for an empty text or one holding anything but digits, "+", "-" and ".".
bool IsNotNumber(const CString& text);
CString AppendChar(const CString& text, wchar_t ch);
// "drawing units", "millimeters", "centimeters", "meters", "inches"; empty for other codes.
CString GetUnitsLongName(int units);
// The length converted to the target unit, rounded, with that unit's suffix ("60cm").
CString FormatLengthInUnit(const COrnelUnit& length, int targetUnits, int decimals);
// True and the value when the expression parses and evaluates without error (a division by
// zero is an error here, not a number); false and 0 otherwise. Shows no message: callers
// evaluate many texts in one go and report once.
bool EvaluateExpressionText(const CString& expression, CParseExpression& evaluator, double& result);
// The evaluator's variables become the "Name" and "Value" of every item of the list, in
// order, and are resolved; no message is shown.
void SetExpressionVariables(const CXMLDataList* items, CParseExpression& evaluator);
