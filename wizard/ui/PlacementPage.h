// The element placement page: the last page of the wizard, shown for every element step
// (corner units, sink, dishwasher, hob and oven, hood, tall unit, refrigerator). For the step's
// element type it offers the catalogue units the rules allow (photo list) and their sizes, keeps
// the elements of the type in a list of tabs, lets the user put each on a wall (a corner unit on
// a corner) at a distance from the wall's start, and shows the room's plan with the footprints
// of what is placed.
//
// One object serves all the steps: the frame sets the step flags, shows the page and calls
// Refresh; on Next and Prev it calls CheckStep, which writes the elements back into the
// chosen-element list. The code is split by what it does:
//   PlacementPage.cpp         life, controls, their looks, the routing of notifications
//   PlacementStepDisplay.cpp  Refresh: the preview's room, the step's picture and texts
//   PlacementCandidates.cpp   the catalogue units the rules allow and the positions offered
//   PlacementElementList.cpp  the element tabs: loading, adding, deleting
//   PlacementEditing.cpp      the current element into the controls and each control back
//   PlacementStepCheck.cpp    CheckStep: every element checked and written back
//   PlacementChecks.cpp       the placement checks, reporting or silent
//   PlacementAppliances.cpp   the element's appliances and their catalogue buttons
//   PlacementPreview.cpp      the current element's footprint in the preview
//   PlacementButtons.cpp      the two choice buttons (corner side, side of the sink)
// The rules themselves are in model/ElementPlacement.
#pragma once

#include "RadioButtonColor.h"
#include "StaticMenu.h"
#include "XComboBox.h"
#include "XListCtrlPhoto.h"
#include "XTabCtrl.h"
#include "model/AutoFurnish.h"
#include "model/ElementKind.h"
#include "model/UnitFootprint.h"
#include "model/WizardArch.h"
#include "ui/LiveBoxMemory.h"
#include "ui/StaticWall.h"
#include "ui/WizardPage.h"
#include "units/OrnelUnit.h"

#include <functional>

class CXMLWizardFurniture;

class CDlgChildPage7_Irr : public CWizardPage
{
public:
    // The step flags: [0] empty step, then one per element type in the order sink, dishwasher,
    // refrigerator, stove and oven, hood, tall unit (all six clear: the corner step).
    enum EStepFlag
    {
        kEmptyStep = 0,
        kSinkStep,
        kDishwasherStep,
        kRefrigeratorStep,
        kStoveOvenStep,
        kHoodStep,
        kTallUnitStep,
        kStepFlags
    };

    // The selector of an element type: the types' flags follow the step flag of the sink in
    // the element types' own order.
    static EStepFlag StepFlagOf(EElementKind kind)
    {
        return static_cast<EStepFlag>(kSinkStep + ElementIndex(kind));
    }

    CDlgChildPage7_Irr();
    ~CDlgChildPage7_Irr() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnPaint() override;

    // --- what the frame sets after creating the page ------------------------------------
    CXMLWizardFurniture* m_pRules = nullptr;
    // The manufacturer catalogue's appliance references (its "ApplianceCatalog" category: "R"
    // entries with "ID", "K") and the catalogs index's "Default" entries; not owned.
    CXMLDataList* m_pApplianceReferences = nullptr;
    CXMLDataList* m_pCatalogDefaults = nullptr;
    // The picture of an appliance reference (its catalogue item's "Photo"); without it the
    // reference's own "Photo".
    std::function<CString(const CXMLItem&)> m_ReferencePhoto;
    // The width of an appliance reference (its catalogue item's "X_1"); without it the
    // reference's own "X_1".
    std::function<CString(const CXMLItem&)> m_ReferenceWidth;
    // The catalog library's cabinet and appliance tables, for the footprints of the preview.
    CabinetTableSource m_CabinetTables;
    CabinetTableSource m_ApplianceTables;
    bool m_bStepFlags[kStepFlags] = {};
    CAutoFurnish m_Engine{nullptr};

    // --- the step (frame calls) -----------------------------------------------------------
    // Builds everything the step shows from the buffer.
    void Refresh();
    // Next (goingBack false): checks every element and writes them back; Prev: writes them back
    // unchecked. False keeps the step (after the check's message).
    bool CheckStep(bool goingBack);
    bool IsEmptyStep() const { return m_bStepFlags[kEmptyStep]; }
    const CString& ElementType() const { return m_strType; }

    // --- candidates and elements ------------------------------------------------------------
    bool FillCandidates();
    void LoadElements();
    void AddElement();
    void DeleteElement();
    void OnMenuCommand();

