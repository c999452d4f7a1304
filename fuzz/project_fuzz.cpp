// Feeds arbitrary bytes to the project reader and rebuilds the scene from whatever it accepts,
// on null-driver devices: the room, the plan, views, lights, layers and 2D colours. Bytes that
// do not start with the encoded marker are taken as the decoded XML text, so the fuzzer reaches
// the tree and the scene as well as the codec. What was rebuilt must write out as a project
// that reads back. Runs bounded under ctest (fuzz.project).
#include "PlanEditor.h"
#include "ProjectFile.h"
#include "ProjectScene.h"
#include "arch/Architecture.h"
#include "codec/EncodedFile.h"
#include "services/MessageService.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// Messages (the room's load notes, the plan's note) are counted, never shown.
class CSilentMessages : public IMessageService
{
public:
    int Show(const CString&, const CString&, unsigned int) override { return IDOK; }
};

struct CFuzzScene
{
    CFuzzScene()
    {
        SetMessageService(&messages);
        view.m_DriverType = irr::video::EDT_NULL;
        view.Create3DDevice(nullptr);
        view.Create2DDevice(nullptr);
        if (view.m_p3DDevice)
            view.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        if (view.m_p2DDevice)
            view.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        room.SetViewManager(&view);
        scene.viewManager = &view;
        scene.architecture = &room;
        scene.plan = &plan;
        scene.views = &views;
        scene.lights = &lights;
        scene.onOff = &onOff;
        scene.viewsDocument = &viewsDocument;
        scene.defaultLightsDocument = &lightsDocument;
    }

    CSilentMessages messages;
    CViewManager view;
    CArchitecture room;
    CPlanEditor plan;
    CXMLDataList views, lights, onOff;
    CXMLFileGenericNew viewsDocument, lightsDocument;
    CProjectScene scene;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFuzzScene* fuzz = new CFuzzScene;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!HasEncodedMarker(bytes))
        bytes = EncodeXmlFile(bytes);

    CXMLFileGenericNew project;
    CString reason;
    if (!ParseProjectBytes(bytes, project, reason))
        return 0;
    CStringArray notes;
    DropUnreadableItems(project.FindRoot(), notes);
    ResetScene(fuzz->scene);
    RebuildScene(fuzz->scene, project);
    if (!fuzz->room.CheckInvariants().IsEmpty())
        __builtin_trap();

    CXMLFileGenericNew saved;
    WriteProject(fuzz->scene, saved);
    CString text;
    saved.GetXMLText(text);
    CXMLFileGenericNew again;
    if (!ParseProjectBytes(EncodeXmlFile(ToUtf8(text.Str())), again, reason))
        __builtin_trap();
    return 0;
}
