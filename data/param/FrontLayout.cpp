/*
 * Works out the sizes and positions of a tree of front rectangles and writes them onto the items.
 * Each level takes two passes: the first evaluates the sizes and adds up the fixed ones, the
 * second shares the remaining room among the free items, places them one after another and
 * descends into their child "D" items with the placed rectangle as the new region. One error scope
 * spans a whole public call, so errors from any depth lead to a single message at its end.
 */
#include "param/FrontLayout.h"

#include "expr/ParseExpression.h"
#include "param/FrontItem.h"
#include "xml/XMLLists.h"

#include <cmath>

namespace
{
// Keeps the first error of a whole call; the evaluator's own messages are off meanwhile, so
// one bad expression per item cannot pile up message boxes.
class CFirstErrorScope
{
public:
    // The initialisers run before the body, so m_bShow holds the caller's setting from before
    // messages are switched off.
    explicit CFirstErrorScope(CParseExpression* evaluator)
        : m_pEvaluator(evaluator), m_bShow(evaluator && evaluator->GetShowMessages())
    {
        if (m_pEvaluator)
            m_pEvaluator->SetShowMessages(false);
    }
    ~CFirstErrorScope()
    {
        if (!m_pEvaluator)
            return;
        // The caller's setting is put back first; a caller that had messages off gets none from
        // here either.
        m_pEvaluator->SetShowMessages(m_bShow);
        if (m_bShow)
            ShowExpressionError(m_firstError);
    }
    // A copy would restore the setting and show the error a second time when it is destroyed.
    CFirstErrorScope(const CFirstErrorScope&) = delete;
    CFirstErrorScope& operator=(const CFirstErrorScope&) = delete;

