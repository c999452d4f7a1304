// CViewManager: the wrapper around the engine for the view of the program. Two engine devices
// draw into the one view window: the 3D device for the perspective view (EViewMode::k3D) and
// the 2D device for the plan, whose camera looks straight down on the plan grid (kPlan). The
// mode decides which device renders, which one is picked in and which one is resized.
//
// Each device renders into a render target of the view's size; the frame read back from it is
// handed to the view window (IViewPresenter), so a real display, a test under Xvfb and a saved
// picture all see the same pixels. Devices that draw (OpenGL, Burning's Video) live on a hidden
// window of their own; the null driver needs none.
//
// Ownership: the manager owns both devices (and the null device a waiting 3D device's scene was
// built on, with the book of how that device's textures were made), each device's table of
// shared polygon fills, the grid node, the light marker and the lights it made; scene managers,
// drivers and cameras belong to their devices. The parts built in its scenes are handed the
// manager by their owners (the room, the plan editor, a unit) and ask it for the book and the
// fill table they share; nothing is found through the scene itself. The light list and the
// presenter are the caller's. Members are read (and the mode written) directly by the other parts
// of the program, as the class has always been used.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"
#include "plan/LabelLayout.h"
#include "plan/LabelText.h"
#include "view/OffscreenDevice.h"
#include "view/ViewMode.h"
#include "xml/XMLLists.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGridSceneNode;
class CPolygonFills;
class CTextureRecipes;
class CDeviceWindow;
class CEngineMove;
class CEngineMoveWatch;
class CJigFactory;

// The step of a device's sizing where a test makes memory run out (InjectedFaults.h).
inline constexpr const char* kDeviceResizeStep = "device resize";

// The view window side of the render step: shows each new frame.
class IViewPresenter
{
public:
    virtual ~IViewPresenter() = default;
    virtual void PresentFrame(const CViewFrame& frame) = 0;
};

// A named light of the 3D scene.
struct tagLightSlot
{
    CString name;                                 // empty when free
    irr::scene::ILightSceneNode* node = nullptr; // null when free
};

class CViewManager
{
public:
    static constexpr int kMaxCameras = 5;
    // The engine's own far plane, kept for rooms whose home placement stands below it.
    static constexpr float kDefaultFarPlane = 3000.0f;
    static constexpr int kLightSlots = 5;

    CViewManager();
    ~CViewManager();
    CViewManager(const CViewManager&) = delete;
    CViewManager& operator=(const CViewManager&) = delete;

    // --- devices --------------------------------------------------------------------------
    // Creates and prepares the 3D device showing its frames in window (may be null); mode k3D.
    // False, changing nothing else, when no device could be made. With whenFirstDrawn and a
    // driver on OpenGL, the scene is built on the null driver until the 3D driver is first
    // needed (Need3DDriver): making a GL context, its set-up and the upload of every texture
    // wait until the 3D view is first shown or pictured.
    bool Create3DDevice(IViewPresenter* window, bool whenFirstDrawn = false);
    // Makes the 3D device that waits and moves the scene onto it: its nodes, the active camera,
    // the scene's lighting and every texture, made again on the new driver. Every watch on the
    // manager (view/EngineMove.h) is then handed the move, so the holders of the scene's engine
    // objects rebind them. Nothing when no device waits;
    // when the device cannot start the scene stays where it is and the view has no 3D device.
    void Need3DDriver();
    // Whether the 3D scene waits on the null driver for its device.
    bool Is3DDeviceWaiting() const
    {
        return m_pStandIn3DDevice && m_p3DDevice == m_pStandIn3DDevice;
    }
    // Creates the 2D device, its plan camera and the grid; mode kPlan. Nothing without a device.
    void Create2DDevice(IViewPresenter* window);
    // A device of the asked driver, else Burning's Video without stencil; null when neither
    // starts. The Direct3D 9 choice is served by OpenGL here.
    irr::IrrlichtDevice* CreateDevice(IViewPresenter* window, irr::video::E_DRIVER_TYPE driverType);
    // Runs the draw pass of both scenes (absolute transformations up to date) without a frame.
    void UpdateScenes();
    // The same for the scenes the last Render did not draw: a frame has just animated the
    // shown one (both when no mode is shown).
    void UpdateHiddenScenes();
    // The animation pass of one node of either scene and its subtree (its parents must be up
    // to date).
    void UpdateSubtree(irr::scene::ISceneNode* node);
    // The view's new client size, given to the driver of the current mode only. The software
    // driver allocates its frame there: memory running out throws std::bad_alloc (at the
    // view's first sizing, inside the program's start, which says so and ends).
    void OnResize(int width, int height);
    // The driver type the device of the mode runs on (EDT_NULL when it has none).
    irr::video::E_DRIVER_TYPE GetDeviceDriverType(EViewMode mode) const;
    bool HasDevice(EViewMode mode) const;
    // The hidden window the mode's device draws on (null without one).
    const CDeviceWindow* GetDeviceWindow(EViewMode mode) const
    {
        return m_pDeviceWindows[DeviceSlot(mode)].get();
    }

