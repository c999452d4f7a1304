// Labels of the plan: texts on filled boxes, laid out once per change of their text (see
// LabelText.h), queued while the plan scene is drawn and drawn over it by the render step,
// before the frame's GUI.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"
#include "nodes/DrawRecord.h"
#include "plan/LabelText.h"

#include <memory>
#include <vector>

class CViewManager;

// The screen point of a scene point with the scene's active camera, or (0, 0) without one.
irr::core::position2di ProjectToScreen(irr::scene::ISceneManager* scene,
                                       const irr::core::vector3df& point);

// The layout of the text in the default font of the view's plan device, its box the text's size
// times the factors (whole pixels): `laid` as it is when it is that layout already, else the
// one the view's other labels of that text share (CLabelTexts), laid out anew when none does.
// Null without a view or its plan device.
const CLabelText* LayOutPlanLabel(CViewManager* view, std::shared_ptr<const CLabelText>& laid,
                                  const CString& text, double widthFactor, double heightFactor,
                                  bool border);

// Queues the laid-out label for the view's plan frame being drawn, in a box of its size
// centred on centre, filled with the colour (without one, the plan view's background, opaque).
// Returns the box (empty without a view, its plan device or a layout).
irr::core::recti QueuePlanLabel(CViewManager* view, const std::shared_ptr<const CLabelText>& laid,
                                irr::core::position2di centre,
                                const irr::video::SColor* fill = nullptr);

// Asks for a dimension's label of the plan frame being drawn: the laid-out text in a box
// centred on centre, on its line, which steps aside from the labels and outlines before it
// (CLabelLayout::Place) when the frame's labels are placed.
void AskPlanLabel(CViewManager* view, const std::shared_ptr<const CLabelText>& laid,
                  irr::core::position2di centre, const irr::core::recti& box,
                  const SLabelLine& line, int reach);

// How many times what puts the view's plan labels on the screen (SPlanLabelSight) changed,
// counting the scene's camera, picture and font now: a label that did not change since it
// asked at the same count asks for the same place again.
std::uint64_t PlanLabelSight(CViewManager* view, irr::scene::ISceneManager* scene);

// The labels a record's dimensions asked for in a frame (CKeptLive), asked for again in later
// frames under the same sight (PlanLabelSight) without a visit to each dimension. Keeps the
// asks of one view's plan scene; a dimension of another makes it keep nothing.
class CKeptPlanLabels : public CKeptLive
{
public:
    CKeptPlanLabels(CViewManager* view, irr::scene::ISceneManager* scene);
    bool IsFor(const CViewManager* view, const irr::scene::ISceneManager* scene) const
    {
        return view == m_pView && scene == m_pScene;
    }
    void StartKeeping() override;
    void EndKeeping() override;
    void KeepNothing() override { m_bWhole = false; }
    bool IsCurrent() override;
    void HandAgain() override;

private:
    CViewManager* m_pView;               // not owned
    irr::scene::ISceneManager* m_pScene; // not owned
    std::vector<SAskedPlanLabel> m_Kept;
    // Where the asks kept began among the frame's; the sight they were asked under.
    std::size_t m_nFrom = 0;
    std::uint64_t m_nSight = 0;
    bool m_bWhole = false;
};

// Whether the labels asked for would together cover more of a screen of the size than there
// is, each counted by its part on the screen. Such labels cannot all be read however they
// stand: many would find no free place, and those that did would stand far from their lines,
// to be read as the lengths of others. There each label keeps the middle of its line.
bool LabelsOverfillScreen(const std::vector<SAskedPlanLabel>& asked,
                          const irr::core::dimension2du& screen);

// Places the labels the frame asked for and queues them (QueuePlanLabel), in an order of their
// own: the labels of longer lines first (a whole length keeps the middle of its line, its parts
// step aside), then by their boxes down and across the screen (then their lines, then their
// texts), not in the order the scene happened to draw their dimensions. Which of two crowding labels steps
// aside then depends on where they stand alone, not on what else the plan holds (the engine
// orders nodes at the same distance from the camera by the whole list of nodes it files).
// Labels that overfill the screen (LabelsOverfillScreen) each stay on the middle of their
// line, queued in the reverse of that order: a room's whole length is drawn over its parts'
// (those wholly under labels drawn after them are left out).
void PlaceAskedPlanLabels(CViewManager* view);

// Draws the labels in their order on the device's driver, each on its fill with the text in
// the skin's colour of button texts, clipped to the screen.
void DrawPlanLabels(const std::vector<SPlanLabel>& labels, irr::IrrlichtDevice* device);
