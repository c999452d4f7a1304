/*
 * Turns a text such as "2*(L1+3)" into one number in three stages. Parse normalises
 * m_strExpression and fills m_tokens, putting a variable's value in place of its name; BuildOrder
 * lists token indexes with each operator ahead of its operands; Evaluate copies the tokens in that
 * order and reduces the copy until nothing changes. The stages share m_tokens and m_lastError, so
 * Evaluate speaks for the latest Parse. ResolveValues sends the variables' own values down the
 * same path and overwrites m_strExpression, so the text to evaluate is assigned after
 * SetVariables.
 */
#include "expr/ParseExpression.h"

#include "services/MessageService.h"
#include "units/OrnelUnit.h"
#include "xml/XMLLists.h"

#include <cmath>

namespace
{
using Token = CParseExpression::s_lex;

bool IsVoid(const CString& value)
{
    return value.CompareNoCase(L"VOID") == 0;
}

Token MakeToken(std::int32_t kind, std::int32_t priority)
{
    Token token;
    token.kind = kind;
    token.priority = priority;
    return token;
}

Token MakeNumber(double value, const CString& name = CString())
{
    // Priority 11 is above that of operators, signs and brackets, so BuildOrder picks a number as
    // root only when nothing else outside brackets is left in the range.
    Token token = MakeToken(Token::kNumber, 11);
    token.value = value;
    token.name = name;
    return token;
}

// Whatever is not "+", "-" or "*" becomes a division, so callers must pass one of the four
// operator characters.
Token MakeOperator(wchar_t ch)
{
    const bool additive = ch == L'+' || ch == L'-';
    Token token = MakeToken(Token::kOperator, additive ? 1 : 2);
    token.op = ch == L'+'   ? Token::kAdd
               : ch == L'-' ? Token::kSubtract
               : ch == L'*' ? Token::kMultiply
                            : Token::kDivide;
    return token;
}

// What the previous character was, for signs and doubled operators.
enum class EState
{
    Start,
    Operator,
    Number,
    Variable,
    // A "+" or "-" right after an opening bracket is a sign, as at the start; after Close it is a
    // binary operator.
    Open,
    Close,
    Sign,
};

// One entry of the list that evaluation reduces (a token without its name, cheap to move).
struct CStep
{
    std::int32_t kind;
    std::int32_t op;
    double value;
};

CStep MakeStep(double value)
{
    return {Token::kNumber, Token::kNoOperator, value};
}

// The first index after the range [first, last] at which the bracket opened at first closes,
// -1 when it does not close inside the range.
int FindClosing(const std::vector<Token*>& range, int first, int last)
{
    // In "(a)+(b)" the bracket at index 0 closes at index 2, not at the last index 6, so
    // BuildOrder keeps those brackets. Comparing only the two ends would strip them and leave
    // "a)+(b".
    int depth = 0;
    for (int i = first; i <= last; ++i)
    {
        if (range[i]->kind == Token::kOpen)
            ++depth;
        else if (range[i]->kind == Token::kClose && --depth == 0)
            return i;
    }
    return -1;
}
} // namespace

// Must name the same errors as the table in ShowExpressionError: ResolveValues keeps only errors
// that pass this test, so one missing here would never be shown for a variable's value.
bool ExpressionErrorHasMessage(EExpressionError error)
{
    return error == EExpressionError::BracketsDisbalanced ||
           error == EExpressionError::DoubleOperator || error == EExpressionError::DivisionByZero ||
           error == EExpressionError::NotFinite;
}

