// The estimate of 50 and 500 items written to PDF (time and file size should grow linearly with
// the items), and the photo page of a 1600 x 1000 picture drawn at 600 dpi (peak memory is the
// sheet's picture plus the decoded photo).
#include "Reports.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
ItemListBuilder Items(int count)
{
    return [count](CXMLDataList* target)
    {
        CXMLItem* root = AddItemToList(new CXMLItem, target);
        CXMLDataList* units = root->GetChildList(L"Unit");
        for (int i = 0; i < count; ++i)
        {
            CXMLItem* row = AddItemToList(units->CreateNamedItem(L"Unit"), units);
            row->SetAttribute(L"ID", FromUtf8("REF-" + std::to_string(i)).GetString());
            row->SetAttribute(L"LongText", L"Base cabinet with two doors and one drawer");
        }
        return true;
    };
}

void EstimateToPdf(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CReport1 report(Items(count), nullptr, L"/nowhere", L"ENU");
    const fs::path file = fs::temp_directory_path() / "vellicor-estimate-bench.pdf";
    for (auto _ : state)
        PrintReportToPdf(report, FromUtf8(file.string()), 8.5, 11, 600);
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
    state.counters["sheets"] = report.GetSheetCount();
    fs::remove(file);
}
BENCHMARK(EstimateToPdf)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void PhotoPageAt600Dpi(benchmark::State& state)
{
    const fs::path photo = fs::temp_directory_path() / "vellicor-photo-bench.png";
    CPrintImage picture;
    picture.width = 1600;
    picture.height = 1000;
    picture.rgba.assign(static_cast<std::size_t>(1600) * 1000 * 4, 180);
    picture.SaveFile(FromUtf8(photo.string()));
    CReportPhoto report(FromUtf8(photo.string()));
    for (auto _ : state)
    {
        // Landscape letter at 600 dpi: a 6600 x 5100 pixel sheet.
        CPrintDC sheet;
        sheet.CreatePicture(600, 600, 6600, 5100, true, DMORIENT_LANDSCAPE);
        CPrintInfo info;
        info.m_rectDraw = {0, 0, 6600, 5100};
        benchmark::DoNotOptimize(report.Print(&sheet, &info));
    }
    fs::remove(photo);
}
BENCHMARK(PhotoPageAt600Dpi)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
