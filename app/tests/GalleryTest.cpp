// The gallery: a picture of each of Vellicor's dialogs as it looks, in ENU and ESP, written to
// the build folder's gallery/ for a person to look at. Add each new dialog here.
#include "DlgInputText.h"
#include "DlgInsertPillar.h"
#include "VellicorDialogTestSupport.h"
#include "ui/ModalDriver.h"

#include <functional>
#include <string>

TEST_F(VellicorDialogTest, GalleryPictures)
{
    const struct
    {
        const char* name;
        std::function<int()> run;
    } dialogs[] = {
        {"Vellicor_DlgInputText",
         []
         {
             CDlgInputText dialog;
             dialog.m_strText = L"Fridge";
             return dialog.DoModal();
         }},
        {"Vellicor_DlgInsertPillar",
         []
         {
             CDlgInsertPillar dialog;
             dialog.m_dWidth = 40, dialog.m_dDepth = 30, dialog.m_dHeight = 250;
             return dialog.DoModal();
         }},
    };
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        g_strLanguage = language;
        for (const auto& entry : dialogs)
        {
            const std::string path =
                (GalleryFolder() / (std::string(entry.name) + "_" + ToUtf8(language) + ".png"))
                    .string();
            SCOPED_TRACE(path);
            CModalDrivers drivers;
            drivers.Add(
                [&](CDialogDriver& d)
                {
                    EXPECT_TRUE(AfxWriteWindowPicture(d.Dialog(), path.c_str()));
                    d.Key(VK_ESCAPE);
                });
            EXPECT_EQ(entry.run(), IDCANCEL);
        }
    }
}