void ShowExpressionError(EExpressionError error)
{
    struct SMessage
    {
        EExpressionError error;
        const wchar_t* text;
        const wchar_t* caption;
        unsigned int style;
    };
    static const SMessage kMessages[] = {
        {EExpressionError::BracketsDisbalanced, L"Brackets disbalanced!", L"Syntax error",
         MB_OK | MB_ICONWARNING},
        {EExpressionError::DoubleOperator, L"double operator", L"Syntax error",
         MB_OK | MB_ICONWARNING},
        {EExpressionError::DivisionByZero, L"Divizion by zero!", L"Calculation error",
         MB_OK | MB_ICONERROR},
        {EExpressionError::NotFinite, L"Number out of range!", L"Calculation error",
         MB_OK | MB_ICONERROR},
    };
    for (const SMessage& message : kMessages)
    {
        if (message.error == error)
            MessageBoxText(message.text, message.caption, message.style);
    }
}

CString NormalizeExpression(const CString& text, EExpressionError& error)
{
    // Leaves error untouched, which is why Parse sets Empty itself for an empty text.
    if (text.IsEmpty() || text == L"=")
        return text;
    CString normal = text;
    if (normal.Right(1) == L"=")
        normal = normal.Left(normal.GetLength() - 1);
    normal.Remove(L' ');
    normal.Replace(L',', L'.');
    if (normal.IsEmpty())
    {
        error = EExpressionError::Empty;
        return normal;
    }
    // Only the totals are compared; the order of the brackets plays no part in this test.
    int open = 0;
    int close = 0;
    for (const wchar_t ch : normal.Str())
    {
        open += ch == L'(' ? 1 : 0;
        close += ch == L')' ? 1 : 0;
    }
    if (open != close)
    {
        error = EExpressionError::BracketsDisbalanced;
        return CString();
    }
    return normal;
}

CString NormalizeExpression(const CString& text)
{
    EExpressionError error = EExpressionError::None;
    CString normal = NormalizeExpression(text, error);
    ShowExpressionError(error);
    return normal;
}

void CParseExpression::SetVariables(const CStringArray& names, const CStringArray& values)
{
    m_names.RemoveAll();
    m_values.RemoveAll();
    for (int i = 0; i < names.GetSize(); ++i)
    {
        m_names.Add(names[i]);
        // A name without a value gets an empty one, so both arrays stay equally long and
        // GetVariable can use one index for both.
        m_values.Add(i < values.GetSize() ? values[i] : CString());
    }
    ResolveValues();
}

void CParseExpression::ResolveValues()
{
    const bool show = m_bShowMessages;
    // Silent during the loop, because Parse and Evaluate would otherwise show a box for each bad
    // value. The caller's setting is put back before the one summary message.
    m_bShowMessages = false;
    EExpressionError firstError = EExpressionError::None;
    for (int i = 0; i < m_values.GetSize(); ++i)
    {
        // "VOID" must stay as written, since GetVariable recognises it by its text; parsed, it
        // would be looked up as a variable name.
        if (IsVoid(m_values[i]))
            continue;
        m_strExpression = m_values[i];
        if (Parse())
        {
            // A division by zero still yields a value to write: "10/0" is replaced by its left
            // operand, and the error is kept for the summary.
            const double value = Evaluate();
            if (m_lastError != EExpressionError::NotFinite)
                m_values[i] = COrnelUnit(value, GetDrawingUnit()).Format();
        }
        // Parse resets m_lastError for each value, so the first error worth showing has to be
        // copied out here.
        if (firstError == EExpressionError::None && ExpressionErrorHasMessage(m_lastError))
            firstError = m_lastError;
    }
    m_bShowMessages = show;
    m_lastError = firstError;
    if (show)
        ShowExpressionError(firstError);
}

void CParseExpression::SetVariables(const CXMLDataList* first, const CXMLDataList* second)
{
    CStringArray names;
    CStringArray values;
    for (const CXMLDataList* list : {first, second})
    {
        if (!list)
            continue;
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            const CXMLItem* item = list->GetNext(pos);
            if (!item)
                continue;
            names.Add(item->GetAttribute(L"Name"));
            values.Add(item->GetAttribute(L"Value"));
        }
    }
    SetVariables(names, values);
}