    // --- what the parts of its scenes share ----------------------------------------------------
    // The book the 3D scene's textures are noted in while the scene waits for its device (null
    // otherwise): the parts building in that scene give it to their texture makers. A book notes
    // only its own driver's textures, so a maker on another driver is given it in vain.
    CTextureRecipes* GetTextureRecipes() const { return m_pStandInRecipes.get(); }
    // The table of shared polygon fills of the device whose scene this is, among the devices this
    // manager made; null for any other scene (a polygon there has a fill texture of its own).
    CPolygonFills* GetPolygonFills(const irr::scene::ISceneManager* scene) const;

    // --- grid -------------------------------------------------------------------------------
    void CreateGrid(int step, int size, irr::video::SColor lineColor, int majorInterval,
                    irr::video::SColor majorColor);
    void SetGridPosition(const irr::core::vector3df& point);

    // --- render step and overlays --------------------------------------------------------------
    void AddOverlayLine(const irr::core::vector3df& start, const irr::core::vector3df& end,
                        irr::video::SColor color, double thickness);
    void AddOverlayRect(const irr::core::vector3df& left, const irr::core::vector3df& top,
                        const irr::core::vector3df& right, const irr::core::vector3df& bottom,
                        irr::video::SColor borderColor, double thickness, bool filled,
                        irr::video::SColor fillColor);
    void AddOverlayText(const CString& text, const irr::core::vector2df& position);
    // One frame of the current mode, shown in the view window.
    void Render();
    // While frames are held (the program's start, until its main window is first shown) Render
    // draws nothing that nobody could see: it only brings the mode's scene up to date (its
    // animation pass) and drops the overlays queued for the frame. The view's first paint
    // draws the frame as things then are.
    void HoldFrames(bool hold) { m_bFramesHeld = hold; }
    bool AreFramesHeld() const { return m_bFramesHeld; }
    // Draws the queued overlay lines and rectangles with the driver of the current mode, then
    // empties the shape list.
    void DrawQueuedShapes();
    // Turns the queued texts into static texts of the device's GUI for this frame, then empties
    // the text list.
    void AddQueuedTexts(irr::IrrlichtDevice* device);
    // Writes a picture of the current mode (format by the file's extension). False, after a
    // message, when the file cannot be written; false without a message for an empty path or
    // no device.
    bool SaveImage(const CString& path);
    // The last frame rendered in the mode (empty before the first, or on the null driver).
    const CViewFrame& GetFrame(EViewMode mode) const { return m_Frames[DeviceSlot(mode)].Last(); }