    // Errors without a message (an unknown variable) are not kept: they must not hide a later
    // one that has a message.
    void Note(EExpressionError error)
    {
        if (ExpressionErrorHasMessage(error) && m_firstError == EExpressionError::None)
            m_firstError = error;
    }
    void NoteLast()
    {
        if (m_pEvaluator)
            Note(m_pEvaluator->GetLastError());
    }

private:
    CParseExpression* m_pEvaluator;
    bool m_bShow;
    EExpressionError m_firstError = EExpressionError::None;
};

// One size from its text; an empty text leaves the size as it was.
void EvaluateSize(CParseExpression* evaluator, const CString& text, COrnelUnit& size,
                  bool& undefined, CFirstErrorScope& errors)
{
    // The undefined flag stays false here, so the size counts as free along the layout direction,
    // and an old value from an earlier layout is replaced by the share.
    if (text.IsEmpty())
        return;
    if (text.CompareNoCase(L"VOID") == 0)
    {
        size = COrnelUnit(0.0, GetDrawingUnit());
        undefined = true;
        return;
    }
    // Without an evaluator the text is read as a plain length, not as an expression. A value that
    // is not finite is dropped and the item keeps its former size.
    if (!evaluator)
    {
        const COrnelUnit written(text);
        if (std::isfinite(written.m_dValue))
            size = written;
        return;
    }
    evaluator->m_strExpression = text;
    if (evaluator->Parse())
    {
        // A result out of range keeps the size it had.
        const double value = evaluator->Evaluate();
        if (evaluator->GetLastError() != EExpressionError::NotFinite)
            size = COrnelUnit(value, GetDrawingUnit());
    }
    else
    {
        // A size that does not parse is treated like VOID: the flag keeps the 0 from being taken
        // for a free size.
        size = COrnelUnit(0.0, GetDrawingUnit());
        undefined = true;
    }
    // Has to be noted before the evaluator is used for the next size, which replaces its last
    // error.
    errors.NoteLast();
}

void EvaluateSizes(CParseExpression* evaluator, CFrontItem* item, CFirstErrorScope& errors)
{
    // The sizes start from the item's present ones because EvaluateSize may leave them alone. The
    // flags start false, so an item that was VOID in an earlier layout counts again once its text
    // evaluates.
    COrnelUnit width = item->GetWidth();
    COrnelUnit height = item->GetHeight();
    bool widthUndefined = false;
    bool heightUndefined = false;
    EvaluateSize(evaluator, item->GetX(), width, widthUndefined, errors);
    EvaluateSize(evaluator, item->GetZ(), height, heightUndefined, errors);
    item->SetWidth(width);
    item->SetHeight(height);
    item->SetWidthUndefined(widthUndefined);
    item->SetHeightUndefined(heightUndefined);
}

bool IsStacked(ELayoutDirection direction)
{
    return direction == ELayoutDirection::Stacked;
}

// Tells whether an item takes a share of the room along the direction: its text is absent, or its
// size is 0 without being undefined. In a stacked level a Z of "0" is free, while "VOID" also has
// height 0 but is undefined and gets no share.
bool IsFree(const CFrontItem* item, ELayoutDirection direction)
{
    if (IsStacked(direction))
    {
        return item->GetZ().IsEmpty() ||
               (item->GetHeight().m_dValue == 0.0 && !item->IsHeightUndefined());
    }
    return item->GetX().IsEmpty() ||
           (item->GetWidth().m_dValue == 0.0 && !item->IsWidthUndefined());
}

COrnelUnit SizeIn(const CFrontItem* item, ELayoutDirection direction)
{
    return IsStacked(direction) ? item->GetHeight() : item->GetWidth();
}

CFrontItem* AsFrontItem(CXMLItem* item)
{
    return DYNAMIC_DOWNCAST(CFrontItem, item);
}

void LayOutLevel(CXMLDataList* items, ELayoutDirection direction, const COrnelUnit& left,
                 const COrnelUnit& bottom, const COrnelUnit& width, const COrnelUnit& height,
                 CParseExpression* evaluator, CFirstErrorScope& errors)
{
    if (!items)
        return;
    const bool stacked = IsStacked(direction);

    int freeCount = 0;
    double fixedSum = 0.0;
    for (POSITION pos = items->GetHeadPosition(); pos;)
    {
        CFrontItem* item = AsFrontItem(items->GetNext(pos));
        // Items of other classes are skipped in both passes, so they take no room and count for no
        // share.
        if (!item)
            continue;
        EvaluateSizes(evaluator, item, errors);
        if (IsFree(item, direction))
            ++freeCount;
        else
            fixedSum += SizeIn(item, direction).GetDrawingValue();
        // An item without a size across the direction fills the region that way.
        if (stacked && item->GetX().IsEmpty())
            item->SetWidth(width);
        else if (!stacked && item->GetZ().IsEmpty())
            item->SetHeight(height);
    }

    const double regionSize = (stacked ? height : width).GetDrawingValue();
    // In a region of 200 with fixed sizes 60 and 40 and two free items, each free one gets (200 -
    // 100) / 2 = 50. Without free items the share is not used, and the test avoids a division by
    // 0.
    const double share = freeCount > 0 ? (regionSize - fixedSum) / freeCount : 0.0;
    double position = (stacked ? bottom : left).GetDrawingValue();
    const std::int32_t drawingUnit = GetDrawingUnit();

    for (POSITION pos = items->GetHeadPosition(); pos;)
    {
        CFrontItem* item = AsFrontItem(items->GetNext(pos));
        if (!item)
            continue;
        // Gives the same answer as in the first pass, since only the size across the direction has
        // been changed in between.
        if (IsFree(item, direction))
        {
            if (stacked)
                item->SetHeight(COrnelUnit(share, drawingUnit));
            else
                item->SetWidth(COrnelUnit(share, drawingUnit));
        }
        if (stacked)
        {
            item->SetLeft(left);
            item->SetBottom(COrnelUnit(position, drawingUnit));
        }
        else
        {
            item->SetLeft(COrnelUnit(position, drawingUnit));
            item->SetBottom(bottom);
        }
        // Must follow the assignment of the share, because it reads the item's final size. Side by
        // side from left 0, the sizes 60, free, 40, free with a share of 50 start at 0, 60, 110
        // and 150. An undefined item adds 0, so the next one starts at the same place.
        position += SizeIn(item, direction).GetDrawingValue();

        if (CXMLDataList* children = item->FindChildList(L"D"); children && !children->IsEmpty())
        {
            // Only "H", in either case, puts the children side by side; any other value, or none,
            // stacks them.
            const ELayoutDirection inner = item->GetAttribute(L"D").CompareNoCase(L"H") == 0
                                               ? ELayoutDirection::SideBySide
                                               : ELayoutDirection::Stacked;
            // The item's own rectangle is complete by now and becomes the region of its children.
            // Left and bottom are passed on as they are, so positions at every depth are measured
            // from the same origin.
            LayOutLevel(children, inner, item->GetLeft(), item->GetBottom(), item->GetWidth(),
                        item->GetHeight(), evaluator, errors);
        }
    }
}
} // namespace

// Sets only the sizes and undefined flags of this one item. Its position and children stay
// untouched, and a free size is not shared out, as that needs the whole level.
void EvaluateItemSize(CParseExpression* evaluator, CFrontItem* item)
{
    if (!item)
        return;
    CFirstErrorScope errors(evaluator);
    EvaluateSizes(evaluator, item, errors);
}

void DistributeItemSizes(CXMLDataList* items, const COrnelUnit& left, const COrnelUnit& bottom,
                         const COrnelUnit& width, const COrnelUnit& height,
                         const CXMLDataList* variables)
{
    if (!items)
        return;
    CParseExpression evaluator;
    // Declared after the evaluator and so destroyed before it, which the scope needs to restore
    // the message setting.
    CFirstErrorScope errors(&evaluator);
    evaluator.SetVariables(variables, nullptr);
    // An error from setting the variables is noted ahead of the layout, so it takes precedence
    // over errors in the items' own sizes.
    errors.NoteLast();
    LayOutLevel(items, ELayoutDirection::SideBySide, left, bottom, width, height, &evaluator,
                errors);
}

// Uses the caller's evaluator with whatever variables it already holds; with a null one the sizes
// are read as plain lengths. The direction applies to the top level only, as deeper levels follow
// each item's own "D".
void LayOutItems(CXMLDataList* items, ELayoutDirection direction, const COrnelUnit& left,
                 const COrnelUnit& bottom, const COrnelUnit& width, const COrnelUnit& height,
                 CParseExpression* evaluator)
{
    CFirstErrorScope errors(evaluator);
    LayOutLevel(items, direction, left, bottom, width, height, evaluator, errors);
}
