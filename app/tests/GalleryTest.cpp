// The gallery: a picture of each of Vellicor's dialogs as it looks, in ENU and ESP with the demo
// data's text table, written to the build folder's gallery/ for a person to look at and checked
// there (no spoilt picture, no English text left where the table has the language's). Add each
// new dialog here.
#include "DlgInputText.h"
#include "DlgInsertPillar.h"
#include "GalleryCheck.h"
#include "VellicorDialogTestSupport.h"
#include "labels/VellicorLabelTables.h"
#include "ui/ModalDriver.h"

#include <functional>
#include <string>

namespace
{
// The English and language texts of every key of a dialog's text binding.
std::vector<gallery::STextPair> TextPairs(const CDlgLabelTable& table, const wchar_t* language)
{
    const CXMLDataList* labels = XLabels::GetLabelList(&theLabels, table.GetGroup(), false);
    std::vector<gallery::STextPair> pairs;
    const auto add = [&](const CString& key)
    {
        pairs.push_back(
            {LookupLabelText(key, labels, L"ENU"), LookupLabelText(key, labels, language)});
    };
    add(table.GetTitleKey());
    for (int i = 0; i < table.GetCount(); ++i)
        add(table.GetKey(i));
    return pairs;
}
} // namespace

TEST_F(VellicorDialogTest, GalleryPictures)
{
    const char* source = std::getenv("VLCR_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "run by ctest, which names the source folder";
    const std::string table = std::string(source) + "/demo-data/data.dll/data/XLabels.xml";
    ASSERT_TRUE(theLabels.LoadPlain(FromUtf8(table))) << table;
    CacheLabelGroups();
    const struct
    {
        const char* name;
        const CDlgLabelTable* texts;
        std::function<int()> run;
    } dialogs[] = {
        {"Vellicor_DlgInputText", &g_DlgInputTextLabels,
         []
         {
             CDlgInputText dialog;
             dialog.m_strText = L"Fridge";
             return dialog.DoModal();
         }},
        {"Vellicor_DlgInsertPillar", &g_DlgInsertPillarLabels,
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
            const std::string name = std::string(entry.name) + "_" + ToUtf8(language);
            SCOPED_TRACE(name);
            CModalDrivers drivers;
            drivers.Add(
                [&](CDialogDriver& d)
                {
                    gallery::WritePicture(d.Dialog(), name, TextPairs(*entry.texts, language));
                    d.Key(VK_ESCAPE);
                });
            EXPECT_EQ(entry.run(), IDCANCEL);
        }
    }
}
