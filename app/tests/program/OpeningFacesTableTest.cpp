// Every door and window type the dialogs offer draws as itself: each is chosen in its dialog,
// placed by the tool in the middle of the sample room's fourth wall and drawn in 3D, live and
// after a save and an open. Its room face, sampled on a grid over the face, is not one flat
// colour (a type whose picture is missing draws a blank slab) and is unlike every other type's
// face (a copy of another type's picture would pass the first check). The glazed door shows its
// glass in its upper part. The pictures go into the gallery as
// Vellicor_OpeningFace_<type>_<live|reopened>.png.
#include "RoomRoundTrip.h"

#include "GalleryCheck.h"
#include "arch/ArchDoorWindow.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace roundtrip;

namespace opening_faces
{
enum : int
{
    kModels = 206,
};

// The picture's size: the face fills most of it.
constexpr int kWidth = 640, kHeight = 480;
// The grid the face is sampled on: across and up the face, its edges left out.
constexpr int kAcross = 16, kUp = 32;
// Two colours differ when a channel differs by more than this: above what the light alone
// changes between the same picture drawn twice at the same place (nothing), below the
// contrasts of the shipped pictures (a double door's lighter panels on its frame: 14 and more).
constexpr int kColourStep = 12;
// A face is not flat when this share of its samples differs from its mean colour (a blank slab:
// none; the single door, brown with thin panel lines and a knob: 5 %); two faces are unlike when
// this share of their samples differ from each other (a copy: none; the two brown doors: 51 %).
constexpr double kPatternShare = 0.02;

// The models the door or window dialog lists, in its order.
std::vector<CString> ModelNames(CDialogDriver& d)
{
    std::vector<CString> names;
    auto* combo = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(kModels));
    for (int i = 0; combo && i < combo->GetCount(); ++i)
    {
        CString text;
        combo->GetLBText(i, text);
        names.push_back(text);
    }
    return names;
}

// The colours of a face at the grid's places, across then up.
struct SFace
{
    std::vector<COLORREF> samples;
};

bool Differ(COLORREF a, COLORREF b)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) > kColourStep ||
           std::abs(int(GetGValue(a)) - int(GetGValue(b))) > kColourStep ||
           std::abs(int(GetBValue(a)) - int(GetBValue(b))) > kColourStep;
}

double ShareDiffering(const SFace& face, const std::function<COLORREF(size_t)>& other)
{
    int count = 0;
    for (size_t i = 0; i < face.samples.size(); ++i)
        count += Differ(face.samples[i], other(i));
    return face.samples.empty() ? 0.0 : double(count) / double(face.samples.size());
}

// The share of the samples that differ from the face's mean colour: 0 for a blank slab.
double PatternShare(const SFace& face)
{
    long r = 0, g = 0, b = 0;
    for (COLORREF c : face.samples)
        r += GetRValue(c), g += GetGValue(c), b += GetBValue(c);
    const long n = std::max<long>(1, long(face.samples.size()));
    const COLORREF mean = RGB(r / n, g / n, b / n);
    return ShareDiffering(face, [mean](size_t) { return mean; });
}

double ShareUnlike(const SFace& a, const SFace& b)
{
    if (a.samples.size() != b.samples.size())
        return 1.0;
    return ShareDiffering(a, [&b](size_t i) { return b.samples[i]; });
}

// The face of an opening that looks into the room: its two lower corners (left to right as
// seen from the room) and how high it is; the way out of it into the room.
struct SRoomFace
{
    vector3df left, right, up, out;

    // The point of the face at a share across it and up it.
    vector3df At(float across, float upwards) const
    {
        return left + (right - left) * across + up * upwards;
    }
};

// The room face of the opening: of its two pictured faces the one nearer the room's middle.
SRoomFace RoomFaceOf(const CArchDoorWindow& opening, const vector3df& roomMiddle)
{
    const CPointArray& p = opening.m_Points;
    const vector3df first = (p[0] + p[1]) * 0.5f, second = (p[2] + p[3]) * 0.5f;
    const bool firstFaces = (first - roomMiddle).getLengthSQ() < (second - roomMiddle).getLengthSQ();
    SRoomFace face;
    face.left = firstFaces ? p[0] : p[2];
    face.right = firstFaces ? p[1] : p[3];
    face.up = vector3df(0, float(opening.m_dHeight), 0);
    face.out = ((firstFaces ? first - second : second - first)).normalize();
    // Seen from the room, left is the corner whose cross with the way out points down.
    if ((face.right - face.left).crossProduct(face.out).Y > 0)
        std::swap(face.left, face.right);
    return face;
}

