// The cabinet modification entry point driven as Vellicor calls it (this program links
// libOrvex.so at load time), on the demo data folder of the build: a placed two-door base unit
// with reduced depth and soft-close hinges changed to the wider model, an oven base whose oven
// is switched off, Cancel and the tables refused without a dialog.
#include "CabinetDialogDriving.h"
#include "GalleryCheck.h"
#include "ModelDialogTestSupport.h"
#include "OrvexExports.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Gdi.h"
#include "ui/ModalDriver.h"
#include "ui/TabCtrl.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>


namespace
{
// Control ids as the user meets them.
enum : int
{
    kTabs = 1155,
    kCatalogs = 1158,
    kSearch = 1134,
    kLongText = 1094,
    kPhoto = 1042,
    kMeasures = 1099,
    kDoors = 1117,
    kMouldings = 1115,
};

// A placed cabinet's table, read and changed as the plan editor keeps it.
struct SPlaced
{
    explicit SPlaced(const CString& text)
    {
        EXPECT_TRUE(document.LoadFromString(text)) << ToUtf8(text.Str());
        root = document.FindRoot();
    }
    CXMLItem* Tab(const wchar_t* attribute, const wchar_t* value) const
    {
        return root ? FindItemByAttribute(root->FindChildList(L"Tab"), attribute, value) : nullptr;
    }
    CXMLItem* CabinetVar() const
    {
        const CXMLItem* tab = Tab(L"Cabinet", L"1");
        return tab ? FindItemByAttribute(tab->FindChildList(L"TabVar"), L"Kind", L"kCabinet") : nullptr;
    }
    CXMLItem* CabinetItem() const
    {
        const CXMLItem* tabVar = CabinetVar();
        const CXMLDataList* items = tabVar ? tabVar->FindChildList(L"I") : nullptr;
        return items ? items->GetFirstItem() : nullptr;
    }
    CXMLFileGenericNew document;
    CXMLItem* root = nullptr;
};

// The "Mod" of a group of the owner ("MD-DEPTH" in "kDepth"), the "Option" of a named group.
CXMLItem* DepthMod(const CXMLItem* owner)
{
    const CXMLItem* group = owner ? FindItemByAttribute(owner->FindChildList(L"Mod"), L"K", L"kDepth") : nullptr;
    return group ? FindItemByAttribute(group->FindChildList(L"Mod"), L"ID", L"MD-DEPTH") : nullptr;
}

CXMLItem* SoftClose(const CXMLItem* owner)
{
    const CXMLItem* group = owner ? FindItemByAttribute(owner->FindChildList(L"Option"), L"Name", L"Hinges") : nullptr;
    return group ? FindItemByAttribute(group->FindChildList(L"Option"), L"ID", L"OP-SOFT") : nullptr;
}

CString Use(const CXMLItem* item)
{
    return item ? item->GetAttribute(L"bUse") : CString(L"<none>");
}

CString DepthValue(const CXMLItem* mod)
{
    const CXMLItem* var = mod ? FindItemByAttribute(mod->FindChildList(L"Var"), L"Name", L"Depth") : nullptr;
    return var ? var->GetAttribute(L"Value") : CString(L"<none>");
}

CXMLItem* ItemAt(const CXMLDataList* list, int position)
{
    POSITION pos = list ? list->GetHeadPosition() : nullptr;
    for (int i = 0; pos && i < position; ++i)
        list->GetNext(pos);
    return pos ? list->GetAt(pos) : nullptr;
}

int IndexOf(CDialog& dialog, int id, const wchar_t* text)
{
    auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    return combo ? combo->FindStringExact(-1, text) : -1;
}

CString TabCaption(CDialog& dialog, int position)
{
    auto* tabs = dynamic_cast<CTabCtrl*>(dialog.GetDlgItem(kTabs));
    wchar_t text[128] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 127;
    return tabs && tabs->GetItem(position, &item) ? CString(text) : CString(L"<none>");
}

// Clicks the tick box at the left edge of a tab of the strip.
void ClickTick(CDialog& dialog, int position)
{
    auto* tabs = dynamic_cast<CTabCtrl*>(dialog.GetDlgItem(kTabs));
    ASSERT_NE(tabs, nullptr);
    CRect rect;
    ASSERT_TRUE(tabs->GetItemRect(position, &rect));
    const CPoint tick(rect.left + 8, rect.CenterPoint().y);
    AfxSimulateMouse(*tabs, WM_LBUTTONDOWN, tick, MK_LBUTTON);
    AfxSimulateMouse(*tabs, WM_LBUTTONUP, tick);
}

class CabinetModify : public model_test::CModelExportFixture
{
protected:
    // The catalog's cabinet as placed, without any change.
    static CString Placed(const wchar_t* reference)
    {
        CString table;
        EXPECT_TRUE(GetXMLTabCabinet(L"Aldermoor", L"Aldermoor", reference, table));
        return table;
    }

