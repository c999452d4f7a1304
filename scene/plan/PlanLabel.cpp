#include "plan/PlanLabel.h"

#include "plan/CoveredPixels.h"
#include "plan/IndicesByKey.h"

#include "engine/DriverContext.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <tuple>
#include <unordered_map>

irr::core::position2di ProjectToScreen(irr::scene::ISceneManager* scene,
                                       const irr::core::vector3df& point)
{
    if (!scene || !scene->getActiveCamera() || !scene->getSceneCollisionManager())
        return irr::core::position2di(0, 0);
    return scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(point);
}

namespace
{
// A one-pixel texture of the colour, made once per colour and kept by the driver.
irr::video::ITexture* FillTexture(irr::video::IVideoDriver* driver, irr::video::SColor color)
{
    char name[32];
    std::snprintf(name, sizeof name, "plan-label-fill-%08X", color.color);
    if (irr::video::ITexture* known = driver->findTexture(name))
        return known;
    const CDriverContext context(driver);
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(1, 1));
    if (!image)
        return nullptr;
    image->setPixel(0, 0, color);
    irr::video::ITexture* texture = driver->addTexture(name, image);
    image->drop();
    return texture;
}

// The fill pictures of the colours one drawing of the labels uses, each looked up by its name
// once: a plan of thousands of labels has a handful of fill colours. Kept for one drawing only,
// so it never outlives a picture or its driver.
class CFillPictures
{
public:
    explicit CFillPictures(irr::video::IVideoDriver* driver) : m_pDriver(driver) {}

    irr::video::ITexture* Of(irr::video::SColor colour)
    {
        // Labels of one colour mostly follow each other.
        if (m_pLast && m_LastColour == colour)
            return m_pLast;
        auto known = m_Known.find(colour.color);
        if (known == m_Known.end())
            known = m_Known.emplace(colour.color, FillTexture(m_pDriver, colour)).first;
        m_LastColour = colour;
        m_pLast = known->second;
        return m_pLast;
    }

private:
    irr::video::IVideoDriver* m_pDriver;
    std::unordered_map<irr::u32, irr::video::ITexture*> m_Known;
    irr::video::SColor m_LastColour{0};
    irr::video::ITexture* m_pLast = nullptr;
};

irr::gui::IGUISkin* PlanSkin(CViewManager* view)
{
    irr::gui::IGUIEnvironment* gui =
        view && view->m_p2DDevice ? view->m_p2DDevice->getGUIEnvironment() : nullptr;
    return gui ? gui->getSkin() : nullptr;
}
} // namespace

const CLabelText* LayOutPlanLabel(CViewManager* view, std::shared_ptr<const CLabelText>& laid,
                                  const CString& text, double widthFactor, double heightFactor,
                                  bool border)
{
    irr::gui::IGUISkin* skin = PlanSkin(view);
    irr::gui::IGUIFont* font = skin ? skin->getFont(irr::gui::EGDF_DEFAULT) : nullptr;
    if (!font)
        return nullptr;
    if (!laid || !laid->IsLayoutOf(text, font, widthFactor, heightFactor, border))
        laid = view->m_PlanLabelLayouts.LayOut(text, font, widthFactor, heightFactor, border);
    return laid.get();
}

irr::core::recti QueuePlanLabel(CViewManager* view, const std::shared_ptr<const CLabelText>& laid,
                                irr::core::position2di centre, const irr::video::SColor* fill)
{
    if (!laid || !view || !view->m_p2DDevice)
        return irr::core::recti(0, 0, 0, 0);
    const irr::core::dimension2di size = laid->GetSize();
    const irr::core::recti box(centre.X - size.Width / 2, centre.Y - size.Height / 2,
                               centre.X - size.Width / 2 + size.Width,
                               centre.Y - size.Height / 2 + size.Height);
    irr::video::SColor color = fill ? *fill : view->m_2DClearColor;
    color.setAlpha(255);
    view->m_PlanLabelTexts.push_back({laid, box, color});
    return box;
}

