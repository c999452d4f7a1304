// The render step, the overlays queued for one frame and the picture of the view.
#include "view/ViewManager.h"

#include "nodes/DrawBatch.h"
#include "plan/PlanLabel.h"

#include "engine/DriverContext.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "text/ValueText.h"

#include <algorithm>
#include <filesystem>

using irr::core::vector3df;

namespace
{
CXMLItem* NewOverlayItem()
{
    auto* item = new CXMLItem;
    item->SetElementName(L"I");
    return item;
}

CString RoundedVector(const vector3df& v)
{
    return VectorToString(3, v);
}

// The plan's symbols lie within a unit or so of the floor, a few hundredths apart, straight
// under the plan camera. A near plane at half the camera's height keeps them all in view and
// puts the depth buffer's steps at about 2 * height / 2^24 there (0.0001 at 10 m up), where the
// engine's near plane of 1 left steps of several units with a 16-bit buffer.
void FitPlanNearPlane(irr::scene::ICameraSceneNode* camera)
{
    if (!camera)
        return;
    const float height = camera->getPosition().Y;
    const float nearPlane = std::max(1.0f, height / 2);
    if (nearPlane < camera->getFarValue())
        camera->setNearValue(nearPlane);
}

irr::video::SMaterial OverlayMaterial(double thickness)
{
    irr::video::SMaterial material;
    material.Thickness = static_cast<float>(thickness);
    material.setTexture(0, nullptr);
    material.Lighting = false;
    material.BackfaceCulling = false;
    return material;
}
} // namespace

void CViewManager::AddOverlayLine(const vector3df& start, const vector3df& end,
                                  irr::video::SColor color, double thickness)
{
    CXMLItem* item = NewOverlayItem();
    item->SetAttribute(L"Name", L"3DLine");
    item->SetAttribute(L"Start", RoundedVector(start));
    item->SetAttribute(L"End", RoundedVector(end));
    item->SetAttribute(L"Color", ColorToString(color));
    item->SetAttribute(L"Thickness", NumberToString(thickness));
    AddItemToList(item, &m_ShapeOverlays);
}

void CViewManager::AddOverlayRect(const vector3df& left, const vector3df& top,
                                  const vector3df& right, const vector3df& bottom,
                                  irr::video::SColor borderColor, double thickness, bool filled,
                                  irr::video::SColor fillColor)
{
    CXMLItem* item = NewOverlayItem();
    item->SetAttribute(L"Name", L"3DRect");
    item->SetAttribute(L"Left", RoundedVector(left));
    item->SetAttribute(L"Top", RoundedVector(top));
    item->SetAttribute(L"Right", RoundedVector(right));
    item->SetAttribute(L"Bottom", RoundedVector(bottom));
    item->SetAttribute(L"BorderColor", ColorToString(borderColor));
    item->SetAttribute(L"Thickness", NumberToString(thickness));
    item->SetAttribute(L"Filled", filled ? L"1" : L"");
    item->SetAttribute(L"FillColor", ColorToString(fillColor));
    AddItemToList(item, &m_ShapeOverlays);
}

void CViewManager::AddOverlayText(const CString& text, const irr::core::vector2df& position)
{
    CXMLItem* item = NewOverlayItem();
    item->SetAttribute(L"Text", text);
    item->SetAttribute(L"Position", Vector2DToString(3, position));
    AddItemToList(item, &m_TextOverlays);
}

void CViewManager::DrawQueuedShapes()
{
    if (m_ShapeOverlays.IsEmpty())
        return;
    irr::video::IVideoDriver* driver = GetModeDevice().driver;
    for (POSITION pos = m_ShapeOverlays.GetHeadPosition(); pos;)
    {
        CXMLItem* item = m_ShapeOverlays.GetNext(pos);
        if (!item || !driver)
            continue;
        const CString name = item->GetAttribute(L"Name");
        const bool line = EqualNoCase(name.Str(), L"3DLine");
        if (!line && !EqualNoCase(name.Str(), L"3DRect"))
            continue;
        const double thickness = ReadLeadingDouble(item->GetAttribute(L"Thickness").Str());
        driver->setMaterial(OverlayMaterial(thickness));
        driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
        if (line)
        {
            irr::video::SColor color(0);
            StringToColor(item->GetAttribute(L"Color"), color);
            driver->draw3DLine(StringToVector(item->GetAttribute(L"Start")),
                               StringToVector(item->GetAttribute(L"End")), color);
            continue;
        }
        const vector3df left = StringToVector(item->GetAttribute(L"Left"));
        const vector3df top = StringToVector(item->GetAttribute(L"Top"));
        const vector3df right = StringToVector(item->GetAttribute(L"Right"));
        const vector3df bottom = StringToVector(item->GetAttribute(L"Bottom"));
        irr::video::SColor border(0);
        StringToColor(item->GetAttribute(L"BorderColor"), border);
        // "Filled" and "FillColor" are carried by the tools but only the outline is drawn.
        driver->draw3DLine(left, top, border);
        driver->draw3DLine(top, right, border);
        driver->draw3DLine(right, bottom, border);
        driver->draw3DLine(left, bottom, border);
    }
    m_ShapeOverlays.RemoveAll();
}

