// Pictures of the walls-to-furnish page, the furniture choice page and the rules dialog in
// English and Spanish, with the walls' colours of the preview checked by their pixels.
#include "GalleryCheck.h"
#include "WizardRun.h"
#include "ui/Gdi.h"
#include "ui/GridCtrl.h"

namespace
{
using namespace wizardrun;

constexpr int kWallGrid = 99988, kRulesButton = 7109;
constexpr COLORREF kFurnished = RGB(255, 0, 0);
constexpr COLORREF kNotFurnished = RGB(0, 0, 255);

const std::vector<gallery::STextPair> kPairs = {
    {L"Next", L"Siguiente"},
    {L"Cancel", L"Cancelar"},
    {L"Back", L"Anterior"},
    {L"Choice of walls", L"Selección de muros"},
    {L"I want the kitchen furnished", L"Deseo amueblar la cocina"},
    {L"Step 4. Choice of furniture", L"Paso 4. Selección de mobiliario"},
    {L"Furniture", L"Mobiliario"},
    {L"Manufacturer", L"Fabricante"},
    {L"Rules", L"Reglas"},
    {L"Appliances", L"Electrodomésticos"},
    {L"Sink", L"Fregadero"},
    {L"Dishwasher", L"Lavavajillas"},
    {L"Refrigerator", L"Frigorífico"},
    {L"Hood", L"Campana"},
    {L"Choice of rules", L"Selección de reglas"},
};

int CountColour(const CBitmap& picture, COLORREF colour)
{
    int count = 0;
    for (COLORREF pixel : picture.GetPixels())
        count += pixel == colour ? 1 : 0;
    return count;
}

class FurnishGallery : public CWizardRunTest
{
protected:
    static void Picture(CWnd& window, const std::string& name, const std::wstring& language,
                        CBitmap& picture)
    {
        gallery::WritePicture(window, name, language == L"ESP" ? kPairs : std::vector<gallery::STextPair>{});
        EXPECT_TRUE(gallery::LoadPicture((gallery::Folder() / (name + ".png")).string(), picture));
    }
};

TEST_F(FurnishGallery, FurnishingPagesInEnglishAndSpanish)
{
    for (const std::wstring language : {L"ENU", L"ESP"})
    {
        SetLanguage(language.c_str());
        const std::string suffix = "_" + ToUtf8(language);
        int furnished = 0, notFurnished = 0, notFurnishedAfter = 0;
        const SRun run = Run(
            {Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"300cm"}), Counts(L"1", L"1"),
             Openings({{0, L"20cm", L"80cm", L"210cm"}}), Openings({{2, L"150cm", L"100cm", L"120cm", L"100cm"}}),
             [&](CDialogDriver& d, CDialog& page)
             {
                 // Every wall listed and ticked; wall B unticked before the picture.
                 auto* grid = dynamic_cast<CGridCtrl*>(page.GetDlgItem(kWallGrid));
                 ASSERT_NE(grid, nullptr);
                 CBitmap picture;
                 Picture(d.Dialog(), "Pathlume_Page5All" + suffix, language, picture);
                 notFurnished = CountColour(picture, kNotFurnished);
                 CRect rect;
                 grid->GetCellRect(1, 1, &rect);
                 AfxSimulateMouse(*grid, WM_LBUTTONDOWN, rect.CenterPoint(), MK_LBUTTON);
                 AfxSimulateMouse(*grid, WM_LBUTTONUP, rect.CenterPoint());
                 Picture(d.Dialog(), "Pathlume_Page5" + suffix, language, picture);
                 furnished = CountColour(picture, kFurnished);
                 notFurnishedAfter = CountColour(picture, kNotFurnished);
                 EXPECT_TRUE(d.Click(7105));
             },
             [&](CDialogDriver& d, CDialog& page)
             {
                 CBitmap picture;
                 Picture(d.Dialog(), "Pathlume_Page6" + suffix, language, picture);
                 EXPECT_TRUE(CDialogDriver(page).Click(kRulesButton));
                 d.Click(IDCANCEL);
             }},
            false, L"",
            {[&](CDialogDriver& d)
             {
                 CBitmap picture;
                 Picture(d.Dialog(), "Pathlume_Rules" + suffix, language, picture);
                 d.Click(IDCANCEL);
             }});
        EXPECT_FALSE(run.result);
        // All four walls ticked: no wall in the second colour. Wall B unticked: its band turns
        // blue (a 300 cm wall 7 cm thick in a preview of about 200 pixels: well over 100
        // pixels), and the three others stay red.
        EXPECT_LT(notFurnished, 10) << ToUtf8(language);
        EXPECT_GT(notFurnishedAfter, 100) << ToUtf8(language);
        EXPECT_GT(furnished, 3 * notFurnishedAfter / 2) << ToUtf8(language);
    }
    EXPECT_EQ(m_messages.GetCount(), 0);
}
} // namespace