    // --- cameras ----------------------------------------------------------------------------
    int AddCamera(const irr::core::vector3df& position, const irr::core::vector3df& target,
                  const irr::core::vector3df& up, float fieldOfView);
    irr::scene::ICameraSceneNode* GetCamera(int index) const;
    bool SetActiveCamera(int index);
    void FitToBox(const irr::core::vector3df& largest, const irr::core::vector3df& smallest,
                  double baseHeight);
    // The same, with the box the default 3D placement must show whole at the base height (the
    // room's walls, outside its floor): the 3D camera stands as high as that box and the view's
    // size need, where the plan keeps the box's own fit.
    void FitToBox(const irr::core::vector3df& largest, const irr::core::vector3df& smallest,
                  double baseHeight, const irr::core::vector3df& outerLargest,
                  const irr::core::vector3df& outerSmallest);
    void ResetCameras();
    void ResetView();
    void PanCamera(int direction, double step);
    void RotateCamera(int direction, double step);
    void Zoom(double amount);
    void SetCameraView(const irr::core::vector3df& position, const irr::core::vector3df& target,
                       const irr::core::vector3df& up, float fieldOfView);
    // Lets the user click a camera position and target; false when cancelled or impossible.
    bool PlaceCamera(irr::core::vector3df& position, irr::core::vector3df& target,
                     irr::core::vector3df& up);
    // The interactive tools of plan editing that the camera and light commands run.
    void SetJigFactory(CJigFactory* factory) { m_pJigFactory = factory; }

    // --- lights -----------------------------------------------------------------------------
    void SetLight(float level, const CString& name, const irr::core::vector3df& position,
                  double radius, const irr::video::SColorf& ambient,
                  const irr::video::SColorf& diffuse, const irr::video::SColorf& specular,
                  const irr::core::vector3df& attenuation, bool shadows);
    // Removes every light made before (slotted or not), then creates the used lights of list.
    void LoadLights(CXMLDataList* list);
    void ApplyLight(CXMLItem* item);
    // ApplyLight without its frame: false when the item names no light that can be made.
    bool SetLightFromItem(CXMLItem* item);
    void SetLightDiffuse(int slot, float level);
    // Moves the slot's light and writes the place into its item of the light list ("PosX",
    // "PosY", "Elevation"), so a saved project keeps the light where it shines.
    void SetLightPosition(int slot, const irr::core::vector3df& position);
    void MoveLight(const CString& name);
    void MarkLight(const CString& name);
    void ShowLightingMarker(bool show);
    // The slot holding a light of that name (without regard to case), -1 when none does.
    int FindLightSlot(const CString& name) const;
    // Every light node made by this manager, slotted or not.
    const std::vector<irr::scene::ILightSceneNode*>& GetCreatedLights() const
    {
        return m_CreatedLights;
    }

    // --- picking ----------------------------------------------------------------------------
    bool GetGroundPoint(const irr::core::vector3df& normal, int x, int y,
                        irr::core::vector3df& point) const;
    irr::core::position2di GetScreenPoint(const irr::core::vector3df& point) const;

