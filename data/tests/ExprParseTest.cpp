/*
 * Drives CParseExpression and NormalizeExpression with small expressions and checks the result,
 * the error code and the message boxes. The fixture sets a scale of 100 drawing units to the metre
 * and loads a set of variables; most tests then pass a table of cases to Check. An expression goes
 * through the parser in two steps: its text is put in m_strExpression, Parse builds the tokens,
 * and Evaluate computes the number. Errors can arise in either step, and some leave Parse
 * returning true, so return value, result and message are checked separately. Later tests cover
 * how variable values are resolved when they are set.
 */
#include "expr/ParseExpression.h"

#include "TextTestSupport.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Messages expected from one expression.
enum EShown
{
    kNoMessage,
    kBrackets,
    kDoubleOperator,
    kDivision,
    kOutOfRange,
};

struct ExprCase
{
    const char* name;
    const wchar_t* expression;
    // What Parse returns, not whether the expression is free of errors: "2*-3" parses, shows a
    // message and evaluates to 0.
    bool parses;
    double result; // Evaluate, when it parses
    // The message left after Parse and Evaluate together, so it does not tell which of the two
    // raised it.
    EShown shown;
};

// Variables of a front: W 60cm, G 0.3cm, H 0.72m (72), D "VOID", L1 10, and a name that
// differs from W only in case is never reached.
class ExprParse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before SetVariables, because values are resolved to the drawing unit when they
        // are set. With 100 units to the metre "0.72m" becomes 72.
        m_settings.MeterToUnit(100.0);
        SetVariables({{L"W", L"60cm"},
                      {L"G", L"0,3cm"},
                      {L"H", L"0.72m"},
                      {L"D", L"void"},
                      {L"L1", L"10"},
                      {L"w", L"1cm"}});
    }

    // Splits the pairs into two parallel arrays, where a name and its value share an index. Order
    // matters: it decides which of two equal names is found and which values are already resolved
    // when a later one is read.
    void SetVariables(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& variables)
    {
        CStringArray names;
        CStringArray values;
        for (const auto& [name, value] : variables)
        {
            names.Add(CString(name));
            values.Add(CString(value));
        }
        m_parser.SetVariables(names, values);
    }

    // Expects either no message at all or exactly one with the right text, caption, buttons and
    // icon. Syntax errors are warnings, calculation errors carry the error icon.
    static void ExpectShown(const CMessageRecorder& recorder, EShown shown)
    {
        if (shown == kNoMessage)
        {
            EXPECT_EQ(recorder.GetCount(), 0) << ToUtf8(recorder.GetLastText().Str());
            return;
        }
        // An ASSERT, so that the function returns before it reads the first record of an empty
        // list. It leaves this helper only; the calling loop goes on with its next case.
        ASSERT_EQ(recorder.GetCount(), 1);
        const CMessageRecorder::CRecord& record = recorder.GetRecords()[0];
        EXPECT_EQ(record.buttons, static_cast<unsigned int>(MB_OK));
        switch (shown)
        {
        case kBrackets:
            EXPECT_EQ(record.text, CString(L"Brackets disbalanced!"));
            EXPECT_EQ(record.caption, CString(L"Syntax error"));
            EXPECT_EQ(record.icon, static_cast<unsigned int>(MB_ICONWARNING));
            break;
        case kDoubleOperator:
            EXPECT_EQ(record.text, CString(L"double operator"));
            EXPECT_EQ(record.caption, CString(L"Syntax error"));
            EXPECT_EQ(record.icon, static_cast<unsigned int>(MB_ICONWARNING));
            break;
        case kOutOfRange:
            EXPECT_EQ(record.text, CString(L"Number out of range!"));
            EXPECT_EQ(record.caption, CString(L"Calculation error"));
            EXPECT_EQ(record.icon, static_cast<unsigned int>(MB_ICONERROR));
            break;
        // Reached by kDivision alone, since kNoMessage has returned above and the other values
        // have their own case. A new EShown value without a case would be checked as a division by
        // zero.
        default:
            EXPECT_EQ(record.text, CString(L"Divizion by zero!"));
            EXPECT_EQ(record.caption, CString(L"Calculation error"));
            EXPECT_EQ(record.icon, static_cast<unsigned int>(MB_ICONERROR));
            break;
        }
    }

    // Runs each case through the same parser, so a case also proves that nothing of the one before
    // it, neither tokens nor error, leaks into it.
    void Check(const std::vector<ExprCase>& cases)
    {
        for (const ExprCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            // Created anew for each case and before Parse, so the count covers this one expression
            // and includes messages from both steps.
            CMessageRecorder recorder;
            m_parser.m_strExpression = CString(c.expression);
            const bool parsed = m_parser.Parse();
            EXPECT_EQ(parsed, c.parses);
            if (parsed)
            {
                // The tolerance is for fractions such as 59.4 that binary doubles cannot hold
                // exactly. Near 1.5e308 neighbouring doubles lie much further apart than 1e-9, so
                // there the match has to be exact.
                EXPECT_NEAR(m_parser.Evaluate(), c.result, 1e-9);
            }
            ExpectShown(recorder, c.shown);
        }
    }

    CSettingsScope m_settings;
    CParseExpression m_parser;
};

