#include "ViewTestSupport.h"

#include "nodes/DrawBatch.h"
#include "nodes/PlanGroupNode.h"
#include "nodes/PlanHolder.h"
#include "plan/Dim.h"
#include "plan/PlanLabel.h"
#include "plan/Polygon.h"
#include "plan/Polyline.h"
#include "plan/SharedFill.h"
#include "settings/SettingsScope.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

using irr::core::vector3df;

namespace
{

// One line or triangle a frame handed the draw batch: its kind and material, its corners in
// world coordinates with their colours.
struct SPrimitive
{
    bool triangle = false;
    irr::video::E_MATERIAL_TYPE type = irr::video::EMT_SOLID;
    const irr::video::ITexture* texture = nullptr;
    float thickness = 0;
    std::vector<vector3df> corners;
    std::vector<irr::u32> colors;

    bool operator==(const SPrimitive& other) const
    {
        if (triangle != other.triangle || type != other.type || texture != other.texture ||
            thickness != other.thickness || colors != other.colors ||
            corners.size() != other.corners.size())
            return false;
        for (std::size_t i = 0; i < corners.size(); ++i)
            if (!corners[i].equals(other.corners[i], 1e-3f))
                return false;
        return true;
    }
};

std::ostream& operator<<(std::ostream& out, const SPrimitive& p)
{
    out << (p.triangle ? "triangle" : "line") << " type " << p.type << " texture " << p.texture
        << " thickness " << p.thickness << ":";
    for (std::size_t i = 0; i < p.corners.size(); ++i)
        out << " (" << p.corners[i].X << "," << p.corners[i].Y << "," << p.corners[i].Z << " #"
            << std::hex << p.colors[i] << std::dec << ")";
    return out;
}

// The solid pass's triangles in an order of their own: there the depth test, not the order,
// decides what covers what, and the engine sorts the pass's nodes by their textures.
bool SolidBefore(const SPrimitive& a, const SPrimitive& b)
{
    const auto key = [](const SPrimitive& p)
    {
        const vector3df& at = p.corners.front();
        return std::make_tuple(p.texture, at.X, at.Y, at.Z);
    };
    return key(a) < key(b);
}

// What a frame drew: the solid pass's triangles, the other primitives in the order they were
// handed over, and the labels' texts and boxes on the screen, in the order they were placed.
struct SFrameOutput
{
    std::vector<SPrimitive> solid;
    std::vector<SPrimitive> primitives;
    std::vector<std::pair<CString, irr::core::recti>> labels;
    bool operator==(const SFrameOutput& other) const
    {
        return solid == other.solid && primitives == other.primitives && labels == other.labels;
    }
};

std::ostream& operator<<(std::ostream& out, const SFrameOutput& frame)
{
    out << frame.solid.size() << " solid triangles, " << frame.primitives.size()
        << " other primitives\n";
    for (const SPrimitive& p : frame.solid)
        out << "  " << p << "\n";
    for (const SPrimitive& p : frame.primitives)
        out << "  " << p << "\n";
    for (const auto& label : frame.labels)
        out << "  label \"" << ToUtf8(label.first.Str()) << "\" at " << label.second.UpperLeftCorner.X
            << "," << label.second.UpperLeftCorner.Y << "\n";
    return out;
}

std::vector<SPrimitive> PrimitivesOf(const CDrawRecord& record)
{
    std::vector<SPrimitive> primitives;
    for (const SDrawRun& run : record.GetRuns())
    {
        const std::size_t corners = run.triangles ? 3 : 2;
        for (std::size_t i = 0; i + corners <= run.indexCount; i += corners)
        {
            SPrimitive p;
            p.triangle = run.triangles;
            const irr::video::SMaterial& material = record.MaterialOf(run);
            p.type = material.MaterialType;
            p.texture = material.getTexture(0);
            p.thickness = material.Thickness;
            for (std::size_t k = 0; k < corners; ++k)
            {
                const std::size_t at = run.firstVertex + record.GetIndices()[run.firstIndex + i + k];
                if (run.triangles)
                {
                    p.corners.push_back(record.GetFillVertices()[at].Pos);
                    p.colors.push_back(record.GetFillVertices()[at].Color.color);
                }
                else
                {
                    p.corners.push_back(record.GetLineVertices()[at].Pos);
                    p.colors.push_back(record.GetLineVertices()[at].Color.color);
                }
            }
            primitives.push_back(p);
        }
    }
    return primitives;
}

// A unit's symbol as a unit makes it: a group under the plan's holder at its place, lifted by
// its elevation, holding a closed square outline 20 wide, a front marker, an opaque fill below
// the outline and a dimension along its back edge.
struct SSymbol
{
    CPlanGroupNode* group = nullptr;
    CPolyline* outline = nullptr;
    CPolyline* marker = nullptr;
    CPolygon* fill = nullptr;
    CDim* dim = nullptr;
};

// Symbols on the plan seen by a camera looking straight down from 100 above the origin over a
// view 200 wide each way (x and z from -100 to 100). Each frame is drawn with a batch that keeps
// what it was handed (as an OpenGL frame's batch would draw it).
class PlanRegionTest : public CNullViewTest
{
protected:
    void SetUp() override
    {
        CNullViewTest::SetUp();
        if (HasFatalFailure())
            return;
        scene = m_View.m_p2DSceneManager;
        camera = scene->addCameraSceneNode(nullptr, {0, 100, 0}, {0, 0, 0});
        camera->setUpVector({0, 0, 1});
        Zoom(200);
        scene->setActiveCamera(camera);
        holder = CPlanHolder::Of(scene);
    }
    void Zoom(float wide)
    {
        irr::core::matrix4 projection;
        projection.buildProjectionMatrixOrthoLH(wide, wide, 1, 1000);
        camera->setProjectionMatrix(projection, true);
    }
    void LookAt(const vector3df& at)
    {
        camera->setPosition(at + vector3df(0, 100, 0));
        camera->setTarget(at);
    }
    SSymbol AddSymbol(const vector3df& at, float elevation, irr::video::SColor fillColor)
    {
        SSymbol s;
        s.group = new CPlanGroupNode(nullptr, scene);
        holder->addChild(s.group);
        s.group->drop(); // the holder keeps it
        s.group->setPosition(at + vector3df(0, elevation, 0));
        s.outline = new CPolyline(s.group, scene);
        for (const vector3df& p : {vector3df(0, 0, 0), vector3df(20, 0, 0), vector3df(20, 0, 20),
                                   vector3df(0, 0, 20)})
            s.outline->AddPoint(p);
        s.outline->drop();
        s.marker = new CPolyline(s.group, scene);
        s.marker->m_bClosed = false;
        for (const vector3df& p : {vector3df(10, 0, 0), vector3df(5, 0, 2.5f), vector3df(15, 0, 2.5f)})
            s.marker->AddPoint(p);
        s.marker->drop();
        s.fill = new CPolygon(s.group, scene, m_View.GetPolygonFills(scene));
        s.fill->SetPoints(s.outline);
        s.fill->setPosition({0, -0.5f, 0});
        s.fill->SetColor(fillColor);
        s.fill->drop();
        s.dim = new CDim(scene, &m_View, s.group, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 1},
                         true);
        s.dim->SetStart({0, 0, 20});
        s.dim->SetEnd({20, 0, 20});
        s.dim->SetOffset(5);
        s.dim->drop();
        return s;
    }
    // 40 symbols in a row 4 apart along x from -90, at z = -10: a region of 32 and part of
    // another.
    std::vector<SSymbol> AddRowOf40()
    {
        std::vector<SSymbol> symbols;
        for (int i = 0; i < 40; ++i)
            symbols.push_back(AddSymbol({-90.0f + 4.0f * static_cast<float>(i), 0, -10}, 0,
                                        irr::video::SColor(0, 200, 100, 50)));
        return symbols;
    }
    // Three symbols at distinct distances from the camera: a at (-50, 0, -40), b at (10, 0,
    // 20) and 1 higher, c at (50, 0, -30).
    void AddSymbols()
    {
        a = AddSymbol({-50, 0, -40}, 0, irr::video::SColor(0, 200, 100, 50));
        b = AddSymbol({10, 0, 20}, 1, irr::video::SColor(0, 50, 100, 200));
        c = AddSymbol({50, 0, -30}, 0, irr::video::SColor(0, 200, 100, 50));
    }
    // A shared fill of the colour the fills are drawn in, kept until the next case.
    std::shared_ptr<CSharedFill> Share(const std::vector<CPolygon*>& fills,
                                       irr::video::SColor color)
    {
        auto fill = std::make_shared<CSharedFill>(m_View.GetPolygonFills(scene));
        fill->Paint(color, {});
        for (CPolygon* polygon : fills)
            EXPECT_TRUE(polygon->ShareFill(fill));
        shared.push_back(fill);
        return fill;
    }
    // One frame: what it handed the batch, and its labels.
    SFrameOutput Frame()
    {
        m_View.m_PlanLabelTexts.clear();
        m_View.m_AskedPlanLabels.clear();
        ++m_View.m_nFrame;
        CDrawRecord kept;
        {
            CDrawBatch batch(kept, irr::scene::ESNRP_NONE);
            auto* passes = new CBatchedPasses(scene, batch);
            scene->setLightManager(passes);
            passes->drop();
            auto* fence = new CBatchFence(scene, batch);
            scene->getVideoDriver()->beginScene();
            scene->drawAll();
            PlaceAskedPlanLabels(&m_View);
            scene->getVideoDriver()->endScene();
            fence->remove();
            fence->drop();
            scene->setLightManager(nullptr);
        }
        SFrameOutput output;
        for (const SPrimitive& p : PrimitivesOf(kept))
            (p.triangle && p.type == irr::video::EMT_SOLID ? output.solid : output.primitives)
                .push_back(p);
        std::sort(output.solid.begin(), output.solid.end(), SolidBefore);
        for (const SPlanLabel& label : m_View.m_PlanLabelTexts)
            output.labels.push_back({label.text->GetText(), label.box});
        return output;
    }
    // The same frame drawn member by member, each group drawing its own.
    SFrameOutput FrameMemberByMember()
    {
        holder->SetRecording(false);
        SFrameOutput output = Frame();
        holder->SetRecording(true);
        return output;
    }

