// Cabinet tables as the catalog library writes them for the demo catalog's units, with the
// measures of the demo catalog, and molding profiles in a scratch folder.
#pragma once

#include "CString.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace unit_tables
{
// A base unit: measures in cm, the variables the unit build reads, moldings and shelves.
inline std::wstring CabinetTable(const std::wstring& shape, const std::wstring& idc,
                                 const std::wstring& vars, const std::wstring& itemAttributes = L"",
                                 const std::wstring& shelves = L"<Var Name=\"Shelves\" Value=\"1\"/>")
{
    return LR"(<Root><Tab Category="CabinetCatalog" Kind="kCabinet" Cabinet="1" Path="T" Reference=")" +
           idc + LR"(">
<TabVar Kind="kCabinet"><I IDC=")" + idc + LR"(" Shape=")" + shape + L"\" " + itemAttributes +
           LR"(>
<Var Name="LateralThick" Value="1.6cm"/><Var Name="TopThick" Value="1.6cm"/>
<Var Name="BottomThick" Value="1.6cm"/><Var Name="BackThick" Value="0.5cm"/>
<Var Name="BackOffset" Value="1cm"/><Var Name="BaseBoardOffset" Value="5cm"/>)" +
           shelves + vars + LR"(</I></TabVar>
<TabVar Kind="kMolding">
<I bUse="1" K="kBackSplash" DWG="splash.DWG" H="0cm"/>
<I bUse="1" K="kBaseBoard" DWG="plinth" H="0cm"/>
<I bUse="0" K="kCrown" DWG="crown"/>
<I bUse="1" K="kCounter"/>
</TabVar>
<TabVar Kind="kUnitCom"><I ID="IS" bUse="1" K="kIShelf"><Var Name="Depth" Type="InputY" Value="2cm"/><Var Name="Thick" Type="InputZ" Value="1.6cm"/></I></TabVar>
</Tab>
<Category K="MaterialCatalog"><Groups>
<G Layer="_1_IN" Material="Birch"/><G Layer="_1_OU" Material="Birch"/>
<G Layer="_5_M3" HM="1" A_41="oak.jpg"/><G Layer="_5_M6" Material="Birch"/>
</Groups></Category></Root>)";
}

// BU2D60: 60 wide, 56 deep, 72 high, standing on a 10 cm plinth.
inline CString BU2D60(const std::wstring& extra = L"")
{
    return CString(CabinetTable(L"kNOR", L"BU2D60",
                                LR"(<Var Name="X" Value="60cm"/><Var Name="Y" Value="56cm"/>
<Var Name="Z" Value="72cm"/><Var Name="Elevation" Value="10cm"/>)" + extra)
                       .c_str());
}

// BUCL9090: the L corner, 90 by 90, 56 deep.
inline CString BUCL9090()
{
    return CString(CabinetTable(L"kRES90", L"BUCL9090",
                                LR"(<Var Name="X" Value="90cm"/><Var Name="Y" Value="56cm"/>
<Var Name="Z" Value="72cm"/><Var Name="X1" Value="90cm"/><Var Name="X2" Value="90cm"/>
<Var Name="Y1" Value="56cm"/><Var Name="Y2" Value="56cm"/><Var Name="Elevation" Value="10cm"/>)")
                       .c_str());
}

// Profiles of the scratch catalog "T": a plinth 1.5 thick and 10 high standing out along the
// profile's X, a backsplash 1 thick and 5 high lying on the other side (X negative).
inline std::filesystem::path WriteProfiles()
{
    // One folder per process: test programs run side by side.
    const auto root = std::filesystem::temp_directory_path() /
                      ("vlcr_unit_profiles_" + std::to_string(getpid()));
    const auto folder = root / "catalog" / "T" / "blocks" / "molding";
    std::filesystem::create_directories(folder);
    // Removed when the program ends.
    static const struct CScratch
    {
        std::filesystem::path path;
        ~CScratch() { std::filesystem::remove_all(path); }
    } scratch{root};
    std::ofstream(folder / "plinth.xml")
        << R"(<Profile><P X="0" Y="0" Z="0"/><P X="0.015" Y="0" Z="0"/><P X="0.015" Y="0.1" Z="0"/><P X="0" Y="0.1" Z="0"/></Profile>)";
    std::ofstream(folder / "splash.xml")
        << R"(<Profile><P X="0" Y="0" Z="0"/><P X="0" Y="0.05" Z="0"/><P X="-0.01" Y="0.05" Z="0"/><P X="-0.01" Y="0" Z="0"/></Profile>)";
    return root;
}
} // namespace unit_tables
