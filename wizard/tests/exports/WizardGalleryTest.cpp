// Pictures of the wizard's pages in English and Spanish, as the host shows them, with the
// outline and plan previews checked by their pixels.
#include "GalleryCheck.h"
#include "WizardHost.h"
#include "model/OutlineView.h"
#include "model/PlanPreview.h"
#include "ui/Gdi.h"
#include "ui/GridCtrl.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "xml/XMLItem.h"

namespace
{
// The ids belong to the page shown, not to the wizard as a whole: 7018 is the number of windows on
// the counts page, while the page of one opening uses the same id for its position box.
constexpr int kNext = 7105, kShapeList = 7101, kGrid = 99999, kDoors = 7017, kWindows = 7018,
              kPreview = 7008;
constexpr COLORREF kRed = RGB(255, 0, 0);
// Both colours are compared exactly, with no tolerance, so a change of the drawing colours has to
// be repeated here.
constexpr COLORREF kOpening = RGB(150, 220, 255);

// The texts whose English must not show in the Spanish pictures.
const std::vector<gallery::STextPair> kPairs = {
    {L"Next", L"Siguiente"},
    {L"Cancel", L"Cancelar"},
    {L"Back", L"Anterior"},
    {L"Step 1. Choose a shape", L"Paso 1. Seleccione forma"},
    {L"Step 2. Wall lengths", L"Paso 2. Medidas de los muros"},
    {L"Step 3. Doors and windows", L"Paso 3. Puertas y ventanas"},
    {L"Doors", L"Puertas"},
    {L"Windows", L"Ventanas"},
    {L"Step 3'. Doors", L"Paso 3'. Puertas"},
    {L"Step 3'. Windows", L"Paso 3'. Ventanas"},
    {L"Position", L"Posición"},
    {L"Width", L"Ancho"},
    {L"Height", L"Alto"},
};

// The 400 × 300 demo rectangle as the preview of that page fits it (walls 7 cm).
struct SPreview
{
    // Nothing is read from the page but the size and place of its preview control; the outline is
    // built again here. The points At gives are right only while the wizard shows this same
    // rectangle with these lengths.
    explicit SPreview(CDialog& frame, CDialog& page)
    {
        CWnd* control = page.GetDlgItem(kPreview);
        EXPECT_NE(control, nullptr);
        // EXPECT_NE lets the constructor go on after a failure, so this return keeps the null
        // pointer from being used below.
        if (!control)
            return;
        CRect client;
        control->GetClientRect(&client);
        // The picture is of the whole frame, while Project counts from the preview's own corner.
        // That corner is taken through screen coordinates into the frame's, and At adds it to each
        // point.
        POINT origin{0, 0};
        control->ClientToScreen(&origin);
        frame.ScreenToClient(&origin);
        offset = origin;
        CXMLWizardArch::CPointArray points, closing;
        const double corners[4][2] = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
        for (const auto& c : corners)
        {
            CXMLWizardArch::tagPointStruct point;
            point.X = c[0];
            point.Y = c[1];
            points.Add(point);
        }
        view.m_Outline.m_dThickness = 7;
        view.SetOutline(points, closing, false, client.Width(), client.Height());
    }
    // A plan point in the frame's picture.
    CPoint At(double x, double y) const
    {
        int sx = 0, sy = 0;
        view.Project(x, y, sx, sy);
        return CPoint(offset.x + sx, offset.y + sy);
    }
    COutlineView view;
    POINT offset{0, 0};
};

class PathlumeGallery : public CWizardHostTest
{
protected:
    // Writes the frame's picture and reads it back.
    static bool Picture(CDialog& frame, const std::string& name, const std::wstring& language,
                        CBitmap& picture)
    {
        // Only the Spanish run has texts to look for; the English one passes an empty list.
        const std::vector<gallery::STextPair> pairs =
            language == L"ESP" ? kPairs : std::vector<gallery::STextPair>{};
        gallery::WritePicture(frame, name, pairs);
        // The pixel checks look at the file as saved, so a picture that cannot be read back fails
        // the step too.
        return gallery::LoadPicture((gallery::Folder() / (name + ".png")).string(), picture);
    }
};

int CountColour(const CBitmap& picture, COLORREF colour)
{
    int count = 0;
    for (COLORREF pixel : picture.GetPixels())
        count += pixel == colour ? 1 : 0;
    return count;
}

// Looks at the 3 × 3 pixels around the point, because a thin line may land a pixel away after
// rounding. Dark means a channel sum below 200: white gives 765, the opening colour 625 and pure
// red 255, so none of them counts.
bool DarkNear(const CBitmap& picture, CPoint p)
{
    for (int dx = -1; dx <= 1; ++dx)
    {
        for (int dy = -1; dy <= 1; ++dy)
        {
            const COLORREF c = picture.GetPixel(p.x + dx, p.y + dy);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200)
                return true;
        }
    }
    return false;
}

