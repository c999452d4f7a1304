// The library's browsing controls at catalog sizes: the decoration browser of 1,000 items opened
// to its first paint, a 1,000-entry thumbnail fill cold and from its cache, and picture lookups
// with extension retries in an archive of 5,000 entries. Goal: the browser's first paint within
// 200 ms warm, decoding only the photos of the cells painted ("decodes" counter).
#include "ArchiveTestZip.h"
#include "BenchPictures.h"
#include "DlgLevels.h"
#include "LibraryDialogTemplates.h"
#include "PictureFiles.h"
#include "Resources.h"
#include "XListCtrlPhotoNew.h"
#include "XPhoto.h"
#include "archive/ArchiveFileSystem.h"
#include "library/LibraryDocuments.h"
#include "settings/Settings.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// A data folder with 1,000 photos (photos/p<n>.bmp) and an archive of 5,000 pictures.
struct SDataFolder
{
    // The folder stays on disk between runs and only files that do not exist yet are written.
    // After a change to the pictures' size or to the entries below, the old folder has to be
    // deleted for the change to show.
    SDataFolder()
    {
        root = fs::temp_directory_path() / "vlcr-library-ui-bench";
        fs::create_directories(root / "photos");
        for (int i = 0; i < 1000; ++i)
        {
            const fs::path file = root / "photos" / ("p" + std::to_string(i) + ".bmp");
            // The shade is the number's low byte, so the pictures repeat from 256 on: p300 has
            // shade 44, the same as p44.
            if (!fs::exists(file))
                std::ofstream(file, std::ios::binary)
                    << bench::OneShadePicture(160, 120, static_cast<unsigned char>(i));
        }
        if (!fs::exists(root / "pictures.zip"))
        {
            test_zip::Entries entries;
            // Odd numbers get .jpg and even ones .pgj: x0.pgj, x1.jpg, x2.pgj. The content is no
            // picture at all, since the lookup benchmark asks for names only.
            for (int i = 0; i < 5000; ++i)
                entries.push_back(
                    {"pictures/x" + std::to_string(i) + (i % 2 ? ".jpg" : ".pgj"), "data"});
            test_zip::WriteFile(root / "pictures.zip", test_zip::MakeZip(entries));
        }
        // The global is set first because the archive's path below is built from it.
        g_strDataFolder = CString(root.string());
        OpenArchiveFileSystem();
        AddDataArchive(g_strDataFolder + L"/pictures.zip");
    }
    fs::path root;
};

SDataFolder& Data()
{
    // Made on the first call and shared by the benchmarks after it. Each of them calls Data()
    // before its loop, so preparing the files is not timed.
    static SDataFolder data;
    return data;
}

// Five levels: one group each down to 1,000 items (fourth level, photos) with one variant.
CXMLFileGenericNew& Catalog()
{
    static CXMLFileGenericNew catalog;
    // The lambda runs once, after the catalog above it is constructed; a static flag is what ties
    // the loading to the first call.
    static const bool made = []
    {
        std::wostringstream text;
        text << L"<C><I Name='Group'><I Name='Sub'><I Name='Sub sub'>";
        // Item 7 names p7.bmp, which SDataFolder wrote as photos/p7.bmp; the benchmarks put the
        // folder in front through the controls' photo folder. The number of items here has to stay
        // within the number of photos written there.
        for (int i = 0; i < 1000; ++i)
            text << L"<I Name='Item " << i << L"' Photo='p" << i << L".bmp'><I Name='Only'/></I>";
        text << L"</I></I></I></C>";
        return catalog.LoadFromString(CString(text.str().c_str()));
    }();
    (void)made;
    return catalog;
}

CXMLMediaLevel& Layout()
{
    // Levels 0 to 4 match the five nested levels of Catalog, so the photo list at level 3 receives
    // the 1,000 items. The browser benchmark finds this layout by the name Ornel, which must be
    // the same in both places.
    static CXMLMediaLevel layout;
    static const bool made = layout.LoadFromString(
        L"<M><MediaLevel IDML='Ornel'><Divide D='V'><Divide Y='24' Level='0' Control='ComboBox'/>"
        L"<Divide Y='20%'><Divide Level='1' Control='ListBox'/><Divide Level='2' "
        L"Control='ListBox'/></Divide><Divide Level='3' Control='ListCtrlPhoto'/>"
        L"<Divide Y='15%' Level='4' Control='ListBox'/></Divide></MediaLevel></M>");
    (void)made;
    return layout;
}

CResourceModule& Module()
{
    static CResourceModule module("LibraryUiBench");
    // The comma expression adds the templates and yields true, so they are added to the module
    // once, however often Module() is called.
    static const bool filled = (AddLibraryDialogTemplates(module), true);
    (void)filled;
    return module;
}

