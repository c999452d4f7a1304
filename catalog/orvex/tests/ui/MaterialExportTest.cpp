// The wall material entry point driven as Vellicor calls it, on the demo materials and tile
// sizes of the build: the record's library, material, angle and tile shown; the record, the
// picture paths and the apply-to-all answer after OK; the record untouched on Cancel.
#include "BuildFolders.h"
#include "GalleryCheck.h"
#include "OpeningRecords.h"
#include "OrvexExports.h"
#include "OrvexLibraryFixture.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/Dc.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/TabCtrl.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

enum : int
{
    kList = 1311,
    kTabs = 1313,
    kAngle = 1318,
    kMeasures = 1314,
    kApplyAll = 1069,
    kLines = 1319,
    kLibrary = 1312,
    // OK has an id of its own in this dialog, not IDOK, while Cancel is the usual IDCANCEL.
    kOK = 1320,
    kAngleCaption = 1198,
    kMeasuresCaption = 215,
};

// Holds the record and the other arguments of the entry point as members. A test changes them,
// calls Run with a driver, and reads the results from the same members; a second Run starts from
// what the first one left.
class MaterialExport : public orvex_test::CLibraryFixture
{
protected:
    void SetUp() override
    {
        CLibraryFixture::SetUp();
        // A fatal failure in the base class returns only from its own SetUp, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        m_record.library = L"1";
        // The name is what finds the material in the list, where it appears under its text. The
        // tile size of 30 by 30 below matches the entry "30cm x 30cm".
        m_record.name = L"CARC-OAK";
        m_record.text = L"Oak melamine";
        m_record.angle = 45;
        m_record.tileSizeX = 30;
        m_record.tileSizeY = 30;
        m_record.lines = true;
    }
    // Returns the entry point's answer once the driver has ended the modal dialog, and checks that
    // no dialog was left open.
    bool Run(const ModalDriver& driver)
    {
        CModalDrivers drivers;
        drivers.Add(driver);
        const bool ok = ArqTileMaterialNew(&m_record, m_texture, m_mode, m_bump, m_applyAll);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return ok;
    }

    tagMaterialStruct m_record;
    // The surface's picture going in: the record's material's.
    CString m_texture = L"common/Material/High/carcass_oak.jpg";
    // Differs from the path expected after OK, so the test can see that it was written.
    CString m_bump = L"<none>";
    // Goes in as false although the box opens ticked, so true after OK can only come from the
    // dialog.
    bool m_applyAll = false;
    const int m_mode = 3;
    CMessageRecorder m_messages;
};

CListCtrl& MaterialList(CDialogDriver& d)
{
    return *dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kList));
}

// The entry of the list showing the text; -1 when none.
int FindEntry(CListCtrl& list, const wchar_t* text)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == text)
            return i;
    return -1;
}
} // namespace