TEST_F(ExprParse, PrioritiesAndGrouping)
{
    // Operators of equal priority group from the left: 10-4-3 is (10-4)-3 = 3, not 10-(4-3) = 9,
    // and 100/10/5 is 10/5 = 2, not 50. Blanks vanish even inside a number, so " 1 0 - 4 " is 10-4
    // = 6.
    Check({
        {"product before sum", L"2+3*4", true, 14, kNoMessage},
        {"product before difference", L"20-3*4", true, 8, kNoMessage},
        {"differences group from the left", L"10-4-3", true, 3, kNoMessage},
        {"quotients group from the left", L"100/10/5", true, 2, kNoMessage},
        {"mixed product and quotient", L"12/3*2", true, 8, kNoMessage},
        {"mixed sum and difference", L"1-2+3", true, 2, kNoMessage},
        {"brackets on the right", L"2*(3+4)", true, 14, kNoMessage},
        {"brackets on the left", L"(2+3)*4", true, 20, kNoMessage},
        {"nested brackets", L"((2+3))*(4-(1+1))", true, 10, kNoMessage},
        {"brackets around everything", L"(((7)))", true, 7, kNoMessage},
        {"brackets side by side", L"(1)+(2)", true, 3, kNoMessage},
        {"difference of brackets", L"(10-4)-(3-1)", true, 4, kNoMessage},
        {"blanks are ignored", L" 1 0 - 4 ", true, 6, kNoMessage},
        {"trailing equals is ignored", L"6*7=", true, 42, kNoMessage},
        {"decimal comma", L"2,5*2", true, 5, kNoMessage},
        {"decimal point", L"2.5*2", true, 5, kNoMessage},
    });
}

TEST_F(ExprParse, Signs)
{
    // A sign is accepted at the start of the expression or just after an open bracket. After an
    // operator or another sign it counts as a doubled operator: Parse still returns true, the
    // result is 0 and one message appears, however many operators are doubled.
    Check({
        {"leading minus", L"-5+2", true, -3, kNoMessage},
        {"leading plus", L"+5", true, 5, kNoMessage},
        {"minus before brackets", L"-(2+3)", true, -5, kNoMessage},
        {"sign inside brackets", L"3*(-2)", true, -6, kNoMessage},
        {"sign after an operator is a doubled operator", L"2*-3", true, 0, kDoubleOperator},
        {"sign after a sign", L"(-+3)", true, 0, kDoubleOperator},
        {"one message for many doubled operators", L"1**/*2", true, 0, kDoubleOperator},
    });
}

