// An item copied to the desktop's clipboard comes back as the same XML, every character kept.
#include "services/ClipboardService.h"
#include "services/MessageService.h"
#include "ui/Toolkit.h"
#include "ui/ToolkitServices.h"
#include "xml/XMLClipboard.h"
#include "xml/XMLFile.h"

#include <gtest/gtest.h>

TEST(XmlClipboardOnTheDesktop, ItemTextRoundTrips)
{
    ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
    AfxInstallToolkitServices();
    SetMessageService(nullptr); // keep the desktop's clipboard, never a real message box

    CXMLFileGenericNew source;
    CXMLItem* item = source.GetRootChild(L"U", true);
    item->SetAttribute(L"Reference", L"B60 caj\u00F3n \u53A8\u623F \U0001F373 <&>");
    ASSERT_TRUE(CopyItemToClipboard(item));

    CXMLFileGenericNew pasted;
    ASSERT_TRUE(LoadFromClipboard(pasted));
    const CXMLItem* root = pasted.FindRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetElementName(), L"U");
    EXPECT_EQ(root->GetAttribute(L"Reference"), L"B60 caj\u00F3n \u53A8\u623F \U0001F373 <&>");

    SetClipboardService(nullptr);
}