    // --- one element ---------------------------------------------------------------------------
    void ShowElement(int tab);
    void SyncCatalogUnit();
    void OnTabChanged();
    void OnSizeChanged();
    void OnPositionChanged();
    void OnLeftChanged();
    // The element's position when its box takes the focus.
    void RememberLeft();
    // A position that is not a length is refused: the element, its box and the preview go back
    // to the position remembered.
    void OnLeftKillFocus();
    void OnCentreUnderWindow();
    void OnCentreLabelClicked();
    void OnUpperChoice();
    void OnLowerChoice();

    // --- checks (reporting: the message shown; silent: none) ------------------------------
    bool CheckCornerElement(const CXMLItem* element);
    bool IsCornerElementValid(const CXMLItem* element);
    bool CheckElementPosition(const CXMLItem* element);
    bool IsElementPositionValid(const CXMLItem* element);

    // --- appliances ------------------------------------------------------------------------------
    void SetDefaultAppliances();
    void ChooseAppliance(int number);

    // --- the preview -----------------------------------------------------------------------------
    void UpdatePreviewUnit();
    void OnUnitPhotoChanged();

    CXMLItem* CurrentElement() const;
    bool IsCornerStep() const { return m_strType.CompareNoCase(L"Corner") == 0; }

    // --- members (controls and lists) --------------------------------------------------------
    CXMLDataList m_BaseCandidates;
    CXMLDataList m_WallCandidates;
    CXComboBox m_Positions;
    CXComboBox m_Sizes;
    CStaticColor m_Frame{RGB(255, 255, 255)};
    CStaticColor m_Background{RGB(255, 255, 255)};
    CStaticColor m_CentreLabel{RGB(255, 255, 255)};
    CButton m_Centre;
    CButton m_Appliance1;
    CButton m_Appliance2;
    bool m_bSecondAppliance = false;
    CStaticColor m_LeftLabel{RGB(255, 255, 255)};
    CRadioButtonColor m_Upper;
    CRadioButtonColor m_Lower;
    CEdit m_Left;
    CLiveBoxMemory m_LeftBefore;
    CXListCtrlPhoto m_Units;
    bool m_bHasElements = false;
    bool m_bFilling = false;
    CString m_strType;
    CString m_strDefaultWall;
    // The element of the step that fits on none of the furnished walls in its unit and size
    // (that size's "ID" kept): Next goes on without it. Null while the element has a place.
    const CXMLItem* m_pWithoutRoom = nullptr;
    CString m_strWithoutRoomSize;
    int m_nDecimals = 0;
    CXTabCtrl m_Tabs;
    CXMLDataList m_Elements;
    COrnelUnit m_DefaultPosition{L"0cm"};
    CXMLDataList m_PositionList;
    CStaticMenu m_Menu;
    CImageList m_MenuImages;
    CStringArray m_MenuTips;
    CXListCtrlPhoto::CDLListCtrlPhotos m_PhotoCache;
    std::int32_t m_nDrawingUnit;
    CStaticWall3DWizard m_Preview;
    CXMLWizardArch::CPointArray m_OutlinePoints;
    CXMLWizardArch::CPointArray m_ClosingPoints;
    CObList m_Footprints;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Step display parts.
    void FeedPreview();
    void SetStepTexts();
    // The display name of the element type (its label when the group has one).
    CString TypeDisplayName() const;
    void ShowControls(std::initializer_list<int> ids, bool show);
    void EnableControls(std::initializer_list<int> ids, bool enable);
    // The page's appliance captions, from the element (its own appliances) or the defaults.
    void ShowElementAppliances(const CXMLItem* element);
    // A reporting check shows its message; the silent one does not.
    bool RunCheck(const CXMLItem* element, bool corner, bool report);
    // Writes a length (drawing units) into the position edit, which stores it as "Left".
    void SetLeftText(const CString& text);
    // An element whose place the position check refuses moves to the first free place
    // (FindFreePosition) when movable; where there is none it is the step's element without
    // room.
    void FindRoom(CXMLItem& element, bool movable);
    // Another unit or size chosen for the element without room: a place is looked for again,
    // and the user told when there is still none.
    void LookForRoomAgain();
    void SetWithoutRoom(CXMLItem* element);
    void TellNoRoom();
    // The dishwasher's and refrigerator's appliance follows the unit's width.
    void ProposeApplianceOfWidth(CXMLItem& element, const CString& previousWidth);
    // The dishwasher step's side buttons.
    void PlaceBesideSink(bool leftOfSink);
    void ChooseCornerLevel(bool upper);
};
