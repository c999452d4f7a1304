// The kitchen model dialog at catalog size: a generated catalog of 50 models of 10 finishes each
// (500 variants), its pictures on disk. AssignModelPhotos alone (every picture name resolved on
// disk), and the dialog opened to its first paint, model photos assigned and the thumbnails of
// the models, the first model's finishes and its carcase finishes made. Goal: the dialog's first
// paint within 300 ms warm (needs a display: scripts/with-display.sh bin/models_bench).
#include "BenchPictures.h"
#include "DlgModels2.h"
#include "ModelChoice.h"
#include "ModelDialogTemplates.h"
#include "Resources.h"
#include "archive/ArchiveFileSystem.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/KitchenCatalog.h"
#include "settings/Settings.h"
#include "table/TabCabinet.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
constexpr int kModels = 50;
// Also the number of materials, MAT0 to MAT9. It must be at least 3, because the carcase styles
// use MAT0 to MAT2.
constexpr int kVariants = 10;

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // An output stream does not create folders, so they are made first. An existing file is
    // replaced, which lets a changed catalog take effect at the next run.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Finishes hold references, and the shared lists at the end hold what these point to. Finish 2 of
// model 3 is V3-2: it refers to door D3, listed later with the photo d3, and to material MAT2,
// listed with the picture m2.bmp. An identifier changed in one place must be changed in the other.
std::string CatalogText()
{
    std::string xml = "<Catalog Units=\"cm\"><Category K=\"Models\">";
    for (int m = 0; m < kModels; ++m)
    {
        const std::string model = std::to_string(m);
        xml += "<I ID=\"M" + model + "\" Name=\"Model " + model + "\">";
        for (int v = 0; v < kVariants; ++v)
        {
            const std::string variant = model + "-" + std::to_string(v);
            xml += "<I ID=\"V" + variant + "\" Name=\"Finish " + variant + "\">"
                   "<Category K=\"DoorCatalog\" FrontNumberID=\"M" + model + "\">"
                   "<I K=\"kDoor\" ID=\"D" + model + "\"><I ID=\"D" + model + "\"/></I>"
                   "<Style ID=\"V" + variant + "\"><G Layer=\"_D_D1\" Material=\"MAT" +
                   std::to_string(v) + "\"/></Style></Category>"
                   "<Category K=\"CabinetCatalog\">";
            // Every finish repeats the same three carcase styles, C0 to C2, so the catalog holds
            // 1,500 of them.
            for (int c = 0; c < 3; ++c)
                xml += "<Style ID=\"C" + std::to_string(c) + "\" Name=\"Carcase " +
                       std::to_string(c) + "\"><G Layer=\"_1_OU\" Material=\"MAT" +
                       std::to_string(c) + "\"/></Style>";
            xml += "</Category><Category K=\"HandleCatalog\"><I K=\"kHandle\"><I ID=\"H1\"/></I>"
                   "</Category></I>";
        }
        xml += "</I>";
    }
    xml += "</Category><Category K=\"DoorCatalog\"><I K=\"kDoor\">";
    // The photo is named without its extension, while the file on disk is d3.bmp, so the name has
    // to be resolved against the disk.
    for (int m = 0; m < kModels; ++m)
        xml += "<I ID=\"D" + std::to_string(m) + "\" Name=\"Door\" Photo=\"d" +
               std::to_string(m) + "\"/>";
    xml += "</I></Category><Category K=\"HandleCatalog\"><I K=\"kHandle\"><I ID=\"H1\" "
           "Name=\"Handle\"/></I></Category><Kinds><Kind Name=\"All\">";
    for (int v = 0; v < kVariants; ++v)
        xml += "<Material Name=\"MAT" + std::to_string(v) + "\" A_41=\"m" + std::to_string(v) +
               ".bmp\"/>";
    xml += "</Kind></Kinds></Catalog>";
    return xml;
}

