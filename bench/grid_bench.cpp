// Filling an item grid with 100, 1,000 and 4,000 items of four shown attributes (without a
// window: the grid's own bookkeeping, what a dialog pays before it paints), and refilling it.
#include "XGrid.h"

#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <benchmark/benchmark.h>

namespace
{
void FillList(CXMLDataList& list, int count)
{
    for (int i = 0; i < count; ++i)
    {
        auto* item = new CXMLItem;
        item->SetElementName(L"U");
        CString text;
        text.Format(L"Unit %d", i);
        item->SetAttribute(L"Name", text);
        item->SetAttribute(L"Width", L"60cm");
        item->SetAttribute(L"Depth", L"58cm");
        item->SetAttribute(L"Price", L"123.45");
        AddItemToList(item, &list);
    }
}

void BM_FillGridWithItems(benchmark::State& state)
{
    CXMLDataList list;
    FillList(list, static_cast<int>(state.range(0)));
    CXGrid grid;
    for (const wchar_t* name : {L"Name", L"Width", L"Depth", L"Price"})
        grid.m_ColumnAttributes.Add(name);
    grid.ShowColumnNames();
    grid.ApplyStyle();
    for (auto _ : state)
    {
        grid.SetItemList(&list);
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillGridWithItems)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
