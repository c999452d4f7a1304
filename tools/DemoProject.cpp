/*
 * Gives a generator everything it needs around its own scene-building step. RunGenerator checks
 * the arguments, opens the data services through CDemoData, sets up an empty scene and hands it to
 * the caller's function, which places units and saves the result. Cabinet tables come from the
 * catalog by way of a cache, accessory tables are put together here as XML text, and both end in
 * the scene's plan. CDemoData sets process-wide state, the registry folder, the data folder and
 * the units per metre, so it must be open before a catalog table is asked for.
 */
#include "DemoProject.h"
#include "FileSizeSignal.h"

#include "HeadlessProjectScene.h"
#include "ProjectFile.h"
#include "ProjectScene.h"

#include "archive/ArchiveFileSystem.h"
#include "OrvexExports.h"
#include "registry/Registry.h"
#include "settings/Settings.h"
#include "table/TabCabinet.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace fs = std::filesystem;

namespace demo_project
{
bool COrvexMaterials::GetMaterialBuffer(int folder, const CString& name, CString& text)
{
    // The leading :: picks the global export. Without it the name would find this method and call
    // itself without end.
    return ::GetMaterialBuffer(folder, name, text);
}

CDemoData::CDemoData(const fs::path& dataFolder)
{
    m_Registry = (fs::temp_directory_path() / "vlcr-demo-project-XXXXXX").string();
    // mkdtemp replaces the X's inside m_Registry itself, so the member then holds the real
    // folder's path. On failure the name is cleared, which keeps the destructor from removing a
    // folder that was not made here.
    if (!mkdtemp(m_Registry.data()))
    {
        m_Registry.clear();
        return;
    }
    // Set before the first registry write, so that the values below go to this run's own folder.
    setenv("VELLICOR_REGISTRY_DIR", m_Registry.c_str(), 1);
    const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
    const CString folder(fs::absolute(dataFolder).string());
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"", folder);
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"100");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", L"ENU");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"SubProduct", L"0");
    SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
    // The globals are set beside the registry values because this process reads them directly: the
    // mount below and the cache key in CatalogTable both use g_strDataFolder. At 100 units to the
    // metre, a scene coordinate is a centimetre.
    g_strDataFolder = folder;
    g_dMeterToUnit = 100;
    // Returning here leaves m_bOpen false while the temporary folder exists, so the destructor
    // removes the folder but does not close the file system.
    if (!OpenArchiveFileSystem())
        return;
    MountDataArchives(g_strDataFolder, kVellicorArchives);
    m_bOpen = true;
}

CDemoData::~CDemoData()
{
    if (m_bOpen)
        CloseArchiveFileSystem();
    if (!m_Registry.empty())
        fs::remove_all(m_Registry);
}

namespace
{
// The table with the first model's groups in place of those of the same layers.
CString WithFirstModel(const CString& table)
{
    CString model;
    // Without the model's materials the result is empty, not the unmerged table, so the caller
    // sees a failure instead of a cabinet with the wrong materials.
    if (!GetFirstModelMaterials(CString(L"Aldermoor"), CString(L"Aldermoor"), model))
        return CString();
    return MergeMaterialGroupsByLayer(table, model);
}

// The cabinet as the catalog gives it, with the first model's materials.
CString ReadCatalogTable(const std::vector<const wchar_t*>& references)
{
    CString table;
    // A cabinet alone has its own catalog call. With appliances the whole list goes to the other
    // one, cabinet first: BUSK60, SK-1B, TP-MIX arrives as three names in that order.
    if (references.size() == 1)
    {
        if (!GetXMLTabCabinet(CString(L"Aldermoor"), CString(L"Aldermoor"),
                              CString(references[0]), table))
            return CString();
    }
    else
    {
        CStringArray names;
        for (const wchar_t* reference : references)
            names.Add(CString(reference));
        if (!GetXMLTabCabinetAppliance(CString(L"Aldermoor"), CString(L"Aldermoor"), names, table))
            return CString();
    }
    return WithFirstModel(table);
}
} // namespace

CString CatalogTable(const std::vector<const wchar_t*>& references)
{
    // A generator places the same few cabinets thousands of times, and reading one from the
    // catalog with the model's materials merged in took a large share of its time: each is read
    // once for the data folder in use.
    static std::map<std::vector<std::wstring>, CString> read;
    // The data folder leads the key, so another folder does not get this one's tables. The
    // pointers are copied into strings, so cabinets match by their text, and the order of the
    // references counts.
    std::vector<std::wstring> key{std::wstring(g_strDataFolder.GetString())};
    key.insert(key.end(), references.begin(), references.end());
    const auto found = read.find(key);
    if (found != read.end())
        return found->second;
    // An empty table from a failed read is kept too, so a reference the catalog does not give is
    // not tried again in this run.
    return read.emplace(std::move(key), ReadCatalogTable(references)).first->second;
}

