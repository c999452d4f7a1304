// Feeds arbitrary bytes to the project reader and rebuilds the scene from whatever it accepts,
// on null-driver devices: the room, the plan, views, lights, layers and 2D colours. Bytes that
// do not start with the encoded marker are taken as the decoded XML text, so the fuzzer reaches
// the tree and the scene as well as the codec. What was rebuilt must write out as a project
// that reads back. Runs bounded under ctest (fuzz.project).
#include "HeadlessProjectScene.h"
#include "ProjectFile.h"
#include "codec/EncodedFile.h"
#include "services/MessageRecorder.h"

#include <cstddef>
#include <cstdint>
#include <string>


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Messages (the room's load notes, the plan's note) are recorded, never shown.
    static CMessageRecorder* messages = new CMessageRecorder;
    static CHeadlessProjectScene* fuzz = new CHeadlessProjectScene;
    messages->Clear();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!HasEncodedMarker(bytes))
        bytes = EncodeXmlFile(bytes);

    CXMLFileGenericNew project;
    CString reason;
    if (!ParseProjectBytes(bytes, project, reason))
        return 0;
    CStringArray notes;
    DropUnreadableItems(project.FindRoot(), notes);
    ResetScene(fuzz->m_Scene);
    RebuildScene(fuzz->m_Scene, project);
    if (!fuzz->m_Room.CheckInvariants().IsEmpty())
        __builtin_trap();

    CXMLFileGenericNew saved;
    WriteProject(fuzz->m_Scene, saved);
    CString text;
    saved.GetXMLText(text);
    CXMLFileGenericNew again;
    if (!ParseProjectBytes(EncodeXmlFile(ToUtf8(text.Str())), again, reason))
        __builtin_trap();
    return 0;
}
