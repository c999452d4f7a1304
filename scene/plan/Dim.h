// CDim: a dimension of the plan: extension lines from the measured points, a dimension line at
// an offset, a slanted tick at each end and the length as a label in a box on the screen,
// centred on the middle of the dimension line, or moved out along the line until it keeps off
// the labels drawn before it in the frame and the doors' swings (the plan's label layout of the
// view manager). The lines and the label's text are kept from one drawing to the next and made
// again when what they are made of changed (the points, offsets, direction, colour, end marks,
// decimals, or the drawing unit the ticks and the shortest drawn length are measured in), so
// they follow the measured points without being built every frame; the label is laid out only
// when its text changed, and placed among the frame's labels at every drawing.
#pragma once

#include "CString.h"
#include "entity/Entity.h"
#include "nodes/DrawBatch.h"
#include "nodes/DrawnLines.h"
#include "plan/LabelLayout.h"

#include <cstdint>
#include <memory>

class CLabelText;
class CViewManager;

// Recorded (a unit's dimension, see CDrawRecord), its lines are kept and its label is asked for
// each frame. What its lines and label are made of is set through the setters below, each
// telling a change (CEntity::TellLookChanged) so that the record is made again: a frame where
// nothing was told reads no dimension (a plan of thousands of units looked at each one's
// fields, scattered in memory, in every frame).
class CDim : public CEntity, public CTakesDrawBatch, public CDrawnLive
{
public:
    // view: the view manager whose plan the dimension is drawn in (its owner's), whose label
    // layout and label queue it uses; null draws nothing.
    CDim(irr::scene::ISceneManager* manager, CViewManager* view, irr::scene::ISceneNode* parent,
         const irr::core::vector3df& position, const irr::core::vector3df& rotation,
         const irr::core::vector3df& scale, const irr::core::vector3df& direction, bool lines);
    ~CDim() override;

    void render() override;
    std::unique_ptr<CKeptLive> MakeKeeper() override;
    void DrawLive(CDrawBatch* batch, CKeptLive& kept) override;
    void DrawTicks(irr::video::IVideoDriver* driver);

    // The measured length with the decimals, after two blanks: "  60".
    CString GetComputedText() const;
    // True when the points are far enough apart ("1cm") to be drawn at all.
    bool IsDrawn() const;
    // The lines of one drawing (none with the lines flag off): the two extension lines and the
    // dimension line, then the ticks.
    CDrawnLines GetLines() const;
    CDrawnLines GetTicks() const;
    // The label shown at the last drawing.
    const CString& GetLabel() const { return m_strLabel; }
    // The lines drawn at the last drawing.
    const CDrawnLines& GetDrawnLines() const { return m_KeptLines; }

    // What the dimension is made of; each setter tells a change when the value differs.
    // The measured points.
    const irr::core::vector3df& GetStart() const { return m_Start; }
    const irr::core::vector3df& GetEnd() const { return m_End; }
    void SetStart(const irr::core::vector3df& start);
    void SetEnd(const irr::core::vector3df& end);
    // The side the dimension line stands off the points, and how far.
    const irr::core::vector3df& GetDirection() const { return m_Direction; }
    void SetDirection(const irr::core::vector3df& direction);
    double GetOffset() const { return m_dOffset; }
    void SetOffset(double offset);
    // How far from the points the extension lines begin.
    double GetExtensionStart() const { return m_dExtensionStart; }
    void SetExtensionStart(double extensionStart);
    int GetDecimals() const { return m_nDecimals; }
    void SetDecimals(int decimals);
    irr::video::SColor GetLineColor() const { return m_LineColor; }
    void SetLineColor(irr::video::SColor color);
    // 6 and 7 draw a slanted tick at each end; any other style none.
    int GetEndMarkStyle() const { return m_nEndMarkStyle; }
    void SetEndMarkStyle(int style);

private:
    // The label placed among the frame's labels; kept: whether the
    // label may ask for the place it asked for last, while nothing it stands by changed (the
    // dimension and its group are recorded as they were, and the labels' sight is the same).
    void DrawLabel(bool kept);
    // Works out where the label asks to stand, into m_Asked.
    bool WorkOutAsked();
    // Whether a drawing now draws anything: long enough, with a driver and a plan to draw in.
    bool DrawsNow() const;
    // What the drawn lines and the label's text are made of.
    struct SShape
    {
        irr::core::vector3df start, end, direction;
        double offset, extensionStart, centimetre;
        irr::video::SColor color;
        int endMarkStyle, decimals;
        bool lines;
    };
    SShape CurrentShape() const;
    static bool SameShape(const SShape& a, const SShape& b);
    // Makes the kept lines and label again when the shape changed since they were made.
    void KeepShape();
    void GetLineEnds(irr::core::vector3df& a, irr::core::vector3df& b) const;
    // Sets the field and tells the change, when the value differs (exactly: the engine's
    // comparison of vectors lets small moves pass as none).
    template <class T> void Change(T& field, const T& value);

    irr::video::SColor m_LineColor{0};
    int m_nEndMarkStyle = 6;
    irr::core::vector3df m_Start{0, 0, 0};
    irr::core::vector3df m_End{0, 0, 0};
    double m_dOffset;
    double m_dExtensionStart = 0.0;
    int m_nDecimals = 2;
    irr::core::vector3df m_Direction;

    CViewManager* m_pViewManager; // not owned
    irr::video::SMaterial m_LineMaterial;
    bool m_bLines;
    CString m_strLabel;
    // The shape the kept lines and label were made from (none yet: made at the first drawing).
    SShape m_KeptShape{};
    bool m_bKept = false;
    // Whether the last recording drew the dimension (its lines are then the kept ones).
    bool m_bRecordedDrawing = false;
    CDrawnLines m_KeptLines;
    std::shared_ptr<const CLabelText> m_pLabelText;
    // Where the label last asked to stand (its centre, its box and its line on the screen), and
    // the labels' sight it asked under (0: to be worked out again).
    struct SAsked
    {
        irr::core::position2di centre;
        irr::core::recti box;
        SLabelLine line;
    };
    SAsked m_Asked{};
    std::uint64_t m_nAskedSight = 0;
};