    // A change after frames of the symbols a, b and c.
    struct SChange
    {
        std::string name;
        std::function<void()> before; // done before the first frame
        std::function<void()> change;
    };
    // For each change, on the symbols made afresh, seen from above the origin over 200: after
    // the frames before it, the next frame and the one after draw what the members draw one by
    // one.
    void ExpectEachChangeDrawnAsTheMembersDrawIt(const std::vector<SChange>& changes,
                                                 int framesBefore)
    {
        for (const SChange& k : changes)
        {
            SCOPED_TRACE(k.name);
            holder->removeAll();
            shared.clear();
            LookAt({0, 0, 0});
            Zoom(200);
            AddSymbols();
            k.before();
            for (int i = 0; i < framesBefore; ++i)
                Frame();
            k.change();
            const SFrameOutput drawn = Frame();
            const SFrameOutput expected = FrameMemberByMember();
            EXPECT_EQ(drawn, expected);
            EXPECT_EQ(Frame(), expected) << "the frame after";
        }
    }

    irr::scene::ISceneManager* scene = nullptr;
    irr::scene::ICameraSceneNode* camera = nullptr;
    CPlanHolder* holder = nullptr;
    SSymbol a, b, c;
    std::vector<std::shared_ptr<CSharedFill>> shared;
};

