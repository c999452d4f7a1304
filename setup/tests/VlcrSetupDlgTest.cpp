// The set-up dialog on a registry stand-in of its own: what it ticks for what is stored, what
// OK and Cancel write, and what the program then reads at its start.
#include "VlcrSetupDlg.h"
#include "SetupTestSupport.h"
#include "VlcrSetupResourceIds.h"
#include "settings/DriverChoice.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/ModalDriver.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace
{
std::string Show(std::optional<DWORD> flags)
{
    return flags ? std::to_string(*flags) : std::string("absent");
}

} // namespace

TEST_F(SetupTest, StoredChoiceIsTickedAndOkWritesItForTheProgram)
{
    constexpr int kNo = IDNO, kYes = IDYES, kNone = 0;
    const struct
    {
        const char* name;
        std::optional<DWORD> twin;     // "Flags" of "\R2.0" (key made when set)
        std::optional<DWORD> settings; // "Flags" of "\D2.0" (key made when set)
        bool settingsKeyWithoutFlags;  // "\D2.0" exists without "Flags"
        bool directXTicked, openGLTicked;
        std::function<void(CDialogDriver&)> act; // before OK / Cancel
        bool ok;
        int answer; // to the question about the missing "\D2.0" (kNone: no question)
        std::optional<DWORD> settingsAfter, twinAfter;
        irr::video::E_DRIVER_TYPE programDriver;
    } cases[] = {
        {"no keys, the question answered No: nothing written", {}, {}, false, true, false, {},
         true, kNo, {}, {}, irr::video::EDT_DIRECT3D9},
        {"no keys, the question answered Yes: the settings key made", {}, {}, false, true, false,
         {}, true, kYes, 1, {}, irr::video::EDT_DIRECT3D9},
        {"2 in the settings key only", {}, 2, false, false, true, {}, true, kNone, 2, {},
         irr::video::EDT_OPENGL},
        {"the twin's 1 wins over the settings key's 2", 1, 2, false, true, false, {}, true,
         kNone, 1, 1, irr::video::EDT_DIRECT3D9},
        {"3 ticks neither and OK writes 0", 3, 3, false, false, false, {}, true, kNone, 0, 0,
         irr::video::EDT_DIRECT3D9},
        {"the twin only: OK asks and still writes the twin", 2, {}, false, false, true, {}, true,
         kNo, {}, 2, irr::video::EDT_DIRECT3D9},
        {"the settings key without \"Flags\"", {}, {}, true, true, false, {}, true, kNone, 1, {},
         irr::video::EDT_DIRECT3D9},
        {"OpenGL ticked by the user", 1, 1, false, true, false,
         [](CDialogDriver& d) { EXPECT_TRUE(d.Click(IDC_RADIO_OPENGL)); }, true, kNone, 2, 2,
         irr::video::EDT_OPENGL},
        {"Cancel writes nothing", 2, 2, false, false, true,
         [](CDialogDriver& d) { EXPECT_TRUE(d.Click(IDC_RADIO_DIRECTX)); }, false, kNone, 2, 2,
         irr::video::EDT_OPENGL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE");
        if (c.twin)
        {
            ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, kTwinKey, L"Flags", *c.twin));
        }
        if (c.settings)
        {
            ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, kSettingsKey, L"Flags", *c.settings));
        }
        if (c.settingsKeyWithoutFlags)
        {
            ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, kSettingsKey, L"", L"/opt/data"));
        }
        m_messages.Clear();
        if (c.answer != kNone)
            m_messages.Answer(c.answer);

        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                auto& dialog = static_cast<CVlcrSetupDlg&>(d.Dialog());
                EXPECT_EQ(dialog.m_radioDirectX.GetCheck() == BST_CHECKED, c.directXTicked);
                EXPECT_EQ(dialog.m_radioOpenGL.GetCheck() == BST_CHECKED, c.openGLTicked);
                if (c.act)
                    c.act(d);
                if (c.ok)
                    EXPECT_TRUE(d.Click(IDOK));
                else
                    d.Key(VK_ESCAPE);
            });
        CVlcrSetupDlg dialog;
        EXPECT_EQ(dialog.DoModal(), c.ok ? IDOK : IDCANCEL);

        EXPECT_EQ(m_messages.GetCount(), c.answer == kNone ? 0 : 1);
        if (c.answer != kNone && m_messages.GetCount() == 1)
        {
            EXPECT_EQ(m_messages.GetRecords()[0].buttons, static_cast<unsigned>(MB_YESNO));
            EXPECT_NE(m_messages.GetLastText().Find(L"D2.0"), -1)
                << ToUtf8(m_messages.GetLastText().Str());
        }
        EXPECT_EQ(Show(ReadFlags(kSettingsKey)), Show(c.settingsAfter));
        EXPECT_EQ(Show(ReadFlags(kTwinKey)), Show(c.twinAfter));
        EXPECT_EQ(KeyExists(kTwinKey), c.twin.has_value()) << "the twin is never made";
        // What the program's start-up makes of it.
        EXPECT_EQ(ReadDriverChoice(L"Vellicor", L"D2.0"), c.programDriver);
    }
}