namespace
{
// The length of a label's line on the screen, squared.
long long LineLengthSQ(const SLabelLine& line)
{
    const long long dx = line.to.X - line.from.X, dy = line.to.Y - line.from.Y;
    return dx * dx + dy * dy;
}

// The order the asked labels are placed in: the label of the longer line first (a room's and a
// run's whole lengths keep the middle of their lines; the parts step aside, to a row further
// out or along their lines), then down and across the screen by their boxes and lines; labels
// asking for the same place on the same line by their texts. (A frame of thousands of labels
// sorts them: most pairs differ in their lengths or their rows.)
bool PlacedBefore(const SAskedPlanLabel& a, const SAskedPlanLabel& b)
{
    if (a.lineLengthSQ != b.lineLengthSQ)
        return a.lineLengthSQ > b.lineLengthSQ;
    const irr::core::position2di& atA = a.request.box.UpperLeftCorner;
    const irr::core::position2di& atB = b.request.box.UpperLeftCorner;
    if (atA.Y != atB.Y)
        return atA.Y < atB.Y;
    if (atA.X != atB.X)
        return atA.X < atB.X;
    const auto key = [](const SAskedPlanLabel& asked)
    {
        const CLabelLayout::SRequest& r = asked.request;
        return std::make_tuple(r.box.UpperLeftCorner.Y, r.box.UpperLeftCorner.X,
                               r.box.LowerRightCorner.Y, r.box.LowerRightCorner.X,
                               r.line.from.Y, r.line.from.X, r.line.to.Y, r.line.to.X,
                               r.line.outward.Y, r.line.outward.X, r.reach);
    };
    const auto ka = key(a), kb = key(b);
    if (ka != kb)
        return ka < kb;
    return a.text->GetText().Compare(b.text->GetText().Str().c_str()) < 0;
}
} // namespace

bool SPlanLabelSight::operator==(const SPlanLabelSight& other) const
{
    return scene == other.scene && camera == other.camera && screen == other.screen &&
           font == other.font &&
           std::memcmp(projection.pointer(), other.projection.pointer(),
                       16 * sizeof(irr::f32)) == 0 &&
           std::memcmp(view.pointer(), other.view.pointer(), 16 * sizeof(irr::f32)) == 0;
}

std::uint64_t PlanLabelSight(CViewManager* view, irr::scene::ISceneManager* scene)
{
    if (!view)
        return 0;
    SPlanLabelSight now;
    now.scene = scene;
    now.camera = scene ? scene->getActiveCamera() : nullptr;
    if (now.camera)
    {
        now.projection = now.camera->getProjectionMatrix();
        now.view = now.camera->getViewMatrix();
    }
    if (irr::video::IVideoDriver* driver = scene ? scene->getVideoDriver() : nullptr)
        now.screen = driver->getCurrentRenderTargetSize();
    irr::gui::IGUISkin* skin = PlanSkin(view);
    now.font = skin ? skin->getFont(irr::gui::EGDF_DEFAULT) : nullptr;
    if (!(now == view->m_PlanLabelSight))
    {
        view->m_PlanLabelSight = now;
        ++view->m_nPlanLabelSights;
    }
    return view->m_nPlanLabelSights;
}

void AskPlanLabel(CViewManager* view, const std::shared_ptr<const CLabelText>& laid,
                  irr::core::position2di centre, const irr::core::recti& box,
                  const SLabelLine& line, int reach)
{
    if (laid && view)
        view->m_AskedPlanLabels.push_back({laid, {box, line, reach}, centre, LineLengthSQ(line)});
}

CKeptPlanLabels::CKeptPlanLabels(CViewManager* view, irr::scene::ISceneManager* scene)
    : m_pView(view), m_pScene(scene)
{
}

void CKeptPlanLabels::StartKeeping()
{
    m_Kept.clear();
    m_bWhole = m_pView != nullptr;
    if (!m_bWhole)
        return;
    m_nSight = PlanLabelSight(m_pView, m_pScene);
    m_nFrom = m_pView->m_AskedPlanLabels.size();
}

void CKeptPlanLabels::EndKeeping()
{
    const std::vector<SAskedPlanLabel>* asked = m_pView ? &m_pView->m_AskedPlanLabels : nullptr;
    m_bWhole = m_bWhole && asked->size() >= m_nFrom;
    if (m_bWhole)
        m_Kept.assign(asked->begin() + static_cast<std::ptrdiff_t>(m_nFrom), asked->end());
}

