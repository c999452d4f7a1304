// Cabinets of the demo catalog as the program gets them: the catalog library (libOrvex.so,
// set up on a settings key of the test's own pointing at the build's demo data folder) writes
// the cabinet table, the first model's material groups are merged into it as the insertion
// dialog does, and the unit is built on a view manager whose device mounts the demo archives.
#pragma once

#include "BuildFolders.h"
#include "OrvexExports.h"
#include "archive/ArchiveFileSystem.h"
#include "model/Unit.h"
#include "registry/Registry.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "table/MaterialLayers.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace demo_units
{
namespace fs = std::filesystem;

// The library's material export behind the units' interface, as the program hands it in.
class COrvexMaterials : public IUnitMaterials
{
public:
    bool GetMaterialBuffer(int folder, const CString& name, CString& text) override
    {
        return ::GetMaterialBuffer(folder, name, text);
    }
};

// A settings key of the test's own for the library, and the demo archives for this copy of the
// data services.
class CDemoSession
{
public:
    // mountArchives: this copy of the data services opens the demo archives too (a test whose
    // fixture mounts them itself passes false).
    explicit CDemoSession(bool mountArchives = true) : m_bArchives(mountArchives)
    {
        std::string pattern = (fs::temp_directory_path() / "vlcr-units-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_registry = pattern;
        setenv("VELLICOR_REGISTRY_DIR", m_registry.c_str(), 1);
        const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
        RegWriteString(HKEY_LOCAL_MACHINE, key, L"", CString(buildfolders::DemoData()));
        RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"100");
        RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", L"ENU");
        RegWriteString(HKEY_LOCAL_MACHINE, key, L"SubProduct", L"0");
        SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
        m_settings.DataFolder(CString(buildfolders::DemoData())).MeterToUnit(100);
        if (m_bArchives && OpenArchiveFileSystem())
            MountDataArchives(g_strDataFolder, kVellicorArchives);
    }
    ~CDemoSession()
    {
        if (m_bArchives)
            CloseArchiveFileSystem();
        unsetenv("VELLICOR_REGISTRY_DIR");
        fs::remove_all(m_registry);
    }

private:
    // Reading the key sets this copy's settings globals; all are given back at the end.
    CSettingsScope m_settings;
    fs::path m_registry;
    bool m_bArchives;
};

// A file's bytes; empty when it cannot be read.
inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The table with the first model's groups merged in (a group of the model replaces the table's
// group of the same layer). Empty when the library refuses.
inline CString WithFirstModel(const CString& table)
{
    CString model;
    if (table.IsEmpty() ||
        !GetFirstModelMaterials(CString(L"Aldermoor"), CString(L"Aldermoor"), model))
        return CString();
    return MergeMaterialGroupsByLayer(table, model);
}

// The cabinet table of a demo reference with the first model's groups.
inline CString DemoTable(const wchar_t* reference)
{
    CString table;
    if (!GetXMLTabCabinet(CString(L"Aldermoor"), CString(L"Aldermoor"), CString(reference), table))
        return CString();
    return WithFirstModel(table);
}

// The table of a demo cabinet with its housed appliances' tabs, with the first model's groups.
inline CString DemoApplianceTable(std::initializer_list<const wchar_t*> references)
{
    CStringArray names;
    for (const wchar_t* reference : references)
        names.Add(CString(reference));
    CString table;
    if (!GetXMLTabCabinetAppliance(CString(L"Aldermoor"), CString(L"Aldermoor"), names, table))
        return CString();
    return WithFirstModel(table);
}

// A unit of the table built from its first cabinet tab.
inline std::unique_ptr<CUnit> BuildUnit(CViewManager& view, IUnitMaterials* materials,
                                        const CString& table, const irr::core::vector3df& position,
                                        const irr::core::vector3df& rotation, CString* reason,
                                        bool* built)
{
    auto unit = std::make_unique<CUnit>(1, position, rotation, view.m_p3DSceneManager,
                                        view.m_p3DDriver, &view);
    unit->m_strTable = table;
    unit->SetMaterials(materials);
    CXML3DTabCabinet document;
    document.LoadFromString(table);
    *built = unit->BuildFromTable(document.GetFirstTab(), document.GetMaterialGroups(false), reason);
    return unit;
}

// A test of the demo units: the library's session, a view manager on the null driver (with its
// plan scene when asked: blocks need it for their symbols) and the library's materials.
class CDemoUnitTest : public ::testing::Test
{
protected:
    explicit CDemoUnitTest(bool withPlan = false) : m_bWithPlan(withPlan) {}
    void SetUp() override
    {
        m_View.m_DriverType = irr::video::EDT_NULL;
        ASSERT_TRUE(m_View.Create3DDevice(nullptr));
        m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        if (m_bWithPlan)
            m_View.Create2DDevice(nullptr);
    }

    CDemoSession m_session;
    CViewManager m_View;
    COrvexMaterials m_Materials;

private:
    bool m_bWithPlan;
};
} // namespace demo_units