    // --- members ------------------------------------------------------------------------------
    irr::IrrlichtDevice* m_p3DDevice = nullptr;
    irr::scene::ISceneManager* m_p3DSceneManager = nullptr;
    irr::video::IVideoDriver* m_p3DDriver = nullptr;
    irr::video::SColor m_3DClearColor{0};
    EViewMode m_DisplayMode = EViewMode::k3D;
    // Counts the frames drawn, so that what is gathered while drawing one can be told apart.
    unsigned m_nFrame = 0;
    // The dimension labels of the plan frame being drawn (or last drawn): each steps aside
    // from those before it.
    CLabelLayout m_PlanLabels;
    // The layouts of the plan's labels, shared by the labels of one text.
    CLabelTexts m_PlanLabelLayouts;
    // The labels of the frame being drawn (or last drawn), in the order they are drawn over
    // its scene, before its GUI.
    std::vector<SPlanLabel> m_PlanLabelTexts;
    // The dimension labels the plan frame being drawn asked for, placed when its scene is
    // drawn (PlaceAskedPlanLabels).
    std::vector<SAskedPlanLabel> m_AskedPlanLabels;
    // What the frame before asked for, in the order it asked, and the order its labels were
    // placed in (indices into it): a frame asking for the same keeps the order.
    std::vector<SAskedPlanLabel> m_LastAskedPlanLabels;
    std::vector<std::uint32_t> m_PlanLabelOrder;
    // Which of them the frame before showed, when they overfilled its screen.
    SOverfilledPlanLabels m_OverfilledPlanLabels;
    // What the plan's labels were last put on the screen through (see PlanLabelSight), and how
    // many times it changed.
    SPlanLabelSight m_PlanLabelSight;
    std::uint64_t m_nPlanLabelSights = 0;
    // On OpenGL the plan's lines, dimensions and fills are drawn in few calls
    // (nodes/DrawBatch.h); false draws each node alone, as the other drivers do (tests
    // compare the two).
    bool m_bBatchPlanNodes = true;
    irr::scene::ISceneManager* m_p2DSceneManager = nullptr;
    irr::IrrlichtDevice* m_p2DDevice = nullptr;
    irr::video::IVideoDriver* m_p2DDriver = nullptr;
    irr::scene::ICameraSceneNode* m_p2DCamera = nullptr;
    irr::video::SColor m_2DClearColor{0};
    irr::scene::ICameraSceneNode* m_pHome3DCamera = nullptr;
    irr::scene::ICameraSceneNode* m_pHome2DCamera = nullptr;
    irr::scene::ICameraSceneNode* m_pCameras[kMaxCameras] = {};
    int m_nCameraCount = 0;
    irr::core::vector3df m_EyePoint{0, 0, 0};
    // What the default 3D placement is fitted to, and the 3D view's size it was fitted for.
    struct SHomeFit
    {
        bool set = false;
        double centreX = 0, centreZ = 0, baseHeight = 0;
        irr::core::vector3df outerLargest, outerSmallest;
        irr::core::dimension2du viewSize;
    } m_HomeFit;
    // How far every camera sees, grown with the room the home placement is fitted to.
    float m_fFarPlane = kDefaultFarPlane;
    CXMLDataList m_ShapeOverlays;
    CXMLDataList m_TextOverlays;
    CGridSceneNode* m_pGrid = nullptr;
    tagLightSlot m_LightSlots[kLightSlots];
    CXMLDataList* m_pLightList = nullptr;
    irr::scene::IBillboardSceneNode* m_pLightMark = nullptr;
    irr::video::E_DRIVER_TYPE m_DriverType = irr::video::EDT_DIRECT3D9;

private:
    // The active camera of the scene the mode shows (3D or plan); null in any other mode.
    irr::scene::ICameraSceneNode* ShownSceneCamera() const;
    // The default 3D placement (position, target) for the 3D view's present size.
    void Home3DPlacement(irr::core::vector3df& position, irr::core::vector3df& target);
    // When the 3D view's size differs from the one Home was fitted for: Home fitted anew, and
    // camera 0 moved with it when asked and it still stood at the old Home.
    void RefitHome3D(bool moveCameraAtHome);
    bool m_bFramesHeld = false;
    // The null device the 3D scene was built on while its device waited (kept until the
    // manager goes: what a holder that watches no move still points at stays alive), and
    // whether the device then failed to start.
    irr::IrrlichtDevice* m_pStandIn3DDevice = nullptr;
    bool m_b3DDeviceFailed = false;
    // How the textures of the null device were made, while its scene waits for the 3D device
    // (null otherwise): handed to the parts building in that scene (GetTextureRecipes), whose
    // texture makers note in it, and given to the makers of the manager's own 3D textures. It
    // goes when the scene has moved.
    std::unique_ptr<CTextureRecipes> m_pStandInRecipes;
    // The holders handed each move of the 3D scene (CEngineMoveWatch adds and removes itself).
    friend class CEngineMoveWatch;
    std::vector<CEngineMoveWatch*> m_MoveWatches;
    // The 3D device's GUI: skin colour, archives and the font to load.
    void Prepare3DGui(irr::IrrlichtDevice* device);
    // Makes every texture of the subtree's materials again on driver (those of from only, by
    // recipes of from's textures); each texture remade is noted in the move.
    void MoveTextures(irr::scene::ISceneNode* node, irr::video::IVideoDriver* from,
                      irr::video::IVideoDriver* to, const CTextureRecipes& recipes,
                      CEngineMove& move);
    void DropStandIn3DDevice();
    // The 3D device's GUI font is still to be loaded (see LoadPendingGuiFont).
    bool m_bGuiFontPending = false;
    struct CDeviceSet
    {
        irr::IrrlichtDevice* device;
        irr::scene::ISceneManager* scene;
        irr::video::IVideoDriver* driver;
    };
    CDeviceSet GetModeDevice() const;
    // Animates every scene but leaveOut (null: all).
    void AnimateScenes(const irr::scene::ISceneManager* leaveOut);
    void PrepareDevice(irr::IrrlichtDevice* device);
    // A new device of the mode takes the pending window and shows in window; the mode is shown.
    void AdoptDevice(irr::IrrlichtDevice* device, IViewPresenter* window, EViewMode mode);
    // The named light's item of the light list gets the place: "PosX" and "PosY" always,
    // "Elevation" when height is true; nothing without a list or an item of that name.
    void WriteLightItemPosition(const CString& name, const irr::core::vector3df& position,
                                bool height);
    void MountArchives(irr::IrrlichtDevice* device, bool allArchives);
    // Loads the 3D device's GUI font if it has not been yet (nothing for another device).
    void LoadPendingGuiFont(irr::IrrlichtDevice* device);
    void CreatePlanCamera();
    // Every camera sees twice the height of the highest default placement.
    void ApplyFarPlane(float highest);
    bool ReadBackFrame(EViewMode mode, irr::video::ITexture* target, CViewFrame& frame);
    irr::video::ITexture* GetRenderTarget(EViewMode mode, irr::video::IVideoDriver* driver);
    void RemoveLightMark();
    void RemoveCreatedLights();
    irr::scene::ILightSceneNode* ReadLightItem(CXMLItem* item);
    irr::scene::ILightSceneNode* SetLightNode(float level, const CString& name,
                                              const irr::core::vector3df& position, double radius,
                                              const irr::video::SColorf& ambient,
                                              const irr::video::SColorf& diffuse,
                                              const irr::video::SColorf& specular,
                                              const irr::core::vector3df& attenuation,
                                              bool shadows);
    static void SyncAspect(irr::scene::ISceneManager* scene, irr::video::IVideoDriver* driver);