CString AccessoryTable(const std::wstring& reference, const SAccessoryDescription& description,
                       const std::wstring& block, int x, int y, int z, int elevation,
                       const std::wstring& groups)
{
    // Sizes are whole centimetres with the unit attached: 12 becomes "12cm". The texts go into the
    // attributes as they are, so they must already be fit for XML, and groups must be finished G
    // elements.
    auto cm = [](int v) { return std::to_wstring(v) + L"cm"; };
    return CString((L"<Root><Tab Category=\"Accesory\" Kind=\"kOrnel\" Name=\"ORN\" "
                    L"Cabinet=\"ORN\" Reference=\"" +
                    reference + L"\" Description=\"" + description.english +
                    L"\" Description_ESP=\"" + description.spanish + L"\" DWG=\"" + block +
                    L"\">"
                    L"<Var Name=\"X\" Type=\"InputX\" Value=\"" +
                    cm(x) +
                    L"\"/>"
                    L"<Var Name=\"Y\" Type=\"InputY\" Value=\"" +
                    cm(y) +
                    L"\"/>"
                    L"<Var Name=\"Z\" Type=\"InputZ\" Value=\"" +
                    cm(z) +
                    L"\"/>"
                    L"<Var Name=\"Elevation\" Type=\"InputE\" Value=\"" +
                    cm(elevation) + L"\"/>" + groups + L"</Tab></Root>")
                       .c_str());
}

CString FruitBowlTable(int elevation)
{
    // 30 by 30 and 12 high. An elevation of 90 is written as "90cm"; the caller gives the
    // position's height separately when placing the bowl.
    return AccessoryTable(L"TW-BOWL-G", {L"Glass fruit bowl", L"Frutero de cristal"}, L"bowl", 30,
                          30, 12, elevation,
                          L"<G Name=\"Bowl\" Layer=\"Ceramic\" Material=\"GLASS-CLEAR\"/>"
                          L"<G Name=\"Fruit\" Layer=\"Fruit\" Material=\"FRUIT\"/>");
}

CString FernTable()
{
    return AccessoryTable(L"PL-FERN-T",
                          {L"Fern in a terracotta pot", L"Helecho en maceta de barro"}, L"fern", 35,
                          35, 60, 0,
                          L"<G Name=\"Pot\" Layer=\"_P_1\" Material=\"TERRACOTTA\"/>"
                          L"<G Name=\"Leaves\" Layer=\"Leaves\" Material=\"LEAVES\"/>");
}

void PreparePlan(CHeadlessProjectScene& scene, COrvexMaterials& materials)
{
    // The plan is given addresses, not copies, and needs both before the first unit is built.
    scene.m_Plan.SetViewManager(&scene.m_View);
    scene.m_Plan.SetUnitMaterials(&materials);
}

bool PlaceCabinets(CHeadlessProjectScene& scene, const std::vector<SPlaced>& units)
{
    // A failure does not stop the loop: the remaining units are still placed, and one run names
    // each unit that failed.
    bool all = true;
    for (const SPlaced& placed : units)
    {
        CString reason;
        const CString table = CatalogTable(placed.references);
        // An empty table skips the placing, so reason stays empty and the message carries only the
        // reference. The message reads references[0], so a unit must name at least one.
        if (table.IsEmpty() ||
            !scene.m_Plan.PlaceCabinet(table, placed.position, {0, placed.yaw, 0}, false, &reason))
        {
            std::fprintf(stderr, "%ls cannot be placed: %ls\n", placed.references[0],
                         reason.GetString());
            all = false;
        }
    }
    return all;
}

bool PlaceAccessory(CHeadlessProjectScene& scene, const CString& table,
                    const irr::core::vector3df& position, float yaw)
{
    CString reason;
    if (scene.m_Plan.PlaceAccessory(table, position, {0, yaw, 0}, &reason))
        return true;
    std::fprintf(stderr, "an accessory cannot be placed: %ls\n", reason.GetString());
    return false;
}

int RunGenerator(int argc, char** argv, int arguments, const char* usage,
                 const std::function<bool(CHeadlessProjectScene&)>& make)
{
    ReportFileSizeLimitAsWriteError();
    // argc counts the program's name too, so three arguments mean an argc of 4. Once past this
    // check, make may read argv up to the index given in arguments.
    if (argc != arguments + 1)
    {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
        return 2;
    }
    // The order of these locals matters: they are destroyed in reverse, so the scene goes before
    // the materials its plan points to, and the archives close last.
    CDemoData data(argv[1]);
    if (!data.IsOpen())
    {
        std::fprintf(stderr, "the demo data folder %s cannot be used\n", argv[1]);
        return 1;
    }
    COrvexMaterials materials;
    CHeadlessProjectScene scene;
    PreparePlan(scene, materials);
    // The result is kept first, so the scene is emptied whether make succeeded or not.
    const bool made = make(scene);
    scene.m_Plan.Clear();
    scene.m_Room.Clear();
    return made ? 0 : 1;
}

bool SaveProject(CHeadlessProjectScene& scene, const fs::path& output, bool encoded)
{
    CXMLFileGenericNew project;
    // The scene is first turned into an XML document, and only the last step differs: one writer
    // encodes it, the other saves the same document as plain text.
    WriteProject(scene.m_Scene, project);
    const CString path(output.string());
    CString reason;
    if (encoded ? WriteProjectFile(path, project, reason) : project.SavePlain(path))
        return true;
    std::fprintf(stderr, "%s cannot be written\n", output.c_str());
    return false;
}
} // namespace demo_project
