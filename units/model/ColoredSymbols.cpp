/*
 * Keeps plan symbols in their class's 2D colour without revisiting classes whose colour stayed.
 * Regroup sorts the symbols into classes; Recolor compares each class's table colour with the one
 * last given and hands the changed classes to Paint, which calls Join for fills still needing a
 * shared fill. Stamp records the counters that IsCurrent later compares. Recolor works on the
 * grouping as it stands, so a stale one has to be regrouped first.
 */
#include "model/ColoredSymbols.h"

#include "colors/ColorTable2D.h"
#include "model/Unit.h"
#include "model/Unit2D.h"
#include "plan/Polygon.h"
#include "plan/SharedFill.h"

#include <algorithm>
#include <functional>

bool CColoredSymbols::IsCurrent() const
{
    return m_bGrouped && m_nLives == CUnit::GetLifeChanges() &&
           m_nFills == CUnit2D::GetFillChanges();
}

void CColoredSymbols::Regroup(const std::vector<CUnit2D*>& symbols)
{
    m_Classes.assign(ColorClassCount(), SClass());
    for (CUnit2D* symbol : symbols)
    {
        if (symbol->GetColorClass() == EColorClass::kNone)
            continue;
        SClass& group = m_Classes[static_cast<std::size_t>(symbol->GetColorClass())];
        group.name = symbol->GetColorID();
        if (CPolygon* fill = symbol->GetFill())
            group.fills.push_back(fill);
        else
            group.unfilled.push_back(symbol);
    }
    for (SClass& group : m_Classes)
    {
        std::sort(group.fills.begin(), group.fills.end(), std::less<CPolygon*>());
        // Each fill starts in joining, so the class's first Paint sends it through Join.
        group.joining.swap(group.fills);
    }
    Stamp();
}

void CColoredSymbols::Recolor()
{
    bool filledAnew = false;
    for (SClass& group : m_Classes)
    {
        if (group.name.IsEmpty())
            continue;
        // The class's colour is read from the table once, not once a symbol: a plan has a few
        // classes and thousands of symbols.
        irr::video::SColor color;
        Get2DColor(group.name, color);
        if (group.given == color)
            continue;
        Paint(group, color);
        for (CUnit2D* symbol : group.unfilled)
            symbol->SetFillColor(color, symbol->GetColorOffset(), symbol->GetColorID());
        filledAnew = filledAnew || !group.unfilled.empty();
        group.given = color;
    }
    // Stamped after the loop, so that the fills set by SetFillColor above do not make the grouping
    // stale. Forget has to follow, since Stamp marks it as grouped.
    Stamp();
    // Those filled anew are listed among the fills at the next recolouring.
    if (filledAnew)
        Forget();
}

void CColoredSymbols::Stamp()
{
    m_nLives = CUnit::GetLifeChanges();
    m_nFills = CUnit2D::GetFillChanges();
    m_bGrouped = true;
}

void CColoredSymbols::Paint(SClass& group, irr::video::SColor color)
{
    // Once the shared fill has died with its last holder, the fills go back to joining and Join
    // makes a new one.
    if (const std::shared_ptr<CSharedFill> shared = group.shared.lock())
        shared->Paint(color, group.fills);
    else
        group.joining.insert(group.joining.end(), group.fills.begin(), group.fills.end());
    if (!group.joining.empty())
        Join(group, color);
    CPolygon::SetColor(group.own, color);
}

void CColoredSymbols::Join(SClass& group, irr::video::SColor color)
{
    std::shared_ptr<CSharedFill> shared;
    if (CPolygonFills* fills = group.joining.front()->GetFillsTable())
    {
        shared = std::make_shared<CSharedFill>(fills);
        shared->Paint(color, {});
    }
    CPolygon::ShareFill(group.joining, shared);
    group.fills.clear();
    for (CPolygon* fill : group.joining)
    {
        // A fill that did not end up in the shared fill goes to own, which Paint colours right
        // after Join.
        const bool drawnIn = shared && fill->GetSharedFill() == shared.get();
        (drawnIn ? group.fills : group.own).push_back(fill);
    }
    group.joining.clear();
    group.shared = shared;
}