bool CKeptPlanLabels::IsCurrent()
{
    return m_bWhole && PlanLabelSight(m_pView, m_pScene) == m_nSight;
}

void CKeptPlanLabels::HandAgain()
{
    std::vector<SAskedPlanLabel>& asked = m_pView->m_AskedPlanLabels;
    asked.insert(asked.end(), m_Kept.begin(), m_Kept.end());
}

namespace
{
// True when the two asks are the very same: the same laid-out text (held, so its address is
// no other text's), box, line, reach and centre.
bool SameAsk(const SAskedPlanLabel& a, const SAskedPlanLabel& b)
{
    const CLabelLayout::SRequest &r = a.request, &q = b.request;
    return a.text == b.text && a.centre == b.centre && r.box == q.box &&
           r.line.from == q.line.from && r.line.to == q.line.to &&
           r.line.outward.X == q.line.outward.X && r.line.outward.Y == q.line.outward.Y &&
           r.reach == q.reach;
}

bool SameAsks(const std::vector<SAskedPlanLabel>& a, const std::vector<SAskedPlanLabel>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameAsk);
}

// Whether the ask at index a is placed before the one at b (PlacedBefore), compared on a small
// key of what orders most pairs (length, row, column) first, the whole labels only on a tie.
class CAskOrder
{
public:
    explicit CAskOrder(const std::vector<SAskedPlanLabel>& asked) : m_Asked(asked)
    {
        m_Keys.reserve(asked.size());
        for (const SAskedPlanLabel& ask : asked)
        {
            const irr::core::position2di& at = ask.request.box.UpperLeftCorner;
            m_Keys.push_back({ask.lineLengthSQ, at.Y, at.X});
        }
    }
    bool operator()(std::uint32_t a, std::uint32_t b) const
    {
        const SKey &ka = m_Keys[a], &kb = m_Keys[b];
        if (ka.lengthSQ != kb.lengthSQ)
            return ka.lengthSQ > kb.lengthSQ;
        if (ka.y != kb.y)
            return ka.y < kb.y;
        if (ka.x != kb.x)
            return ka.x < kb.x;
        return PlacedBefore(m_Asked[a], m_Asked[b]);
    }

private:
    struct SKey
    {
        long long lengthSQ;
        int y, x;
    };
    const std::vector<SAskedPlanLabel>& m_Asked;
    std::vector<SKey> m_Keys;
};

// A key of what an ask asks (SameAsk's fields): asks alike give one key.
std::uint64_t AskedKey(const SAskedPlanLabel& ask)
{
    std::uint64_t key = CLabelLayout::AskKey(ask.request, {0, 0});
    for (const std::uint64_t more : {static_cast<std::uint64_t>(std::hash<const void*>{}(ask.text.get())),
                                     static_cast<std::uint64_t>(static_cast<std::uint32_t>(ask.centre.X)),
                                     static_cast<std::uint64_t>(static_cast<std::uint32_t>(ask.centre.Y))})
        key = (key ^ more) * 1099511628211ull;
    return key;
}

// The asks' indices in the order PlacedBefore gives them, from the order of the frame
// before's asks: those asked then too keep the order they had, the others are sorted and
// merged in (a frame after one unit changed sorts that unit's labels, not the plan's
// thousands). Only asks alike in everything may come in another order than a sort gives them,
// which changes nothing.
void OrderAsked(const std::vector<SAskedPlanLabel>& asked,
                const std::vector<SAskedPlanLabel>& before, std::vector<std::uint32_t>& order)
{
    CIndicesByKey alike;
    alike.File(asked.size(), [&asked](std::size_t i) { return AskedKey(asked[i]); });
    std::vector<bool> kept(asked.size(), false);
    std::vector<std::uint32_t> keptOrder;
    keptOrder.reserve(asked.size());
    for (const std::uint32_t index : order)
        alike.Find(AskedKey(before[index]), [&](std::uint32_t now)
                   {
                       if (kept[now] || !SameAsk(asked[now], before[index]))
                           return false;
                       kept[now] = true;
                       keptOrder.push_back(now);
                       return true;
                   });
    std::vector<std::uint32_t> added;
    for (std::uint32_t i = 0; i < asked.size(); ++i)
        if (!kept[i])
            added.push_back(i);
    const CAskOrder placedBefore(asked);
    std::sort(added.begin(), added.end(), placedBefore);
    order.clear();
    std::merge(keptOrder.begin(), keptOrder.end(), added.begin(), added.end(),
               std::back_inserter(order), placedBefore);
}