namespace
{
// A prompt's box below and right of the cursor, turned to the cursor's other side where it
// would run past the view's right or bottom edge (a box the view cuts loses the end of its
// text), and held inside the view where even that does not fit.
irr::core::recti KeptInside(irr::core::recti box, const irr::core::vector2df& cursor,
                            const irr::core::recti& view)
{
    const irr::core::position2di size(box.getWidth(), box.getHeight());
    const irr::core::position2di offset(box.UpperLeftCorner.X - static_cast<int>(cursor.X),
                                        box.UpperLeftCorner.Y - static_cast<int>(cursor.Y));
    if (box.LowerRightCorner.X > view.LowerRightCorner.X)
        box.UpperLeftCorner.X = static_cast<int>(cursor.X) - offset.X - size.X;
    if (box.LowerRightCorner.Y > view.LowerRightCorner.Y)
        box.UpperLeftCorner.Y = static_cast<int>(cursor.Y) - offset.Y - size.Y;
    box.UpperLeftCorner.X = std::max(view.UpperLeftCorner.X,
                                     std::min(box.UpperLeftCorner.X, view.LowerRightCorner.X - size.X));
    box.UpperLeftCorner.Y = std::max(view.UpperLeftCorner.Y,
                                     std::min(box.UpperLeftCorner.Y, view.LowerRightCorner.Y - size.Y));
    box.LowerRightCorner = box.UpperLeftCorner + size;
    return box;
}
} // namespace

void CViewManager::AddQueuedTexts(irr::IrrlichtDevice* device)
{
    LoadPendingGuiFont(device);
    irr::gui::IGUIEnvironment* gui = device ? device->getGUIEnvironment() : nullptr;
    if (m_TextOverlays.IsEmpty())
    {
        if (gui)
            gui->addStaticText(L" ", irr::core::recti(0, 0, 0, 0), false, true,
                               gui->getRootGUIElement(), -1, false);
        return;
    }
    if (gui)
    {
        irr::gui::IGUIFont* font =
            gui->getSkin() ? gui->getSkin()->getFont(irr::gui::EGDF_DEFAULT) : nullptr;
        for (POSITION pos = m_TextOverlays.GetHeadPosition(); pos;)
        {
            CXMLItem* item = m_TextOverlays.GetNext(pos);
            if (!item)
                continue;
            const irr::core::vector2df at = StringToVector2D(item->GetAttribute(L"Position"));
            const CString text = item->GetAttribute(L"Text");
            int width = 0, height = 0;
            if (font)
            {
                const irr::core::dimension2du size = font->getDimension(text.GetString());
                width = static_cast<int>(size.Width) + 40;
                height = static_cast<int>(size.Height * 2.3);
            }
            const irr::core::recti box =
                KeptInside(irr::core::recti(static_cast<int>(at.X + 16), static_cast<int>(at.Y + 16),
                                            static_cast<int>(at.X + width),
                                            static_cast<int>(at.Y + height)),
                           at, gui->getRootGUIElement()->getAbsolutePosition());
            gui->addStaticText(text.GetString(), box, true, true, gui->getRootGUIElement(), -1,
                               true);
        }
    }
    m_TextOverlays.RemoveAll();
}

void CViewManager::SyncAspect(irr::scene::ISceneManager* scene, irr::video::IVideoDriver* driver)
{
    irr::scene::ICameraSceneNode* camera = scene ? scene->getActiveCamera() : nullptr;
    if (!camera || !driver)
        return;
    const irr::core::dimension2du size = driver->getScreenSize();
    if (size.Width > 0 && size.Height > 0)
        camera->setAspectRatio(static_cast<float>(size.Width) / static_cast<float>(size.Height));
}