    // BU2D60 as placed as the 80 cm model and changed to it once (so its cabinet TabVar holds
    // the modifications and options gathered from its item, as the measures grid edits them),
    // then its depth reduced to 45cm and its soft-close hinges switched on.
    static CString PlacedWithChanges()
    {
        CString confirmed = Placed(L"BU2D80");
        CModalDrivers drivers;
        drivers.Add(
            [](CDialogDriver& d)
            {
                EXPECT_TRUE(d.Select(kSearch, IndexOf(d.Dialog(), kSearch, L"BU2D60")));
                d.Click(IDOK);
            });
        EXPECT_TRUE(DlgOrnelModUnit(confirmed, L""));
        SPlaced placed(confirmed);
        for (CXMLItem* owner : {placed.CabinetVar(), placed.CabinetItem()})
        {
            CXMLItem* depth = DepthMod(owner);
            EXPECT_NE(depth, nullptr) << "no reduced depth in the placed table";
            if (!depth)
                continue;
            depth->SetAttribute(L"bUse", L"1");
            CXMLItem* var = AddItemToList(placed.document.CreateItem(L"Var"), depth->GetChildList(L"Var"));
            var->SetAttribute(L"Name", L"Depth");
            var->SetAttribute(L"Value", L"45cm");
        }
        for (CXMLItem* owner : {placed.CabinetVar(), placed.CabinetItem()})
        {
            CXMLItem* soft = SoftClose(owner);
            EXPECT_NE(soft, nullptr) << "no soft-close hinges in the placed table";
            if (soft)
                soft->SetAttribute(L"bUse", L"1");
        }
        return placed.document.GetXML();
    }

    CMessageRecorder m_messages;
};
} // namespace

TEST_F(CabinetModify, AnotherModelKeepsTheReducedDepthAndSoftCloseHinges)
{
    CString table = PlacedWithChanges();
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            // The placed model is shown, its catalog fixed.
            EXPECT_EQ(d.GetText(kSearch), L"BU2D60");
            EXPECT_FALSE(d.IsEnabled(kCatalogs));
            EXPECT_TRUE(d.IsEnabled(kDoors));
            EXPECT_EQ(TabCaption(d.Dialog(), 0), L"Base unit, two doors");
            const int wider = IndexOf(d.Dialog(), kSearch, L"BU2D80");
            ASSERT_GE(wider, 0);
            EXPECT_TRUE(d.Select(kSearch, wider));
            EXPECT_EQ(d.GetText(kSearch), L"BU2D80");
            EXPECT_TRUE(d.Click(IDOK));
        });
    ASSERT_TRUE(DlgOrnelModUnit(table, L""));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);

    const SPlaced result(table);
    const CXMLItem* item = result.CabinetItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAttribute(L"ID"), L"BU2D80");
    EXPECT_EQ(result.Tab(L"Cabinet", L"1")->GetAttribute(L"Reference"), L"BU2D80");
    // The choices are the cabinet TabVar's (the cabinet item itself is rebuilt from the
    // catalog on every confirmation).
    EXPECT_EQ(Use(DepthMod(result.CabinetVar())), L"1");
    EXPECT_EQ(DepthValue(DepthMod(result.CabinetVar())), L"45cm");
    EXPECT_EQ(Use(SoftClose(result.CabinetVar())), L"1");
    EXPECT_EQ(result.Tab(L"Cabinet", L"1")->GetAttribute(L"bUse"), L"1");
}