// The size of the screen the view's plan labels are drawn on now (the picture being drawn, or
// the device's window); none without a device, which no label overfills.
irr::core::dimension2du PlanLabelScreen(CViewManager* view)
{
    irr::video::IVideoDriver* driver =
        view->m_p2DDevice ? view->m_p2DDevice->getVideoDriver() : nullptr;
    return driver ? driver->getCurrentRenderTargetSize() : irr::core::dimension2du(0, 0);
}

// Places the labels in their order (CLabelLayout::Place) and queues them so.
void PlaceAndQueueLabels(CViewManager* view, const std::vector<SAskedPlanLabel>& asked,
                         const std::vector<std::uint32_t>& order)
{
    CLabelLayout& layout = view->m_PlanLabels;
    for (const std::uint32_t index : order)
    {
        const CLabelLayout::SRequest& r = asked[index].request;
        const irr::core::recti placed = layout.Place(r.box, r.line, r.reach);
        QueuePlanLabel(view, asked[index].text,
                       asked[index].centre + (placed.UpperLeftCorner - r.box.UpperLeftCorner));
    }
}

// The labels that show when each keeps the middle of its line, drawn in the reverse of their
// order (the label a layout would place first, of the longest line, a room's whole length, is
// drawn over those of its parts), those under the others first. A label wholly under the
// labels drawn after it shows nothing and is left out: a whole plan zoomed far out has
// thousands over one another.
void FindShownLabels(const std::vector<SAskedPlanLabel>& asked,
                     const std::vector<std::uint32_t>& order, const irr::core::dimension2du& screen,
                     std::vector<std::uint32_t>& shown)
{
    CCoveredPixels covered(screen);
    shown.clear();
    for (const std::uint32_t index : order)
        if (covered.Cover(asked[index].request.box))
            shown.push_back(index);
    std::reverse(shown.begin(), shown.end());
}
} // namespace

bool LabelsOverfillScreen(const std::vector<SAskedPlanLabel>& asked,
                          const irr::core::dimension2du& size)
{
    const irr::core::recti screen(0, 0, static_cast<int>(size.Width),
                                  static_cast<int>(size.Height));
    const long long room = static_cast<long long>(size.Width) * size.Height;
    long long covered = 0;
    for (const SAskedPlanLabel& label : asked)
    {
        irr::core::recti shown = label.request.box;
        shown.clipAgainst(screen);
        covered += static_cast<long long>(shown.getWidth()) * shown.getHeight();
        if (covered > room)
            return true;
    }
    return false;
}

void PlaceAskedPlanLabels(CViewManager* view)
{
    if (!view)
        return;
    std::vector<SAskedPlanLabel>& asked = view->m_AskedPlanLabels;
    // The order is the asked labels' alone: a frame that asks for just what the frame before
    // asked keeps that frame's order. (PlacedBefore orders all but labels alike in everything,
    // whose order changes nothing.)
    std::vector<std::uint32_t>& order = view->m_PlanLabelOrder;
    const bool askedAsBefore = SameAsks(asked, view->m_LastAskedPlanLabels);
    if (!askedAsBefore)
        OrderAsked(asked, view->m_LastAskedPlanLabels, order);
    view->m_PlanLabels.StartFrame(view->m_nFrame);
    const irr::core::dimension2du screen = PlanLabelScreen(view);
    // The same asks on the same screen overfill it, and show the same labels, as before.
    SOverfilledPlanLabels& overfilled = view->m_OverfilledPlanLabels;
    const bool asBefore = askedAsBefore && overfilled.screen == screen;
    overfilled.screen = screen;
    if (!asBefore)
        overfilled.overfilled = LabelsOverfillScreen(asked, screen);
    if (overfilled.overfilled)
    {
        // The layout places none this frame, so the next frame the labels do not overfill
        // lays them all out afresh.
        if (!asBefore)
            FindShownLabels(asked, order, screen, overfilled.shown);
        for (const std::uint32_t index : overfilled.shown)
            QueuePlanLabel(view, asked[index].text, asked[index].centre);
    }
    else
        PlaceAndQueueLabels(view, asked, order);
    view->m_LastAskedPlanLabels.swap(asked);
    asked.clear();
}

