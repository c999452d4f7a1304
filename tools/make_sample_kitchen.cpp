// make-sample-kitchen: writes the demo's "Docs/Sample kitchen.vlp" (plain; the demo data build
// encodes it) from the sample room and the demo catalog's own cabinet tables, as the catalog
// library writes them, with the first model's materials: a run of base units with a sink base
// (sink and tap) and a hob base, wall units and a hood unit over them, a fridge housing and an
// oven housing, two decoration accessories and two plan texts; the room's hidden layers and 2D
// colours come with it.
// Usage: make-sample-kitchen <built demo data folder> <sample room.vlp (plain)> <output.vlp>
#include "HeadlessProjectScene.h"
#include "ProjectScene.h"

#include "archive/ArchiveFileSystem.h"
#include "exports/OrvexExports.h"
#include "registry/Registry.h"
#include "settings/Settings.h"
#include "table/TabCabinet.h"
#include "table/MaterialLayers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using irr::core::vector3df;
namespace fs = std::filesystem;

namespace
{
class COrvexMaterials : public IUnitMaterials
{
public:
    bool GetMaterialBuffer(int folder, const CString& name, CString& text) override
    {
        return ::GetMaterialBuffer(folder, name, text);
    }
};

// The catalog library and the data services on the demo data folder, through a settings key
// of this run's own.
bool SetUp(const fs::path& dataFolder, const fs::path& registry)
{
    setenv("VELLICOR_REGISTRY_DIR", registry.c_str(), 1);
    const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
    const CString folder(fs::absolute(dataFolder).string());
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"", folder);
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"100");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", L"ENU");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"SubProduct", L"0");
    SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
    g_strDataFolder = folder;
    g_dMeterToUnit = 100;
    if (!OpenArchiveFileSystem())
        return false;
    MountDataArchives(g_strDataFolder, kVellicorArchives);
    return true;
}

// The table with the first model's groups in place of those of the same layers.
CString WithFirstModel(const CString& table)
{
    CString model;
    if (!GetFirstModelMaterials(CString(L"Aldermoor"), CString(L"Aldermoor"), model))
        return CString();
    return MergeMaterialGroupsByLayer(table, model);
}

