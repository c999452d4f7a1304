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

// Replaces the first what in text by with.
inline std::wstring ReplaceFirst(std::wstring text, const std::wstring& what,
                                 const std::wstring& with)
{
    const size_t at = text.find(what);
    if (at != std::wstring::npos)
        text.replace(at, what.size(), with);
    return text;
}

// BU2D60 with fronts (children of its cabinet item), door definitions (a door with gaps of
// 0.2, a drawer 1.9 thick, a side panel, a fixed front without picture), the door
// combinations given and a handle catalog of one 12 × 2 × 1 handle "H1" (block "bar").
inline CString FrontTable(const std::wstring& fronts, const std::wstring& combinations,
                          const std::wstring& tabAttributes = L"")
{
    std::wstring table = BU2D60(fronts).Str();
    table = ReplaceFirst(table, L"Reference=\"", tabAttributes + L" Reference=\"");
    table = ReplaceFirst(table, L"</Tab>", LR"(<TabVar Kind="kDoor" Path="T">
<I K="kDoor" PHOTO="d1" IDH="H1" Path="T"><Var Name="Gap" Value="0.2cm"/></I>
<I K="kDrawer" PHOTO="dr" IDH="H1" Path="T"><Var Name="Thick" Type="InputY" Value="1.9cm"/></I>
<I K="kSidePanel" PHOTO="sp" Path="T"/>
<I K="kFixedFront" Path="T"/>
</TabVar></Tab>)");
    table = ReplaceFirst(table, L"</Root>", L"<Category K=\"DoorCombination\">" + combinations +
                                                LR"(</Category><Category K="HandleCatalog">
<I ID="H1" DWG="bar" GR="H" FA="1"><Var Name="X" Value="12cm"/><Var Name="Y" Value="2cm"/>
<Var Name="Z" Value="1cm"/></I></Category></Root>)");
    return CString(table.c_str());
}

// The front edge of BU2D60 (segment 1) opened by the combination "DC1".
inline const wchar_t* kFrontOnSegment1 = LR"(<Front Segment="1"><Open IDDC="DC1"/></Front>)";

// BU2D60 dressed: two doors side by side with a handle each.
inline CString BU2D60WithFronts()
{
    return FrontTable(kFrontOnSegment1,
                      LR"(<I ID="DC1"><D K="kDoor" Qty="2" QD="H" HPos="TA"/></I>)");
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
// The handle blocks "bar" (the handle catalog's "H1") and "knob" of the scratch catalog "T"
// under root: one face each.
inline void WriteHandleBlocks(const std::filesystem::path& root)
{
    const auto handles = root / "catalog" / "T" / "blocks" / "handle";
    std::filesystem::create_directories(handles);
    for (const char* name : {"bar.xvl", "knob.xvl"})
        std::ofstream(handles / name)
            << R"(<Root><Face L="0" P1="0,0,0" P2="1,0,0" P3="1,1,1" P4="0,1,1"/><Layer L="0"/>)"
               R"(<Scale sx="1cm" sy="1cm" sz="1cm" Factor="1" Units="cm"/></Root>)";
}
} // namespace unit_tables