// After a frame, each kind of change of a symbol is drawn in the next frame (and the one after)
// exactly as the symbols' members draw it one by one: the same lines and triangles, in the same
// order, materials and places, and the same labels.
TEST_F(PlanRegionTest, EachChangeIsDrawnAsTheMembersDrawItThemselves)
{
    const irr::video::SColor red(127, 255, 0, 0);
    const auto none = [] {};
    const std::vector<SChange> cases = {
        {"nothing", none, none},
        {"a symbol moved", none, [this] { b.group->setPosition({15, 1, 25}); }},
        {"a symbol turned", none, [this] { b.group->setRotation({0, 90, 0}); }},
        {"a point added to an outline, inside its box", none,
         [this] { b.outline->AddPoint({10, 0, 10}); }},
        {"an outline's colour", none,
         [this, red] { b.outline->SetColors(irr::video::SColor(255, 0, 0, 255), red); }},
        {"a fill's colour, opaque to opaque", none,
         [this] { b.fill->SetColor(irr::video::SColor(0, 10, 20, 30)); }},
        {"a fill given alpha", none,
         [this] { b.fill->SetColor(irr::video::SColor(60, 10, 20, 30)); }},
        {"a fill with alpha given another alpha", [this] { b.fill->SetColor({60, 10, 20, 30}); },
         [this] { b.fill->SetColor(irr::video::SColor(90, 30, 20, 10)); }},
        {"a fill with alpha made opaque", [this] { b.fill->SetColor({60, 10, 20, 30}); },
         [this] { b.fill->SetColor(irr::video::SColor(0, 30, 20, 10)); }},
        {"a shared fill repainted", [this] { Share({a.fill, c.fill}, {0, 200, 100, 50}); },
         [this] { shared[0]->Paint({0, 10, 20, 30}, {a.fill, c.fill}); }},
        {"a shared fill given alpha", [this] { Share({b.fill}, {0, 200, 100, 50}); },
         [this] { shared[0]->Paint({60, 10, 20, 30}, {b.fill}); }},
        {"a shared fill with alpha made opaque",
         [this] { Share({a.fill, c.fill}, {60, 200, 100, 50}); },
         [this] { shared[0]->Paint({0, 10, 20, 30}, {a.fill, c.fill}); }},
        {"one of two shared fills of one colour repainted",
         [this]
         {
             Share({a.fill}, {0, 200, 100, 50});
             Share({b.fill, c.fill}, {0, 200, 100, 50});
         },
         [this] { shared[1]->Paint({0, 10, 20, 30}, {b.fill, c.fill}); }},
        {"a fill of a shared fill coloured on its own",
         [this] { Share({a.fill, c.fill}, {0, 200, 100, 50}); },
         [this] { c.fill->SetColor(irr::video::SColor(0, 10, 20, 30)); }},
        {"a member hidden", none, [this] { b.marker->setVisible(false); }},
        {"a hidden member shown", [this] { b.marker->setVisible(false); },
         [this] { b.marker->setVisible(true); }},
        {"a symbol hidden", none, [this] { b.group->setVisible(false); }},
        {"a layer hidden: each member of a symbol hidden", none,
         [this]
         {
             for (irr::scene::ISceneNode* member : c.group->getChildren())
                 member->setVisible(false);
         }},
        {"a symbol added", none,
         [this] { AddSymbol({-20, 0, 60}, 2, irr::video::SColor(0, 0, 200, 0)); }},
        {"a symbol removed", none, [this] { b.group->remove(); }},
        {"a symbol selected: its lines red and translucent", none,
         [this, red]
         {
             b.outline->SetColors(red, red);
             b.marker->SetColors(red, red);
         }},
        {"a dimension's length, so its label's text", none,
         [this] { b.dim->SetEnd({30, 0, 20}); }},
        {"a dimension too short to be drawn made long",
         [this] { b.dim->SetEnd({0.5f, 0, 20}); }, [this] { b.dim->SetEnd({20, 0, 20}); }},
        {"a dimension's colour", none,
         [this] { b.dim->SetLineColor(irr::video::SColor(255, 0, 128, 0)); }},
        {"the camera moved so that no symbol is in view", none,
         [this] { LookAt({0, 0, 500}); }},
        {"the camera moved back", [this] { LookAt({0, 0, 500}); }, [this] { LookAt({0, 0, 0}); }},
        {"the camera moved a little: the order from the camera changes", none,
         [this] { LookAt({40, 0, -35}); }},
        {"the view zoomed in, the camera standing: the labels stand elsewhere on the screen",
         none, [this] { Zoom(120); }},
    };
    ExpectEachChangeDrawnAsTheMembersDrawIt(cases, 1);
}