TEST_F(PathlumeGallery, EveryPageInEnglishAndSpanish)
{
    for (const std::wstring language : {L"ENU", L"ESP"})
    {
        SetLanguage(language.c_str());
        const std::string suffix = "_" + ToUtf8(language);
        // The driver runs inside PageWizard1, so it has to be added before that call. An ASSERT
        // that fails in it leaves only the lambda; the checks after PageWizard1 still run.
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                CDialog& frame = d.Dialog();
                CBitmap picture;
                CDialog* page = VisiblePage(frame);
                ASSERT_NE(page, nullptr);
                auto* list = dynamic_cast<CListCtrl*>(page->GetDlgItem(kShapeList));
                ASSERT_NE(list, nullptr);
                // Entry 0 is the rectangle that SPreview rebuilds; another shape would put the
                // pixel checks below in the wrong places.
                ASSERT_TRUE(AfxClickListItem(*list, 0));
                ASSERT_TRUE(Picture(frame, "Pathlume_Page1" + suffix, language, picture));
                EXPECT_TRUE(d.Click(kNext));

                // Each Next can bring up another page, so the visible one is looked up again
                // before it is used.
                page = VisiblePage(frame);
                ASSERT_NE(page, nullptr);
                ASSERT_NE(page->GetDlgItem(kGrid), nullptr);
                ASSERT_TRUE(Picture(frame, "Pathlume_Page2" + suffix, language, picture));
                {
                    // The red walls fill their band; the label of wall A sits over the middle
                    // of the wall with its own white box, so that point is not red.
                    const SPreview preview(frame, *page);
                    EXPECT_GT(CountColour(picture, kRed), 500);
                    // Wall A runs along y = 0 with the room at positive y, so -3.5 is the middle
                    // of its 7 cm band; x = 100 keeps clear of the label at 200.
                    EXPECT_EQ(picture.GetPixel(preview.At(100, -3.5).x, preview.At(100, -3.5).y), kRed);
                    const CPoint label = preview.At(200, -3.5);
                    EXPECT_NE(picture.GetPixel(label.x, label.y), kRed);
                }
                EXPECT_TRUE(d.Click(kNext));

                page = VisiblePage(frame);
                ASSERT_NE(page, nullptr);
                CDialogDriver counts(*page);
                // One of each, so that both the doors page and the windows page come up for the
                // pictures that follow.
                EXPECT_TRUE(counts.SetText(kDoors, L"1"));
                EXPECT_TRUE(counts.SetText(kWindows, L"1"));
                ASSERT_TRUE(Picture(frame, "Pathlume_Page3" + suffix, language, picture));
                EXPECT_TRUE(d.Click(kNext));

                page = VisiblePage(frame);
                ASSERT_NE(page, nullptr);
                ASSERT_TRUE(Picture(frame, "Pathlume_Page4Doors" + suffix, language, picture));
                {
                    // The demo door: 80 wide at 20 cm on wall A, the opening 7 deep on the
                    // wall's outer side, its leaf turned 0.5 rad into the room and outlined.
                    const SPreview preview(frame, *page);
                    EXPECT_GT(CountColour(picture, kOpening), 20);
                    // The door covers 20 to 100 along the wall, so its middle is at 60, halfway
                    // into the depth of 7.
                    const CPoint inside = preview.At(60, -3.5);
                    EXPECT_EQ(picture.GetPixel(inside.x, inside.y), kOpening);
                    // The same door described by hand, to get the leaf's corners from
                    // GetOpeningShape; its numbers must follow the demo door's proposal.
                    CXMLItem door;
                    door.SetAttribute(L"Type", L"Door");
                    door.SetAttribute(L"Left", L"20cm");
                    door.SetAttribute(L"Width", L"80cm");
                    door.SetAttribute(L"Vx", L"1");
                    AcGePoint2d rectangle[4], leaf[3];
                    ASSERT_TRUE(GetOpeningShape(door, 7, rectangle, leaf));
                    const CPoint edge = preview.At((leaf[0].x + leaf[1].x) / 2, (leaf[0].y + leaf[1].y) / 2);
                    EXPECT_TRUE(DarkNear(picture, edge)) << "the leaf's outline";
                    // The mean of three corners lies inside their triangle, away from the outline,
                    // so exact white here shows that the leaf is not filled.
                    const CPoint within = preview.At((leaf[0].x + leaf[1].x + leaf[2].x) / 3,
                                                     (leaf[0].y + leaf[1].y + leaf[2].y) / 3);
                    EXPECT_EQ(picture.GetPixel(within.x, within.y), RGB(255, 255, 255));
                }
                EXPECT_TRUE(d.Click(kNext));

                page = VisiblePage(frame);
                ASSERT_NE(page, nullptr);
                ASSERT_TRUE(Picture(frame, "Pathlume_Page4Windows" + suffix, language, picture));
                d.Click(IDCANCEL);
            });
        CString xml;
        // The driver cancels on the windows page, hence false.
        EXPECT_FALSE(PageWizard1(xml));
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
    // The recorder is not cleared between the languages, so a message box from either run fails
    // here.
    EXPECT_EQ(m_messages.GetCount(), 0);
}
} // namespace
