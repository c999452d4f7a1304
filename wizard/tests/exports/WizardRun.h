// Runs of the wizard driven as a user goes through its pages, shared by the tests of the
// entry points: the control ids as the user meets them, one step per page shown, and the
// wizard's document read back as the host reads it.
#pragma once

#include "WizardHost.h"
#include "ui/GridCtrl.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace wizardrun
{
// Control ids as the user meets them.
enum : int
{
    kNext = 7105,
    kPrev = 7106,
    kShapeList = 7101,
    kGrid = 99999,
    kDoors = 7017,
    kWindows = 7018,
    kWall = 7027,
    kLeft = 7018,
    kWidth = 7031,
    kHeight = 7051,
    kElevation = 7060,
    kPreview = 7008,
    kFurnishWallGrid = 99988,
    kAllAppliances = 7097,
};

// What a user does on one page; false stops the run there (the driver cancels).
using PageStep = std::function<void(CDialogDriver& frame, CDialog& page)>;

inline void PickShape(CDialog& page, int shape)
{
    auto* list = dynamic_cast<CListCtrl*>(page.GetDlgItem(kShapeList));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(AfxClickListItem(*list, shape));
}

// Types the lengths into the wall grid's rows, as the grid's in-place editor ends each edit.
inline void TypeLengths(CDialog& page, const std::vector<const wchar_t*>& lengths)
{
    auto* grid = dynamic_cast<CGridCtrl*>(page.GetDlgItem(kGrid));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetRowCount(), static_cast<int>(lengths.size()));
    for (int row = 0; row < grid->GetRowCount(); ++row)
        grid->OnEndEditCell(row, 1, lengths[row], 0);
}

// One step per page shown, while the wizard runs.
inline void RunSteps(CDialogDriver& d, const std::vector<PageStep>& steps)
{
    for (const PageStep& step : steps)
    {
        if (!d.Dialog().IsModalRunning())
            return;
        CDialog* page = VisiblePage(d.Dialog());
        if (!page)
        {
            ADD_FAILURE() << "no page shown";
            return;
        }
        step(d, *page);
    }
}

struct SRun
{
    bool result = false;
    CString xml;
};

class CWizardRunTest : public CWizardHostTest
{
protected:
    // Runs the wizard with one step per page shown; after the last step the driver cancels
    // if the wizard is still open. The dialogs a step opens take the drivers given after.
    SRun Run(const std::vector<PageStep>& steps, bool outlineOnly = false, const wchar_t* held = L"",
             const std::vector<ModalDriver>& nested = {})
    {
        SRun run;
        run.xml = held;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                RunSteps(d, steps);
                if (d.Dialog().IsModalRunning())
                    d.Click(IDCANCEL);
            });
        for (const ModalDriver& driver : nested)
            drivers.Add(driver);
        run.result = outlineOnly ? BwPageWizard1(run.xml) : PageWizard1(run.xml);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return run;
    }
};

// The element placement steps taken as proposed: Next until the wizard ends (at most once per
// step).
inline PageStep AcceptPlacements()
{
    return [](CDialogDriver& d, CDialog&)
    {
        for (int step = 8; step <= 14 && d.Dialog().IsModalRunning(); ++step)
            EXPECT_TRUE(d.Click(kNext));
    };
}

// Next once, the page as offered.
inline PageStep NextAsOffered()
{
    return [](CDialogDriver& d, CDialog&) { EXPECT_TRUE(d.Click(kNext)); };
}

// Next on every page that follows, as offered, until the wizard ends.
inline PageStep NextToTheEnd()
{
    return [](CDialogDriver& d, CDialog&)
    {
        for (int page = 0; page < 20 && d.Dialog().IsModalRunning(); ++page)
        {
            EXPECT_TRUE(d.Click(kNext));
        }
    };
}

inline PageStep Shape(int shape)
{
    return [shape](CDialogDriver& d, CDialog& page)
    {
        PickShape(page, shape);
        EXPECT_TRUE(d.Click(kNext));
    };
}

inline PageStep Lengths(std::vector<const wchar_t*> lengths, bool next = true)
{
    return [lengths, next](CDialogDriver& d, CDialog& page)
    {
        TypeLengths(page, lengths);
        if (next)
        {
            EXPECT_TRUE(d.Click(kNext));
        }
    };
}

inline PageStep Counts(const wchar_t* doors, const wchar_t* windows)
{
    return [doors, windows](CDialogDriver& d, CDialog& page)
    {
        CDialogDriver counts(page);
        EXPECT_TRUE(counts.SetText(kDoors, doors));
        EXPECT_TRUE(counts.SetText(kWindows, windows));
        EXPECT_TRUE(d.Click(kNext));
    };
}

// Page 5: the furnishing declined (its caption clicked), so Next ends the wizard with the room.
inline PageStep DeclineFurnishing()
{
    return [](CDialogDriver& d, CDialog& page)
    {
        CDialogDriver walls(page);
        EXPECT_TRUE(walls.Click(7098));
        EXPECT_TRUE(d.Click(kNext));
    };
}

// One opening per tab: wall entry, position, width, height (and elevation for windows).
struct SOpening
{
    int wall;
    const wchar_t* left;
    const wchar_t* width;
    const wchar_t* height;
    const wchar_t* elevation = nullptr;
};