TEST_F(MaterialExport, OpensOnTheRecordAndGivesThePicturePaths)
{
    const bool ok = Run(
        [](CDialogDriver& d)
        {
            auto* tabs = dynamic_cast<CTabCtrl*>(d.Dialog().GetDlgItem(kTabs));
            // A fatal check in a driver leaves only the driver; the test goes on after Run.
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(tabs->GetCurSel(), 1) << "the carcasses' tab";
            CListCtrl& list = MaterialList(d);
            const int oak = FindEntry(list, L"Oak melamine");
            ASSERT_GE(oak, 0);
            // The mask limits the answer to the selected bit, so other state such as the focus
            // does not disturb the comparison.
            EXPECT_EQ(list.GetItemState(oak, LVIS_SELECTED), UINT(LVIS_SELECTED));
            EXPECT_EQ(d.GetText(kAngle), L"45");
            // The box shows the units, while the record's measures get the short form "30x30"
            // after OK.
            EXPECT_EQ(d.GetText(kMeasures), L"30cm x 30cm");
            EXPECT_FALSE(d.IsVisible(kLibrary));
            EXPECT_FALSE(d.IsVisible(kLines));
            EXPECT_TRUE(d.Click(kOK));
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(m_texture, L"common/Material/High/carcass_oak.jpg");
    // For the bump the caller gets a folder, not a picture file.
    EXPECT_EQ(m_bump, L"common/Material/High/Bump/");
    EXPECT_TRUE(m_applyAll) << "ticked when the dialog opens";
    EXPECT_EQ(m_record.name, L"CARC-OAK");
    EXPECT_EQ(m_record.library, L"1");
    EXPECT_DOUBLE_EQ(m_record.angle, 45);
    EXPECT_EQ(m_record.measures, L"30x30");
}

TEST_F(MaterialExport, AnotherMaterialAngleAndTileUntickedForOneWall)
{
    const bool ok = Run(
        [this](CDialogDriver& d)
        {
            CListCtrl& list = MaterialList(d);
            const int grey = FindEntry(list, L"Grey melamine");
            ASSERT_GE(grey, 0);
            EXPECT_TRUE(AfxClickListItem(list, grey));
            // The box opens ticked, so one click clears it and m_applyAll stays false.
            EXPECT_TRUE(d.Click(kApplyAll));
            // Sorted: "20cm x 20cm" first.
            EXPECT_TRUE(d.Select(kMeasures, 0));
            // The refused text keeps the dialog open with the focus in the angle field, and the
            // second OK goes through. A negative angle is accepted as typed.
            d.SetText(kAngle, L"abc");
            EXPECT_TRUE(d.Click(kOK));
            EXPECT_EQ(m_messages.GetLastText(), L"Please enter a number.");
            EXPECT_TRUE(d.HasFocus(kAngle));
            d.SetText(kAngle, L"-30");
            EXPECT_TRUE(d.Click(kOK));
        });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(m_applyAll);
    EXPECT_EQ(m_texture, L"common/Material/High/carcass_grey.jpg");
    EXPECT_EQ(m_record.name, L"CARC-GREY");
    EXPECT_EQ(m_record.text, L"Grey melamine");
    EXPECT_DOUBLE_EQ(m_record.angle, -30);
    // Both sizes come from the chosen entry "20cm x 20cm" and replace the record's 30.
    EXPECT_DOUBLE_EQ(m_record.tileSizeX, 20);
    EXPECT_DOUBLE_EQ(m_record.tileSizeY, 20);
    EXPECT_EQ(m_record.measures, L"20x20");
}

TEST_F(MaterialExport, CancelAndUnmatchedTileLeaveTheRecord)
{
    EXPECT_FALSE(Run(
        [](CDialogDriver& d)
        {
            d.SetText(kAngle, L"10");
            EXPECT_TRUE(d.Click(IDCANCEL));
        }));
    // The 10 typed before Cancel must not reach the record.
    EXPECT_DOUBLE_EQ(m_record.angle, 45);
    EXPECT_EQ(m_texture, L"common/Material/High/carcass_oak.jpg");

    // A tile no entry matches and a name not in the library: the record's size stays, and the
    // list's own selection (the first material of the first group) is taken.
    m_record.tileSizeX = 33;
    m_record.tileSizeY = 11;
    // With an unknown name here and the picture emptied below, neither can lead to a material, so
    // the list falls back on its own selection.
    m_record.name = L"NOT-THERE";
    m_record.lines = false;
    m_texture.Empty(); // no surface picture known either
    EXPECT_TRUE(Run([](CDialogDriver& d) { EXPECT_TRUE(d.Click(kOK)); }));
    EXPECT_EQ(m_record.name, L"LINEA-WHITE");
    EXPECT_EQ(m_texture, L"common/Material/High/door_white.jpg");
    EXPECT_DOUBLE_EQ(m_record.tileSizeX, 33);
    EXPECT_DOUBLE_EQ(m_record.tileSizeY, 11);
    // With no tile entry chosen the measures say so in this word, while the numeric sizes keep 33
    // and 11.
    EXPECT_EQ(m_record.measures, L"NOTHING");
}

// The box is sorted by the translated names, so the place of the common library changes: second in
// English and Spanish, first in German. The record's "1" must therefore find its entry by the
// library it stands for, not by its position.
TEST_F(MaterialExport, LibraryBoxInTheLanguageOpensTheRecordsLibrary)
{
    struct SCase
    {
        const wchar_t* language;
        std::vector<CString> entries; // as the sorted box lists them
        const wchar_t* common;        // the entry the record's library selects
    };
    const SCase cases[] = {
        {L"ENU", {L"Architecture", L"Common", L"User"}, L"Common"},
        {L"ESP", {L"Arquitectura", L"Comunes", L"Usuario"}, L"Comunes"},
        // Sorted, the common library comes first.
        {L"DEU", {L"Allgemein", L"Architektur", L"Benutzer"}, L"Allgemein"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.language));
        Configure(c.language);
        // OK writes to the record, so each language starts again from the same library and
        // material.
        m_record.library = L"1";
        m_record.name = L"CARC-OAK";
        const bool ok = Run(
            [&c](CDialogDriver& d)
            {
                auto* box = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(kLibrary));
                ASSERT_NE(box, nullptr);
                // Sized to the box first, because the loop fills the entries by index.
                std::vector<CString> entries(box->GetCount());
                for (int i = 0; i < box->GetCount(); ++i)
                    box->GetLBText(i, entries[i]);
                EXPECT_EQ(entries, c.entries);
                // Fatal, because without a selection the index would be -1 and the next line would
                // read outside the vector.
                ASSERT_GE(box->GetCurSel(), 0);
                EXPECT_EQ(entries[box->GetCurSel()], c.common);
                CListCtrl& list = MaterialList(d);
                // Starting from -1 searches from the first entry; the result is -1 when nothing is
                // selected.
                const int selected = list.GetNextItem(-1, LVNI_SELECTED);
                ASSERT_GE(selected, 0) << "the record's material is in the common library";
                EXPECT_TRUE(d.Click(kOK));
            });
        EXPECT_TRUE(ok);
        EXPECT_EQ(m_record.library, L"1");
        EXPECT_EQ(m_record.name, L"CARC-OAK");
        EXPECT_EQ(m_texture, L"common/Material/High/carcass_oak.jpg");
    }
}

