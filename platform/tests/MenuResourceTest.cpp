/*
 * Feeds menu and accelerator resources written as plain text to their parsers and checks what
 * comes out. Menu text goes straight into a CMenu, well formed and malformed. Accelerator text is
 * first added to a resource module that is made current, and the loader then finds it there by its
 * id.
 */
#include "Resources.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

TEST(MenuResource, DropDownsItemsAndSeparators)
{
    CMenu menu;
    // One drop-down ends its lines with "\r\n" and the other with "\n", and both must parse. The
    // "\\t" reaches the parser as a backslash and a t, and the item's text comes back with a real
    // tab.
    ASSERT_TRUE(menu.LoadMenuText(L"POPUP &File\r\n"
                                  L"ITEM 57600 &New\\tCtrl+N\r\n"
                                  L"SEPARATOR\r\n"
                                  L"ITEM 57665 E&xit\r\n"
                                  L"END\r\n"
                                  L"POPUP &Help\n"
                                  L"ITEM 57664 &About Vellicor...\n"
                                  L"END\n"));
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(L"&Help"));
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMenuItemCount(), 3);
    file->GetMenuString(57600, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString(L"&New\tCtrl+N"));
    EXPECT_EQ(file->GetMenuItemID(1), 0u) << "a separator";
    EXPECT_EQ(file->GetMenuItemID(2), 57665u);
}

TEST(MenuResource, MalformedTextIsRefused)
{
    const wchar_t* cases[] = {
        L"POPUP &File\nITEM 57600 New\n",        // no END
        L"END\n",                                // END without POPUP
        L"POPUP &File\nITEM x New\nEND\n",       // not a number
        L"POPUP &File\nITEM 70000 New\nEND\n",   // not a command id
        L"POPUP &File\nBUTTON 1 New\nEND\n",     // unknown entry
    };
    for (const wchar_t* text : cases)
    {
        CMenu menu;
        EXPECT_FALSE(menu.LoadMenuText(text)) << CString(text).GetString();
    }
}

TEST(MenuResource, AcceleratorsFromTheModule)
{
    CResourceModule module("accelerator test");
    // Four lines give three accelerators: "bad" is skipped without losing the others. The words
    // after the command id add to FVIRTKEY, which is set even when there are none.
    module.AddData(L"ACCELERATORS", 300, "N 57600 CONTROL\n0x2E 57635 SHIFT\n0x75 57680\nbad\n");
    CResourceModuleSwitch current(&module);
    const std::vector<ACCEL> accelerators = AfxLoadAccelerators(300);
    ASSERT_EQ(accelerators.size(), 3u);
    EXPECT_EQ(accelerators[0].key, 'N');
    EXPECT_EQ(accelerators[0].cmd, 57600);
    EXPECT_EQ(accelerators[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(accelerators[1].key, 0x2E);
    EXPECT_EQ(accelerators[1].fVirt, FVIRTKEY | FSHIFT);
    EXPECT_EQ(accelerators[2].fVirt, FVIRTKEY);
    EXPECT_TRUE(AfxLoadAccelerators(301).empty());
}