// The data folder: the catalog, its door photos and the materials' pictures.
const fs::path& DataFolder()
{
    // Written once per process, at the first call, which both benchmarks make before their loops.
    static const fs::path root = []
    {
        const fs::path folder = fs::temp_directory_path() / "vlcr-models-bench";
        WriteFile(folder / "Catalog/Bench/Bench.xml", CatalogText());
        // The shade runs from 0 to 196 in steps of 4, one per door. It stays distinct up to 64
        // models (252); a 65th would wrap round to 0.
        for (int m = 0; m < kModels; ++m)
            WriteFile(folder / ("Catalog/Bench/photos/door/d" + std::to_string(m) + ".bmp"),
                      bench::OneShadePicture(120, 200, static_cast<unsigned char>(m * 4)));
        // The shade runs from 40 to 220; up to 11 variants fit in a byte (240), and a twelfth
        // would wrap to 4.
        for (int v = 0; v < kVariants; ++v)
            WriteFile(folder / ("common/material/high/m" + std::to_string(v) + ".bmp"),
                      bench::OneShadePicture(128, 128, static_cast<unsigned char>(40 + v * 20)));
        g_strDataFolder = CString(folder.string());
        OpenArchiveFileSystem();
        return folder;
    }();
    return root;
}

void BM_AssignModelPhotos(benchmark::State& state)
{
    DataFolder();
    CBw7CatalogA catalog;
    catalog.LoadFromString(CString(CatalogText()));
    // Loading and building the references come before the loop, so that only the assignment is
    // timed. All passes use this one catalog, so from the second on the call meets items it has
    // already handled.
    catalog.BuildCategoryReferences();
    for (auto _ : state)
        AssignModelPhotos(catalog.GetModelItems(), &catalog, nullptr, L"Bench");
    state.counters["variants"] = kModels * kVariants;
}
BENCHMARK(BM_AssignModelPhotos)->Unit(benchmark::kMillisecond);

void BM_ModelDialogFirstPaint(benchmark::State& state)
{
    DataFolder();
    static CResourceModule module("ModelsBench");
    static const bool filled = (AddModelDialogTemplates(module), true);
    (void)filled;
    AfxSetResourceHandle(&module);
    int shown = 0;
    for (auto _ : state)
    {
        // Declared before the dialog, which keeps a pointer to it, so that the table is destroyed
        // after the dialog.
        CXMLTabCabinet table;
        CXMLItem* door = table.GetDoorTabVar();
        // Path and file together lead to Catalog/Bench/Bench.xml, the catalog written by
        // DataFolder.
        door->SetAttribute(L"Path", L"Bench");
        door->SetAttribute(L"File", L"Bench.xml");
        CDlgModels2 dialog;
        // This cache lives outside the loop, so catalogs it holds carry over from one pass to the
        // next, which makes the later openings warm.
        dialog.m_pCatalogCache = &g_CatalogList;
        dialog.m_doorTabVar.Attach(door);
        dialog.m_handleTabVar.Attach(table.GetHandleTabVar());
        dialog.m_pTable = &table;
        CModalDrivers drivers;
        // DoModal returns only when the dialog has closed, so the steps to take inside it must be
        // registered beforehand.
        drivers.Add(
            [&shown](CDialogDriver& d)
            {
                // Paints what is pending at once, so the first paint is done before Escape closes
                // the dialog and falls within the measured time.
                d.Dialog().UpdateWindow();
                // The cast to a reference throws if the open dialog is of another type, so a wrong
                // dialog cannot be measured unnoticed.
                shown = dynamic_cast<CDlgModels2&>(d.Dialog()).m_listModels.GetItemCount();
                d.Key(VK_ESCAPE);
            });
        dialog.DoModal();
    }
    // The row count seen in the last pass, to compare with the 50 models generated.
    state.counters["models"] = shown;
}
BENCHMARK(BM_ModelDialogFirstPaint)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The toolkit must be running before a dialog can open; if it does not start, the program ends
    // with code 1.
    if (!AfxInitToolkit())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