inline PageStep Openings(std::vector<SOpening> openings, bool next = true)
{
    return [openings, next](CDialogDriver& d, CDialog& page)
    {
        CDialogDriver boxes(page);
        for (size_t i = 0; i < openings.size(); ++i)
        {
            const SOpening& o = openings[i];
            if (i > 0)
            {
                EXPECT_TRUE(boxes.SelectTab(7067, static_cast<int>(i)));
            }
            EXPECT_TRUE(boxes.Select(kWall, o.wall));
            EXPECT_TRUE(boxes.SetText(kLeft, o.left));
            EXPECT_TRUE(boxes.SetText(kWidth, o.width));
            EXPECT_TRUE(boxes.SetText(kHeight, o.height));
            if (o.elevation)
            {
                EXPECT_TRUE(boxes.SetText(kElevation, o.elevation));
            }
        }
        if (next)
        {
            EXPECT_TRUE(d.Click(kNext));
        }
    };
}

// Page 5: ticks the listed walls as given (clicking the check cells that differ); no ticks
// given: every listed wall.
inline PageStep FurnishWalls(std::vector<bool> given = {})
{
    return [given](CDialogDriver& d, CDialog& page)
    {
        auto* grid = dynamic_cast<CGridCtrl*>(page.GetDlgItem(kFurnishWallGrid));
        ASSERT_NE(grid, nullptr);
        const std::vector<bool> ticks = given.empty() ? std::vector<bool>(grid->GetRowCount(), true) : given;
        ASSERT_EQ(grid->GetRowCount(), static_cast<int>(ticks.size()));
        for (int row = 0; row < grid->GetRowCount(); ++row)
        {
            auto* cell = dynamic_cast<CGridCellCheck*>(grid->GetCell(row, 1));
            ASSERT_NE(cell, nullptr);
            if ((cell->GetCheck() != FALSE) == ticks[row])
                continue;
            CRect rect;
            grid->GetCellRect(row, 1, &rect);
            AfxSimulateMouse(*grid, WM_LBUTTONDOWN, rect.CenterPoint(), MK_LBUTTON);
            AfxSimulateMouse(*grid, WM_LBUTTONUP, rect.CenterPoint());
            EXPECT_EQ(cell->GetCheck() != FALSE, ticks[row]) << "row " << row;
        }
        EXPECT_TRUE(d.Click(kNext));
    };
}

// Page 6: every appliance ticked or none, through the appliances check box.
inline PageStep Appliances(bool on)
{
    return [on](CDialogDriver& d, CDialog& page)
    {
        auto* all = dynamic_cast<CButton*>(page.GetDlgItem(kAllAppliances));
        ASSERT_NE(all, nullptr);
        if ((all->GetCheck() == BST_CHECKED) != on)
        {
            EXPECT_TRUE(CDialogDriver(page).Click(kAllAppliances));
        }
        EXPECT_TRUE(d.Click(kNext));
    };
}

// The element placement steps: each step shown is known by its title; the action given for
// that title acts on the page, then Next; until the wizard ends (at most once per step, so a
// refused Next cannot loop). The titles met are kept when asked for.
using PlacementAction = std::function<void(CDialogDriver& page)>;

inline PageStep Placements(std::map<std::wstring, PlacementAction> actions,
                           std::vector<std::wstring>* titles = nullptr)
{
    return [actions, titles](CDialogDriver& d, CDialog&)
    {
        for (int step = 8; step <= 14 && d.Dialog().IsModalRunning(); ++step)
        {
            CDialog* page = VisiblePage(d.Dialog());
            if (!page)
                break;
            CDialogDriver placement(*page);
            const std::wstring title = placement.GetText(7057).GetString();
            if (titles)
                titles->push_back(title);
            const auto found = actions.find(title);
            if (found != actions.end())
                found->second(placement);
            EXPECT_TRUE(d.Click(kNext));
        }
    };
}

// The wizard's document and the host's reading of it.
struct SDocument
{
    explicit SDocument(const CString& text)
    {
        EXPECT_TRUE(document.LoadFromString(text));
    }
    CXMLItem* PageElement(const wchar_t* n)
    {
        CXMLItem* root = document.FindRoot();
        return root ? FindItemByAttribute(root->FindChildList(L"P"), L"N", n) : nullptr;
    }
    CXMLDataList* Page(const wchar_t* n)
    {
        CXMLItem* page = PageElement(n);
        return page ? page->FindChildList(L"I") : nullptr;
    }
    CString Attribute(const wchar_t* page, const wchar_t* id, const wchar_t* name)
    {
        CXMLItem* item = FindItemByAttribute(Page(page), L"Id", id);
        return item ? item->GetAttribute(name) : CString(L"<none>");
    }
    // As the host does: the profile of page 1 with the lengths of page 2, wrapped in "xml".
    CString OutlineText()
    {
        CXMLItem* first = Page(L"1") ? Page(L"1")->GetFirstItem() : nullptr;
        CXMLDataList* profiles = first ? first->FindChildList(L"Profile") : nullptr;
        CXMLItem* profile = profiles ? profiles->GetFirstItem() : nullptr;
        if (!profile)
            return L"";
        CXMLDataList* points = profile->FindChildList(L"Point");
        for (POSITION pos = points ? points->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* point = points->GetNext(pos);
            CXMLItem* wall = FindItemByAttribute(Page(L"2"), L"Id", point->GetAttribute(L"Id"));
            if (wall)
                point->SetAttribute(L"Length_ENU", wall->GetAttribute(L"Length_ENU"));
        }
        CString text = L"<xml>\r\n";
        profile->WriteXMLString(text);
        return text + L"</xml>\r\n";
    }
    CXMLFileGenericNew document;
};

} // namespace wizardrun