// A cabinet of the demo catalog, with the appliances it houses after it.
CString CatalogTable(const std::vector<const wchar_t*>& references)
{
    CString table;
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

// A decoration accessory's table as the decoration browser writes it.
CString AccessoryTable(const std::wstring& reference, const std::wstring& description,
                       const std::wstring& block, int x, int y, int z, int elevation,
                       const std::wstring& groups)
{
    auto cm = [](int v) { return std::to_wstring(v) + L"cm"; };
    return CString((L"<Root><Tab Category=\"Accesory\" Kind=\"kOrnel\" Name=\"ORN\" "
                    L"Cabinet=\"ORN\" Reference=\"" + reference + L"\" Description=\"" +
                    description + L"\" DWG=\"" + block + L"\">"
                    L"<Var Name=\"X\" Type=\"InputX\" Value=\"" + cm(x) + L"\"/>"
                    L"<Var Name=\"Y\" Type=\"InputY\" Value=\"" + cm(y) + L"\"/>"
                    L"<Var Name=\"Z\" Type=\"InputZ\" Value=\"" + cm(z) + L"\"/>"
                    L"<Var Name=\"Elevation\" Type=\"InputE\" Value=\"" + cm(elevation) + L"\"/>" +
                    groups + L"</Tab></Root>")
                       .c_str());
}

struct SPlaced
{
    std::vector<const wchar_t*> references;
    vector3df position; // on the floor; the unit keeps the height its build gives it
    float yaw;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s <built demo data folder> <sample room.vlp> <output.vlp>\n",
                     argv[0]);
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "vlcr-kitchen-XXXXXX").string();
    if (!mkdtemp(pattern.data()) || !SetUp(argv[1], pattern))
    {
        std::fprintf(stderr, "the demo data folder %s cannot be used\n", argv[1]);
        return 1;
    }
    int result = 0;
    {
        CHeadlessProjectScene kitchen;
        COrvexMaterials materials;
        kitchen.m_Plan.SetViewManager(&kitchen.m_View, kitchen.m_View.m_p3DDevice,
                                      kitchen.m_View.m_p3DSceneManager,
                                      kitchen.m_View.m_p3DDriver);
        kitchen.m_Plan.SetUnitMaterials(&materials);
        CXMLFileGenericNew room;
        if (!room.LoadPlain(CString(argv[2])))
        {
            std::fprintf(stderr, "%s cannot be read\n", argv[2]);
            return 1;
        }
        RebuildScene(kitchen.m_Scene, room);

        // The wall on x = 520 (from z = 0 to 260) holds the run, backs on the wall, fronts
        // towards −x (turned by 180: a unit's width then runs towards −z from its position).
        // The wall on x = 0 holds a drawer unit, a base unit and the oven housing past the door.
        const SPlaced units[] = {
            {{L"TUFR60", L"FR-INT"}, {520, 0, 60}, 180},
            {{L"BU2D60"}, {520, 0, 120}, 180},
            {{L"BUSK60", L"SK-1B", L"TP-MIX"}, {520, 0, 180}, 180},
            {{L"BUHB60", L"HB-IND60"}, {520, 0, 240}, 180},
            {{L"WU2D60"}, {520, 0, 120}, 180},
            {{L"WU2D60"}, {520, 0, 180}, 180},
            {{L"WUHD60"}, {520, 0, 240}, 180},
            {{L"BU3K30"}, {0, 0, 170}, 0},
            {{L"BU2D60"}, {0, 0, 200}, 0},
            {{L"TUOV60"}, {0, 0, 280}, 0},
        };
        for (const SPlaced& placed : units)
        {
            CString reason;
            const CString table = CatalogTable(placed.references);
            if (table.IsEmpty() ||
                !kitchen.m_Plan.PlaceCabinet(table, placed.position, {0, placed.yaw, 0}, false,
                                             &reason))
            {
                std::fprintf(stderr, "%ls cannot be placed: %ls\n", placed.references[0],
                             reason.GetString());
                result = 1;
            }
        }
        const struct
        {
            CString table;
            vector3df position;
            float yaw;
        } accessories[] = {
            {AccessoryTable(L"TW-BOWL-G", L"Glass fruit bowl", L"bowl", 30, 30, 12, 90,
                            L"<G Name=\"Bowl\" Layer=\"Ceramic\" Material=\"GLASS-CLEAR\"/>"
                            L"<G Name=\"Fruit\" Layer=\"Fruit\" Material=\"FRUIT\"/>"),
             {490, 90, 90}, 0},
            {AccessoryTable(L"PL-FERN-T", L"Fern in a terracotta pot", L"fern", 35, 35, 60, 0,
                            L"<G Name=\"Pot\" Layer=\"Pot\" Material=\"TERRACOTTA\"/>"),
             {300, 0, 330}, 0},
        };
        for (const auto& accessory : accessories)
        {
            CString reason;
            if (!kitchen.m_Plan.PlaceAccessory(accessory.table, accessory.position,
                                               {0, accessory.yaw, 0}, &reason))
            {
                std::fprintf(stderr, "an accessory cannot be placed: %ls\n", reason.GetString());
                result = 1;
            }
        }
        kitchen.m_Plan.AddText(CString(L"Sink and hob"), {430, 0, 150},
                               irr::video::SColor(215, 255, 255, 230));
        kitchen.m_Plan.AddText(CString(L"Oven"), {90, 0, 310}, irr::video::SColor(215, 204, 255, 255));

        CXMLFileGenericNew project;
        WriteProject(kitchen.m_Scene, project);
        if (!project.SavePlain(CString(argv[3])))
        {
            std::fprintf(stderr, "%s cannot be written\n", argv[3]);
            result = 1;
        }
        kitchen.m_Plan.Clear();
        kitchen.m_Room.Clear();
    }
    CloseArchiveFileSystem();
    fs::remove_all(pattern);
    return result;
}
