#include "ProjectScene.h"

#include "ProjectFile.h"

#include "InjectedFaults.h"

#include "arch/Architecture.h"
#include "arch/Floor.h"
#include "colors/ColorTable2D.h"
#include "PlanEditor.h"
#include "nodes/GridSceneNode.h"
#include "view/ViewManager.h"
#include "xml/XMLArena.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"


namespace
{
CXMLDataList* RootList(CXMLFileGenericNew* document, const wchar_t* name)
{
    CXMLItem* root = document ? document->FindRoot() : nullptr;
    return root ? root->FindChildList(name) : nullptr;
}

// The "L" items of the default lights: under the root's first "Lights".
CXMLDataList* DefaultLights(CXMLFileGenericNew* document)
{
    CXMLDataList* groups = RootList(document, L"Lights");
    CXMLItem* lights = groups ? groups->GetFirstItem() : nullptr;
    return lights ? lights->FindChildList(L"L") : nullptr;
}

void Refill(CXMLDataList* list, const CXMLDataList* source)
{
    if (!list)
        return;
    list->RemoveAll();
    CopyItemList(source, list);
}

void CopyInto(CXMLItem* root, const wchar_t* name, const CXMLDataList* items)
{
    if (items && !items->IsEmpty())
        CopyItemList(items, root->GetChildList(name));
}

// Appends to the list a copy of each item as an element of the given name, carrying the item's
// attributes: the layers dialog fills the on/off list with copies of the layer labels, which
// keep the labels' own element name.
void AppendRenamed(CXMLDataList* target, const wchar_t* name, const CXMLDataList* items)
{
    if (!target || !items)
        return;
    for (POSITION pos = items->GetHeadPosition(); pos;)
        if (const CXMLItem* item = items->GetNext(pos))
        {
            CXMLItem* copy = target->CreateNamedItem(name);
            copy->CopyFrom(item);
            AddItemToList(copy, target);
        }
}

// The hidden layers of an opened project: its "O" items, and the layer labels that earlier
// versions wrote under their own name ("Label") straight below the root, read as "O" items.
void ReadHiddenLayers(CXMLDataList* onOff, const CXMLItem* root)
{
    Refill(onOff, root ? root->FindChildList(L"O") : nullptr);
    AppendRenamed(onOff, L"O", root ? root->FindChildList(L"Label") : nullptr);
}

bool HasLayer(const CXMLDataList* onOff, const wchar_t* id)
{
    return FindItemByAttribute(onOff, L"ID", id) != nullptr;
}

} // namespace

void ResetScene(CProjectScene& scene)
{
    Refill(scene.views, RootList(scene.viewsDocument, L"View"));
    Refill(scene.lights, DefaultLights(scene.defaultLightsDocument));
    if (scene.onOff)
        scene.onOff->RemoveAll();
    if (scene.architecture)
        scene.architecture->Clear();
    if (scene.plan)
    {
        scene.plan->Clear();
        // The emptied layer list hides nothing in the plan that follows.
        scene.plan->ApplyVisibility(CLayerFlags());
    }
    if (scene.viewManager)
        scene.viewManager->ResetView();
}

void RebuildScene(CProjectScene& scene, CXMLFileGenericNew& project)
{
    CXMLItem* root = project.FindRoot();
    if (scene.onOff)
        scene.onOff->RemoveAll();

    CXMLDataList* room = root ? root->FindChildList(L"A") : nullptr;
    if (scene.architecture)
        scene.architecture->LoadXML(room ? room->GetFirstItem() : nullptr);
    ThrowIfMemoryFailureInjected(kSceneRebuildStep);
    if (scene.plan && root)
        scene.plan->LoadFromXML(&project);

    const CXMLDataList* views = root ? root->FindChildList(L"View") : nullptr;
    Refill(scene.views, views && !views->IsEmpty() ? views : RootList(scene.viewsDocument, L"View"));

    const CXMLDataList* lights = root ? root->FindChildList(L"L") : nullptr;
    Refill(scene.lights,
           lights && !lights->IsEmpty() ? lights : DefaultLights(scene.defaultLightsDocument));
    if (scene.viewManager && scene.lights)
        scene.viewManager->LoadLights(scene.lights);

    ReadHiddenLayers(scene.onOff, root);
    ApplyOnOffList(scene);

    Replace2DColors(root ? root->FindChildList(L"C") : nullptr);
    Apply2DColors(scene);
}

CLayerFlags ApplyOnOffList(CProjectScene& scene)
{
    const CXMLDataList* onOff = scene.onOff;
    CArchitecture* room = scene.architecture;
    if (room)
    {
        room->ShowWalls(!HasLayer(onOff, L"IDS_WALLS"));
        const bool floor = !HasLayer(onOff, L"IDS_FLOOR");
        if (room->m_pFloor)
            room->m_pFloor->SetVisible(floor);
        if (room->m_pFloor2D)
            room->m_pFloor2D->setVisible(floor);
    }
    if (scene.viewManager && scene.viewManager->m_pGrid)
        scene.viewManager->m_pGrid->setVisible(!HasLayer(onOff, L"IDS_2D_GRID"));
    const CLayerFlags hidden = ComputeOffFlags(onOff);
    if (scene.plan)
        scene.plan->ApplyVisibility(hidden);
    if (room)
        room->ShowArchDims(hidden);
    if (scene.viewManager)
        scene.viewManager->Render();
    return hidden;
}

void Apply2DColors(CProjectScene& scene)
{
    CXMLItem* root = Get2DColorTable().FindRoot();
    const CXMLDataList* colors = root ? root->FindChildList(L"C") : nullptr;
    if (scene.plan && colors && !colors->IsEmpty())
        scene.plan->Refresh2DColors();
}

void WriteProject(CProjectScene& scene, CXMLFileGenericNew& project)
{
    project.Clear();
    // The project's tree lies in one arena: a plan of thousands of units copies some forty
    // elements a unit, each with its attributes, which the heap spread over fresh pages.
    const CXMLNewArenaScope tree;
    project.SetRootName(kProjectRootName);
    CXMLItem* root = project.GetRoot();
    if (scene.architecture)
        scene.architecture->WriteXML(root);
    ThrowIfMemoryFailureInjected(kProjectTreeStep);
    if (scene.plan)
        scene.plan->WriteXML(root);
    CopyInto(root, L"View", scene.views);
    CopyInto(root, L"L", scene.lights);
    if (scene.onOff && !scene.onOff->IsEmpty())
        AppendRenamed(root->GetChildList(L"O"), L"O", scene.onOff);
    Write2DColors(root);
}
