// The plan editor before the view hands it a scene: a project's units and texts wait in their
// file form and are written back unchanged, without a word; the on/off list gives its flags.
#include "PlanEditor.h"

#include "services/MessageRecorder.h"
#include "xml/XMLFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The text sits between the two units, and A and View are there so the tests can see that neither
// reaches the saved plan.
const wchar_t* const kProject =
    L"<Project><A Height=\"250\"/>"
    L"<U P=\"10,0,20\" R=\"0,90,0\" IsAppliance=\"0\"><Tab Name=\"Base 60\"><Var N=\"W\" "
    L"V=\"60\"/></Tab><Category Name=\"Bases\"/><Style Name=\"Oak\"/></U>"
    L"<T Text=\"Fridge here\" Pos=\"1,0,2\" BgColor=\"0,255,255,200\"/>"
    L"<U P=\"70,0,20\" R=\"0,0,0\" IsAccessory=\"1\"><Tab Name=\"Vase\"/></U>"
    L"<View Name=\"Front\"/></Project>";

// A text that fails to parse marks the test failed through EXPECT_TRUE but does not stop it; the
// caller still gets a document, which it owns.
std::unique_ptr<CXMLFileGenericNew> Parse(const wchar_t* text)
{
    auto document = std::make_unique<CXMLFileGenericNew>();
    EXPECT_TRUE(document->LoadFromString(text));
    return document;
}

// The XML text of the root's children of one element name, in order.
CString ChildrenText(CXMLItem* root, const wchar_t* name)
{
    // Stays empty when the root has no child of that name, so a missing list and a list that
    // writes nothing look alike to the caller.
    CString text;
    if (CXMLDataList* list = root->FindChildList(name))
        list->WriteXMLString(text);
    return text;
}

TEST(PlanEditor, WithoutASceneUnitsAndTextsAreWrittenBackAsTheyWereRead)
{
    CMessageRecorder messages;
    CPlanEditor plan;
    {
        // The opened document is dropped before the project is saved again.
        auto opened = Parse(kProject);
        // The plan gets a bare pointer and the document dies at the end of this block, so what
        // waits in the plan must not point into it when WriteXML runs below.
        plan.LoadFromXML(opened.get());
    }
    EXPECT_FALSE(plan.IsEmpty());
    EXPECT_EQ(messages.GetCount(), 0);

    CXMLFileGenericNew saved;
    saved.SetRootName(L"Project");
    CXMLItem* root = saved.GetRoot();
    plan.WriteXML(root);

    auto original = Parse(kProject);
    CXMLItem* originalRoot = original->FindRoot();
    // Comparing one element name at a time checks the order of units among themselves, not where
    // the text stood between them.
    EXPECT_EQ(ChildrenText(root, L"U"), ChildrenText(originalRoot, L"U"));
    EXPECT_EQ(ChildrenText(root, L"T"), ChildrenText(originalRoot, L"T"));
    // Two empty strings would also compare equal, so this proves that units were really written.
    EXPECT_FALSE(ChildrenText(root, L"U").IsEmpty());
    // Only units and texts are the plan's.
    EXPECT_EQ(root->FindChildList(L"View"), nullptr);
    EXPECT_EQ(root->FindChildList(L"A"), nullptr);
}

TEST(PlanEditor, AProjectWithoutUnitsSaysNothingAndClearForgetsThePlan)
{
    CMessageRecorder messages;
    CPlanEditor plan;
    auto empty = Parse(L"<Project><A/><View Name=\"Front\"/></Project>");
    plan.LoadFromXML(empty.get());
    // A null document is accepted as quietly as one without units.
    plan.LoadFromXML(nullptr);
    EXPECT_EQ(messages.GetCount(), 0);
    EXPECT_TRUE(plan.IsEmpty());

    auto full = Parse(kProject);
    plan.LoadFromXML(full.get());
    // No scene has built anything yet, so Clear must also drop the waiting elements, or WriteXML
    // would bring them back.
    plan.Clear();
    EXPECT_TRUE(plan.IsEmpty());
    CXMLFileGenericNew saved;
    plan.WriteXML(saved.GetRoot());
    EXPECT_EQ(saved.GetRoot()->FindChildList(L"U"), nullptr);
    EXPECT_EQ(saved.GetRoot()->FindChildList(L"T"), nullptr);
}

TEST(PlanEditor, WithoutASceneNothingIsPicked)
{
    CPlanEditor plan;
    // Set by hand as if a press were under way; the mouse move without a scene has to end it.
    plan.m_bButtonDown = true;
    EXPECT_EQ(plan.PickNode(CPoint(10, 10)), nullptr);
    EXPECT_EQ(plan.PickText(CPoint(10, 10)), nullptr);
    plan.OnMouseMove();
    EXPECT_FALSE(plan.m_bButtonDown);
}

TEST(PlanEditor, OffFlagsAreTheSumOfTheListedCategories)
{
    const struct
    {
        std::vector<const wchar_t*> ids;
        CLayerFlags hidden;
    } cases[] = {
        {{}, {}},
        {{L"IDS_UNITS", L"IDS_ARCH_DIMS"}, ELayer::kUnits | ELayer::kArchDimensions},
        {{L"ids_units", L"Ids_Arch_Dims"}, ELayer::kUnits | ELayer::kArchDimensions}, // any case
        {{L"IDS_DOORS", L"IDS_BASEBOARD", L"IDS_COUNTER", L"IDS_BACKSPLASH"},
         ELayer::kDoors | ELayer::kBaseboard | ELayer::kCounter | ELayer::kBacksplash},
        {{L"IDS_LIGHTRAIL", L"IDS_CROWN", L"IDS_APPS", L"IDS_ACCS", L"IDS_DIMS"},
         ELayer::kLightRail | ELayer::kCrown | ELayer::kAppliances | ELayer::kAccessories |
             ELayer::kUnitDimensions},
        {{L"IDS_WALLS", L"IDS_FLOOR", L"IDS_2D_GRID"}, {}}, // shown or hidden elsewhere
    };
    for (const auto& c : cases)
    {
        // A fresh list for each case, so ids do not add up from one row to the next.
        CXMLDataList list;
        for (const wchar_t* id : c.ids)
        {
            auto* item = new CXMLItem;
            item->SetElementName(L"O");
            item->SetAttribute(L"ID", id);
            AddItemToList(item, &list);
        }
        // The id count printed on failure hints at the row; 2 fits both the upper-case and the
        // mixed-case one.
        EXPECT_EQ(ComputeOffFlags(&list).Bits(), c.hidden.Bits()) << c.ids.size();
    }
    EXPECT_TRUE(ComputeOffFlags(nullptr).IsEmpty());
}
} // namespace