irr::video::ITexture* CViewManager::GetRenderTarget(EViewMode mode,
                                                    irr::video::IVideoDriver* driver)
{
    const bool in3D = mode == EViewMode::k3D;
    return EnsureRenderTarget(driver, m_pRenderTargets[DeviceSlot(mode)],
                              in3D ? "view3d" : "view2d");
}

bool CViewManager::ReadBackFrame(EViewMode mode, irr::video::ITexture* target, CViewFrame& frame)
{
    return ReadBackTarget(mode == EViewMode::k3D ? m_p3DDriver : m_p2DDriver, target, frame);
}

void CViewManager::Render()
{
    if (m_DisplayMode == EViewMode::k3D && !m_bFramesHeld)
        Need3DDriver();
    const CDeviceSet set = GetModeDevice();
    if (!set.scene)
        return;
    if (m_bFramesHeld)
    {
        set.scene->getRootSceneNode()->OnAnimate(set.device->getTimer()->getTime());
        m_ShapeOverlays.RemoveAll();
        m_TextOverlays.RemoveAll();
        return;
    }
    const EViewMode mode = m_DisplayMode;
    const int slot = DeviceSlot(mode);
    // Everything of this frame, the render target included, is the mode's driver's work.
    const CDriverContext context(set.driver);
    // Texts the tools added to the GUI are drawn with the skin's font as well.
    LoadPendingGuiFont(set.device);
    ++m_nFrame;
    m_PlanLabelTexts.clear();
    m_AskedPlanLabels.clear();
    const irr::video::SColor clear = mode == EViewMode::k3D ? m_3DClearColor : m_2DClearColor;
    set.device->run();
    SyncAspect(set.scene, set.driver);
    irr::video::ITexture* target = GetRenderTarget(mode, set.driver);
    if (target)
        m_Frames[slot].Reserve(static_cast<int>(target->getSize().Width),
                               static_cast<int>(target->getSize().Height));

    // With a target the frame is drawn and read there, cleared as it is set: the window's own
    // buffers, never shown, are not cleared as well (a whole frame's fill and depth clear).
    set.driver->beginScene(!target, !target, clear);
    if (target)
        set.driver->setRenderTarget(target, true, true, clear);
    // The plan draws its layers in the order of their passes, without depth test (grid, then
    // fills, then openings, then lines and texts over them all). Within the pass of solid fills
    // the engine orders nodes by their textures' addresses, which differ from run to run, so
    // the fills keep their depth test: the higher symbol (a wall unit over a base unit, an
    // appliance over its cabinet) covers the lower one on every driver.
    irr::video::SOverrideMaterial& plan = set.driver->getOverrideMaterial();
    if (mode == EViewMode::kPlan)
    {
        FitPlanNearPlane(set.scene->getActiveCamera());
        plan.EnableFlags = irr::video::EMF_ZBUFFER | irr::video::EMF_ZWRITE_ENABLE;
        plan.EnablePasses = irr::scene::ESNRP_SKY_BOX | irr::scene::ESNRP_TRANSPARENT |
                            irr::scene::ESNRP_TRANSPARENT_EFFECT;
        plan.Material.ZBuffer = irr::video::ECFN_NEVER;
        plan.Material.ZWriteEnable = false;
    }
    // A camera's marker shows it to the other cameras; the camera looking through it would
    // see its whole view washed by the marker's inside (in the plan, a checker of pale squares
    // added over the background).
    irr::scene::ISceneNode* ownMarker = nullptr;
    {
        irr::scene::ICameraSceneNode* active = set.scene->getActiveCamera();
        if (active && !active->getChildren().empty())
        {
            ownMarker = *active->getChildren().begin();
            if (!ownMarker->isVisible())
                ownMarker = nullptr;
            else
                ownMarker->setVisible(false);
        }
    }
    if (mode == EViewMode::kPlan && m_bBatchPlanNodes &&
        set.driver->getDriverType() == irr::video::EDT_OPENGL)
    {
        // The plan's lines, dimensions and fills, thousands of small nodes, are drawn in few
        // calls on OpenGL, where each call's set-up is costly (see DrawBatch.h); the last run
        // is drawn as the last pass ends, while that pass's drawing state still holds.
        CDrawBatch batch(set.driver);
        auto* passes = new CBatchedPasses(set.scene, batch);
        set.scene->setLightManager(passes);
        passes->drop();
        auto* fence = new CBatchFence(set.scene, batch);
        set.scene->drawAll();
        batch.Flush();
        fence->remove();
        fence->drop();
        set.scene->setLightManager(nullptr);
    }
    else
    {
        set.scene->drawAll();
    }
    if (ownMarker)
        ownMarker->setVisible(true);
    if (mode == EViewMode::kPlan)
    {
        plan.EnablePasses = 0;
        plan.Enabled = false;
    }
    DrawQueuedShapes();
    PlaceAskedPlanLabels(this);
    DrawPlanLabels(m_PlanLabelTexts, set.device);
    AddQueuedTexts(set.device);
    irr::gui::IGUIEnvironment* gui = set.device->getGUIEnvironment();
    if (gui)
        gui->drawAll();
    // OpenGL reads the frame while its target is still the one drawn into; the others below.
    // The frame shown until now stays as it is: the window may paint it meanwhile.
    CViewFrame* frame = target ? &m_Frames[slot].Next() : nullptr;
    const bool readBack = target && ReadBackDrawnTarget(set.driver, target, *frame);
    if (target)
        set.driver->setRenderTarget(nullptr, false, false);
    set.driver->endScene();
    // The texts of this frame live for this frame only.
    if (gui)
        gui->clear();

    if (target)
    {
        m_Frames[slot].Finish(readBack || ReadBackFrame(mode, target, *frame));
        if (m_pPresenters[slot])
            m_pPresenters[slot]->PresentFrame(m_Frames[slot].Last());
    }
}