TEST_F(CabinetModify, TheSameModelAgainKeepsTheChangesAndCancelLeavesTheText)
{
    const CString given = PlacedWithChanges();
    CString table = given;
    CModalDrivers drivers;
    drivers.Add([](CDialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_FALSE(DlgOrnelModUnit(table, L""));
    EXPECT_EQ(table, given);

    drivers.Add(
        [](CDialogDriver& d)
        {
            EXPECT_TRUE(d.Select(kSearch, IndexOf(d.Dialog(), kSearch, L"BU2D60")));
            d.Click(IDOK);
        });
    ASSERT_TRUE(DlgOrnelModUnit(table, L""));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    // Nothing changed: the table comes back as it was given, its tab's name and use included.
    EXPECT_EQ(table, given);
    const SPlaced result(table);
    EXPECT_EQ(Use(DepthMod(result.CabinetVar())), L"1");
    EXPECT_EQ(DepthValue(DepthMod(result.CabinetVar())), L"45cm");
    EXPECT_EQ(Use(SoftClose(result.CabinetVar())), L"1");
}

TEST_F(CabinetModify, AnOvenSwitchedOffIsWrittenUnused)
{
    // The oven base's table: the cabinet, then the oven of its door combination's opening.
    CString table = Placed(L"BUOV60");
    {
        const SPlaced placed(table);
        const CXMLItem* opening = ItemAt(placed.root->FindChildList(L"Tab"), 1);
        ASSERT_NE(opening, nullptr);
        ASSERT_EQ(opening->GetAttribute(L"Kind"), L"kOven");
        ASSERT_EQ(opening->GetAttribute(L"bUse"), L"1");
    }
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            // The oven's own tab: its catalog may be chosen, its model is the oven's.
            ASSERT_TRUE(d.SelectTab(kTabs, 1));
            EXPECT_EQ(d.GetText(kSearch), L"OV-60");
            EXPECT_NE(d.GetText(kLongText), L"");
            EXPECT_TRUE(d.IsEnabled(kCatalogs));
            EXPECT_FALSE(d.IsEnabled(kDoors));
            EXPECT_FALSE(d.IsEnabled(kMouldings));
            gallery::WritePicture(d.Dialog(), "Orvex_DlgTabCabinetModification_Oven");
            ASSERT_TRUE(d.SelectTab(kTabs, 0));
            ClickTick(d.Dialog(), 1);
            EXPECT_TRUE(d.Click(IDOK));
        });
    ASSERT_TRUE(DlgOrnelModUnit(table, L""));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    const SPlaced result(table);
    const CXMLDataList* tabs = result.root->FindChildList(L"Tab");
    const CXMLItem* opening = ItemAt(tabs, 1);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->GetAttribute(L"Kind"), L"kOven");
    EXPECT_EQ(opening->GetAttribute(L"bUse"), L"0");
    EXPECT_EQ(ItemAt(tabs, 0)->GetAttribute(L"bUse"), L"1");
}

namespace
{
// The switched-on appliance tabs of a table as "kind reference", the kind in lower case
// (the catalog's and the wizard's spellings differ in case), sorted.
std::vector<std::string> SwitchedOnAppliances(const CString& table)
{
    const SPlaced placed(table);
    std::vector<std::string> appliances;
    const CXMLDataList* tabs = placed.root ? placed.root->FindChildList(L"Tab") : nullptr;
    for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* tab = tabs->GetNext(pos);
        if (tab->GetAttribute(L"Category") != L"ApplianceCatalog" || tab->GetAttribute(L"bUse") == L"0")
            continue;
        std::string kind = ToUtf8(tab->GetAttribute(L"Kind").Str());
        std::transform(kind.begin(), kind.end(), kind.begin(), ::tolower);
        appliances.push_back(kind + " " + ToUtf8(tab->GetAttribute(L"Reference").Str()));
    }
    std::sort(appliances.begin(), appliances.end());
    return appliances;
}