TEST_F(ExprParse, VariablesAndUnits)
{
    // Results are in drawing units, here centimetres. W-2*G is 60-0.6 = 59.4, 1m-10cm+5mm is
    // 100-10+0.5 = 90.5, and ten inches are 25.4. A number without a unit and one with "u" are
    // taken as they stand. An unknown or void variable makes Parse fail without a message, so a
    // caller has to look at the return value.
    Check({
        {"width less two gaps", L"W-2*G", true, 59.4, kNoMessage},
        {"half of width less gap", L"(W-G)/2", true, 29.85, kNoMessage},
        {"name without regard to case takes the first", L"w", true, 60, kNoMessage},
        {"metres variable", L"H/2", true, 36, kNoMessage},
        {"name with a digit", L"L1*3", true, 30, kNoMessage},
        {"unit alone", L"1m", true, 100, kNoMessage},
        // Every number keeps its unit, wherever it stands.
        {"unit on the first number", L"1m+0", true, 100, kNoMessage},
        {"unit before a product", L"30mm*2", true, 6, kNoMessage},
        {"unit on the last number", L"2*30cm", true, 60, kNoMessage},
        {"units on every number", L"1m-10cm+5mm", true, 90.5, kNoMessage},
        {"inches", L"10i+0", true, 25.4, kNoMessage},
        {"explicit drawing units", L"5u*2", true, 10, kNoMessage},
        {"unknown variable fails quietly", L"W-X", false, 0, kNoMessage},
        {"void variable fails", L"D+1", false, 0, kNoMessage},
        {"void variable in brackets fails", L"(W-D)", false, 0, kNoMessage},
        {"equals alone is an unknown name", L"=", false, 0, kNoMessage},
    });
}

TEST_F(ExprParse, Errors)
{
    // Division by zero keeps the left operand and goes on: 4/(2-2)+1 becomes 4+1 = 5, and 4/0/0
    // stays 4 through both divisions with a single message. Unequal bracket counts stop Parse with
    // a message, while empty or blank text fails silently. A missing operand gives 0 without a
    // message.
    Check({
        {"open bracket missing its close", L"(1+2", false, 0, kBrackets},
        {"close bracket missing its open", L"1+2)", false, 0, kBrackets},
        {"only the counts are compared", L")1+2(", true, 0, kNoMessage},
        {"division by zero gives the left operand", L"4/0", true, 4, kDivision},
        {"division by a zero difference", L"4/(2-2)+1", true, 5, kDivision},
        {"one message for two divisions by zero", L"4/0/0", true, 4, kDivision},
        {"blanks only", L"   ", false, 0, kNoMessage},
        {"empty", L"", false, 0, kNoMessage},
        {"operator alone", L"*", true, 0, kNoMessage},
        {"dangling operator", L"2*", true, 0, kNoMessage},
        {"empty brackets", L"()", true, 0, kNoMessage},
        {"number juxtaposed to brackets", L"2(3)", true, 2, kNoMessage},
    });
}

TEST_F(ExprParse, ResultsOutOfRangeAreErrors)
{
    // A result beyond the doubles (infinity, or NaN from two of them) gives 0 and one message
    // per call; "1e400" reads as infinity, so even "1/1e400" (which would come out 0) fails.
    SetVariables({{L"Huge", L"1e400"}, {L"Big", L"1e308"}});
    // 1e308*10 passes the largest double, about 1.8e308, and becomes infinity; subtracting two
    // such products gives NaN. Big*1.5 stays just below the limit. Parse succeeds in all of these,
    // because the range is judged by Evaluate.
    Check({
        {"infinity", L"1e308*10", true, 0, kOutOfRange},
        {"minus infinity", L"-1e308*10", true, 0, kOutOfRange},
        {"NaN on the way", L"1e308*10-1e308*10", true, 0, kOutOfRange},
        {"a number out of range", L"1e400", true, 0, kOutOfRange},
        {"divided by a number out of range", L"1/1e400", true, 0, kOutOfRange},
        {"a variable out of range", L"Huge-1", true, 0, kOutOfRange},
        {"a variable times ten", L"Big*10", true, 0, kOutOfRange},
        {"the largest double is fine", L"Big*1.5", true, 1.5e308, kNoMessage},
    });
    // With messages off the same failure is still reported through GetLastError, and the result is
    // still 0.
    m_parser.SetShowMessages(false);
    m_parser.m_strExpression = CString(L"1e308*10");
    ASSERT_TRUE(m_parser.Parse());
    CMessageRecorder recorder;
    EXPECT_EQ(m_parser.Evaluate(), 0.0);
    EXPECT_EQ(m_parser.GetLastError(), EExpressionError::NotFinite);
    EXPECT_EQ(recorder.GetCount(), 0);
}

