// Item lists made by hand, as the plan gives them: one item holding the lists "Unit", "App" and
// "Acc" of report rows.
#pragma once

#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <string>

namespace testing_items
{
struct Row
{
    const wchar_t* list; // "Unit", "App" or "Acc"
    const wchar_t* id;
    const wchar_t* longText;
    const wchar_t* hinge;
    const wchar_t* width;
    const wchar_t* depth;
    const wchar_t* height;
};

inline CXMLItem* AddRow(CXMLItem* root, const Row& row)
{
    CXMLDataList* list = root->GetChildList(row.list);
    CXMLItem* item = AddItemToList(list->CreateNamedItem(row.list), list);
    item->SetAttribute(L"ID", row.id);
    item->SetAttribute(L"LongText", row.longText);
    item->SetAttribute(L"Hinge", row.hinge);
    item->SetAttribute(L"Price", L"0.0");
    item->SetAttribute(L"Total", L"0.0");
    item->SetAttribute(L"Width", row.width);
    item->SetAttribute(L"Depth", row.depth);
    item->SetAttribute(L"Height", row.height);
    return item;
}

// A new root item in target holding the three (empty) lists.
inline CXMLItem* AddRoot(CXMLDataList* target)
{
    CXMLItem* root = AddItemToList(new CXMLItem, target);
    root->GetChildList(L"Unit");
    root->GetChildList(L"App");
    root->GetChildList(L"Acc");
    return root;
}

// A kitchen: two cabinets, a housed appliance and an accessory, described in English or, as the
// list shows them to a Spanish user, in Spanish.
inline void AddKitchen(CXMLItem* root, bool spanish = false)
{
    const auto text = [spanish](const wchar_t* english, const wchar_t* spanishText)
    { return spanish ? spanishText : english; };
    AddRow(root, {L"Unit", L"B60-2D", text(L"Base cabinet two doors", L"Mueble bajo dos puertas"),
                  L"L", L"60cm", L"56cm", L"72cm"});
    AddRow(root, {L"Unit", L"W40-1D", text(L"Wall cabinet one door", L"Mueble alto una puerta"),
                  L"r", L"40cm", L"33cm", L"70cm"});
    AddRow(root, {L"App", L"OV-600", text(L"Built-in oven", L"Horno integrable"), L"", L"60cm",
                  L"55cm", L"60cm"});
    AddRow(root, {L"Acc", L"VASE-01", text(L"Glass vase", L"Jarrón de cristal"), L"", L"15cm",
                  L"15cm", L"30cm"});
}

// A sink base unit and an oven described as the demo catalogue describes them: in Spanish their
// descriptions are wider than the list of items at its first size leaves for them.
inline void AddCatalogueRows(CXMLItem* root, bool spanish = false)
{
    const auto text = [spanish](const wchar_t* english, const wchar_t* spanishText)
    { return spanish ? spanishText : english; };
    AddRow(root, {L"Unit", L"BUSK80",
                  text(L"Base unit for a sink, open back for the plumbing",
                       L"Mueble bajo para fregadero, trasera abierta para la fontanería"),
                  L"R", L"80cm", L"58cm", L"72cm"});
    AddRow(root, {L"App", L"OV-60",
                  text(L"Built-in electric oven, 60 cm, black enamel",
                       L"Horno eléctrico encastrable, 60 cm, esmalte negro"),
                  L"", L"60cm", L"55cm", L"60cm"});
}

// count cabinets named "REF-001" ... in order, each described as text.
inline void AddNumbered(CXMLItem* root, int count, const wchar_t* text = L"Cabinet")
{
    for (int i = 1; i <= count; ++i)
    {
        char id[16];
        std::snprintf(id, sizeof id, "REF-%03d", i);
        const std::wstring wid(id, id + std::string(id).size());
        AddRow(root, {L"Unit", wid.c_str(), text, L"", L"60cm", L"56cm", L"72cm"});
    }
}
} // namespace testing_items
