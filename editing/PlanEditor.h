// CPlanEditor: the content of the plan besides the room: the placed units and the plan texts,
// with the pick and drag state the view's mouse sets. The application owns exactly one.
//
// The units themselves are not built yet. Until they are, the plan editor is the place the
// application, the document and the view already call: picking finds nothing, the lighting,
// display-mode, visibility and 2D-colour calls change nothing, and a project's "U" and "T"
// elements are kept as they were read and written back unchanged, so that opening and saving a
// project loses none of its units and texts. Opening a project that has any says once that they
// are not shown.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"
#include "ui/Geometry.h"

#include <memory>
#include <vector>

class CMText;
class CUnit;
class CViewManager;
class CXMLFile;
class CXMLItem;

class CPlanEditor
{
public:
    CPlanEditor();
    ~CPlanEditor();
    CPlanEditor(const CPlanEditor&) = delete;
    CPlanEditor& operator=(const CPlanEditor&) = delete;

    // The view's first initial update: the view manager and its 3D device, scene and driver.
    void SetViewManager(CViewManager* viewManager, irr::IrrlichtDevice* device,
                        irr::scene::ISceneManager* scene, irr::video::IVideoDriver* driver);
    CViewManager* GetViewManager() const { return m_pViewManager; }

    // Empties the plan (the kept "U" and "T" elements too) and forgets the pick state.
    void Clear();
    // True when the plan holds no unit.
    bool IsEmpty() const;

    // --- display ------------------------------------------------------------------------------
    // Applies m_nDisplayMode (0 textured, 1 tiles keep their material, 2 untextured).
    void SetDisplayMode();
    void SetLighting(const bool& flag);
    void SetLightingOff(const bool& lights);
    // The project's off-flags (ComputeOffFlags) applied to the units.
    void ApplyVisibility(const int& offFlags);
    // The units' plan symbols refilled after the 2D colour table changed.
    void Refresh2DColors();

    // --- mouse ----------------------------------------------------------------------------------
    // The unit under the point of the view (client pixels), highlighted; null when none.
    CUnit* PickNode(const CPoint& point);
    // The plan text under the point; null when none.
    CMText* PickText(const CPoint& point);
    // A mouse move while the left button is held: drags the picked unit or the pending text.
    void OnMouseMove();
    // The left button's release: the picked unit loses its highlight; no unit or text is
    // picked any more.
    void ReleasePick();

    // --- project file ---------------------------------------------------------------------------
    // The units ("U") and texts ("T") of an opened project's root; nothing for null.
    void LoadFromXML(CXMLFile* document);
    // Appends one "U" per unit, then one "T" per text, to the project root being written.
    void WriteXML(CXMLItem* projectRoot) const;

    int m_nDisplayMode = 0;
    bool m_bButtonDown = false;
    CUnit* m_pPickedUnit = nullptr;
    CMText* m_pPendingText = nullptr;

private:
    void KeepElements(CXMLItem* root, const wchar_t* elementName,
                      std::vector<std::unique_ptr<CXMLItem>>& kept);

    CViewManager* m_pViewManager = nullptr;
    irr::IrrlichtDevice* m_p3DDevice = nullptr;
    irr::scene::ISceneManager* m_p3DSceneManager = nullptr;
    irr::video::IVideoDriver* m_p3DDriver = nullptr;
    // Copies of the project's "U" and "T" elements, in their order.
    std::vector<std::unique_ptr<CXMLItem>> m_KeptUnits;
    std::vector<std::unique_ptr<CXMLItem>> m_KeptTexts;
};

// The off-flags of a project's on/off list: the bit of every category whose ID is listed (IDs
// compared without regard to case): IDS_UNITS 1, IDS_DOORS 2, IDS_BASEBOARD 4, IDS_COUNTER 8,
// IDS_BACKSPLASH 16, IDS_LIGHTRAIL 32, IDS_CROWN 64, IDS_APPS 128, IDS_ACCS 256, IDS_DIMS 512,
// IDS_ARCH_DIMS 1024. Null gives 0.
class CXMLDataList;
int ComputeOffFlags(const CXMLDataList* onOffList);