namespace
{
// A device factory that refuses OpenGL, as on a machine without it; other drivers start.
irr::IrrlichtDevice* RefuseOpenGL(irr::video::E_DRIVER_TYPE driverType, int width, int height,
                                  bool softwareFallback, std::unique_ptr<CDeviceWindow>& window)
{
    if (driverType == irr::video::EDT_OPENGL || driverType == irr::video::EDT_DIRECT3D9)
    {
        if (!softwareFallback)
        {
            window.reset();
            return nullptr;
        }
        driverType = irr::video::EDT_BURNINGSVIDEO;
    }
    return CreateOffscreenDevice(driverType, width, height, softwareFallback, window);
}
} // namespace

// Each test button opens the test window with its driver; OK there ticks the driver, Cancel
// clears it. Without OpenGL, the OpenGL test shows an empty frame and the DirectX 9 test runs
// on Burning's Video, as the program would.
TEST_F(SetupTest, TestWindowsTickOrClearTheirDriver)
{
    CDlgIrrTest::s_pCreateDevice = RefuseOpenGL;
    ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, kSettingsKey, L"Flags", 2));
    ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, kTwinKey, L"Flags", 2));

    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            auto& dialog = static_cast<CVlcrSetupDlg&>(d.Dialog());
            // The program's icon, big and small, for the caption and the desktop.
            ASSERT_NE(dialog.GetIcon(TRUE), nullptr);
            ASSERT_NE(dialog.GetIcon(FALSE), nullptr);
            EXPECT_EQ(AfxGetIconSize(dialog.GetIcon(TRUE)), CSize(32, 32));
            EXPECT_EQ(AfxGetIconSize(dialog.GetIcon(FALSE)), CSize(16, 16));
            EXPECT_EQ(dialog.m_radioOpenGL.GetCheck(), BST_CHECKED);
            EXPECT_TRUE(d.Click(IDC_TEST_OPENGL)); // failed: cancelled over an empty frame
            EXPECT_EQ(dialog.m_radioOpenGL.GetCheck(), BST_UNCHECKED);
            EXPECT_EQ(dialog.m_radioDirectX.GetCheck(), BST_UNCHECKED);
            EXPECT_TRUE(d.Click(IDOK));
        });
    drivers.Add(
        [](CDialogDriver& d)
        {
            auto& test = static_cast<CDlgIrrTest&>(d.Dialog());
            EXPECT_TRUE(test.m_bOpenGL);
            EXPECT_EQ(test.GetDevice(), nullptr);
            EXPECT_FALSE(test.GetShownBitmap().IsCreated()) << "the frame stays empty";
            d.Key(VK_ESCAPE);
        });
    CVlcrSetupDlg first;
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(ReadFlags(kSettingsKey), 0u) << "neither ticked";
    EXPECT_EQ(ReadFlags(kTwinKey), 0u);

    drivers.Add(
        [](CDialogDriver& d)
        {
            auto& dialog = static_cast<CVlcrSetupDlg&>(d.Dialog());
            EXPECT_TRUE(d.Click(IDC_TEST_DIRECTX)); // works: OK in the test window
            EXPECT_EQ(dialog.m_radioDirectX.GetCheck(), BST_CHECKED);
            EXPECT_EQ(dialog.m_radioOpenGL.GetCheck(), BST_UNCHECKED);
            EXPECT_TRUE(d.Click(IDOK));
        });
    drivers.Add(
        [](CDialogDriver& d)
        {
            auto& test = static_cast<CDlgIrrTest&>(d.Dialog());
            EXPECT_FALSE(test.m_bOpenGL);
            ASSERT_NE(test.GetDevice(), nullptr);
            EXPECT_EQ(test.GetDevice()->getVideoDriver()->getDriverType(),
                      irr::video::EDT_BURNINGSVIDEO);
            EXPECT_TRUE(d.Click(IDOK));
        });
    CVlcrSetupDlg second;
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(ReadFlags(kSettingsKey), 1u);
    EXPECT_EQ(ReadFlags(kTwinKey), 1u);
    EXPECT_EQ(ReadDriverChoice(L"Vellicor", L"D2.0"), irr::video::EDT_DIRECT3D9);
    EXPECT_EQ(CDlgIrrTest::GetLiveDevices(), 0);
}

// With real drivers: the OpenGL test confirmed with OK makes the program start on OpenGL.
TEST_F(SetupTest, OpenGlConfirmedInItsTestWindowIsTheProgramsDriver)
{
    ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, kSettingsKey, L"Flags", 1));
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            EXPECT_TRUE(d.Click(IDC_TEST_OPENGL));
            EXPECT_TRUE(d.Click(IDOK));
        });
    drivers.Add(
        [](CDialogDriver& d)
        {
            auto& test = static_cast<CDlgIrrTest&>(d.Dialog());
            ASSERT_NE(test.GetDevice(), nullptr);
            EXPECT_EQ(test.GetDevice()->getVideoDriver()->getDriverType(), irr::video::EDT_OPENGL);
            EXPECT_TRUE(d.Click(IDOK));
        });
    CVlcrSetupDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(ReadDriverChoice(L"Vellicor", L"D2.0"), irr::video::EDT_OPENGL);
}