bool CParseExpression::GetVariable(const CString& name, double& value) const
{
    for (int i = 0; i < m_names.GetSize(); ++i)
    {
        if (!EqualNoCase(m_names[i].Str(), name.Str()))
            continue;
        // The first match decides: a "VOID" entry ends the search even when a later entry of the
        // same name has a value, so "VOID" in the first list hides the second list's value.
        if (IsVoid(m_values[i]))
            return false;
        value = COrnelUnit(m_values[i]).GetDrawingValue();
        return true;
    }
    return false;
}

void CParseExpression::RecordError(EExpressionError error)
{
    // Keeps the earliest error, while the message below is shown for each call. With messages on,
    // "1+*2" followed by a division by zero may show two boxes, yet GetLastError gives
    // DoubleOperator.
    if (m_lastError == EExpressionError::None)
        m_lastError = error;
    if (m_bShowMessages)
        ShowExpressionError(error);
}

// With kNone there is nothing to add and the result is true, so Parse can call this before every
// bracket and operator without checking that a name or number came first.
bool CParseExpression::AddPending(CString& pending, std::int32_t pendingKind)
{
    if (pendingKind == Token::kVariable)
    {
        double value = 0.0;
        if (!GetVariable(pending, value))
        {
            RecordError(EExpressionError::UnknownVariable);
            return false;
        }
        // The value is fixed at parse time; changing the variables afterwards needs a new Parse.
        // The name stays on the token for readers of GetTokens, and evaluation does not use it.
        m_tokens.Add(MakeNumber(value, pending));
    }
    else if (pendingKind == Token::kNumber)
    {
        // Every number keeps its unit: "30mm*2" is 6 with centimetre drawing units.
        m_tokens.Add(MakeNumber(COrnelUnit(pending).GetDrawingValue()));
    }
    pending.Empty();
    return true;
}

bool CParseExpression::Parse()
{
    // Cleared first, so an Evaluate after a failed Parse finds no tokens and gives 0, not the
    // previous expression's value.
    m_tokens.RemoveAll();
    m_lastError = EExpressionError::None;

    CString text = NormalizeExpression(m_strExpression, m_lastError);
    // Shown directly, not through RecordError, because NormalizeExpression has already stored the
    // error in m_lastError.
    if (m_lastError == EExpressionError::BracketsDisbalanced && m_bShowMessages)
        ShowExpressionError(m_lastError);
    if (text.IsEmpty())
    {
        if (m_lastError == EExpressionError::None)
            m_lastError = EExpressionError::Empty;
        return false;
    }
    // Measured after normalising, so blanks and the removed "=" do not count towards the limit.
    if (text.GetLength() > kMaxExpressionLength)
    {
        RecordError(EExpressionError::TooLong);
        return false;
    }

    EState state = EState::Start;
    CString pending;
    std::int32_t pendingKind = Token::kNone;
    bool doubleOperatorShown = false;
    bool unknownVariable = false;
    const auto finishPending = [&]()
    {
        // pendingKind is reset even on failure, so a second call would succeed and set
        // unknownVariable back to false. The test after the loop therefore reads the flag before
        // it calls this again.
        unknownVariable = !AddPending(pending, pendingKind);
        pendingKind = Token::kNone;
        return !unknownVariable;
    };

    // For "L1*2", "L" starts a name and "1" continues it; "*" closes the name, adding its value,
    // and then adds itself. The "2" is still pending when the loop ends and is added by the final
    // finishPending.
    for (const wchar_t ch : text.Str())
    {
        if (ch == L'(' || ch == L')')
        {
            if (!finishPending())
                break;
            const bool open = ch == L'(';
            m_tokens.Add(MakeToken(open ? Token::kOpen : Token::kClose, 10));
            state = open ? EState::Open : EState::Close;
        }
        else if (ch == L'*' || ch == L'/' || ch == L'+' || ch == L'-')
        {
            if (!finishPending())
                break;
            // Only recorded: the token is still added below and parsing continues. "2*-3" counts
            // as doubled, while "2*(-3)" does not, because the bracket changes the state to Open.
            if ((state == EState::Operator || state == EState::Sign) && !doubleOperatorShown)
            {
                // One message per parse, however many operators are doubled.
                RecordError(EExpressionError::DoubleOperator);
                doubleOperatorShown = true;
            }
            const bool additive = ch == L'+' || ch == L'-';
            if (additive && (state == EState::Start || state == EState::Open))
            {
                // Priority 3 binds a sign tighter than "*" or "+", so "-2+3" is (-2)+3 = 1 and not
                // -(2+3).
                m_tokens.Add(MakeToken(ch == L'+' ? Token::kPlusSign : Token::kMinusSign, 3));
                state = EState::Sign;
            }
            else
            {
                m_tokens.Add(MakeOperator(ch));
                state = EState::Operator;
            }
        }
        else
        {
            // Digits and "." start a number unless a name is being collected; any other
            // character continues a number ("60cm") or starts or continues a name ("L1").
            const bool numeric = (ch >= L'0' && ch <= L'9') || ch == L'.';
            if (pendingKind == Token::kNone)
                pendingKind = numeric ? Token::kNumber : Token::kVariable;
            pending.AppendChar(ch);
            state = pendingKind == Token::kNumber ? EState::Number : EState::Variable;
        }
    }
    if (unknownVariable || !finishPending())
    {
        // Drops the tokens gathered before the unknown name, so that half an expression cannot be
        // evaluated.
        m_tokens.RemoveAll();
        return false;
    }
    return true;
}

