// Pictures of the three model dialogs in English and Spanish for the gallery, each opened as the
// host opens it on the demo data and closed with Escape.
#include "ModelDialogTestSupport.h"
#include "services/MessageRecorder.h"

using namespace model_test;

namespace
{
class ModelsGallery : public CModelExportFixture
{
protected:
    CMessageRecorder m_messages;
};

const wchar_t* const kAldermoorTable = LR"(<Root>
  <TabVar Kind="kDoor" Name="Door" Path="Aldermoor" File="Aldermoor.xml"/>
  <Category K="Models" IDModel="SHAKER-SAGE"/>
</Root>)";
} // namespace

TEST_F(ModelsGallery, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        Configure(language);
        const std::string suffix = "_" + ToUtf8(language);
        const auto shoot = [&suffix](const std::string& name)
        {
            return [name, suffix](CDialogDriver& d)
            {
                gallery::WritePicture(d.Dialog(), "Orvex_" + name + suffix);
                d.Key(VK_ESCAPE);
            };
        };
        {
            CModalDrivers drivers;
            drivers.Add(shoot("DlgModels2"));
            CString table;
            EXPECT_FALSE(DlgModels2(table));
        }
        {
            CModalDrivers drivers;
            drivers.Add(shoot("DlgUnitMaterials"));
            CString table;
            EXPECT_FALSE(DlgUnitMaterials(table));
        }
        {
            CModalDrivers drivers;
            drivers.Add(shoot("DlgModels"));
            CString table = kAldermoorTable;
            EXPECT_FALSE(DlgModels(table));
        }
    }
}
