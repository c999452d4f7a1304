// The cases of a unit brought over a base unit (placed by hand or dragged) in the 300 x 300
// room of UnitPlanFixture.h: refused where their height ranges meet (touching counts), placed
// where one passes over the other. Shared by the placing and the dragging tests.
#pragma once

#include "BuildFolders.h"
#include "UnitTables.h"

#include "archive/ArchiveFileSystem.h"
#include "model/Unit.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace overlap_cases
{
// A unit of the given measures (cm) with the given UI variables after its table.
inline CString Cabinet(const wchar_t* reference, int width, int depth, int height, int elevation,
                       const std::wstring& uiVars = L"")
{
    const std::wstring size = L"<Var Name=\"X\" Value=\"" + std::to_wstring(width) +
                              L"cm\"/><Var Name=\"Y\" Value=\"" + std::to_wstring(depth) +
                              L"cm\"/><Var Name=\"Z\" Value=\"" + std::to_wstring(height) +
                              L"cm\"/><Var Name=\"Elevation\" Value=\"" +
                              std::to_wstring(elevation) + L"cm\"/>";
    std::wstring table = unit_tables::CabinetTable(L"kNOR", reference, size);
    table = unit_tables::ReplaceFirst(table, L"</Root>", uiVars + L"</Root>");
    return CString(table.c_str());
}

// The base: back-left corner here, 56 deep along x, 60 wide along z, on a 10 cm plinth; its
// footprint x -120..-64, z 150..210, more than 60 from every wall.
const irr::core::vector3df kBase(-120, 0, 150);
// Where the moved unit starts, in the open, and the point it is brought to (its back-left
// corner), over the base.
const irr::core::vector3df kOpen(-250, 0, 60);
const irr::core::vector3df kOverBase(-110, 0, 160);

struct SCase
{
    const char* name;
    int baseHeight;                          // the base's top is 10 + this
    int width, depth, height, elevation;     // the moved unit
    bool placed;                             // over the base, or refused
};

const SCase kCases[] = {
    // A floor accessory (a fern in a pot, 30 x 30, 60 high) meets the base from 0 to 60.
    {"floor accessory over a base unit", 72, 30, 30, 60, 0, false},
    // A wall unit from 140 to 212 passes over a base whose top is 82.
    {"wall unit over a base unit", 72, 60, 35, 72, 140, true},
    // An accessory standing at 90 over a base whose top is 82, and one whose top is 90.
    {"accessory at 90 over a base unit 82 high", 72, 20, 20, 30, 90, true},
    {"accessory at 90 over a base unit 90 high", 80, 20, 20, 30, 90, false},
};

// The demo catalog's "Fern in a terracotta pot" as its insertion dialog gives it: 35 x 35, 60
// high, standing on the floor.
const wchar_t* const kFernTable =
    L"<Root><Tab Category=\"Accesory\" Kind=\"kOrnel\" Name=\"ORN\" Cabinet=\"ORN\" "
    L"Reference=\"PL-FERN-T\" Description=\"Fern in a terracotta pot\" DWG=\"fern\">"
    L"<Var Name=\"X\" Type=\"InputX\" Value=\"35cm\"/><Var Name=\"Y\" Type=\"InputY\" "
    L"Value=\"35cm\"/><Var Name=\"Z\" Type=\"InputZ\" Value=\"60cm\"/>"
    L"<Var Name=\"Elevation\" Type=\"InputE\" Value=\"0cm\"/>"
    L"<G Name=\"Pot\" Layer=\"_P_1\" Material=\"TERRACOTTA\"/>"
    L"<G Name=\"Leaves\" Layer=\"Leaves\" Material=\"LEAVES\"/></Tab></Root>";
const SCase kFern = {"the demo fern over a base unit", 72, 35, 35, 60, 0, false};

// The build's demo data folder, its archives mounted (the fern's block), while it lives.
class CDemoDataFolder
{
public:
    CDemoDataFolder()
    {
        m_settings.DataFolder(CString(buildfolders::DemoData()));
        m_bOpened = OpenArchiveFileSystem();
        if (m_bOpened)
            MountDataArchives(g_strDataFolder, kVellicorArchives);
    }
    ~CDemoDataFolder()
    {
        if (m_bOpened)
            CloseArchiveFileSystem();
    }
    CDemoDataFolder(const CDemoDataFolder&) = delete;
    CDemoDataFolder& operator=(const CDemoDataFolder&) = delete;
    bool IsMounted() const { return m_bOpened; }

private:
    CSettingsScope m_settings;
    bool m_bOpened = false;
};

// Placed: its back-left corner where it was brought, at its elevation. Refused: its footprint
// (x from its corner by its depth, z by its width) stays out of the base's.
inline void Expect(const SCase& c, const CUnit& moved)
{
    const irr::core::vector3df at = moved.GetGroupNode()->getPosition();
    EXPECT_NEAR(at.Y, c.elevation, 0.01);
    if (c.placed)
    {
        // The pointer's screen point stands within half a pixel (0.4 cm) of the plan point.
        EXPECT_NEAR(at.X, kOverBase.X, 0.6);
        EXPECT_NEAR(at.Z, kOverBase.Z, 0.6);
        return;
    }
    const float overlapX = std::min(at.X + c.depth, kBase.X + 56) - std::max(at.X, kBase.X);
    const float overlapZ = std::min(at.Z + c.width, kBase.Z + 60) - std::max(at.Z, kBase.Z);
    EXPECT_FALSE(overlapX > 0.5f && overlapZ > 0.5f)
        << "stands at " << at.X << "," << at.Z << " in the base's footprint";
}
} // namespace overlap_cases