std::vector<int> CParseExpression::BuildOrder()
{
    // Points into m_tokens, which must not grow or shrink while these pointers are in use.
    std::vector<Token*> tokens;
    for (int i = 0; i < m_tokens.GetSize(); ++i)
    {
        m_tokens[i].used = 0;
        tokens.push_back(&m_tokens[i]);
    }

    std::vector<int> order;
    // Ranges [first, last] still to place, processed depth first: the right part of a root
    // before its left part, so each operator comes before its right and then its left operand.
    std::vector<std::pair<int, int>> ranges;
    if (!tokens.empty())
        ranges.emplace_back(0, static_cast<int>(tokens.size()) - 1);
    // "2*(3+4)" has its root at "*". The right part loses its brackets and gives "+", 4, 3, then
    // the left part gives 2, so the order reads *, +, 4, 3, 2.
    while (!ranges.empty())
    {
        auto [first, last] = ranges.back();
        ranges.pop_back();
        // Brackets around the whole range group nothing: "((a+b))" is "a+b".
        while (first < last && tokens[first]->kind == Token::kOpen &&
               tokens[last]->kind == Token::kClose && FindClosing(tokens, first, last) == last)
        {
            ++first;
            --last;
        }
        // The root: outside brackets, lowest priority, the last of equal priorities (so equal
        // priorities group from the left). Scanning backwards counts the brackets from each
        // token to the end of the range.
        int root = -1;
        int open = 0;
        int close = 0;
        for (int i = last; i >= first; --i)
        {
            const Token& token = *tokens[i];
            open += token.kind == Token::kOpen ? 1 : 0;
            close += token.kind == Token::kClose ? 1 : 0;
            // Going backwards, a token inside brackets has met the ")" but not yet the "(", so the
            // counts differ and it is passed over. The "(" itself evens them out and can be a
            // candidate.
            if (token.used || open != close)
                continue;
            // The strict "<" keeps the token met first from the end: "8-3-2" splits at its second
            // "-", giving (8-3)-2 = 3 and not 8-(3-2) = 7.
            if (root < 0 || token.priority < tokens[root]->priority)
                root = i;
        }
        // Nothing to place, as for "()", whose brackets are stripped and leave first above last.
        if (root < 0)
            continue;
        Token& token = *tokens[root];
        token.used = 1;
        if (token.kind != Token::kOpen && token.kind != Token::kClose)
            order.push_back(root);
        // The left part is pushed first so that the right part is popped first; Evaluate relies on
        // this order to tell its operands apart.
        if (first <= root - 1)
            ranges.emplace_back(first, root - 1);
        if (root + 1 <= last)
            ranges.emplace_back(root + 1, last);
    }
    return order;
}

