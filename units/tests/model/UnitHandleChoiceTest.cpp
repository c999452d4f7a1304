// Which handle a front piece gets, and how long a bar is drawn: a table of two handles (a 16 cm
// handle and a full-width bar with 30, 60 and 90 cm variants) in either order, the door and
// drawer definitions naming one of them by "IDH", on a door (handle at the top or the bottom)
// and on drawers whose bars span 56 and 26 cm.
//
// BU2D60: 60 wide, 72 high; its front (segment 1) starts at (56, 0, 0) and runs along +z, so a
// handle's place along the front is its z, its height its y, in the unit's frame.
#include "UnitTables.h"
#include "UnitTestSupport.h"

#include "blocks/MeshLayer.h"

#include <fstream>
#include <string>
#include <vector>

namespace
{
using unit_tables::ReplaceFirst;

// The short handle "HS" (16 × 3 × 1.2, block "short") and the bar "HB" (offset 2 from the
// piece's ends, its variants "bar30", "bar60" and "bar90").
const wchar_t* const kShortHandle = LR"(<I ID="HS" DWG="short" GR="H" FA="1">
<Var Name="X" Value="16cm"/><Var Name="Y" Value="3cm"/><Var Name="Z" Value="1.2cm"/></I>)";
const wchar_t* const kBarHandle = LR"(<I ID="HB" DWG="*" Offset="2cm" GR="H" FA="1">
<Var Name="X" Value="30cm"/><Var Name="Y" Value="3cm"/><Var Name="Z" Value="1.2cm"/>
<To X="30cm" DWG="bar30" XPRM="300"/><To X="60cm" DWG="bar60" XPRM="600"/>
<To X="90cm" DWG="bar90" XPRM="900"/></I>)";

// BU2D60 opened on its front by the combination "DC1"; the door and the drawer definitions
// name the handle idh and keep handles 3 from the sides and 4 from the top or bottom; the
// handle catalog lists handles in the order given.
CString HandlesTable(const std::wstring& combination, const std::wstring& idh,
                     const std::vector<const wchar_t*>& handles)
{
    std::wstring table = unit_tables::BU2D60(unit_tables::kFrontOnSegment1).Str();
    const std::wstring offsets =
        LR"(<Var Name="Handle_Offset_X" Value="3cm"/><Var Name="Handle_Offset_Z" Value="4cm"/>)";
    table = ReplaceFirst(table, L"</Tab>",
                         LR"(<TabVar Kind="kDoor" Path="T">
<I K="kDoor" PHOTO="d1" IDH=")" + idh + LR"(" Path="T">)" + offsets + LR"(</I>
<I K="kDrawer" PHOTO="dr" IDH=")" + idh + LR"(" Path="T">)" + offsets + LR"(</I>
</TabVar></Tab>)");
    std::wstring catalog;
    for (const wchar_t* handle : handles)
        catalog += handle;
    table = ReplaceFirst(table, L"</Root>",
                         LR"(<Category K="DoorCombination"><I ID="DC1">)" + combination +
                             LR"(</I></Category><Category K="HandleCatalog">)" + catalog +
                             L"</Category></Root>");
    return CString(table.c_str());
}

// The blocks of both handles in a data folder of the test's own: each a 1 cm cube on a layer
// named after its block, stretched to the size it is drawn at.
class UnitHandleChoice : public CUnitBlocksTest
{
protected:
    void SetUp() override
    {
        CUnitBlocksTest::SetUp();
        if (HasFatalFailure())
            return;
        const auto blocks = BlocksFolder("catalog/T/blocks/handle");
        for (const char* name : {"short", "bar30", "bar60", "bar90"})
            std::ofstream(blocks / (std::string(name) + ".xvl"))
                << "<Root><Face L=\"" << name
                << R"(" P1="0,0,0" P2="1,0,0" P3="1,1,1" P4="0,1,1"/>)"
                << "<Layer L=\"" << name << "\"/>" << kCentimetreScale << "</Root>";
        OpenDataFolder();
    }
};

// A drawn handle: its block's layer and its box in the unit's frame.
struct CDrawnHandle
{
    std::wstring block;
    irr::core::aabbox3df box;
};

