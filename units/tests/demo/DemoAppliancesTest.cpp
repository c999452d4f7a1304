#include "DemoUnits.h"
#include "blocks/MeshLayer.h"
#include "model/Appliance.h"
#include "model/Counter.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

namespace
{
using namespace demo_units;

class DemoAppliances : public CDemoUnitTest
{
protected:
    DemoAppliances() : CDemoUnitTest(true) {}
    CString Table(std::initializer_list<const wchar_t*> references)
    {
        CStringArray names;
        for (const wchar_t* reference : references)
            names.Add(CString(reference));
        CString table;
        GetXMLTabCabinetAppliance(CString(L"Aldermoor"), CString(L"Aldermoor"), names, table);
        return table;
    }
};

// The library's table of a sink cabinet with its sink and tap: the demo catalog's appliance
// items carry their "Photo" and the groups of their blocks' layers, so the cabinet houses the
// sink (its hole cut into the countertop) and the tap, each drawn from its block with the
// common materials of its groups.
TEST_F(DemoAppliances, TheLibrarysSinkCabinetTableHousesItsSinkAndTap)
{
    const CString table = Table({L"BUSK80", L"SK-1B", L"TP-MIX"});
    ASSERT_FALSE(table.IsEmpty());
    CXML3DTabCabinet document;
    document.LoadFromString(table);
    const struct
    {
        const wchar_t* kind;
        const wchar_t* photo;
        const wchar_t* layer;
        const wchar_t* material;
    } tabs[] = {
        {L"kSink", L"sk-1b.jpg", L"Steel", L"STEEL-POLISHED"},
        {L"kTap", L"tp-mix.jpg", L"Chrome", L"CHROME"},
    };
    for (const auto& t : tabs)
    {
        CXMLItem* tab = document.FindTabByKind(CString(t.kind));
        ASSERT_NE(tab, nullptr) << t.kind;
        const CXMLItem* chosen = GetChosenAppliance(tab);
        ASSERT_NE(chosen, nullptr) << t.kind;
        EXPECT_EQ(CAppliance::GetPhotoName(chosen), t.photo) << t.kind;
    }
    CString reason;
    bool built = false;
    auto unit = BuildUnit(m_View, &m_Materials, table, {0, 0, 0}, {0, 0, 0}, &reason, &built);
    ASSERT_TRUE(built) << reason.Str().c_str();
    ASSERT_NE(unit->GetCounter(), nullptr);
    ASSERT_EQ(unit->GetAppliances().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        const CAppliance& appliance = *unit->GetAppliances()[i];
        SCOPED_TRACE(tabs[i].kind);
        EXPECT_EQ(appliance.GetKind(), tabs[i].kind);
        std::wstring notes;
        for (int n = 0; n < appliance.GetBuildNotes().GetSize(); ++n)
            notes += appliance.GetBuildNotes()[n].Str() + L"\n";
        EXPECT_EQ(appliance.GetApplianceMeshes()->GetCount(), 0)
            << "drawn from its block; notes: " << ToUtf8(notes);
        ASSERT_GE(appliance.GetMeshLayers().GetCount(), 1);
        const auto* layer = static_cast<const CMeshLayer*>(appliance.GetMeshLayers().GetHead());
        EXPECT_EQ(layer->m_strLayerName, tabs[i].layer);
        EXPECT_EQ(layer->m_strMaterialName, tabs[i].material);
        // Both steels and chrome carry the sky as their reflection.
        EXPECT_EQ(layer->GetNode()->getMaterial(0).MaterialType,
                  irr::video::EMT_REFLECTION_2_LAYER);
        EXPECT_NE(layer->GetNode()->getMaterial(0).getTexture(0), nullptr);
        EXPECT_NE(layer->GetNode()->getMaterial(0).getTexture(1), nullptr);
    }
    // The 60 × 50 sink in the 80 × 58 cabinet: its hole cut into the top (more than the
    // plain slab's faces).
    const CCounter& counter = *unit->GetCounter();
    EXPECT_GT(counter.GetTop()->GetMeshBuffer().getVertexCount(), 4u);
}
} // namespace