void BM_DecorationBrowserFirstPaint(benchmark::State& state)
{
    Data();
    AfxSetResourceHandle(&Module());
    CWnd host;
    host.CreateEx(0, L"", L"Browser", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 460, 520),
                  nullptr, 0);
    // The decode counter is not reset between benchmarks, so the count before the loop is kept and
    // subtracted at the end.
    const long decodesBefore = GetPictureDecodeCount();
    long painted = 0;
    for (auto _ : state)
    {
        // A new browser is built and destroyed on each pass, so the time covers making the
        // controls, filling them, the first paint and tearing them down.
        CDlgChildLevelsInsert browser;
        browser.m_pDescription = Layout().FindLevel(L"Ornel");
        browser.m_strPhotoFolder1 = L"photos\\";
        browser.BuildLevels();
        browser.CreateOverPlaceholder(1003, &host, 1003);
        browser.LayoutInWindow();
        browser.FillLevel(0, Catalog().FindRoot()->FindChildList(L"I"), true, true);
        auto* photos = dynamic_cast<CListCtrl*>(browser.GetDlgItem(1027));
        photos->UpdateWindow();
        // The photo list may need several rounds of messages before it paints. The loop stops at
        // the first paint reported, and after 200 rounds at the latest, so a list that never
        // paints ends with a count of 0 instead of hanging the run.
        for (int i = 0; i < 200 && photos->GetLastPaintedCount() == 0; ++i)
            AfxPumpMessages();
        painted = photos->GetLastPaintedCount();
    }
    state.counters["painted"] = static_cast<double>(painted);
    // The average flag divides the total by the passes: 300 decodes over 10 passes show as 30.
    // Photos decoded only in the first pass would therefore shrink towards 0 as the passes grow.
    state.counters["decodes"] =
        benchmark::Counter(static_cast<double>(GetPictureDecodeCount() - decodesBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecorationBrowserFirstPaint)->Unit(benchmark::kMillisecond);

void FillThumbnails(benchmark::State& state, bool cached)
{
    Data();
    CWnd host;
    host.CreateEx(0, L"", L"Thumbnails", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400),
                  nullptr, 0);
    CXListCtrlPhotoNew list;
    list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 580, 380), &host, 1001);
    list.SetImageSize(64, 64);
    list.m_strFolder1 = L"photos\\";
    CXMLDataList cache;
    // Each pair of calls goes one level down, through Group, Sub and Sub sub, and the last call
    // returns the list of the 1,000 items. The chain depends on the nesting written in Catalog and
    // must change with it.
    CXMLDataList* items = Catalog()
                              .FindRoot()
                              ->FindChildList(L"I")
                              ->GetFirstItem()
                              ->FindChildList(L"I")
                              ->GetFirstItem()
                              ->FindChildList(L"I")
                              ->GetFirstItem()
                              ->FindChildList(L"I");
    list.m_pCache = &cache;
    if (cached)
        list.SetItemList(items); // the thumbnails made once before timing
    for (auto _ : state)
    {
        // Emptying the cache makes the next fill start from the picture files again. It happens
        // inside the loop, so its cost is part of the cold time.
        if (!cached)
            cache.DeleteAll();
        list.SetItemList(items);
    }
    // The 1,000 is the item count of Catalog; the rate shown is wrong if only one of them is
    // changed.
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_ThumbnailFillCold(benchmark::State& state)
{
    FillThumbnails(state, false);
}
BENCHMARK(BM_ThumbnailFillCold)->Unit(benchmark::kMillisecond);

void BM_ThumbnailFillCached(benchmark::State& state)
{
    FillThumbnails(state, true);
}
BENCHMARK(BM_ThumbnailFillCached)->Unit(benchmark::kMillisecond);

void BM_PictureLookupsInA5000EntryArchive(benchmark::State& state)
{
    Data();
    // The names run from x0 to x4999 and start over, so odd and even ones alternate and the rate
    // is the mean of the short and the long search. No entry ends in .bmp, so no lookup succeeds
    // at the first try.
    int i = 0;
    for (auto _ : state)
    {
        bool found = false;
        // Odd pictures exist as .jpg, even ones only as .pgj: found after one or four retries.
        benchmark::DoNotOptimize(ResolveArchivePicture(
            L"pictures\\x" + CString(std::to_wstring(i % 5000).c_str()) + L".bmp", found));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PictureLookupsInA5000EntryArchive);
} // namespace

int main(int argc, char** argv)
{
    // The benchmarks open windows, so the toolkit has to start before any of them runs; without it
    // the program ends with code 1 and measures nothing.
    if (!AfxInitToolkit())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
