// The toolkit's clipboard carries Unicode text exactly.
#include "UiTestSupport.h"
#include "services/ClipboardService.h"
#include "services/MessageService.h"
#include "ui/ToolkitServices.h"

TEST_F(UiTest, TheToolkitClipboardCarriesUnicodeText)
{
    IMessageService& messages = GetMessageService(); // the real message boxes must not stay
    AfxInstallToolkitServices();
    const CString texts[] = {L"<U W=\"60cm\"/>\r\n", L"Grüße – 厨房 \U0001F373"};
    for (const CString& text : texts)
    {
        SCOPED_TRACE(ToUtf8(text.Str()));
        ASSERT_TRUE(GetClipboardService().SetText(text));
        CString back;
        EXPECT_TRUE(GetClipboardService().GetText(back));
        EXPECT_EQ(back, text);
    }
    SetClipboardService(nullptr);
    SetMessageService(&messages);
}
