// What the tables of the room's dialogs and of objects' origins share: the room's pickers and
// placers answering without the mouse, the surfaces the material commands act on and what the
// room keeps of them, and the program started with those tools.
#pragma once

#include "RoundTripRows.h"

#include "arch/Architecture.h"
#include "arch/Floor.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "text/NumberText.h"
#include "ui/Controls.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/TabCtrl.h"

#include <functional>
#include <vector>

namespace roundtrip
{
using irr::core::vector3df;

// The material dialog's controls as the user meets them.
enum : int
{
    kMaterialList = 1311,
    kMaterialKinds = 1313,
    kApplyAll = 1069,
    kMaterialOK = 1320,
};

// The pickers and placers of the room's commands, answering without the mouse: the wall and
// the node given, an opening placed at the start given.
class CScriptedArchTools : public IArchTools
{
public:
    EToolResult SelectNode(irr::scene::ISceneNode*& node) override
    {
        node = m_pNode;
        return node ? EToolResult::kAccepted : EToolResult::kNothing;
    }
    EToolResult SelectWall(bool, CWall*& wall) override
    {
        wall = m_pWall;
        return wall ? EToolResult::kAccepted : EToolResult::kNothing;
    }
    EToolResult SelectWall2D(CWall2D*& wall) override
    {
        wall = m_pWall && m_pRoom ? m_pRoom->FindWall2D(m_pWall) : nullptr;
        return wall ? EToolResult::kAccepted : EToolResult::kNothing;
    }
    EToolResult PlaceOpening(CWall*, tagOpeningStruct&, vector3df& start) override
    {
        ++m_Placed3D;
        start = m_Start;
        return EToolResult::kAccepted;
    }
    EToolResult PlaceOpening2D(CWall2D*, tagOpeningStruct&, bool, EDoorSide&,
                               vector3df& start) override
    {
        ++m_PlacedInPlan;
        start = m_Start;
        return EToolResult::kAccepted;
    }

    CArchitecture* m_pRoom = nullptr;
    CWall* m_pWall = nullptr;
    irr::scene::ISceneNode* m_pNode = nullptr;
    vector3df m_Start;
    int m_Placed3D = 0, m_PlacedInPlan = 0;
};

inline std::vector<CWall*> WallsOf(CArchitecture& room, bool pillars)
{
    std::vector<CWall*> walls;
    for (POSITION pos = room.m_Walls.GetHeadPosition(); pos;)
        if (CWall* wall = static_cast<CWall*>(room.m_Walls.GetNext(pos)); wall->IsPillar() == pillars)
            walls.push_back(wall);
    return walls;
}

inline CString Number(double value)
{
    return NumberToString(value);
}

// What the room keeps of a surface's material: its picture, angle and tile size.
inline CString SurfaceValues(const CString& texture, const tagMaterialStruct& material)
{
    return texture + L" | angle " + Number(material.angle) + L" | tile " + Number(material.tileSizeX) +
           L" x " + Number(material.tileSizeY);
}

enum class ESurface
{
    kFloor,
    kAllWalls,
    kOneWall, // the first wall, "Apply to all walls" cleared
    kPillar,  // "Apply to all walls" cleared
};

inline const char* SurfaceName(ESurface surface)
{
    switch (surface)
    {
    case ESurface::kFloor:
        return "floor";
    case ESurface::kAllWalls:
        return "all walls";
    case ESurface::kOneWall:
        return "one wall";
    case ESurface::kPillar:
        return "pillar";
    }
    return "";
}

inline CString SurfaceOf(CArchitecture& room, ESurface surface)
{
    switch (surface)
    {
    case ESurface::kFloor:
        return room.m_pFloor ? SurfaceValues(room.m_pFloor->m_strTexture, room.m_pFloor->m_Material)
                             : CString(L"(no floor)");
    case ESurface::kAllWalls:
    {
        CString all;
        for (CWall* wall : WallsOf(room, false))
            all += SurfaceValues(wall->m_strTexture, wall->m_Material) + L"; ";
        return all;
    }
    case ESurface::kOneWall:
    case ESurface::kPillar:
    {
        const std::vector<CWall*> walls = WallsOf(room, surface == ESurface::kPillar);
        return walls.empty() ? CString(L"(none)")
                             : SurfaceValues(walls.front()->m_strTexture, walls.front()->m_Material);
    }
    }
    return CString();
}

// Clicks the entry named on the tab, the first tab holding it.
inline bool ClickMaterial(CDialogDriver& d, const CString& name)
{
    auto* kinds = dynamic_cast<CTabCtrl*>(d.Dialog().GetDlgItem(kMaterialKinds));
    auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kMaterialList));
    if (!kinds || !list)
        return false;
    for (int tab = 0; tab < kinds->GetItemCount(); ++tab)
    {
        d.SelectTab(kMaterialKinds, tab);
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == name)
                return AfxClickListItem(*list, i);
    }
    return false;
}

// The program started with the pickers and placers above given to its room.
class CRoomRoundTrip : public CProjectRoundTrip
{
protected:
    void SetUp() override
    {
        CProjectRoundTrip::SetUp();
        if (HasFatalFailure())
            return;
        m_Tools.m_pRoom = &Room();
        Room().SetTools(&m_Tools);
    }
    void TearDown() override
    {
        if (m_pApp)
            Room().SetTools(nullptr);
        CProjectRoundTrip::TearDown();
    }
    CArchitecture& Room() { return App().m_State.m_Architecture; }

    // The surface's material command with the dialog driven by the step, then OK.
    void RunMaterial(ESurface surface, const std::function<void(CDialogDriver&)>& step)
    {
        const std::vector<CWall*> walls = WallsOf(Room(), surface == ESurface::kPillar);
        m_Tools.m_pWall = walls.empty() ? nullptr : walls.front();
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                step(d);
                auto* applyAll = dynamic_cast<CButton*>(d.Dialog().GetDlgItem(kApplyAll));
                const bool all = surface == ESurface::kAllWalls;
                if (applyAll && surface != ESurface::kFloor &&
                    (applyAll->GetCheck() == BST_CHECKED) != all)
                    d.Click(kApplyAll);
                d.Click(kMaterialOK);
            });
        if (surface == ESurface::kFloor)
            Room().ChangeFloorMaterial();
        else
            Room().ChangeWallMaterial();
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
    CScriptedArchTools m_Tools;
};
} // namespace roundtrip