// After steady frames, each way a dimension changes (each setter its makers use, its
// visibility, its removal, its unit moved or turned, what its label is seen through, the
// drawing scale) is drawn in the next frame, and the one after, as the members draw it afresh
// one by one: its lines, and its label's text and place.
TEST_F(PlanRegionTest, EachWayADimensionChangesIsDrawnAsAFreshDrawingDrawsIt)
{
    irr::video::IVideoDriver* driver = scene->getVideoDriver();
    const irr::core::dimension2du screen = driver->getScreenSize();
    CSettingsScope settings;
    settings.MeterToUnit(100);
    const auto none = [] {};
    const std::vector<SChange> cases = {
        {"its start moved", none, [this] { b.dim->SetStart({-10, 0, 20}); }},
        {"its end moved: its text", none, [this] { b.dim->SetEnd({27, 0, 20}); }},
        {"its offset", none, [this] { b.dim->SetOffset(12); }},
        {"its extension lines' start", none, [this] { b.dim->SetExtensionStart(3); }},
        {"its decimals", [this] { b.dim->SetEnd({20.26f, 0, 20}); },
         [this] { b.dim->SetDecimals(1); }},
        {"its side", none, [this] { b.dim->SetDirection({0, 0, -1}); }},
        {"its colour", none, [this] { b.dim->SetLineColor({255, 0, 128, 0}); }},
        {"its end marks", none, [this] { b.dim->SetEndMarkStyle(2); }},
        {"made too short to be drawn", none, [this] { b.dim->SetEnd({0.5f, 0, 20}); }},
        {"hidden", none, [this] { b.dim->setVisible(false); }},
        {"shown again", [this] { b.dim->setVisible(false); }, [this] { b.dim->setVisible(true); }},
        {"deleted", none, [this] { b.dim->remove(); }},
        {"its unit moved", none, [this] { b.group->setPosition({-20, 1, 30}); }},
        {"its unit turned", none, [this] { b.group->setRotation({0, 90, 0}); }},
        {"the camera moved", none, [this] { LookAt({15, 0, 10}); }},
        {"the view zoomed", none, [this] { Zoom(150); }},
        {"the picture resized", [driver, screen] { driver->OnResize(screen); },
         [driver, screen] { driver->OnResize({screen.Width / 2, screen.Height}); }},
        {"the drawing scale", [&settings] { settings.MeterToUnit(100); },
         [&settings] { settings.MeterToUnit(1000); }},
    };
    ExpectEachChangeDrawnAsTheMembersDrawIt(cases, 2);
    driver->OnResize(screen);
}

