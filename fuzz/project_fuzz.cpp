// Feeds arbitrary bytes to the project reader and rebuilds the scene from whatever it accepts,
// on null-driver devices: the room, the plan with its units built ("U": cabinets, appliances
// and accessories from the tables they carry, their blocks and pictures from the demo data's
// archives) and texts, views, lights, layers and 2D colours. Bytes that do not start with the
// encoded marker are taken as the decoded XML text, so the fuzzer reaches the tree and the
// scene as well as the codec. What was rebuilt must write out as a project that reads back,
// with as many "U" elements as were read (a unit that cannot be built is kept, never lost).
// Runs bounded under ctest (fuzz.project).
#include "HeadlessProjectScene.h"
#include "ProjectFile.h"
#include "archive/ArchiveFileSystem.h"
#include "codec/EncodedFile.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
int CountUnits(CXMLFileGenericNew& project)
{
    CXMLItem* root = project.FindRoot();
    const CXMLDataList* units = root ? root->FindChildList(L"U") : nullptr;
    int count = 0;
    for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;)
        count += units->GetNext(pos) ? 1 : 0;
    return count;
}

CHeadlessProjectScene* OpenScene()
{
    g_strDataFolder = CString(VLCR_DEMO_DATA_FOLDER);
    if (OpenArchiveFileSystem())
        MountDataArchives(g_strDataFolder, kVellicorArchives);
    auto* scene = new CHeadlessProjectScene;
    scene->m_Plan.SetViewManager(&scene->m_View);
    return scene;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Messages (the room's load notes, the plan's note) are recorded, never shown.
    static CMessageRecorder* messages = new CMessageRecorder;
    static CHeadlessProjectScene* fuzz = OpenScene();
    messages->Clear();
    // A unit's table may change the drawing units per metre: every run starts from the same.
    g_dMeterToUnit = 100;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!HasEncodedMarker(bytes))
        bytes = EncodeXmlFile(bytes);

    CXMLFileGenericNew project;
    CString reason;
    if (!ParseProjectBytes(bytes, project, reason))
        return 0;
    CStringArray notes;
    CheckOpenedProject(project.FindRoot(), notes);
    ResetScene(fuzz->m_Scene);
    RebuildScene(fuzz->m_Scene, project);
    if (!fuzz->m_Room.CheckInvariants().IsEmpty())
        __builtin_trap();

    CXMLFileGenericNew saved;
    WriteProject(fuzz->m_Scene, saved);
    if (CountUnits(saved) != CountUnits(project))
        __builtin_trap();
    CString text;
    saved.GetXMLText(text);
    CXMLFileGenericNew again;
    if (!ParseProjectBytes(EncodeXmlFile(ToUtf8(text.Str())), again, reason))
        __builtin_trap();
    return 0;
}