TEST_F(ExprParse, ErrorsCanBeReadInsteadOfShown)
{
    // Here the expected outcome is the error code; no case may show a message.
    struct Case
    {
        const char* name;
        const wchar_t* expression;
        EExpressionError error;
    };
    const std::vector<Case> cases = {
        {"fine", L"1+1", EExpressionError::None},
        {"brackets", L"(1", EExpressionError::BracketsDisbalanced},
        {"double operator", L"1*-1", EExpressionError::DoubleOperator},
        {"division", L"1/0", EExpressionError::DivisionByZero},
        {"first error wins", L"1*-1/0", EExpressionError::DoubleOperator},
        {"unknown variable", L"Q", EExpressionError::UnknownVariable},
        {"blanks", L" ", EExpressionError::Empty},
        {"empty", L"", EExpressionError::Empty},
        {"too long", nullptr, EExpressionError::TooLong},
    };
    // One character above the limit: the leading "1" plus kMaxExpressionLength zeros. It is built
    // at run time, so its table entry holds null as a marker.
    const std::wstring tooLong = L"1" + std::wstring(kMaxExpressionLength, L'0');
    m_parser.SetShowMessages(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMessageRecorder recorder;
        m_parser.m_strExpression = CString(c.expression ? c.expression : tooLong.c_str());
        // Evaluate must run where Parse succeeds, since a division by zero shows up there. For
        // "1*-1/0" it must not replace the DoubleOperator that Parse has already recorded.
        if (m_parser.Parse())
            m_parser.Evaluate();
        EXPECT_EQ(m_parser.GetLastError(), c.error);
        EXPECT_EQ(recorder.GetCount(), 0);
    }
}

// Evaluate must leave the tokens usable, so a second call gives 30 again. A failed Parse must drop
// the tokens of the earlier "W/2"; otherwise Evaluate would return the old 30 for an expression
// that was refused.
TEST_F(ExprParse, EvaluateCanBeRepeatedAndFailureLeavesNoTokens)
{
    m_parser.m_strExpression = CString(L"W/2");
    ASSERT_TRUE(m_parser.Parse());
    EXPECT_DOUBLE_EQ(m_parser.Evaluate(), 30);
    EXPECT_DOUBLE_EQ(m_parser.Evaluate(), 30);

    m_parser.m_strExpression = CString(L"W/X");
    EXPECT_FALSE(m_parser.Parse());
    EXPECT_EQ(m_parser.GetTokens().GetSize(), 0);
    EXPECT_DOUBLE_EQ(m_parser.Evaluate(), 0);
}

TEST_F(ExprParse, TokensOfAVariableKeepItsName)
{
    m_parser.m_strExpression = CString(L"-W*2");
    ASSERT_TRUE(m_parser.Parse());
    const CArray<CParseExpression::s_lex>& tokens = m_parser.GetTokens();
    // Sign, W, multiply and 2. An ASSERT, because the indexes below need all four tokens.
    ASSERT_EQ(tokens.GetSize(), 4);
    EXPECT_EQ(tokens[0].kind, CParseExpression::s_lex::kMinusSign);
    // Above the 2 of the multiplication, so the sign is applied to W before the product is formed.
    EXPECT_EQ(tokens[0].priority, 3);
    EXPECT_EQ(tokens[1].kind, CParseExpression::s_lex::kNumber);
    EXPECT_EQ(tokens[1].name, CString(L"W"));
    EXPECT_DOUBLE_EQ(tokens[1].value, 60);
    EXPECT_EQ(tokens[2].op, CParseExpression::s_lex::kMultiply);
    EXPECT_EQ(tokens[2].priority, 2);
    // A literal number has no name, which is how it differs from a token that came from a
    // variable.
    EXPECT_EQ(tokens[3].name, CString());
}

