// Arithmetic over lengths and named variables, as cabinet tables write sizes and offsets:
// numbers with or without a unit suffix ("60cm", "2.5", "2,5"), variable names (compared
// without regard to case), "+", "-", "*", "/", a leading sign and round brackets. Results are
// in drawing units.
//
// Use: construct; SetVariables once per set of variables; then for each expression assign
// m_strExpression, Parse, and when it returns true Evaluate.
//
// Messages: by default Parse and Evaluate show their syntax and division messages, at most one
// of each kind per call. A caller that evaluates many expressions in one go turns them off
// (SetShowMessages(false)), reads GetLastError() after each one and shows the first error
// once with ShowExpressionError.
#pragma once

#include "CString.h"
#include "Collections.h"

#include <cstdint>
#include <vector>

class CXMLDataList;

enum class EExpressionError
{
    None,
    BracketsDisbalanced, // "(" and ")" in different numbers: the parse fails
    DoubleOperator,      // an operator right after an operator or a sign: parsing goes on
    DivisionByZero,      // that division gives its left operand: evaluation goes on
    UnknownVariable,     // a name not found, or one whose value is "VOID": the parse fails
    Empty,               // nothing left after normalising: the parse fails
    TooLong,             // longer than kMaxExpressionLength: the parse fails
    NotFinite,           // a number or result beyond the range of doubles ("1e400", "1e308*10"):
                         // the evaluation gives 0
};

// Longer expressions fail to parse; this bounds the quadratic evaluation order's work.
constexpr int kMaxExpressionLength = 4096;

// Shows the error's message box ("Brackets disbalanced!" and "double operator" with the title
// "Syntax error" and the warning icon, "Divizion by zero!" and "Number out of range!" with
// "Calculation error" and the error icon); nothing for the errors that have no message.
void ShowExpressionError(EExpressionError error);
// True for the errors that ShowExpressionError shows.
bool ExpressionErrorHasMessage(EExpressionError error);

// The text made ready for tokenizing: a trailing "=" removed, blanks removed, "," turned into
// "."; empty when nothing is left or the bracket counts differ (then the message is shown).
// An empty text and "=" alone come back unchanged.
CString NormalizeExpression(const CString& text);
// The same without a message: error is set to BracketsDisbalanced or Empty when the result is
// empty for that reason, and left alone otherwise.
CString NormalizeExpression(const CString& text, EExpressionError& error);

class CParseExpression
{
public:
    // One token of a parsed expression.
    struct s_lex
    {
        enum Kind : std::int32_t
        {
            kNone = 0,
            kOperator = 1,
            kNumber = 2,
            kVariable = 3, // only while a name is collected
            kOpen = 4,
            kClose = 5,
            kPlusSign = 6,
            kMinusSign = 7,
        };
        enum Operator : std::int32_t
        {
            kAdd = 0,
            kSubtract = 1,
            kMultiply = 2,
            kDivide = 3,
            kNoOperator = 4,
        };
        std::int32_t kind = kNone;
        std::int32_t op = kNoOperator;
        std::int32_t priority = 0; // 1 "+" "-", 2 "*" "/", 3 sign, 10 bracket, 11 number
        double value = 0.0;        // a number, in drawing units
        CString name;              // the variable a number came from
        std::int32_t used = 0;     // placed in the evaluation order
    };

    CParseExpression() = default;
    virtual ~CParseExpression() = default;

    // Replaces the variables, index by index name and value (a length, an expression or
    // "VOID"), then resolves them. A name given twice is found at its first place.
    void SetVariables(const CStringArray& names, const CStringArray& values);
    // The same with the "Name" and "Value" of every item of first, then of second (either may
    // be null); a name in both lists is found in first, so first overrides second.
    void SetVariables(const CXMLDataList* first, const CXMLDataList* second);
    // Replaces every value that parses by its result written as a length in the drawing unit
    // ("57.6cm"), in list order, so a value sees the variables before it resolved; a value that
    // does not parse, or whose result is not finite, stays as written. Shows at most one message:
    // the first error that has one, which GetLastError gives afterwards (None when there was none).
    void ResolveValues();
    // The first variable of that name (without regard to case); false when there is none or its
    // value is "VOID", else value is its length in drawing units.
    bool GetVariable(const CString& name, double& value) const;

    // Tokenizes m_strExpression; false when it is empty after normalising, when its brackets do
    // not balance, when a variable is not found or "VOID", or when it is too long.
    bool Parse();
    // The value of the last successful parse in drawing units; 0 when the tokens do not reduce
    // to one number, or when a number or a result on the way is not finite (NotFinite, shown
    // once).
    double Evaluate();

    // Messages on (the default) or off; the error is recorded either way.
    void SetShowMessages(bool show) { m_bShowMessages = show; }
    bool GetShowMessages() const { return m_bShowMessages; }
    // The first error of the last Parse and the Evaluate after it.
    EExpressionError GetLastError() const { return m_lastError; }

    const CArray<s_lex>& GetTokens() const { return m_tokens; }
    const CStringArray& GetNames() const { return m_names; }
    const CStringArray& GetValues() const { return m_values; }

    CString m_strExpression; // the text that Parse reads

private:
    // Adds the token of a finished number or variable name; false for an unknown variable.
    bool AddPending(CString& pending, std::int32_t pendingKind);
    // Indexes of the tokens in evaluation order: each operator before its right operand, then
    // its left operand; "a-b" gives -, b, a. Brackets are left out.
    std::vector<int> BuildOrder();
    void RecordError(EExpressionError error);

    CArray<s_lex> m_tokens;
    CStringArray m_names;
    CStringArray m_values;
    bool m_bShowMessages = true;
    EExpressionError m_lastError = EExpressionError::None;
};