vector3df RoomMiddle(CArchitecture& room)
{
    irr::core::aabbox3df box;
    bool first = true;
    for (CWall* wall : WallsOf(room, false))
        for (int i = 0; i < wall->m_Points.GetSize(); ++i)
        {
            if (first)
                box.reset(wall->m_Points[i]);
            box.addInternalPoint(wall->m_Points[i]);
            first = false;
        }
    vector3df middle = box.getCenter();
    middle.Y = 0;
    return middle;
}

// The placing tool as a user ends it: the opening in the middle of the wall picked, at the
// elevation the dialog gave.
class CPlaceInTheMiddle : public CScriptedArchTools
{
public:
    EToolResult PlaceOpening(CWall* wall, tagOpeningStruct& record, vector3df& start) override
    {
        const vector3df c0 = wall->GetCorner(0), c1 = wall->GetCorner(1);
        vector3df along = c1 - c0;
        along.Y = 0;
        const float length = along.getLength();
        start = c0 + along.normalize() * ((length - float(record.width)) / 2);
        start.Y = float(record.elevation);
        return EToolResult::kAccepted;
    }
};

class OpeningFacesTableTest : public apptest::DomoraAppTest
{
protected:
    // The program on OpenGL devices off screen, its room's tools answering without the mouse.
    void SetUp() override
    {
        apptest::DomoraAppTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pPrevious = AfxSetResourceHandle(&VellicorResourceModule());
        CDomoraApp& app = MakeApp(32);
        ASSERT_TRUE(app.InitInstance());
        CViewManager& view = View();
        view.m_DriverType = irr::video::EDT_OPENGL;
        ASSERT_TRUE(view.Create3DDevice(nullptr));
        ASSERT_EQ(view.GetDeviceDriverType(EViewMode::k3D), irr::video::EDT_OPENGL);
        view.Create2DDevice(nullptr);
        Room().SetViewManager(&view);
        view.m_DisplayMode = EViewMode::k3D;
        view.OnResize(kWidth, kHeight);
        m_Tools.m_pRoom = &Room();
        Room().SetTools(&m_Tools);
    }
    void TearDown() override
    {
        if (m_pApp)
            Room().SetTools(nullptr);
        CloseApp();
        if (m_pPrevious)
            AfxSetResourceHandle(m_pPrevious);
        apptest::DomoraAppTest::TearDown();
    }
    CArchitecture& Room() { return m_pApp->m_State.m_Architecture; }
    CViewManager& View() { return m_pApp->m_State.m_ViewManager; }

    // The types the dialog of the kind offers, as its list names them.
    std::vector<CString> OfferedTypes(bool window)
    {
        std::vector<CString> types;
        EXPECT_TRUE(m_pApp->OpenProject(ProjectPath("Sample room.vlp")));
        m_Tools.m_pWall = WallsOf(Room(), false)[3];
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                types = ModelNames(d);
                d.Click(IDCANCEL);
            });
        Room().InsertDoorWindow(window);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return types;
    }

    // The sample room with the type placed by the tool in 3D in the middle of its fourth wall
    // (240 long and free); the opening, null when none was placed.
    CArchDoorWindow* PlaceType(bool window, const CString& type)
    {
        if (!m_pApp->OpenProject(ProjectPath("Sample room.vlp")))
            return nullptr;
        CWall* wall = WallsOf(Room(), false)[3];
        m_Tools.m_pWall = wall;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                const std::vector<CString> names = ModelNames(d);
                const auto chosen = std::find(names.begin(), names.end(), type);
                if (chosen != names.end())
                    d.Select(kModels, int(chosen - names.begin()));
                d.Click(IDOK);
            });
        Room().InsertDoorWindow(window);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return OpeningOf(window);
    }
    // Saved and opened again as a designer does.
    void Reopen()
    {
        const CString path((m_Folder / "reopened.vlp").string());
        EXPECT_TRUE(m_pApp->GetDocument()->DoSave(path));
        EXPECT_TRUE(m_pApp->OpenProject(path));
    }
    // The opening of the kind on the fourth wall.
    CArchDoorWindow* OpeningOf(bool window)
    {
        CWall* wall = WallsOf(Room(), false)[3];
        CObList& list = window ? wall->m_Windows : wall->m_Doors;
        return list.IsEmpty() ? nullptr : static_cast<CArchDoorWindow*>(list.GetHead());
    }

    // The opening drawn from the room, its face filling the picture, saved in the gallery under
    // the name; the face sampled on the grid (empty when the picture could not be written).
    SFace DrawFace(const CArchDoorWindow& opening, const std::string& name)
    {
        const SRoomFace face = RoomFaceOf(opening, RoomMiddle(Room()));
        const vector3df middle = face.At(0.5f, 0.5f);
        // Far enough for the face's height to fill three quarters of the view's height.
        const float fieldOfView = 0.9f;
        const float distance = face.up.Y / 0.75f / 2 / std::tan(fieldOfView / 2);
        CViewManager& view = View();
        view.m_DisplayMode = EViewMode::k3D;
        irr::scene::ICameraSceneNode* camera = view.GetCamera(-1);
        if (!camera)
            return {};
        camera->setPosition(middle + face.out * distance);
        camera->setTarget(middle);
        camera->setUpVector({0, 1, 0});
        camera->setFOV(fieldOfView);
        camera->updateAbsolutePosition();
        view.Render();
        const std::string path = (gallery::Folder() / (name + ".png")).string();
        CBitmap picture;
        SFace sampled;
        if (!view.SaveImage(FromUtf8(path)) || !gallery::LoadPicture(path, picture))
            return sampled;
        for (int j = 0; j < kUp; ++j)
            for (int i = 0; i < kAcross; ++i)
            {
                const float across = 0.03f + 0.94f * (i + 0.5f) / kAcross;
                const float upwards = 0.03f + 0.94f * (j + 0.5f) / kUp;
                const irr::core::position2di at =
                    view.GetScreenPoint(face.At(across, upwards));
                sampled.samples.push_back(picture.GetPixel(at.X, at.Y));
            }
        return sampled;
    }

    CPlaceInTheMiddle m_Tools;
    CResourceModule* m_pPrevious = nullptr;
};

