// What the demo projects' generators share: the catalog library and the data services opened on
// a built demo data folder, the demo catalog's cabinet tables with the first model's materials,
// decoration accessory tables as the decoration browser writes them, and the placing of units
// into a headless project scene.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"
#include "table/MaterialLayers.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CHeadlessProjectScene;

namespace demo_project
{
// Orvex's material exports, as the program hands them to the plan.
class COrvexMaterials : public IUnitMaterials
{
public:
    bool GetMaterialBuffer(int folder, const CString& name, CString& text) override;
};

// The catalog library and the data services on the demo data folder, through a settings key
// of this run's own in a temporary folder (removed by the destructor). Open() is false when
// the folder cannot be used.
class CDemoData
{
public:
    explicit CDemoData(const std::filesystem::path& dataFolder);
    ~CDemoData();
    CDemoData(const CDemoData&) = delete;
    CDemoData& operator=(const CDemoData&) = delete;
    bool IsOpen() const { return m_bOpen; }

private:
    std::string m_Registry;
    bool m_bOpen = false;
};

// A cabinet of the demo catalog ("Aldermoor"), with the appliances it houses after it, and the
// first model's material groups in place of those of the same layers; empty when the catalog
// does not give it. Each is read from the catalog once a run.
CString CatalogTable(const std::vector<const wchar_t*>& references);

// An accessory's description in English and Spanish: its list row reads the user's language.
struct SAccessoryDescription
{
    std::wstring english;
    std::wstring spanish;
};

// A decoration accessory's table as the decoration browser writes it (sizes in cm).
CString AccessoryTable(const std::wstring& reference, const SAccessoryDescription& description,
                       const std::wstring& block, int x, int y, int z, int elevation,
                       const std::wstring& groups);
// The demo's glass fruit bowl (standing at the given elevation) and fern in a pot.
CString FruitBowlTable(int elevation);
CString FernTable();

struct SPlaced
{
    std::vector<const wchar_t*> references;
    irr::core::vector3df position; // on the floor; the unit keeps the height its build gives it
    float yaw;
};

// The scene's plan on its own devices with the catalog's materials (materials must outlive
// the scene's units).
void PreparePlan(CHeadlessProjectScene& scene, COrvexMaterials& materials);
// Places catalog cabinets; false (each failure said on stderr) when one cannot be placed.
bool PlaceCabinets(CHeadlessProjectScene& scene, const std::vector<SPlaced>& units);
// Places an accessory; false (said on stderr) when it cannot be placed.
bool PlaceAccessory(CHeadlessProjectScene& scene, const CString& table,
                    const irr::core::vector3df& position, float yaw);
// A generator's main: the argument count checked (the usage said: 2), the demo data opened
// from the first argument (1 when it cannot be), then make given a scene whose plan builds
// units with the catalog's materials; 0 when make returns true, else 1. The scene is emptied
// after.
int RunGenerator(int argc, char** argv, int arguments, const char* usage,
                 const std::function<bool(CHeadlessProjectScene&)>& make);

// The scene written as a project file, plain (as the demo data's sources hold projects) or
// encoded (as the program writes them); false (said on stderr) when it cannot be written.
bool SaveProject(CHeadlessProjectScene& scene, const std::filesystem::path& output, bool encoded);
} // namespace demo_project