namespace
{
// The box of a label as the driver draws a stretched one-pixel picture: two triangles.
void AppendBox(std::vector<irr::video::S3DVertex>& vertices, std::vector<irr::u16>& indices,
               const irr::core::recti& box)
{
    const auto base = static_cast<irr::u16>(vertices.size());
    const irr::video::SColor white(255, 255, 255, 255);
    const float left = static_cast<float>(box.UpperLeftCorner.X);
    const float top = static_cast<float>(box.UpperLeftCorner.Y);
    const float right = static_cast<float>(box.LowerRightCorner.X);
    const float bottom = static_cast<float>(box.LowerRightCorner.Y);
    vertices.emplace_back(left, top, 0, 0, 0, 1, white, 0, 0);
    vertices.emplace_back(right, top, 0, 0, 0, 1, white, 1, 0);
    vertices.emplace_back(right, bottom, 0, 0, 0, 1, white, 1, 1);
    vertices.emplace_back(left, bottom, 0, 0, 0, 1, white, 0, 1);
    for (const int corner : {0, 1, 2, 0, 2, 3})
        indices.push_back(static_cast<irr::u16>(base + corner));
}

// Labels whose boxes do not overlap, drawn together: every box, then every text. Each label
// draws inside its own box only, so among labels that do not overlap the order changes
// nothing; a label over an earlier one of the run starts a new run. On OpenGL a picture drawn
// alone costs a whole draw's set-up: a frame of a 1,000-unit plan drew 1,800 of them.
class CLabelRun
{
public:
    CLabelRun(irr::video::IVideoDriver* driver, CFillPictures& fills,
              const irr::core::recti& screen, irr::video::SColor text)
        : m_pDriver(driver), m_FillPictures(fills), m_Screen(screen), m_Text(text)
    {
    }

    // Adds the label clipped to the screen; false when its text cannot be drawn in a batch.
    bool Add(const SPlanLabel& label, const irr::core::recti& clip)
    {
        if (Overlaps(clip))
            Draw();
        const std::size_t glyphs = m_Glyphs.size();
        if (!label.text->AppendGlyphs(label.box, clip, m_Glyphs))
        {
            m_Glyphs.resize(glyphs);
            return false;
        }
        m_Fills.push_back({label.fill, label.box});
        Mark(clip);
        return true;
    }

    void Draw()
    {
        if (m_Fills.empty())
            return;
        std::stable_sort(m_Fills.begin(), m_Fills.end(), [](const SFill& a, const SFill& b)
                         { return a.colour.color < b.colour.color; });
        for (std::size_t from = 0; from < m_Fills.size();)
        {
            std::size_t to = from;
            std::vector<irr::video::S3DVertex> vertices;
            std::vector<irr::u16> indices;
            // Within 16-bit indices.
            while (to < m_Fills.size() && m_Fills[to].colour == m_Fills[from].colour &&
                   vertices.size() < 60000)
                AppendBox(vertices, indices, m_Fills[to++].box);
            if (irr::video::ITexture* fill = m_FillPictures.Of(m_Fills[from].colour))
            {
                irr::video::SMaterial material;
                material.Lighting = false;
                material.setTexture(0, fill);
                m_pDriver->setMaterial(material);
                m_pDriver->draw2DVertexPrimitiveList(
                    vertices.data(), static_cast<irr::u32>(vertices.size()), indices.data(),
                    static_cast<irr::u32>(indices.size() / 3));
            }
            from = to;
        }
        for (std::size_t from = 0; from < m_Glyphs.size();)
        {
            irr::core::array<irr::core::position2di> at;
            irr::core::array<irr::core::recti> parts;
            std::size_t to = from;
            for (; to < m_Glyphs.size() && m_Glyphs[to].texture == m_Glyphs[from].texture; ++to)
            {
                at.push_back(m_Glyphs[to].at);
                parts.push_back(m_Glyphs[to].source);
            }
            m_pDriver->draw2DImageBatch(m_Glyphs[from].texture, at, parts, nullptr, m_Text, true);
            from = to;
        }
        m_Fills.clear();
        m_Glyphs.clear();
        m_Taken.clear();
    }

private:
    struct SFill
    {
        irr::video::SColor colour;
        irr::core::recti box;
    };
    static constexpr int kCell = 64;