namespace
{
// The settings key as an installer or a text editor leaves it: the data folder, the drawing
// scale, the language and the codec's parameter, but no "Flags" yet.
std::string InstalledSettings(const std::string& bom, const char* end, const std::string& header)
{
    std::string text = bom;
    for (const std::string& line :
         {std::string("[SOFTWARE\\Tarnwick\\R2000]"), std::string("@=\"/opt/companion\""),
          std::string(), header, std::string("@=\"/srv/kitchen data\""),
          std::string("\"MeterToUnit\"=\"39.37\""), std::string("\"Country\"=\"ESP\""),
          std::string("\"SubProduct\"=\"3\"")})
        text += line + end;
    return text;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

// OK never costs the settings the program starts with. A settings file in another editor's form
// (byte order mark, CR LF, blanks after the header) is read as it is: its key is found and gets
// "Flags" beside its values. A file with a line that cannot be read is named with that line and
// left as it is, with no offer to make the key it seems to lack. Each row answers Yes to any
// question, as the user who lost the settings did.
TEST_F(SetupTest, OkKeepsTheSettingsWhateverTheFilesForm)
{
    const std::string header = "[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]";
    const std::string bom = "\xEF\xBB\xBF";
    const struct
    {
        const char* name;
        std::string text;
        int hidingLine; // the line that hides the key (0: the key is found)
    } cases[] = {
        {"byte order mark", InstalledSettings(bom, "\n", header), 0},
        {"CR LF line ends", InstalledSettings("", "\r\n", header), 0},
        {"blanks after the header", InstalledSettings("", "\n", header + " \t "), 0},
        {"all three", InstalledSettings(bom, "\r\n", header + "  "), 0},
        {"a header without its bracket",
         InstalledSettings("", "\n", "[SOFTWARE\\Tarnwick\\Vellicor\\D2.0"), 4},
        // The key itself is found: the line is kept where it stood.
        {"a stray line above the header",
         InstalledSettings("", "\n", "Flags: OpenGL\n" + header), 0},
    };
    const std::filesystem::path file = m_registry / "HKEY_LOCAL_MACHINE.reg";
    // The file as given, then OK in the dialog, Yes to any question.
    const auto okOn = [&](const std::string& text)
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        m_messages.Clear();
        if (m_messages.GetPendingAnswers() == 0)
            m_messages.Answer(IDYES);
        CModalDrivers drivers;
        drivers.Add([](CDialogDriver& d) { EXPECT_TRUE(d.Click(IDOK)); });
        CVlcrSetupDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        okOn(c.text);

        // Reading the key sets every global; each case gives them back.
        CSettingsScope defaults;
        defaults.DataFolder(L"C:\\Bw2000").MeterToUnit(100.0).Language(L"ENU").SubProduct(0);
        {
            CKeyBw2000 settings(L"Vellicor", L"D2.0");
        }
        EXPECT_FALSE(KeyExists(kTwinKey)) << "the twin is never made";
        if (c.hidingLine == 0)
        {
            const std::string after = FileBytes(file);
            for (size_t start = 0, end; start < c.text.size(); start = end + 1)
            {
                end = c.text.find('\n', start);
                EXPECT_NE(after.find(c.text.substr(start, end - start)), std::string::npos)
                    << "line lost: " << c.text.substr(start, end - start);
            }
            EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
            EXPECT_EQ(Show(ReadFlags(kSettingsKey)), "1");
            EXPECT_EQ(g_strDataFolder, L"/srv/kitchen data");
            EXPECT_DOUBLE_EQ(g_dMeterToUnit, 39.37);
            EXPECT_EQ(g_strLanguage, L"ESP");
            EXPECT_EQ(g_nSubProduct, 3);
            continue;
        }
        // Named with its line; nothing asked, nothing written.
        ASSERT_EQ(m_messages.GetCount(), 1) << ToUtf8(m_messages.GetLastText().Str());
        const CMessageRecorder::CRecord& shown = m_messages.GetRecords()[0];
        EXPECT_EQ(shown.buttons, static_cast<unsigned>(MB_OK));
        EXPECT_EQ(shown.icon, static_cast<unsigned>(MB_ICONERROR));
        EXPECT_NE(shown.text.Find(FromUtf8(file.string())), -1) << ToUtf8(shown.text.Str());
        EXPECT_NE(shown.text.Find(CString((L"line " + std::to_wstring(c.hidingLine)).c_str())), -1)
            << ToUtf8(shown.text.Str());
        EXPECT_EQ(FileBytes(file), c.text);
    }

    // A file that reads cleanly and lacks the key: the offer stays, and Yes adds the key
    // beside everything else.
    const std::string other = "[SOFTWARE\\Tarnwick\\R2000]\n@=\"/opt/companion\"\n";
    okOn(other);
    ASSERT_EQ(m_messages.GetCount(), 1);
    EXPECT_EQ(m_messages.GetRecords()[0].buttons, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(Show(ReadFlags(kSettingsKey)), "1");
    EXPECT_EQ(FileBytes(file).rfind(other, 0), 0u) << FileBytes(file);
}