std::vector<CDrawnHandle> DrawnHandles(const CUnit& unit)
{
    std::vector<CDrawnHandle> drawn;
    for (POSITION pos = unit.GetBlockLayers().GetHeadPosition(); pos;)
    {
        const auto* layer = static_cast<CMeshLayer*>(unit.GetBlockLayers().GetNext(pos));
        auto* node = static_cast<irr::scene::IMeshSceneNode*>(layer->GetNode());
        irr::core::aabbox3df box = node->getMesh()->getBoundingBox();
        node->getRelativeTransformation().transformBoxEx(box);
        drawn.push_back({layer->m_strLayerName.Str(), box});
    }
    return drawn;
}
} // namespace

TEST_F(UnitHandleChoice, ThePieceGetsItsDefinitionsHandleAndABarNoLongerThanItsSpan)
{
    // Each handle drawn: where its long side runs (height for an upright handle, z for a
    // lying one) for the short handle and for the bar, and the piece's extent on that axis.
    // Upright on the door (72 high, not hinged left: the handle at its left side, 3 in):
    //   short, "T": 72 − 16 − 4 = 52 up to 68; "B": 16 + 4 = 20 down to 4;
    //   bar: 72 − 2·2 = 68 long from 2 to 70 either way, the 90 cm variant cut to 68.
    // Lying on the drawers ("CC"):
    //   60 wide: short 30 − 8 = 22 to 38; bar 56 long from 2 to 58, the 60 cm variant cut;
    //   two of 30: short 7 to 23 and 37 to 53; bars 26 long, 2 to 28 and 32 to 58, the 30 cm
    //   variant cut.
    const struct
    {
        const char* name;
        const wchar_t* combination;
        int index; // of the handle among the unit's
        bool upright;
        float pieceFrom, pieceTo;
        float shortFrom, shortTo;
        const wchar_t* barBlock;
        float barFrom, barTo;
    } pieces[] = {
        {"door, handle at the top", LR"(<D K="kDoor" HPos="TA"/>)", 0, true, 0, 72, 52, 68,
         L"bar90", 2, 70},
        {"door, handle at the bottom", LR"(<D K="kDoor" HPos="BA"/>)", 0, true, 0, 72, 4, 20,
         L"bar90", 2, 70},
        {"drawer 60 wide", LR"(<D K="kDrawer" HPos="CC" HSPin="H"/>)", 0, false, 0, 60, 22,
         38, L"bar60", 2, 58},
        {"left of two drawers 30 wide", LR"(<D K="kDrawer" Qty="2" QD="H" HPos="CC" HSPin="H"/>)",
         0, false, 0, 30, 7, 23, L"bar30", 2, 28},
        {"right of two drawers 30 wide", LR"(<D K="kDrawer" Qty="2" QD="H" HPos="CC" HSPin="H"/>)",
         1, false, 30, 60, 37, 53, L"bar30", 32, 58},
    };
    const struct
    {
        const char* name;
        std::vector<const wchar_t*> handles;
    } orders[] = {{"bar listed first", {kBarHandle, kShortHandle}},
                  {"short handle listed first", {kShortHandle, kBarHandle}}};
    for (const auto& piece : pieces)
        for (const auto& order : orders)
            for (const bool bar : {true, false})
            {
                SCOPED_TRACE(std::string(piece.name) + ", " + order.name + ", IDH " +
                             (bar ? "HB" : "HS"));
                bool built = false;
                auto unit = Build(HandlesTable(piece.combination, bar ? L"HB" : L"HS",
                                               order.handles),
                                  &built);
                ASSERT_TRUE(built);
                const std::vector<CDrawnHandle> drawn = DrawnHandles(*unit);
                ASSERT_GT(drawn.size(), static_cast<size_t>(piece.index));
                const CDrawnHandle& handle = drawn[static_cast<size_t>(piece.index)];
                EXPECT_EQ(handle.block, bar ? piece.barBlock : L"short");
                const float from = piece.upright ? handle.box.MinEdge.Y : handle.box.MinEdge.Z;
                const float to = piece.upright ? handle.box.MaxEdge.Y : handle.box.MaxEdge.Z;
                EXPECT_NEAR(from, bar ? piece.barFrom : piece.shortFrom, 0.01);
                EXPECT_NEAR(to, bar ? piece.barTo : piece.shortTo, 0.01);
                EXPECT_GE(from, piece.pieceFrom - 0.01f) << "beyond the piece";
                EXPECT_LE(to, piece.pieceTo + 0.01f) << "beyond the piece";
                // Across its long side the handle keeps its own 1.2 cm.
                const float across = piece.upright ? handle.box.MaxEdge.Z - handle.box.MinEdge.Z
                                                   : handle.box.MaxEdge.Y - handle.box.MinEdge.Y;
                EXPECT_NEAR(across, 1.2, 0.01);
            }
}