    // The cells of the screen the box covers.
    template <typename Visit>
    void ForEachCell(const irr::core::recti& box, Visit visit) const
    {
        for (int y = box.UpperLeftCorner.Y / kCell; y <= (box.LowerRightCorner.Y - 1) / kCell; ++y)
            for (int x = box.UpperLeftCorner.X / kCell; x <= (box.LowerRightCorner.X - 1) / kCell;
                 ++x)
                visit(y * (m_Screen.getWidth() / kCell + 1) + x);
    }

    bool Overlaps(const irr::core::recti& clip) const
    {
        bool overlaps = false;
        ForEachCell(clip, [&](int cell)
                    {
                        const auto taken = m_Taken.find(cell);
                        if (taken == m_Taken.end())
                            return;
                        for (const irr::core::recti& box : taken->second)
                            overlaps = overlaps || box.isRectCollided(clip);
                    });
        return overlaps;
    }

    void Mark(const irr::core::recti& clip)
    {
        ForEachCell(clip, [&](int cell) { m_Taken[cell].push_back(clip); });
    }

    irr::video::IVideoDriver* m_pDriver;
    CFillPictures& m_FillPictures;
    irr::core::recti m_Screen;
    irr::video::SColor m_Text;
    std::vector<SFill> m_Fills;
    std::vector<SLabelGlyph> m_Glyphs;
    std::unordered_map<int, std::vector<irr::core::recti>> m_Taken;
};
} // namespace

void DrawPlanLabels(const std::vector<SPlanLabel>& labels, irr::IrrlichtDevice* device)
{
    irr::gui::IGUIEnvironment* gui = device ? device->getGUIEnvironment() : nullptr;
    irr::gui::IGUISkin* skin = gui ? gui->getSkin() : nullptr;
    irr::video::IVideoDriver* driver = device ? device->getVideoDriver() : nullptr;
    if (!skin || !driver || labels.empty())
        return;
    // Clipped as the GUI clips its elements: to the screen.
    const irr::core::dimension2du screen = driver->getScreenSize();
    const irr::core::recti whole(0, 0, static_cast<int>(screen.Width),
                                 static_cast<int>(screen.Height));
    const irr::video::SColor text = skin->getColor(irr::gui::EGDC_BUTTON_TEXT);
    const irr::video::SColor white(255, 255, 255, 255);
    const irr::video::SColor corners[4] = {white, white, white, white};
    // Only OpenGL draws labels in runs; the other drivers draw each label alone.
    CFillPictures fills(driver);
    std::optional<CLabelRun> run;
    if (driver->getDriverType() == irr::video::EDT_OPENGL)
        run.emplace(driver, fills, whole, text);
    for (const SPlanLabel& label : labels)
    {
        irr::core::recti clip = label.box;
        clip.clipAgainst(whole);
        if (!clip.isValid() || clip.getArea() == 0)
            continue;
        if (run && run->Add(label, clip))
            continue;
        if (run)
            run->Draw();
        // The box is a stretched one-pixel picture, not a filled rectangle: Burning's Video
        // draws no filled rectangles into the render target the view draws in, but it does
        // draw pictures, so the label hides the lines under it on every driver.
        if (irr::video::ITexture* fill = fills.Of(label.fill))
            driver->draw2DImage(fill, label.box, irr::core::recti(0, 0, 1, 1), &clip, corners,
                                false);
        label.text->Draw(skin, label.box, text, clip);
    }
    if (run)
        run->Draw();
}