    std::unique_ptr<CDeviceWindow> m_pDeviceWindows[2];
    IViewPresenter* m_pPresenters[2] = {};
    irr::video::ITexture* m_pRenderTargets[2] = {};
    // Each mode's frames, the last one shared with its presenter.
    CFramePair m_Frames[2];
    std::vector<irr::scene::ILightSceneNode*> m_CreatedLights;
    irr::scene::IBillboardSceneNode* m_pLightingMarker = nullptr;
    CJigFactory* m_pJigFactory = nullptr;
    // Set while CreateDevice builds a device: the hidden window it is drawing on.
    std::unique_ptr<CDeviceWindow> m_pPendingWindow;
    // The shared polygon fills of each device made, by the device's scene: they go with the
    // manager, after the devices whose polygons let go of them. The devices live as long as the
    // manager, so no later scene can stand where one of these stood while the table is kept.
    struct SDeviceFills
    {
        const irr::scene::ISceneManager* scene;
        std::unique_ptr<CPolygonFills> fills;
    };
    std::vector<SDeviceFills> m_PolygonFills;
};

// The book view's parts give their texture makers (CViewManager::GetTextureRecipes); null
// without a view manager.
inline CTextureRecipes* TextureRecipesOf(const CViewManager* view)
{
    return view ? view->GetTextureRecipes() : nullptr;
}

// The table view's polygons in scene share colour fills through
// (CViewManager::GetPolygonFills); null without a view manager.
inline CPolygonFills* PolygonFillsOf(const CViewManager* view,
                                     const irr::scene::ISceneManager* scene)
{
    return view ? view->GetPolygonFills(scene) : nullptr;
}