// A cabinet as the insertion dialog places it: its entry chosen in the browser, its reference
// (width) in the search box, the pad's right arrow; its appliances with the index's defaults.
CString Inserted(const wchar_t* group, const wchar_t* entry, const wchar_t* reference)
{
    CString table = L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/></Root>";
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            cabinet_driving::ChooseEntry(d, group, entry);
            if (d.GetText(kSearch) != reference)
                EXPECT_TRUE(cabinet_driving::Choose(d, kSearch, reference));
            EXPECT_EQ(d.GetText(kSearch), reference);
            cabinet_driving::ClickPad(d, cabinet_driving::kPadRight);
        });
    EXPECT_TRUE(DlgTabInsertCabinet(L"", L"", table, L""));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    return table;
}

// The table the room wizard's import asks for: the unit with the appliances it was handed.
CString PlacedWithAppliances(std::initializer_list<const wchar_t*> references)
{
    CStringArray names;
    for (const wchar_t* reference : references)
        names.Add(reference);
    CString table;
    EXPECT_TRUE(GetXMLTabCabinetAppliance(L"Aldermoor", L"Aldermoor", names, table));
    return table;
}
} // namespace

// OK without a change gives the unit back with every appliance it houses, whether the
// insertion dialog placed it or the room wizard (the tabs of the appliances its steps handed
// the unit, as in the sample kitchen): each keeps its tab, switched on, with its model.
TEST_F(CabinetModify, OkOnEveryDemoUnitKeepsItsAppliances)
{
    const struct
    {
        const char* name;
        CString table;
        std::vector<std::string> appliances;
    } cases[] = {
        {"sink base", Inserted(L"Base units", L"Sink base", L"BUSK60"), {"ksink SK-1B", "ktap TP-MIX"}},
        {"hob base", Inserted(L"Base units", L"Hob base with drawers", L"BUHB60"), {"krange HB-IND60"}},
        {"oven base", Inserted(L"Base units", L"Oven base", L"BUOV60"),
         {"koven OV-60", "krange HB-IND60"}},
        {"dishwasher front", Inserted(L"Base units", L"Dishwasher front", L"BUDW60"),
         {"kdishwasher DW-60"}},
        {"hood unit", Inserted(L"Wall units", L"Hood unit", L"WUHD60"), {"khood HD-60"}},
        {"oven housing", Inserted(L"Tall units", L"Oven housing", L"TUOV60"),
         {"kmicrowave MW-60", "koven OV-60"}},
        {"fridge housing", Inserted(L"Tall units", L"Fridge housing", L"TUFR60"), {"kfridge FR-INT"}},
        {"the wizard's sink", PlacedWithAppliances({L"BUSK80", L"SK-15B", L"TP-MIX"}),
         {"ksink SK-15B", "ktap TP-MIX"}},
        {"the wizard's dishwasher", PlacedWithAppliances({L"BUDW45", L"DW-45"}), {"kdishwasher DW-45"}},
        {"the wizard's hob and oven", PlacedWithAppliances({L"BUOV60", L"HB-GAS70", L"OV-60"}),
         {"koven OV-60", "krange HB-GAS70"}},
        {"the sample kitchen's hob base", PlacedWithAppliances({L"BUHB60", L"HB-IND60"}),
         {"krange HB-IND60"}},
        {"the wizard's hood", PlacedWithAppliances({L"WUHD90", L"HD-90"}), {"khood HD-90"}},
        {"the wizard's tall unit", PlacedWithAppliances({L"TUOV60", L"OV-60", L"MW-60"}),
         {"kmicrowave MW-60", "koven OV-60"}},
        {"the wizard's fridge", PlacedWithAppliances({L"TUFR60", L"FR-INT"}), {"kfridge FR-INT"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SwitchedOnAppliances(c.table), c.appliances) << "as placed";
        CString table = c.table;
        CModalDrivers drivers;
        drivers.Add([](CDialogDriver& d) { EXPECT_TRUE(d.Click(IDOK)); });
        ASSERT_TRUE(DlgOrnelModUnit(table, L""));
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        EXPECT_EQ(SwitchedOnAppliances(table), c.appliances) << "after OK";
    }
}

// Another cabinet picked in the dialog brings its own appliances only: the oven base's oven
// and hob go with it when a two-door base unit takes its place.
TEST_F(CabinetModify, ACabinetWithoutTheOvenOpeningDropsTheOven)
{
    CString table = Inserted(L"Base units", L"Oven base", L"BUOV60");
    EXPECT_EQ(SwitchedOnAppliances(table), (std::vector<std::string>{"koven OV-60", "krange HB-IND60"}));
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            ASSERT_TRUE(d.Select(kSearch, IndexOf(d.Dialog(), kSearch, L"BU2D60")));
            EXPECT_EQ(d.GetText(kSearch), L"BU2D60");
            EXPECT_TRUE(d.Click(IDOK));
        });
    ASSERT_TRUE(DlgOrnelModUnit(table, L""));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    const SPlaced result(table);
    EXPECT_EQ(result.CabinetItem()->GetAttribute(L"ID"), L"BU2D60");
    EXPECT_EQ(result.Tab(L"Kind", L"kOven"), nullptr);
    EXPECT_EQ(SwitchedOnAppliances(table), std::vector<std::string>{});
}

