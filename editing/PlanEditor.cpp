#include "PlanEditor.h"

#include "services/MessageService.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

namespace
{
// A kept copy must not point into the project document it came from: that document is dropped
// once the project is open.
void ForgetDocument(CXMLItem* item)
{
    item->SetDocument(nullptr);
    CXMLNodeList* groups = item->GetChildren();
    for (POSITION g = groups ? groups->GetHeadPosition() : nullptr; g;)
    {
        CXMLNodeItem* group = groups->GetNext(g);
        CXMLDataList* list = group ? group->GetList() : nullptr;
        for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
            if (CXMLItem* child = list->GetNext(pos))
                ForgetDocument(child);
    }
}

const wchar_t* const kUnitsNotShown =
    L"This project has units and plan texts. This version does not show them yet; they are "
    L"kept and saved with the project unchanged.";
} // namespace

CPlanEditor::CPlanEditor() = default;

CPlanEditor::~CPlanEditor()
{
    Clear();
}

void CPlanEditor::SetViewManager(CViewManager* viewManager, irr::IrrlichtDevice* device,
                                 irr::scene::ISceneManager* scene, irr::video::IVideoDriver* driver)
{
    m_pViewManager = viewManager;
    m_p3DDevice = device;
    m_p3DSceneManager = scene;
    m_p3DDriver = driver;
}

void CPlanEditor::Clear()
{
    m_KeptUnits.clear();
    m_KeptTexts.clear();
    m_pPickedUnit = nullptr;
    m_pPendingText = nullptr;
}

bool CPlanEditor::IsEmpty() const
{
    return m_KeptUnits.empty();
}

// No unit is built yet, so there is nothing to light, colour or hide.
void CPlanEditor::SetDisplayMode() {}
void CPlanEditor::SetLighting(const bool&) {}
void CPlanEditor::SetLightingOff(const bool&) {}
void CPlanEditor::ApplyVisibility(const int&) {}
void CPlanEditor::Refresh2DColors() {}

CUnit* CPlanEditor::PickNode(const CPoint&)
{
    return nullptr;
}

CMText* CPlanEditor::PickText(const CPoint&)
{
    return nullptr;
}

void CPlanEditor::OnMouseMove()
{
    // Nothing can be picked, so a drag has nothing to move; the press is over.
    ReleasePick();
}

void CPlanEditor::ReleasePick()
{
    m_pPickedUnit = nullptr;
    m_pPendingText = nullptr;
    m_bButtonDown = false;
}

void CPlanEditor::KeepElements(CXMLItem* root, const wchar_t* elementName,
                               std::vector<std::unique_ptr<CXMLItem>>& kept)
{
    const CXMLDataList* list = root->FindChildList(elementName);
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* element = list->GetNext(pos);
        if (!element)
            continue;
        auto copy = std::make_unique<CXMLItem>();
        copy->SetElementName(element->GetElementName());
        copy->Assign(element);
        ForgetDocument(copy.get());
        kept.push_back(std::move(copy));
    }
}

void CPlanEditor::LoadFromXML(CXMLFile* document)
{
    CXMLItem* root = document ? document->FindRoot() : nullptr;
    if (!root)
        return;
    KeepElements(root, L"U", m_KeptUnits);
    KeepElements(root, L"T", m_KeptTexts);
    if (!m_KeptUnits.empty() || !m_KeptTexts.empty())
        AfxMessageBox(kUnitsNotShown, MB_OK);
}

void CPlanEditor::WriteXML(CXMLItem* projectRoot) const
{
    if (!projectRoot)
        return;
    for (const auto* kept : {&m_KeptUnits, &m_KeptTexts})
    {
        for (const std::unique_ptr<CXMLItem>& element : *kept)
        {
            CXMLItem* copy = element->Clone(projectRoot);
            AddItemToList(copy, projectRoot->GetChildList(element->GetElementName()));
        }
    }
}

int ComputeOffFlags(const CXMLDataList* onOffList)
{
    static const struct
    {
        const wchar_t* id;
        int bit;
    } kFlags[] = {
        {L"IDS_UNITS", 1},       {L"IDS_DOORS", 2},      {L"IDS_BASEBOARD", 4},
        {L"IDS_COUNTER", 8},     {L"IDS_BACKSPLASH", 16}, {L"IDS_LIGHTRAIL", 32},
        {L"IDS_CROWN", 64},      {L"IDS_APPS", 128},     {L"IDS_ACCS", 256},
        {L"IDS_DIMS", 512},      {L"IDS_ARCH_DIMS", 1024},
    };
    int flags = 0;
    for (const auto& flag : kFlags)
        if (FindItemByAttribute(onOffList, L"ID", flag.id))
            flags |= flag.bit;
    return flags;
}
