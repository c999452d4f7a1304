#include "model/ColoredSymbols.h"

#include "colors/ColorTable2D.h"
#include "model/Unit.h"
#include "model/Unit2D.h"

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
        if (symbol->GetColorClass() != EColorClass::kNone)
            m_Classes[static_cast<std::size_t>(symbol->GetColorClass())].symbols.push_back(symbol);
    for (SClass& group : m_Classes)
        std::sort(group.symbols.begin(), group.symbols.end(), std::less<CUnit2D*>());
    Stamp();
}

void CColoredSymbols::Recolor()
{
    for (SClass& group : m_Classes)
    {
        if (group.symbols.empty())
            continue;
        // The class's colour is read from the table once, not once a symbol: a plan has a few
        // classes and thousands of symbols.
        irr::video::SColor color;
        Get2DColor(group.symbols.front()->GetColorID(), color);
        if (group.given == color)
            continue;
        for (CUnit2D* symbol : group.symbols)
            symbol->Recolor(color);
        group.given = color;
    }
    // A symbol without a fill is filled anew, which counts as a fill set: the grouping holds.
    Stamp();
}

void CColoredSymbols::Stamp()
{
    m_nLives = CUnit::GetLifeChanges();
    m_nFills = CUnit2D::GetFillChanges();
    m_bGrouped = true;
}
