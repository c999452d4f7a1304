// Pictures of the three model dialogs in English and Spanish for the gallery, each opened as the
// host opens it on the demo data and closed with Escape; the handle's photo in the two that
// show one.
#include "ModelDialogTestSupport.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/Dc.h"

using namespace model_test;

namespace
{
class ModelsGallery : public CModelExportFixture
{
protected:
    CMessageRecorder m_messages;
};

// The "Models" category makes DlgModels open on the finish named here; without one it would fall
// back on the last choices made in the process.
const wchar_t* const kAldermoorTable = LR"(<Root>
  <TabVar Kind="kDoor" Name="Door" Path="Aldermoor" File="Aldermoor.xml"/>
  <Category K="Models" IDModel="SHAKER-SAGE"/>
</Root>)";
} // namespace

TEST_F(ModelsGallery, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        Configure(language);
        const std::string suffix = "_" + ToUtf8(language);
        // Makes the driver for one dialog. The driver keeps its own copies of both strings,
        // because it runs later, inside the entry point's modal loop, when the name passed here
        // may be gone.
        const auto shoot = [&suffix](const std::string& name)
        {
            return [name, suffix](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), "Orvex_" + name + suffix);
                // Escape ends the modal loop, so the entry point returns false, which the callers
                // below expect.
                d.Key(VK_ESCAPE);
            };
        };
        {
            // The driver is added before the entry point is called, since that call returns only
            // once the dialog has closed. The block ends this set of drivers before the next
            // dialog gets its own.
            CModalDrivers drivers;
            drivers.Add(shoot("DlgModels2"));
            CString table;
            EXPECT_FALSE(DlgModels2(table));
        }
        {
            CModalDrivers drivers;
            drivers.Add(shoot("DlgUnitMaterials"));
            CString table;
            EXPECT_FALSE(DlgUnitMaterials(table));
        }
        {
            CModalDrivers drivers;
            drivers.Add(shoot("DlgModels"));
            CString table = kAldermoorTable;
            EXPECT_FALSE(DlgModels(table));
        }
    }
}

TEST_F(ModelsGallery, TheChosenHandlesPhotoShows)
{
    // The demo handle photos: grey metal on white.
    const COLORREF metal = RGB(120, 120, 128);
    const struct
    {
        const char* name;
        int photo;
        bool (*entry)(CString&);
        const wchar_t* table;
    } cases[] = {
        {"Models2_handle", 1195, DlgModels2, L""},
        {"Models_handle", 1199, DlgModels, kAldermoorTable},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // A tolerance of 20 accepts 100 to 140 for red and green and 108 to 148 for blue,
                // so the white background at 255 is not counted.
                EXPECT_GT(gallery::ControlPixelsNear(d.Dialog(), c.photo, metal, 20, c.name), 300);
                d.Key(VK_ESCAPE);
            });
        CString table = c.table;
        EXPECT_FALSE(c.entry(table));
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
}

TEST_F(ModelsGallery, TheHandleBoxShowsEachHandlesWholeName)
{
    // Beside the text, the box's own button takes about 40 pixels.
    const int kButton = 40;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            auto* box = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(1053));
            ASSERT_NE(box, nullptr);
            // With an empty box the loop below would check nothing and the case would pass.
            ASSERT_GE(box->GetCount(), 1);
            CRect client;
            box->GetClientRect(&client);
            CClientDC dc(box);
            // A new device context starts with the default font; the widths count only when
            // measured in the box's own.
            dc.SelectObject(box->GetFont());
            for (int i = 0; i < box->GetCount(); ++i)
            {
                CString name;
                box->GetLBText(i, name);
                // In a box 200 pixels wide, for example, a name may take up to 160.
                EXPECT_LE(dc.GetTextExtent(name).cx + kButton, client.Width()) << ToUtf8(name.Str());
            }
            d.Key(VK_ESCAPE);
        });
    CString table;
    EXPECT_FALSE(DlgModels2(table));
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
}
