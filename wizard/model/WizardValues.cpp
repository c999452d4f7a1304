/*
 * Gives the wizard one way to read labels and preferences, with fallbacks, and one way to compare
 * and write lengths. Stored and typed texts go through different parsers but meet in
 * FormatDrawingLength, so both are written in the same form.
 */
#include "model/WizardValues.h"

#include "labels/XLabels.h"
#include "prefs/XMLPreferences.h"
#include "text/NumberText.h"
#include "units/TypedText.h"
#include "xml/XMLItem.h"

#include <cmath>

int CompareLengths(const COrnelUnit& first, const COrnelUnit& second)
{
    // Both the length and the tolerance are taken into the second's unit. For 1200.01cm against
    // 12m that is 12.0001 with a tolerance of 0.00005, so the difference of 0.0001 gives 1.
    const double converted = ConvertLength(first.m_nUnit, first.m_dValue, second.m_nUnit);
    const double tolerance = ConvertLength(first.m_nUnit, 0.005, second.m_nUnit);
    const double difference = converted - second.m_dValue;
    if (std::fabs(difference) <= std::fabs(tolerance))
        return 0;
    return difference > 0 ? 1 : -1;
}

CString WizardText(const CString& key, const CString& fallback)
{
    XLabels::CGroup group;
    group.Attach(XLabels::GetGroup(&theLabels, L"Pathlume", false));
    const CString text = GetLabelText(key, group);
    return text.IsEmpty() ? fallback : text;
}

CString WizardPreference(const CString& group, const CString& key, const CString& fallback)
{
    const CXMLItem* preference = FindPreference(group, key);
    // The fallback stands in for a missing preference only; one with an empty value is returned as
    // it is, whereas WizardText replaces an empty text.
    return preference ? preference->GetLocalizedAttribute(L"Value") : fallback;
}

COrnelUnit WizardLengthPreference(const CString& key, const CString& fallback)
{
    return COrnelUnit(WizardPreference(L"kWizard", key, fallback));
}

int WizardIntPreference(const CString& key, int fallback)
{
    const CXMLItem* preference = FindPreference(L"kWizard", key);
    return preference ? ParseInteger(preference->GetLocalizedAttribute(L"Value")) : fallback;
}

CString FormatDrawingLength(double drawingValue, int decimals)
{
    return NumberToString(RoundToDecimals(drawingValue, decimals)) + GetDrawingUnitSymbol();
}

CString NormaliseLength(const CString& text, int decimals)
{
    return FormatDrawingLength(COrnelUnit(text).GetDrawingValue(), decimals);
}

bool ReadTypedLength(const CString& typed, int decimals, CString& written)
{
    double drawingUnits = 0;
    if (!ParseLengthText(typed, drawingUnits))
        return false;
    written = FormatDrawingLength(drawingUnits, decimals);
    return true;
}
