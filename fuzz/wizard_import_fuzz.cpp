// Feeds arbitrary text to the room wizard's import as the wizard's document, the buffer the
// wizard library hands back on finishing: the outline read by the wizard library's own corner
// reader, the walls and floor built, the openings put on their walls and the units of page 5
// built from the tables a scripted catalog gives, on null-driver devices. The room must come
// out whole and the plan must write out. Runs bounded under ctest (fuzz.wizard_import).
#include "PlanEditor.h"
#include "PlanTables.h"
#include "WizardImport.h"

#include "arch/Architecture.h"
#include "model/OutlineCorners.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// The catalog as the import sees it: a few references give hand-written tables, "NONE" none.
bool Table(const CString&, const CString&, const CString& reference, CString& table)
{
    if (reference == L"NONE")
        return false;
    if (reference == L"BUCL9090")
        table = unit_tables::BUCL9090();
    else if (reference == L"BU2D60F")
        table = unit_tables::BU2D60WithFronts();
    else if (reference == L"FR-60")
        table = plantest::Fridge();
    else
        table = plantest::Base60();
    return true;
}

bool TableWithAppliances(const CString&, const CString&, const CStringArray& references,
                         CString& table)
{
    if (references.GetSize() > 0 && references[0] == L"NONE")
        return false;
    table = plantest::SinkBase80();
    return true;
}

bool FirstModelMaterials(const CString&, const CString& file, CString& table)
{
    if (file == L"NONE")
        return false;
    table = L"<Root><Category K=\"MaterialCatalog\"><Groups>"
            L"<G Layer=\"_1_OU\" Material=\"OAK\"/><G Layer=\"_2_IN\"/></Groups></Category></Root>";
    return true;
}

// The wizard library's corner reader, as its export passes it on.
bool ReadOutline(CString& text, CStringArray& coordinates, CStringArray& flags, int& index)
{
    return GetOutlineCorners(text, coordinates, flags, index);
}

struct CImportScene
{
    CImportScene()
    {
        g_dMeterToUnit = 100;
        g_strLanguage = L"ENU";
        view.m_DriverType = irr::video::EDT_NULL;
        view.Create3DDevice(nullptr);
        view.Create2DDevice(nullptr);
        view.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        view.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        room.SetViewManager(&view);
        plan.SetViewManager(&view);
    }
    CViewManager view;
    CArchitecture room;
    CPlanEditor plan;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Messages (a unit that cannot be built, a wall that cannot be made) are recorded, never
    // shown.
    static CMessageRecorder* messages = new CMessageRecorder;
    static CImportScene* scene = new CImportScene;
    messages->Clear();
    // A unit's table may change the drawing units per metre: every run starts from the same.
    g_dMeterToUnit = 100;
    scene->plan.Clear();
    scene->room.Clear();

    CWizardImport import;
    import.SetArchitecture(&scene->room);
    import.SetPlanEditor(&scene->plan);
    SWizardEntryPoints entries;
    entries.readOutline = ReadOutline;
    entries.getTable = Table;
    entries.getTableWithAppliances = TableWithAppliances;
    entries.getFirstModelMaterials = FirstModelMaterials;
    import.SetEntryPoints(entries);
    import.Import(FromUtf8(std::string(reinterpret_cast<const char*>(data), size)));

    if (!scene->room.CheckInvariants().IsEmpty())
        __builtin_trap();
    CXMLFileGenericNew project;
    project.SetRootName(L"Root");
    scene->plan.WriteXML(project.GetRoot());
    CString text;
    project.GetXMLText(text);
    CXMLFileGenericNew again;
    if (!again.LoadFromString(text))
        __builtin_trap();
    return 0;
}