// The fixture's symbols each draw: 4 outline lines, 2 marker lines, 2 fill triangles and a
// dimension of 5 lines with its label "  20".
TEST_F(PlanRegionTest, TheSymbolsDrawTheirLinesFillsAndLabels)
{
    AddSymbols();
    const SFrameOutput frame = Frame();
    EXPECT_EQ(frame.primitives.size(), 3u * (4 + 2 + 5)) << "lines";
    EXPECT_EQ(frame.solid.size(), 3u * 2) << "opaque fills' triangles";
    ASSERT_EQ(frame.labels.size(), 3u);
    for (const auto& label : frame.labels)
        EXPECT_EQ(label.first, CString(L"  20"));
}

// Zoomed in on symbol b, the other symbols of its region lie outside the view: the region's
// record is drawn whole, so every line and triangle b's members draw is drawn, in their order.
TEST_F(PlanRegionTest, AZoomedInViewDrawsEverySymbolItShows)
{
    AddSymbols();
    Frame();
    LookAt({20, 0, 30});
    Zoom(30);
    const SFrameOutput drawn = Frame();
    const SFrameOutput expected = FrameMemberByMember();
    ASSERT_FALSE(expected.primitives.empty());
    for (const SPrimitive& p : expected.solid)
        EXPECT_NE(std::find(drawn.solid.begin(), drawn.solid.end(), p), drawn.solid.end())
            << "not drawn: " << p;
    auto at = drawn.primitives.begin();
    for (const SPrimitive& p : expected.primitives)
    {
        at = std::find(at, drawn.primitives.end(), p);
        ASSERT_NE(at, drawn.primitives.end()) << "not drawn: " << p;
    }
}