std::string FileName(const CString& type)
{
    std::string name = ToUtf8(type.Str());
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// The colour at a place of the face given by its shares across and up, from the samples.
COLORREF SampleAt(const SFace& face, float across, float upwards)
{
    const int i = std::clamp(int((across - 0.03f) / 0.94f * kAcross), 0, kAcross - 1);
    const int j = std::clamp(int((upwards - 0.03f) / 0.94f * kUp), 0, kUp - 1);
    return face.samples.empty() ? RGB(0, 0, 0) : face.samples[size_t(j * kAcross + i)];
}

std::string Colour(COLORREF c)
{
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
           std::to_string(GetBValue(c));
}
} // namespace opening_faces

using namespace opening_faces;

TEST_F(OpeningFacesTableTest, EveryTypeOfferedDrawsItsOwnFaceLiveAndReopened)
{
    CRowJudge judge({});
    std::map<std::string, SFace> faces;
    for (bool window : {false, true})
    {
        const std::vector<CString> types = OfferedTypes(window);
        EXPECT_GE(types.size(), 2u) << (window ? "windows" : "doors");
        for (const CString& type : types)
        {
            const std::string name = FileName(type);
            judge.Row(name,
                      [&]
                      {
                          const CArchDoorWindow* opening = PlaceType(window, type);
                          judge.Check(opening != nullptr, "not placed");
                          if (!opening)
                              return;
                          const SFace live = DrawFace(*opening, "Vellicor_OpeningFace_" + name + "_live");
                          Reopen();
                          opening = OpeningOf(window);
                          judge.Check(opening != nullptr, "gone after reopening");
                          if (!opening)
                              return;
                          const SFace reopened =
                              DrawFace(*opening, "Vellicor_OpeningFace_" + name + "_reopened");
                          judge.Check(PatternShare(live) >= kPatternShare,
                                      "one flat colour live (" + std::to_string(PatternShare(live)) +
                                          " of the face differs from its mean)");
                          judge.Check(ShareUnlike(live, reopened) < kPatternShare,
                                      "reopened unlike live (" +
                                          std::to_string(ShareUnlike(live, reopened)) + ")");
                          faces[name] = live;
                      });
        }
    }
    // Each face against every other: a type showing another's picture is found.
    for (auto a = faces.begin(); a != faces.end(); ++a)
        for (auto b = std::next(a); b != faces.end(); ++b)
        {
            const double unlike = ShareUnlike(a->second, b->second);
            EXPECT_GE(unlike, kPatternShare) << a->first << " looks like " << b->first;
        }
    // The glazed door stands upright: light blue glass in its upper part, both sides of its
    // glazing bar, and a plain lower panel (upside down, the glass would be at the panel's
    // place and the frame where the glass is sampled).
    ASSERT_EQ(faces.count("Glazed_door"), 1u);
    const SFace& glazed = faces["Glazed_door"];
    for (float across : {0.3f, 0.7f})
    {
        const COLORREF glass = SampleAt(glazed, across, 0.8f);
        EXPECT_GT(int(GetBValue(glass)) - int(GetRValue(glass)), 30) << "glass " << Colour(glass);
    }
    const COLORREF panel = SampleAt(glazed, 0.5f, 0.2f);
    EXPECT_LT(std::abs(int(GetBValue(panel)) - int(GetRValue(panel))), 20)
        << "lower panel " << Colour(panel);
}