double CParseExpression::Evaluate()
{
    // A copy is reduced, so m_tokens stays whole and the same parse can be evaluated again.
    std::vector<CStep> list;
    for (const int index : BuildOrder())
        list.push_back({m_tokens[index].kind, m_tokens[index].op, m_tokens[index].value});
    bool divisionShown = false;
    // Infinity and NaN have no length text; "1/1e400" would even hide one as 0.
    bool finite = true;
    for (const CStep& step : list)
        finite = finite && std::isfinite(step.value);
    const auto isNumber = [&](std::size_t i)
    { return i < list.size() && list[i].kind == Token::kNumber; };

    bool changed = true;
    // Several passes may be needed: "2*(-3)" starts as *, sign, 3, 2. The first pass can only turn
    // the sign and 3 into -3, and the second multiplies 2 by it to give -6. Each change shortens
    // the list, so the loop ends.
    while (changed && list.size() > 1)
    {
        changed = false;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const CStep& token = list[i];
            if (token.kind == Token::kOperator && isNumber(i + 1) && isNumber(i + 2))
            {
                // The right operand comes first in the list. Swapping these two would go unnoticed
                // for "+" and "*" but would turn 8-3 into 3-8.
                const double right = list[i + 1].value;
                const double left = list[i + 2].value;
                double result = left;
                switch (token.op)
                {
                case Token::kAdd:
                    result = left + right;
                    break;
                case Token::kSubtract:
                    result = left - right;
                    break;
                case Token::kMultiply:
                    result = left * right;
                    break;
                case Token::kDivide:
                    if (right == 0.0)
                    {
                        // The division is skipped: it gives its left operand.
                        if (!divisionShown)
                            RecordError(EExpressionError::DivisionByZero);
                        divisionShown = true;
                    }
                    else
                    {
                        result = left / right;
                    }
                    break;
                default:
                    break;
                }
                // Each step is tested, not just the last, because an infinite intermediate can
                // vanish: 1/(1e308*10) would end as a plausible 0.
                finite = finite && std::isfinite(result);
                // token refers to this very entry, so its kind and op must be read before the
                // result overwrites them.
                list[i] = MakeStep(result);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           list.begin() + static_cast<std::ptrdiff_t>(i) + 3);
                changed = true;
            }
            else if (token.kind == Token::kOperator &&
                     (token.op == Token::kAdd || token.op == Token::kSubtract) &&
                     i + 2 == list.size() && isNumber(i + 1))
            {
                // A binary "+" or "-" with one operand left acts as a sign.
                const double value = list[i + 1].value;
                // Applies only when the operand ends the list. Otherwise the entries after it may
                // still reduce to the left operand, as in -, 2, -, 3, 8 for "8-3-2".
                list[i] = MakeStep(token.op == Token::kSubtract ? -value : value);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                changed = true;
            }
            else if ((token.kind == Token::kPlusSign || token.kind == Token::kMinusSign) &&
                     isNumber(i + 1))
            {
                const double value = list[i + 1].value;
                list[i] = MakeStep(token.kind == Token::kMinusSign ? -value : value);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                changed = true;
            }
        }
    }
    if (!finite)
    {
        RecordError(EExpressionError::NotFinite);
        return 0.0;
    }
    // The kind is tested too, because an expression of just "*" also leaves a single entry, and
    // that one holds no result.
    if (list.size() == 1 && list[0].kind == Token::kNumber)
        return list[0].value;
    return 0.0;
}