namespace
{
// A file beside the target with the same extension, so the engine picks the same writer.
std::filesystem::path TemporaryPicturePath(const std::filesystem::path& target)
{
    std::filesystem::path temporary = target;
    temporary.replace_filename(".~" + target.stem().string() + ".part" +
                               target.extension().string());
    return temporary;
}
} // namespace

bool CViewManager::SaveImage(const CString& path)
{
    if (m_DisplayMode == EViewMode::k3D && !path.IsEmpty())
        Need3DDriver();
    const CDeviceSet set = GetModeDevice();
    if (path.IsEmpty() || !set.driver)
        return false;
    const CDriverContext context(set.driver);
    const EViewMode mode = m_DisplayMode;
    if (mode == EViewMode::kPlan)
    {
        // The plan's picture has a white background, and so have the texts on it.
        const irr::video::SColor clear = m_2DClearColor;
        irr::gui::IGUISkin* skin =
            set.device->getGUIEnvironment() ? set.device->getGUIEnvironment()->getSkin() : nullptr;
        const irr::video::SColor face = skin ? skin->getColor(irr::gui::EGDC_3D_FACE) : clear;
        m_2DClearColor = irr::video::SColor(clear.getAlpha(), 255, 255, 255);
        if (skin)
            skin->setColor(irr::gui::EGDC_3D_FACE, m_2DClearColor);
        Render();
        m_2DClearColor = clear;
        if (skin)
            skin->setColor(irr::gui::EGDC_3D_FACE, face);
    }
    else if (GetFrame(EViewMode::k3D).pixels.empty())
    {
        Render();
    }

    const CViewFrame& frame = GetFrame(mode);
    irr::video::IImage* image = nullptr;
    if (!frame.pixels.empty())
    {
        image = set.driver->createImage(
            irr::video::ECF_A8R8G8B8,
            irr::core::dimension2du(static_cast<irr::u32>(frame.width),
                                    static_cast<irr::u32>(frame.height)));
        frame.CopyOpaque(static_cast<std::uint8_t*>(image->lock()));
        image->unlock();
    }
    else
    {
        image = set.driver->createScreenShot();
    }

    bool written = false;
    if (image)
    {
        const std::filesystem::path target(ToUtf8(path.Str()));
        const std::filesystem::path temporary = TemporaryPicturePath(target);
        written = set.driver->writeImageToFile(image, temporary.string().c_str());
        image->drop();
        std::error_code error;
        if (written)
        {
            std::filesystem::rename(temporary, target, error);
            written = !error;
        }
        if (!written)
            std::filesystem::remove(temporary, error);
    }
    // The white plan drawn for the picture is also the frame the window shows: drawn again in
    // the view's own colours, so the plan does not stay white until something else redraws it.
    if (mode == EViewMode::kPlan)
        Render();
    if (!written)
        AfxMessageBox(MessageText(L"MSG_COULD_NOT_WRITE_FILE", L"Could not write file: ") + path,
                      MB_OK | MB_ICONERROR);
    return written;
}
