// Expressions of cabinet tables from arbitrary bytes (taken as UTF-8): parsing, evaluation and
// the resolution of variables that refer to each other must neither crash nor hang.
#include "expr/ParseExpression.h"
#include "services/MessageService.h"
#include "settings/Settings.h"
#include "units/OrnelUnit.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace
{
class CSilentMessages : public IMessageService
{
public:
    int Show(const CString&, const CString&, unsigned int) override { return IDOK; }
};

CSilentMessages g_silent;
const double kScales[] = {100.0, 1000.0, 1.0, 39.375, 50.0};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetMessageService(&g_silent);
    if (size == 0)
        return 0;
    g_dMeterToUnit = kScales[data[0] % (sizeof kScales / sizeof kScales[0])];
    const CString text =
        FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    // The text as one expression, with messages shown.
    CParseExpression parser;
    CStringArray names;
    CStringArray values;
    names.Add(CString(L"W"));
    values.Add(CString(L"60cm"));
    names.Add(CString(L"G"));
    values.Add(CString(L"0.3cm"));
    names.Add(CString(L"D"));
    values.Add(CString(L"VOID"));
    parser.SetVariables(names, values);
    parser.m_strExpression = text;
    if (parser.Parse())
        parser.Evaluate();

    // The text split at ";" into variables that may use each other, resolved quietly.
    CStringArray chainNames;
    CStringArray chainValues;
    int start = 0;
    for (int index = 0; start >= 0; ++index)
    {
        const CString part = text.Tokenize(L";", start);
        if (start < 0)
            break;
        chainNames.Add(CString(L"V") + CString(std::to_wstring(index)));
        chainValues.Add(part);
    }
    parser.SetShowMessages(false);
    parser.SetVariables(chainNames, chainValues);
    for (int i = 0; i < chainNames.GetSize(); ++i)
    {
        parser.m_strExpression = chainNames[i];
        if (parser.Parse())
            parser.Evaluate();
    }

    COrnelUnit(text).GetDrawingValue();
    return 0;
}
