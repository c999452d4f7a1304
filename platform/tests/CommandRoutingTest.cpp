/*
 * Checks which object receives a command and how that decides whether menu items are enabled. A
 * command enters at the frame and is offered to the active view, its document and the application
 * in turn, until one handles it. The test classes carry sets of command ids they handle or grey,
 * and running a command writes a name to a shared log. Each test therefore starts from a new
 * route, whose constructor clears that log.
 */
#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

using namespace frametest;

namespace
{
// A frame, its active view and the view's document, with no windows: routing is plain calls.
struct CRoute
{
    CTestApp app;
    CTestFrame frame;
    CTestView view;
    CTestDocument doc;

    CRoute()
    {
        Log().clear();
        doc.AddView(&view);
        // Without an active view the frame would have no way to the view or, through it, to the
        // document.
        frame.SetActiveView(&view, FALSE);
    }
    // doc is the last member and is destroyed first, so the view is detached while both still
    // exist.
    ~CRoute() { doc.RemoveView(&view); }
};

constexpr UINT kCommand = 40001;

// The state command-update gives an item, as a menu item would get it.
class CStateProbe : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        enabled = on;
        // As in MFC, this flag tells DoUpdate that an update handler has already set the state, so
        // it does not apply its own default on top.
        m_bEnableChanged = TRUE;
    }
    // Neither TRUE nor FALSE, so a probe whose state was never set fails the comparison.
    BOOL enabled = -1;
};
} // namespace

TEST(CommandRouting, FrameThenViewThenDocumentThenApplication)
{
    const struct
    {
        const char* name;
        bool frame, view, document, application;
        const char* runs; // "" when nobody handles it
    } cases[] = {
        {"frame first", true, true, true, true, "frame"},
        {"view before document", false, true, true, true, "view"},
        {"document before application", false, false, true, true, "document"},
        {"application last", false, false, false, true, "application"},
        {"nobody", false, false, false, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRoute route;
        if (c.frame)
            route.frame.m_handled.insert(kCommand);
        if (c.view)
            route.view.m_handled.insert(kCommand);
        if (c.document)
            route.doc.m_handled.insert(kCommand);
        if (c.application)
            route.app.m_handled.insert(kCommand);
        const BOOL handled = route.frame.OnCmdMsg(kCommand, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(handled != FALSE, *c.runs != 0);
        // Comparing the whole log also shows that no later object ran the command after the first
        // one took it.
        if (*c.runs)
            EXPECT_EQ(Log(), std::vector<std::string>{c.runs});
        else
            EXPECT_TRUE(Log().empty());
    }
}

TEST(CommandRouting, AskingForAHandlerRunsNothing)
{
    CRoute route;
    route.doc.m_handled.insert(kCommand);
    AFX_CMDHANDLERINFO info;
    // The non-null last argument turns the call into a question: it fills in the target and runs
    // nothing.
    EXPECT_TRUE(route.frame.OnCmdMsg(kCommand, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &route.doc);
    EXPECT_TRUE(Log().empty());
}

TEST(CommandRouting, CommandUpdateDisablesWhatNobodyHandles)
{
    const struct
    {
        const char* name;
        bool handled;
        bool greyedByUpdateHandler;
        BOOL expected;
    } cases[] = {
        {"handled by the application: enabled", true, false, TRUE},
        {"handled by nobody: disabled", false, false, FALSE},
        {"handled, but its update handler disables it", true, true, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRoute route;
        if (c.handled)
            route.app.m_handled.insert(kCommand);
        // The greying sits in the document while the application handles the command, so the third
        // case shows that an update handler outweighs the mere presence of a command handler.
        if (c.greyedByUpdateHandler)
            route.doc.m_greyed.insert(kCommand);
        CStateProbe probe;
        probe.m_nID = kCommand;
        probe.DoUpdate(&route.frame, TRUE);
        EXPECT_EQ(probe.enabled, c.expected);
        EXPECT_TRUE(Log().empty()) << "command-update runs no command";
    }
}

TEST(CommandRouting, DocumentAndApplicationHandleTheFileCommands)
{
    CRoute route;
    AFX_CMDHANDLERINFO info;
    for (UINT id : {ID_FILE_SAVE, ID_FILE_SAVE_AS})
    {
        // Stops the test on failure, because info is reused and could still hold the target of the
        // previous id.
        ASSERT_TRUE(route.frame.OnCmdMsg(id, CN_COMMAND, nullptr, &info));
        EXPECT_EQ(info.pTarget, &route.doc);
    }
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_APP_EXIT})
    {
        ASSERT_TRUE(route.frame.OnCmdMsg(id, CN_COMMAND, nullptr, &info));
        EXPECT_EQ(info.pTarget, &route.app);
    }
    // Without recent files, their commands have no handler.
    EXPECT_FALSE(route.frame.OnCmdMsg(ID_FILE_MRU_FILE1, CN_COMMAND, nullptr, &info));
}

TEST(CommandRouting, MenuItemsFollowCommandUpdate)
{
    CRoute route;
    route.app.m_handled.insert(kCommand);
    CMenu& menu = *route.frame.GetMenu();
    ASSERT_TRUE(menu.LoadMenuText(L"POPUP &File\nITEM 40001 Handled\nITEM 40002 Nobody's\nEND\n"));
    route.frame.UpdateMenuItems(&menu);
    // The state holds other flags too, so only the grey bit is compared.
    EXPECT_EQ(menu.GetMenuState(40001, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(menu.GetMenuState(40002, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}