// A definition naming a handle the table does not hold gets no handle, whichever comes first.
TEST_F(UnitHandleChoice, AHandleTheTableDoesNotHoldIsNotDrawn)
{
    for (const auto& handles : {std::vector<const wchar_t*>{kBarHandle, kShortHandle},
                                std::vector<const wchar_t*>{kShortHandle, kBarHandle}})
    {
        bool built = false;
        auto unit = Build(HandlesTable(LR"(<D K="kDoor" HPos="TA"/>)", L"HX", handles), &built);
        ASSERT_TRUE(built);
        EXPECT_EQ(unit->GetDoorItems().size(), 1u) << "the door stands without a handle";
        EXPECT_TRUE(DrawnHandles(*unit).empty());
    }
}

// One rule for a front's handle, on every path that places one: the handle its definition
// names by "IDH", otherwise none. The table's handles list the bar before the short handle; the
// door's definition names the short handle, a handle the table does not hold, or nothing.
//   layout: the front set-up's handle record names the handle's block (none: no block);
//   build:  the unit built from the table draws that handle;
//   style:  a style of drawers alone, its handles the short one then the bar, put on the built
//           unit: the style's handle replaces every handle the door had (the door keeps its
//           own definition, now naming the style's first handle), and a door that named none
//           still has none, as the unit built again from its table shows.
TEST_F(UnitHandleChoice, EveryPathGivesAFrontTheHandleItsDefinitionNamesOrNone)
{
    const std::wstring style = std::wstring(LR"(<Root>
<Category K="MaterialCatalog"><Groups><G Layer="_1_OU" Material="OAK"/></Groups></Category>
<TabVar Kind="kDoor" Path="T"><I K="kDrawer" PHOTO="dr" Path="T"/></TabVar>
<TabVar Kind="kHandle" Path="T">)") +
                               kShortHandle + kBarHandle + L"</TabVar></Root>";
    const struct
    {
        const char* name;
        const wchar_t* idh;
        const wchar_t* laidOut;                  // the record's block, "" for none
        std::vector<std::wstring> built, styled; // the blocks drawn
    } rows[] = {
        {"names the short handle", L"HS", L"short", {L"short"}, {L"short"}},
        {"names a handle the table does not hold", L"HX", L"", {}, {L"short"}},
        {"names nothing", L"", L"", {}, {}},
    };
    const auto blocksOf = [](const CUnit& unit)
    {
        std::vector<std::wstring> blocks;
        for (const CDrawnHandle& handle : DrawnHandles(unit))
            blocks.push_back(handle.block);
        return blocks;
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        bool built = false;
        auto unit =
            Build(HandlesTable(LR"(<D K="kDoor" HPos="TA"/>)", row.idh, {kBarHandle, kShortHandle}),
                  &built);
        ASSERT_TRUE(built);
        ASSERT_EQ(unit->GetDoorSetup().GetRecordCount(), 1);
        const FrontRecord& record = unit->GetDoorSetup().GetRecord(0);
        ASSERT_EQ(record.HandleCount(), 1);
        EXPECT_EQ(record.Handles[0].Block.Str(), row.laidOut);
        EXPECT_EQ(blocksOf(*unit), row.built);

        unit->ApplyStyle(CString(style.c_str()), false);
        EXPECT_EQ(blocksOf(*unit), row.styled);
        auto again = Build(unit->GetTableText(), &built);
        ASSERT_TRUE(built);
        EXPECT_EQ(blocksOf(*again), row.styled) << "the unit built again from its table";
    }
}