// A telling only marks the symbol's region: nothing is recorded until the next frame, and then
// only that region; a symbol shown as it was tells nothing. 40 symbols fill a region of 32 and
// part of another.
TEST_F(PlanRegionTest, AChangeIsRecordedAtTheNextFrameInItsRegionOnly)
{
    const std::vector<SSymbol> symbols = AddRowOf40();
    Frame();
    const std::uint64_t first = holder->GetRecordings();
    EXPECT_EQ(first, 2u);
    Frame();
    EXPECT_EQ(holder->GetRecordings(), first) << "nothing changed";
    const struct
    {
        const char* name;
        std::function<void()> change;
        std::uint64_t recorded; // regions recorded at the next frame
    } cases[] = {
        {"a fill recoloured",
         [&] { symbols[35].fill->SetColor(irr::video::SColor(0, 1, 2, 3)); }, 1},
        {"an outline recoloured",
         [&] { symbols[3].outline->SetColors(irr::video::SColor(127, 255, 0, 0), 0); }, 1},
        {"a symbol moved", [&] { symbols[20].group->setPosition({0, 0, 0}); }, 1},
        {"a dimension's end moved", [&] { symbols[36].dim->SetEnd({25, 0, 20}); }, 1},
        {"a dimension's points set to what they are",
         [&]
         {
             symbols[5].dim->SetStart(symbols[5].dim->GetStart());
             symbols[5].dim->SetEnd(symbols[5].dim->GetEnd());
         },
         0},
        {"every member of every symbol shown again, as they were (layers applied again)",
         [&]
         {
             for (const SSymbol& symbol : symbols)
             {
                 symbol.group->setVisible(true);
                 for (irr::scene::ISceneNode* member : symbol.group->getChildren())
                     member->setVisible(true);
             }
         },
         0},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.name);
        const std::uint64_t before = holder->GetRecordings();
        k.change();
        EXPECT_EQ(holder->GetRecordings(), before) << "the telling records nothing";
        Frame();
        EXPECT_EQ(holder->GetRecordings(), before + k.recorded);
    }
}

// A line moved from a symbol of the first region to one of the second, then recoloured: the
// second region draws it in its new colour (the first one no longer hears of it). The symbols
// overlap, and the regions come one after the other where the groups came interleaved: the
// lines drawn are compared whatever their order.
TEST_F(PlanRegionTest, ALineMovedToASymbolOfAnotherRegionIsDrawnInItsNewColour)
{
    const std::vector<SSymbol> symbols = AddRowOf40();
    Frame();
    symbols[3].outline->setParent(symbols[35].group);
    Frame();
    symbols[3].outline->SetColors(irr::video::SColor(255, 0, 0, 255),
                                  irr::video::SColor(255, 0, 0, 255));
    const auto lines = [](SFrameOutput frame)
    {
        std::vector<SPrimitive>& lines = frame.primitives;
        std::sort(lines.begin(), lines.end(),
                  [](const SPrimitive& a, const SPrimitive& b)
                  {
                      return std::make_tuple(a.colors, a.corners[0].X, a.corners[0].Z,
                                             a.corners[1].X, a.corners[1].Z) <
                             std::make_tuple(b.colors, b.corners[0].X, b.corners[0].Z,
                                             b.corners[1].X, b.corners[1].Z);
                  });
        return lines;
    };
    const std::vector<SPrimitive> drawn = lines(Frame());
    EXPECT_EQ(drawn, lines(FrameMemberByMember()));
}

} // namespace