// The dialog's title in every language of the shipped texts, and each caption of its angle
// and tile measures whole in its box (the English "Tile measures" once showed "Tile mea...").
TEST_F(MaterialExport, TitleAndCaptionsInEveryLanguage)
{
    const struct
    {
        const wchar_t* language;
        const wchar_t* title;
    } cases[] = {{L"ENU", L"Material"},  {L"ENG", L"Material"}, {L"ESP", L"Material"},
                 {L"FRA", L"Matériau"},  {L"DEU", L"Material"}, {L"PTG", L"Material"},
                 {L"ITA", L"Materiale"}, {L"CHS", L"材质"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.language));
        // The language must be set before Run, as the dialog takes its texts when it opens.
        Configure(c.language);
        Run(
            [&c](CDialogDriver& d)
            {
                CString title;
                d.Dialog().GetWindowText(title);
                EXPECT_EQ(title, CString(c.title));
                for (const int caption : {kAngleCaption, kMeasuresCaption})
                {
                    CWnd* item = d.Dialog().GetDlgItem(caption);
                    ASSERT_NE(item, nullptr);
                    CString text;
                    item->GetWindowText(text);
                    // An empty caption has no width and would pass the check below, so it is ruled
                    // out first.
                    EXPECT_FALSE(text.IsEmpty());
                    CRect box;
                    item->GetClientRect(&box);
                    CClientDC dc(item);
                    // The text must be measured in the control's own font; a new device context
                    // starts with a default one, whose widths would say nothing about what the
                    // user sees.
                    dc.SelectObject(item->GetFont());
                    EXPECT_LE(dc.GetTextExtent(text).cx, box.Width()) << ToUtf8(text.Str());
                }
                d.Key(VK_ESCAPE);
            });
    }
}

TEST_F(MaterialExport, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        Configure(language);
        // The language is part of the name, so the second picture does not overwrite the first.
        const std::string name = "Orvex_DlgArqMaterial_" + ToUtf8(language);
        Run(
            [&name](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), name);
                d.Key(VK_ESCAPE);
            });
    }
}