TEST_F(CabinetModify, TablesWithoutACabinetOfTheCatalogGiveFalseWithoutADialog)
{
    const CString unknown = L"<Root><Tab Category=\"CabinetCatalog\" Kind=\"kCabinet\" Cabinet=\"1\" "
                            L"Path=\"Aldermoor\" File=\"Aldermoor\" Reference=\"NOPE\"/></Root>";
    const CString noCatalog = L"<Root><Tab Category=\"CabinetCatalog\" Kind=\"kCabinet\" Cabinet=\"1\" "
                              L"Reference=\"BU2D60\"/></Root>";
    for (const CString& given : {unknown, noCatalog, CString(L"<Root/>"), CString(L"not a table")})
    {
        CString table = given;
        CModalDrivers drivers;
        drivers.Add([](CDialogDriver& d) { d.Click(IDOK); });
        EXPECT_FALSE(DlgOrnelModUnit(table, L"")) << ToUtf8(given.Str());
        EXPECT_EQ(drivers.GetPending(), 1) << "a dialog was shown for " << ToUtf8(given.Str());
        EXPECT_EQ(table, given);
    }
}

TEST_F(CabinetModify, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        orvex_test::ConfigureLibrary(language);
        const std::string name = "Orvex_DlgTabCabinetModification_" + ToUtf8(language);
        CString table = PlacedWithChanges();
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), name, model_test::DemoTextPairs(language, {}));
                // The cabinet's photo fills the photo box: its middle is not the white of an
                // empty box.
                CBitmap picture;
                ASSERT_TRUE(gallery::LoadPicture((gallery::Folder() / (name + ".png")).string(), picture));
                CRect photo;
                d.Dialog().GetDlgItem(kPhoto)->GetWindowRect(&photo);
                d.Dialog().ScreenToClient(&photo);
                const COLORREF middle = picture.GetPixel(photo.CenterPoint().x, photo.CenterPoint().y);
                EXPECT_LT(GetRValue(middle) + GetGValue(middle) + GetBValue(middle), 3 * 200)
                    << "no photo shown";
                d.Click(IDCANCEL);
            });
        EXPECT_FALSE(DlgOrnelModUnit(table, L""));
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
    orvex_test::ConfigureLibrary(L"ENU");
}