TEST_F(ExprParse, ResolvedValuesAreLengthsInTheDrawingUnit)
{
    // Stands before SetVariables because the messages come from resolving the values, inside that
    // call.
    CMessageRecorder recorder;
    // A value sees the values before it resolved and those after it as written.
    SetVariables({{L"W", L"0.6m"},
                  {L"Inner", L"W-2*G"},
                  {L"G", L"3mm"},
                  {L"Gap", L"G*2"},
                  {L"Twice", L"Later*2"},
                  {L"Later", L"W/2"},
                  {L"Bad", L"(W"},
                  {L"Unknown", L"W-Nothing"},
                  {L"Zero", L"W/0"},
                  {L"Empty", L"VOID"},
                  {L"Huge", L"1e400"},
                  {L"Overflow", L"1e308*10"}});
    const CStringArray& values = m_parser.GetValues();
    ASSERT_EQ(values.GetSize(), 12);
    EXPECT_EQ(values[0], CString(L"60cm"));
    EXPECT_EQ(values[1], CString(L"59.4cm"));
    // G is still "3mm" when Inner is resolved, but that reads as a plain length, 0.3, so Inner is
    // 60-0.6 = 59.4.
    EXPECT_EQ(values[2], CString(L"0.3cm"));
    EXPECT_EQ(values[3], CString(L"0.6cm"));
    // Twice comes before Later, whose text is still "W/2" and not a plain length, so it counts as
    // 0 and 0*2 gives "0cm". One place further on Later itself becomes 60/2 = 30.
    EXPECT_EQ(values[4], CString(L"0cm")) << "\"W/2\" read as a length is 0";
    EXPECT_EQ(values[5], CString(L"30cm"));
    EXPECT_EQ(values[6], CString(L"(W")) << "a value that fails stays as written";
    EXPECT_EQ(values[7], CString(L"W-Nothing"));
    // Division by zero does not count as a failed value: W/0 keeps the left operand and is stored
    // as "60cm".
    EXPECT_EQ(values[8], CString(L"60cm"));
    EXPECT_EQ(values[9], CString(L"VOID"));
    // Results out of range are no lengths: never "infcm".
    EXPECT_EQ(values[10], CString(L"1e400"));
    EXPECT_EQ(values[11], CString(L"1e308*10"));
    // Only the first error is shown, once for the whole list.
    ExpectShown(recorder, kBrackets);

    double value = 0;
    // Found without regard to case, with the resolved value 0.3*2.
    EXPECT_TRUE(m_parser.GetVariable(CString(L"gap"), value));
    EXPECT_DOUBLE_EQ(value, 0.6);
    EXPECT_FALSE(m_parser.GetVariable(CString(L"Empty"), value));
    EXPECT_FALSE(m_parser.GetVariable(CString(L"Missing"), value));
}

TEST_F(ExprParse, ResolvedValuesFollowAMillimetreScale)
{
    // Changes the scale after SetUp, so the variables are set again to be resolved in the new
    // unit: 60cm is 600mm, and half of it 300mm.
    m_settings.MeterToUnit(1000.0);
    SetVariables({{L"W", L"60cm"}, {L"Half", L"W/2"}});
    EXPECT_EQ(m_parser.GetValues()[0], CString(L"600mm"));
    EXPECT_EQ(m_parser.GetValues()[1], CString(L"300mm"));
}

TEST_F(ExprParse, NormalizeExpressionMakesTheTextReady)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        const wchar_t* expected;
        EShown shown;
    };
    // Blanks go, a decimal comma becomes a point and one trailing equals is removed, unless it is
    // the whole text. Variable names are left in place and not replaced by values. Unequal bracket
    // counts give an empty text and the message.
    const std::vector<Case> cases = {
        {"blanks, comma and equals", L" 2,5 * W =", L"2.5*W", kNoMessage},
        {"equals alone stays", L"=", L"=", kNoMessage},
        {"only the last equals goes", L"1==", L"1=", kNoMessage},
        {"empty", L"", L"", kNoMessage},
        {"unbalanced", L"((1)", L"", kBrackets},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMessageRecorder recorder;
        EXPECT_EQ(NormalizeExpression(CString(c.text)), CString(c.expected));
        ExpectShown(recorder, c.shown);
    }
}

TEST_F(ExprParse, NumbersIgnoreACommaLocale)
{
    // Under such a locale the C library's number functions expect a comma and would stop at the
    // point, reading "2.5" as 2.
    CCommaLocaleScope locale;
    // Without an active comma locale the cases below would pass without proving anything, so the
    // test stops here.
    ASSERT_TRUE(locale.IsActive());
    Check({
        {"decimal point", L"2.5*2", true, 5, kNoMessage},
        {"decimal comma", L"2,5*2", true, 5, kNoMessage},
        {"metres", L"0.5m+W", true, 110, kNoMessage},
    });
    // Resolving goes through the same number reading: "0.25m" cut off at the point would give 0
    // instead of 25.
    SetVariables({{L"W", L"0.25m"}});
    EXPECT_EQ(m_parser.GetValues()[0], CString(L"25cm"));
}
} // namespace
