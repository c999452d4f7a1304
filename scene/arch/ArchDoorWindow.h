// A door or window set into a wall: CArchDoorWindow, a thin box standing in the wall's
// thickness whose two faces show the picture of the chosen model (it is not cut into the wall:
// its box is 0.2 thicker than the wall, so its faces lie 0.1 in front of the wall's), and
// CArchDoorWindow2D, its plan symbol: an outline with a light fill, a dimension of its width
// and, for a door, a 30-degree swing arc.
//
// Ownership: the wall owns the opening (its door or window list), the plan wall owns the
// symbol; each points at the other without owning it. The symbol owns its swing arc.
#pragma once

#include "arch/DoorSide.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"

class CCircle;
class CArchDoorWindow2D;

// The picture of a door or window model: its block file in the library's block folder, which
// the archive reads whatever its extension.
CString OpeningTextureOf(const CString& block);
// The block a picture in the block folder names ("lib/arch/doors/blocks/ad1.pgj" gives "ad1",
// the last extension removed); empty for a picture anywhere else.
CString OpeningBlockOf(const CString& texture);
// The four corners of an opening's box: across its wall from `before` to `beyond`, along it from
// 0 to `along`, turned by turn and moved to origin, added to points.
void OpeningCorners(const irr::core::matrix4& turn, const irr::core::vector3df& origin,
                    float before, float beyond, float along, CPointArray& points);

class CArchDoorWindow : public CWall
{
    DECLARE_DYNAMIC(CArchDoorWindow)

public:
    CArchDoorWindow(const CPointArray& footprint, double height, irr::scene::ISceneManager* manager,
                    CViewManager* view, double width, double depth);

    // The wall's sweep; only the bottom and the two pictured faces stay visible.
    void BuildTiles() override;
    // The picture on every tile, solid and without shine; the bump path is only stored.
    void SetMaterial(const CString& texturePath, const CString& bumpPath) override;
    // Shows or hides the bottom and the faces; neither the stored flag nor the symbol change.
    void SetVisible(bool visible) override;
    // Fills the "D" or "W" element the wall made.
    virtual void WriteItem(CXMLItem* item);

    CString GetDWName() const { return m_strDWName; }
    CString GetBlockName() const { return m_strBlockName; }

    CArchDoorWindow2D* m_pSymbol = nullptr; // not owned
    bool m_bWindow = false;
    CString m_strDWName;
    CString m_strBlockName;

protected:
    // Its plan symbol and the symbol's swing arc.
    bool IsOwnPlanNode(const irr::scene::ISceneNode* node) const override;
    bool IsTileAlwaysHidden(int index) const override
    {
        return index == 1 || index == 3 || index == 5;
    }
};

class CArchDoorWindow2D : public CWall2D
{
public:
    // view: the view manager whose plan scene the symbol stands in (its owner's; may be null),
    // whose plan labels a shown swing keeps off.
    CArchDoorWindow2D(const CPointArray& outline, double height, irr::scene::ISceneNode* parent,
                      irr::scene::ISceneManager* manager, CViewManager* view,
                      CPolygonFills* fills, double width, double depth, bool window);
    ~CArchDoorWindow2D() override;

    // A new door's symbol swings to this side until it is given one.
    static constexpr EDoorSide kNewSymbolSide = EDoorSide::kStartBase;

    // Turns a door's swing to the side (none leaves the swing as it is); a window's side is
    // none.
    void SetOpeningSide(EDoorSide side);
    EDoorSide GetOpeningSide() const { return m_Side; }
    // A window's fill lies 3 mm inside its outline; a door's reaches 7 mm beyond each wall face
    // and 1.4 mm beyond each jamb.
    void BuildFill(irr::video::SColor color) override;
    bool IsSymbolNode(const irr::scene::ISceneNode* node) const;
    CCircle* GetSwingArc() const { return m_pArc; }
    // Registers the symbol for the frame; a shown swing in the plan keeps the frame's dimension
    // labels off its arc, its leaf and its inside.
    void OnRegisterSceneNode() override;
    bool RegistersPlainly() const override { return false; }

    CArchDoorWindow* m_pOpening = nullptr; // not owned
    bool m_bWindow;

private:
    CCircle* m_pArc = nullptr; // owned
    EDoorSide m_Side = kNewSymbolSide;
};
