#include "ProjectScene.h"

#include "ProjectFile.h"

#include "arch/Architecture.h"
#include "arch/Floor.h"
#include "arch/RoomBounds.h"
#include "colors/ColorTable2D.h"
#include "PlanEditor.h"
#include "nodes/GridSceneNode.h"
#include "text/NumberText.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <cmath>
#include <cwctype>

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

bool HasLayer(const CXMLDataList* onOff, const wchar_t* id)
{
    return FindItemByAttribute(onOff, L"ID", id) != nullptr;
}

// True when a comma-separated list of numbers (each may carry a unit after it, "200cm") holds
// one that is not finite: "nan", "inf" or a value too large for a double.
bool HoldsNonFinite(const CString& text)
{
    const std::wstring& s = text.Str();
    std::size_t start = 0;
    while (start <= s.size())
    {
        std::size_t end = s.find(L',', start);
        if (end == std::wstring::npos)
            end = s.size();
        std::wstring token = s.substr(start, end - start);
        std::size_t first = 0;
        while (first < token.size() && (std::iswspace(token[first]) || token[first] == L'+' ||
                                        token[first] == L'-'))
            ++first;
        std::wstring word;
        for (std::size_t i = first; i < token.size() && i < first + 3; ++i)
            word += static_cast<wchar_t>(std::towlower(token[i]));
        if (word == L"nan" || word == L"inf" || !std::isfinite(ReadLeadingDouble(token)))
            return true;
        start = end + 1;
    }
    return false;
}

// The numeric attributes of the items of each element a project may hold, and of one child.
struct SNumbers
{
    const wchar_t* element;
    std::initializer_list<const wchar_t*> attributes;
    const wchar_t* child;
    std::initializer_list<const wchar_t*> childAttributes;
};
const SNumbers kNumbers[] = {
    {L"View", {}, L"C", {L"P", L"T", L"N", L"FOV"}},
    {L"L",
     {L"AmbientColor", L"DiffuseColor", L"SpecularColor", L"PosX", L"PosY", L"Elevation",
      L"Intensity", L"Attenuation"},
     nullptr,
     {}},
    {L"O", {}, nullptr, {}},
    {L"C", {L"Color", L"OldColor"}, nullptr, {}},
};

bool HoldsNonFinite(const CXMLItem* item, std::initializer_list<const wchar_t*> attributes)
{
    for (const wchar_t* name : attributes)
        if (HoldsNonFinite(item->GetAttribute(name)))
            return true;
    return false;
}

bool IsUnreadable(const CXMLItem* item, const SNumbers& numbers)
{
    if (HoldsNonFinite(item, numbers.attributes))
        return true;
    const CXMLDataList* children = numbers.child ? item->FindChildList(numbers.child) : nullptr;
    for (POSITION pos = children ? children->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* child = children->GetNext(pos);
        if (child && HoldsNonFinite(child, numbers.childAttributes))
            return true;
    }
    return false;
}

// True when the text is three numbers ("x,y,z"), each written as a number (not "nan", "inf"
// or a word) and within the room's limit of the origin.
bool IsPlanPosition(const CString& text)
{
    const std::wstring& s = text.Str();
    std::size_t start = 0;
    int count = 0;
    while (start <= s.size())
    {
        std::size_t end = s.find(L',', start);
        if (end == std::wstring::npos)
            end = s.size();
        const std::wstring_view field = std::wstring_view(s).substr(start, end - start);
        std::size_t i = 0;
        while (i < field.size() && std::iswspace(field[i]))
            ++i;
        if (i < field.size() && (field[i] == L'+' || field[i] == L'-'))
            ++i;
        if (i < field.size() && field[i] == L'.')
            ++i;
        if (i >= field.size() || !std::iswdigit(field[i]) || !IsRoomCoordinate(ReadLeadingDouble(field)))
            return false;
        ++count;
        start = end + 1;
    }
    return count == 3;
}

// The plan's items whose position a project gives in one attribute.
struct SPlaced
{
    const wchar_t* element;
    const wchar_t* position;
    const wchar_t* noteName;
};
const SPlaced kPlaced[] = {{L"U", L"P", L"Unit"}, {L"T", L"Pos", L"Text"}};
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
        scene.plan->Clear();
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
    if (scene.plan && root)
        scene.plan->LoadFromXML(&project);

    const CXMLDataList* views = root ? root->FindChildList(L"View") : nullptr;
    Refill(scene.views, views && !views->IsEmpty() ? views : RootList(scene.viewsDocument, L"View"));

    const CXMLDataList* lights = root ? root->FindChildList(L"L") : nullptr;
    Refill(scene.lights,
           lights && !lights->IsEmpty() ? lights : DefaultLights(scene.defaultLightsDocument));
    if (scene.viewManager && scene.lights)
        scene.viewManager->LoadLights(scene.lights);

    Refill(scene.onOff, root ? root->FindChildList(L"O") : nullptr);
    ApplyOnOffList(scene);

    Replace2DColors(root ? root->FindChildList(L"C") : nullptr);
    Apply2DColors(scene);
}

int ApplyOnOffList(CProjectScene& scene)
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
    const int offFlags = ComputeOffFlags(onOff);
    if (scene.plan)
        scene.plan->ApplyVisibility(offFlags);
    if (room)
        room->ShowArchDims(static_cast<std::uint32_t>(offFlags));
    if (scene.viewManager)
        scene.viewManager->Render();
    return offFlags;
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
    project.SetRootName(kProjectRootName);
    CXMLItem* root = project.GetRoot();
    if (scene.architecture)
        scene.architecture->WriteXML(root);
    if (scene.plan)
        scene.plan->WriteXML(root);
    CopyInto(root, L"View", scene.views);
    CopyInto(root, L"L", scene.lights);
    CopyInto(root, L"O", scene.onOff);
    Write2DColors(root);
}

void DropUnreadableItems(CXMLItem* projectRoot, CStringArray& notes)
{
    if (!projectRoot)
        return;
    for (const SNumbers& numbers : kNumbers)
    {
        CXMLDataList* items = projectRoot->FindChildList(numbers.element);
        int index = 0;
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* item = items->GetNext(pos);
            ++index;
            if (!item || !IsUnreadable(item, numbers))
                continue;
            CString name = item->GetAttribute(L"Name");
            if (name.IsEmpty())
                name = item->GetAttribute(L"ID");
            CString note = CString(numbers.element) + L" " + IntToString(index);
            if (!name.IsEmpty())
                note += L" \"" + name + L"\"";
            notes.Add(note + L": a number that is not finite; left out.");
            RemoveItemFromList(item, items);
        }
    }
}

void PlaceStrayItemsAtOrigin(CXMLItem* projectRoot, CStringArray& notes)
{
    if (!projectRoot)
        return;
    for (const SPlaced& placed : kPlaced)
    {
        CXMLDataList* items = projectRoot->FindChildList(placed.element);
        int index = 0;
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* item = items->GetNext(pos);
            ++index;
            const CString position = item ? item->GetAttribute(placed.position) : CString();
            if (position.IsEmpty() || IsPlanPosition(position))
                continue;
            notes.Add(CString(placed.noteName) + L" " + IntToString(index) + L": the position \"" +
                      position +
                      L"\" is not a number or lies more than 1 km from the origin; placed at "
                      L"the origin.");
            item->SetAttribute(placed.position, L"0,0,0");
        }
    }
}
