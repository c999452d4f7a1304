/*
 * Composes the reference IDs of catalog entries and runs the passes that follow a load. An ID
 * comes from a width variant (an "X_" attribute paired with an "ID_" one) or is joined from the
 * "Coding_" attributes of the entry and the "I" items above it, sorted and partly evaluated. The
 * reference pass walks each category down to the items without "I" children, adds their references
 * to the category's flat list and indexes the lists once they are filled. The label pass binds
 * texts to variables and collects the names left without one. Both passes lend the catalog a
 * progress bar for their own duration.
 */
#include "catalogs/ReferenceIDs.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/KitchenCatalog.h"
#include "catalogs/VarItems.h"
#include "expr/ParseExpression.h"
#include "library/LibraryText.h"
#include "library/ProgressBar.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLArena.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
bool Is(const CString& a, const wchar_t* b)
{
    return EqualNoCase(a.Str(), b);
}

bool StartsWithNoCase(const CString& text, const wchar_t* prefix)
{
    const std::wstring_view start(prefix);
    const std::wstring_view whole(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    if (whole.size() < start.size())
        return false;
    // Most names differ from the prefix in their first letter: told apart without folding.
    const auto ascii = [](wchar_t ch) { return ch < 0x80; };
    const auto lower = [](wchar_t ch) { return ch >= L'A' && ch <= L'Z' ? ch + 32 : ch; };
    // whole[0] exists here, as whole is no shorter than the non-empty start. Only when both
    // letters are ASCII may the shortcut decide; other letters need the full comparison below.
    if (!start.empty() && ascii(whole[0]) && ascii(start[0]) && lower(whole[0]) != lower(start[0]))
        return false;
    return EqualNoCase(whole.substr(0, start.size()), start);
}

bool IsWholeNumber(const CString& text)
{
    // Nine digits at most, so the largest value, 999999999, fits a 32-bit long when
    // CodingOrderLess converts it. Empty and signed texts are no numbers either.
    if (text.IsEmpty() || text.GetLength() > 9)
        return false;
    return std::all_of(text.Str().begin(), text.Str().end(),
                       [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; });
}

CString Upper(CString text)
{
    text.MakeUpper();
    return text;
}

// A length text written as its number in drawing units ("60cm" gives "60"); empty for a text
// that holds no finite length, which is no length at all.
CString LengthNumber(const CString& text)
{
    if (!COrnelUnit::IsFiniteLength(text))
        return CString();
    return NumberToString(COrnelUnit(text).GetDrawingValue());
}

// The length's number as a part of a composed reference ID; "?" where there is none, as for
// an expression that cannot be evaluated.
CString LengthIDPart(const CString& text)
{
    const CString number = LengthNumber(text);
    return number.IsEmpty() ? CString(L"?") : number;
}

CString LocalizedName(const CXMLItem* item)
{
    return item->GetLocalizedAttribute(L"Name");
}

// Text after the first "_" of an attribute name.
CString AfterFirstUnderscore(const CString& name)
{
    // "X_60" gives "60" and "X_60_A" gives "60_A"; a name without "_" gives an empty text.
    const int at = name.Find(L'_');
    return at < 0 ? CString() : name.Mid(at + 1);
}

// One "Coding_" attribute taken apart: "Coding_10_V" with the value "X" has the order "10", the
// type "V" and the value "X". The level counts the steps up from the entry, 0 being the entry
// itself.
struct CCoding
{
    CString name;
    CString order;
    CString type;
    CString value;
    int level = 0;
};
} // namespace

bool CodingOrderLess(const CString& a, const CString& b)
{
    const bool numberA = IsWholeNumber(a);
    const bool numberB = IsWholeNumber(b);
    // Numbers come before other texts, which keeps the order consistent when both kinds are mixed.
    if (numberA != numberB)
        return numberA;
    if (numberA)
    {
        // Compared by value, "9" comes before "10", which a text comparison would turn round.
        // Equal values such as "05" and "5" fall through to the text comparison, so they still
        // have a fixed order.
        const long valueA = std::wcstol(a.GetString(), nullptr, 10);
        const long valueB = std::wcstol(b.GetString(), nullptr, 10);
        if (valueA != valueB)
            return valueA < valueB;
    }
    return Upper(a).Compare(Upper(b)) < 0;
}

namespace
{
// The coding parts of the entry in their order (see CollectCodingItems).
std::vector<CCoding> CollectCodings(const CXMLItem* entry)
{
    std::vector<CCoding> codings;
    int level = 0;
    for (const CXMLItem* item = entry; item; item = item->GetParentItem(), ++level)
    {
        // The entry itself may be of another element; above it the climb ends at the first item
        // that is not an "I", such as the category.
        if (level > 0 && item->GetElementName() != L"I")
            break;
        for (const CXMLAttributes::CEntry& entryAttribute : item->GetEntries())
        {
            const CString& name = entryAttribute.Name();
            // Empty values are dropped before the check for known names, so an empty part on the
            // entry does not hide a filled one of the same name above it.
            if (entryAttribute.IsValueEmpty() || !StartsWithNoCase(name, L"Coding_"))
                continue;
            // The climb starts at the entry, so the nearest part of a name wins and those of the
            // same name further up are passed over.
            const bool known = std::any_of(codings.begin(), codings.end(),
                                           [&](const CCoding& c) { return Is(c.name, name); });
            if (known)
                continue;
            // 7 is the length of "Coding_". "Coding_20_HL" splits into the order "20" and the type
            // "HL"; "Coding_20" has no type, which makes its value a fixed text.
            const CString rest = name.Mid(7);
            const int split = rest.Find(L'_');
            CCoding coding;
            coding.name = name;
            coding.order = split < 0 ? rest : rest.Left(split);
            coding.type = split < 0 ? CString() : rest.Mid(split + 1);
            coding.value = UnescapeXML(entryAttribute.GetValue());
            coding.level = level;
            codings.push_back(coding);
        }
    }
    // Order first, then type without regard to case. Parts equal in both keep the order of
    // gathering, the entry's own before those from above.
    const auto less = [](const CCoding& a, const CCoding& b)
    {
        if (CodingOrderLess(a.order, b.order))
            return true;
        if (CodingOrderLess(b.order, a.order))
            return false;
        return Upper(a.type).Compare(Upper(b.type)) < 0;
    };
    // An entry has a handful of parts: a stable insertion sort, without the merge's buffer.
    for (std::size_t i = 1; i < codings.size(); ++i)
        for (std::size_t j = i; j > 0 && less(codings[j], codings[j - 1]); --j)
            std::swap(codings[j], codings[j - 1]);
    return codings;
}

// The ID of the coding parts (see ComposeReferenceID); the variables are asked for only when a
// part needs them.
CString ComposeID(const std::vector<CCoding>& codings, const std::function<CXMLDataList*()>& vars,
                  bool hinged, bool left, const CString& width)
{
    CString id;
    CParseExpression evaluator;
    // An expression that fails shows as "?" in the ID; a message for each one would interrupt the
    // caller.
    evaluator.SetShowMessages(false);
    bool variablesGiven = false;
    for (const CCoding& coding : codings)
    {
        const CString& type = coding.type;
        const CString& value = coding.value;
        if (Is(type, L"V"))
        {
            // The width is at hand, so an entry coded by "X" alone never has its variables
            // collected.
            if (Is(value, L"X"))
            {
                id += LengthIDPart(width);
                continue;
            }
            // SetInputVarValue stands first in the condition so that it runs for each part that
            // gets here; behind the flag it would be skipped the first time. The evaluator gets
            // the variables on the first such part and again whenever the call returns true.
            if (SetInputVarValue(vars(), L"X", LengthNumber(width)) || !variablesGiven)
            {
                SetExpressionVariables(vars(), evaluator);
                variablesGiven = true;
            }
            // Y and Z are read straight from the variable of that name and written as lengths in
            // drawing units; a missing variable gives "?".
            if (Is(value, L"Y") || Is(value, L"Z"))
            {
                const CXMLItem* var = FindItemByAttribute(vars(), L"Name", value);
                id += var ? LengthIDPart(var->GetAttribute(L"Value")) : CString(L"?");
                continue;
            }
            double result = 0.0;
            // Other values are evaluated as expressions, and the result is written as a plain
            // number without a unit conversion.
            id += EvaluateExpressionText(value, evaluator, result) ? NumberToString(result)
                                                                   : CString(L"?");
        }
        else if (Is(type, L"HL"))
        {
            // Hinge parts count for their own side only, and without hinges neither does. Fixed
            // text "D60", HL "L" and HR "R" give "D60L" for left, "D60R" for right and "D60"
            // without hinges.
            if (hinged && left)
                id += value;
        }
        else if (Is(type, L"HR"))
        {
            if (hinged && !left)
                id += value;
        }
        else
        {
            id += value;
        }
    }
    return id;
}
} // namespace

// Appends the sorted parts as "Coding" items behind what the list already holds.
// ComposeReferenceID reads their "Type" and "Value" back, so a list filled here can be handed to
// it as it is.
void CollectCodingItems(const CXMLItem* entry, CXMLDataList* list)
{
    if (!entry || !list)
        return;
    CXMLFile* document = entry->GetDocument();
    for (const CCoding& coding : CollectCodings(entry))
    {
        // The document makes the item where there is one, so it gets the class and owner used for
        // that document; a plain item serves an entry outside a document.
        CXMLItem* item = document ? document->CreateItem(L"Coding") : nullptr;
        if (!item)
            item = new CXMLItem;
        item->SetElementName(L"Coding");
        item->SetAttribute(L"OldAttributeName", coding.name);
        item->SetAttribute(L"Order", coding.order);
        item->SetAttribute(L"Type", coding.type);
        item->SetAttribute(L"Value", coding.value);
        // "Pos" tells where the part was found: "0" on the entry, "1" on its parent, and so on.
        item->SetAttribute(L"Pos", IntToString(coding.level));
        AddItemToList(item, list);
    }
}

CString ComposeReferenceID(const CXMLDataList* codings, CXMLDataList* vars, bool hinged, bool left,
                           const CString& width)
{
    std::vector<CCoding> parts;
    // The parts are joined in list order without sorting again, so the list must already be in
    // coding order. Null entries are passed over, and a null or empty list gives an empty ID.
    for (POSITION pos = codings ? codings->GetHeadPosition() : nullptr; pos;)
        if (const CXMLItem* coding = codings->GetNext(pos))
        {
            CCoding part;
            part.type = coding->GetAttribute(L"Type");
            part.value = coding->GetAttribute(L"Value");
            parts.push_back(part);
        }
    return ComposeID(parts, [vars] { return vars; }, hinged, left, width);
}

// --- entries of a catalog ------------------------------------------------------------------

CString CBw7CatalogA::CI::GetVariantID(const CString& width, bool hinged, bool left) const
{
    if (!m_pItem)
        return CString();
    for (const CXMLAttributes::CEntry& entry : m_pItem->GetEntries())
    {
        // The width is compared as text, so "60" does not match a variant written "60.0". The
        // first match in attribute order decides.
        if (!StartsWithNoCase(entry.Name(), L"X_") || !entry.ValueEqualsNoCase(width.Str()))
            continue;
        const CString n = AfterFirstUnderscore(entry.Name());
        const wchar_t* suffix = !hinged ? L"_" : (left ? L"L" : L"R");
        // For "X_1" with the value "60" this reads "ID_1_" without hinges, "ID_1L" for left and
        // "ID_1R" for right. The matched variant is final: the entry's own "ID" is not tried after
        // it.
        return m_pItem->GetAttribute(CString(L"ID_") + n + suffix);
    }
    return m_pItem->GetAttribute(L"ID");
}

CString CBw7CatalogA::CI::ResolveReferenceID(CBw7CatalogA*, bool left, const CString& width) const
{
    if (!m_pItem)
        return CString();
    // Here a non-empty "RL" of whatever text means hinges.
    const bool hinged = !m_pItem->GetAttribute(L"RL").IsEmpty();
    CString matchId;
    bool matched = false;
    for (const CXMLAttributes::CEntry& entry : m_pItem->GetEntries())
    {
        // Variants without a value are skipped, so an empty width cannot match one of them.
        if (entry.IsValueEmpty() || !StartsWithNoCase(entry.Name(), L"X_"))
            continue;
        if (entry.ValueEqualsNoCase(width.Str()))
        {
            // Read without a side suffix: the side is added below from the coding parts.
            matchId = m_pItem->GetAttribute(CString(L"ID_") + AfterFirstUnderscore(entry.Name()));
            matched = true;
            break;
        }
    }
    const std::vector<CCoding> codings = CollectCodings(m_pItem);
    // A variant that matches but names no ID is treated like no match, and the ID is composed
    // instead.
    if (matched && !matchId.IsEmpty())
    {
        if (hinged)
        {
            const wchar_t* wanted = left ? L"HL" : L"HR";
            for (const CCoding& coding : codings)
                if (Is(coding.type, wanted))
                {
                    // Only the first part for the side, in coding order, is added. "X_1" "60",
                    // "ID_1" "D60" and "Coding_9_HL" "L" give "D60L" for a left hinge of width
                    // "60".
                    matchId += coding.value;
                    break;
                }
        }
        return matchId;
    }
    CXMLDataList vars;
    bool varsCollected = false;
    // Collecting inherited variables is put off until a part asks for them and then done once. A
    // flag records it, since an empty list may just mean an entry without variables.
    const auto collectVars = [&]
    {
        if (!varsCollected)
            CollectInheritedVars(m_pItem, &vars);
        varsCollected = true;
        return &vars;
    };
    return ComposeID(codings, collectVars, hinged, left, width);
}

// --- post-load passes ----------------------------------------------------------------------

namespace
{
// Makes one "R" entry for the leaf and adds it to the category's list. left is "1", "0" or null,
// and null writes no "L" attribute, which tells an entry without a side from one for the right.
void AddReference(CBw7CatalogA* catalog, CBw7CatalogA::CItemCategory* category, CXMLItem* leaf,
                  const CString& kind, const CString& id, bool hinged, const wchar_t* left,
                  const CString& width)
{
    auto* reference = dynamic_cast<CBw7CatalogA::CItemReference*>(catalog->CreateItem(L"R"));
    if (!reference)
        return;
    reference->SetCatalogItem(leaf);
    reference->SetAttribute(L"Name", LocalizedName(leaf));
    reference->SetAttribute(L"ID", id);
    reference->SetAttribute(L"RL", hinged ? L"1" : L"");
    if (left)
        reference->SetAttribute(L"L", left);
    // A variant's width that is no finite length ("1e400") leaves the reference without one.
    reference->SetAttribute(L"Width", COrnelUnit::IsFiniteLength(width) ? width : CString());
    reference->SetAttribute(L"K", kind);
    reference->SetAttribute(L"Is2", leaf->GetInheritedAttribute(L"Second", false));
    reference->SetAttribute(L"Sh2", leaf->GetInheritedAttribute(L"ShowSecond", false));
    AddItemToList(reference, &category->GetReferences());
}

// A leaf with "X_" variants gives references for these alone, up to two per variant; a leaf
// without them gives at most one, from its "ID".
void AddLeafReferences(CBw7CatalogA* catalog, CBw7CatalogA::CItemCategory* category, CXMLItem* leaf,
                       const CString& kind)
{
    const bool hinged = leaf->GetAttribute(L"RL") == L"1";
    bool hasVariants = false;
    // A copy: adding entries must not disturb the walk over the leaf's attributes.
    std::vector<CXMLAttributes::tagAttributeStruct> attributes;
    for (const CXMLAttributes::CEntry& entry : leaf->GetEntries())
        attributes.push_back(entry);
    for (const CXMLAttributes::tagAttributeStruct& entry : attributes)
    {
        if (!StartsWithNoCase(entry.name, L"X_"))
            continue;
        // Set before the IDs are looked up, so a leaf whose variants name no ID gives no reference
        // instead of falling back to its "ID".
        hasVariants = true;
        const CString n = AfterFirstUnderscore(entry.name);
        const CString prefix = CString(L"ID_") + n;
        if (hinged)
        {
            const CString idL = leaf->GetAttribute(prefix + L"L");
            const CString idR = leaf->GetAttribute(prefix + L"R");
            if (idL.IsEmpty())
                continue;
            // "X_1" "60" with "ID_1L" "D60L" and "ID_1R" "D60R" gives two references of width
            // "60": "D60L" with "L" "1" and "D60R" with "L" "0".
            AddReference(catalog, category, leaf, kind, idL, true, L"1", entry.value);
            // The same ID on both sides is one article, so it is listed once, as the left one.
            if (!idR.IsEmpty() && !Is(idL, idR))
                AddReference(catalog, category, leaf, kind, idR, true, L"0", entry.value);
        }
        else
        {
            // The plain "ID_1" comes before "ID_1_", which is read only when the first is empty.
            CString id = leaf->GetAttribute(prefix);
            if (id.IsEmpty())
                id = leaf->GetAttribute(prefix + L"_");
            if (!id.IsEmpty())
                AddReference(catalog, category, leaf, kind, id, false, nullptr, entry.value);
        }
    }
    if (hasVariants)
        return;
    const CString id = leaf->GetAttribute(L"ID");
    if (id.IsEmpty())
        return;
    CXMLDataList vars;
    CollectInheritedVars(leaf, &vars);
    // Without variants the width comes from the input variable X, which a group above may supply.
    // It is converted to a number in drawing units, while a variant's width is stored as written.
    const CString inputX = GetInputVarValue(&vars, L"X");
    const CString width = inputX.IsEmpty() ? CString() : LengthNumber(inputX);
    AddReference(catalog, category, leaf, kind, id, false, nullptr, width);
}

void WalkEntries(CBw7CatalogA* catalog, CBw7CatalogA::CItemCategory* category,
                 const CXMLDataList* items, const CString& kind)
{
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = items->GetNext(pos);
        if (!item)
            continue;
        if (CProgressBar* bar = catalog->GetProgressBar())
            bar->StepIt();
        // The kind is the first "K" met on the way down and then holds for the whole branch: an
        // entry below a group "Base" and its subgroup "Corner" gets "Base". A top group without
        // "K" leaves the choice to the level below.
        const CString nextKind = kind.IsEmpty() ? item->GetAttribute(L"K") : kind;
        // Having an "I" list makes an item a group, even if that list is empty; such an item gives
        // no reference itself.
        if (const CXMLDataList* children = item->FindChildList(L"I"))
            WalkEntries(catalog, category, children, nextKind);
        else
            AddLeafReferences(catalog, category, item, nextKind);
    }
}

} // namespace

// Visits an item before its children and goes down without a depth limit. item must not be null,
// and it is not checked itself even if it is a Var: only what lies below it is.
void CheckVarLabelsBelow(CXMLItem* item, const XLabels::CGroup& labels,
                         const std::function<void(CXItemVar&)>& unlabelled,
                         const std::function<void(CXMLItem&)>& visit)
{
    if (visit)
        visit(*item);
    // Children are kept as one list per group, so two loops are needed to reach them. Variables
    // are told by their class, not by their element name.
    const CXMLNodeList* groups = item->GetChildren();
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLNodeItem* group = groups->GetNext(pos);
        const CXMLDataList* list = group ? group->GetList() : nullptr;
        for (POSITION at = list ? list->GetHeadPosition() : nullptr; at;)
        {
            CXMLItem* child = list->GetNext(at);
            if (!child)
                continue;
            if (auto* var = dynamic_cast<CXItemVar*>(child))
            {
                CBw7CatalogA::CVar view;
                view.Attach(var);
                if (!CheckVarLabel(labels, view))
                    unlabelled(*var);
            }
            // Variables are walked into like other items, so a Var nested in a Var is checked as
            // well.
            CheckVarLabelsBelow(child, labels, unlabelled, visit);
        }
    }
}

bool CheckVarLabel(const XLabels::CGroup& labels, CBw7CatalogA::CVar& var)
{
    CXItemVar* item = var.GetItem();
    // An empty view has nothing to label and passes.
    if (!item)
        return true;
    const CString name = item->GetLocalizedAttribute(L"Name");
    XLabels::CItemLabel* label = FindVarLabel(labels, name);
    if (!label)
        label = FindVarLabel(labels, item->GetAttribute(L"Name"));
    // Set even when null, so a label bound by an earlier check does not outlive the labels it came
    // from.
    item->SetLabel(label);
    if (label)
        return true;
    const CString varName = item->GetAttribute(L"Name");
    const bool internal = varName.Left(2) == L"Z_";
    const bool input = item->GetAttribute(L"Type").Left(5) == L"Input";
    // Without a label, "Depth" of type "InputLength" fails, while "Z_Depth" of that type passes,
    // and so does "Depth" of a type that does not begin with "Input".
    return internal || !input;
}

void CBw7CatalogA::CheckVarLabels()
{
    // With no labels loaded, each input variable would be reported as missing, so the pass is left
    // out.
    if (m_varsGroup.IsEmpty())
        return;
    std::unique_ptr<CProgressBar> bar;
    if (GetShowProgress())
        bar = std::make_unique<CProgressBar>(m_nItemCount);
    SetProgressBar(bar.get());
    std::vector<CString> missing;
    if (CXMLItem* root = FindRoot())
        CheckVarLabelsBelow(
            root, m_varsGroup,
            [&](CXItemVar& var) { missing.push_back(var.GetAttribute(L"Name")); },
            [this](CXMLItem& item)
            {
                // The progress bar counts catalog entries.
                if (item.GetElementName() == L"I")
                    if (CProgressBar* bar = GetProgressBar())
                        bar->StepIt();
            });
    // The catalog holds a bare pointer to the bar, which is destroyed when this method returns, so
    // the pointer must be cleared before then.
    SetProgressBar(nullptr);
    if (missing.empty())
        return;
    // One message for the whole catalog: a box per variable could mean hundreds of boxes.
    CString names;
    for (const CString& name : missing)
    {
        if (!names.IsEmpty())
            names += L", ";
        names += name;
    }
    AfxMessageBox(CString(L"Check Library.... \n\nInput Var without translation: ") + names, MB_OK);
}

namespace
{
// The category's reference list refilled from its entries; the index is left to the caller.
void FillReferences(CBw7CatalogA* catalog, CBw7CatalogA::CItemCategory* category)
{
    // Emptied first, so building again replaces the references instead of doubling them. Pointers
    // to the earlier entries must not be used after this.
    category->GetReferences().RemoveAll();
    // The references, their names and values in one arena, as a loaded text's items are:
    // a catalog makes hundreds of thousands of them.
    const CXMLNewArenaScope references;
    // The empty kind lets each top item of the category bring in its own "K".
    WalkEntries(catalog, category, category->FindChildList(L"I"), CString());
}
} // namespace

void CBw7CatalogA::CCategory::BuildReferences(CBw7CatalogA* catalog) const
{
    CItemCategory* category = GetCategory();
    if (!category || !catalog)
        return;
    // Filling alone leaves the index behind the list, so the index is built straight after it.
    // BuildCategoryReferences parts the two steps because it handles many categories.
    FillReferences(catalog, category);
    category->GetReferences().BuildIndex();
}

void CBw7CatalogA::BuildCategoryReferences()
{
    std::unique_ptr<CProgressBar> bar;
    if (GetShowProgress())
        bar = std::make_unique<CProgressBar>(m_nItemCount);
    SetProgressBar(bar.get());
    CXMLItem* root = FindRoot();
    const CXMLDataList* categories = root ? root->FindChildList(L"Category") : nullptr;
    std::vector<CItemCategory*> built;
    for (POSITION pos = categories ? categories->GetHeadPosition() : nullptr; pos;)
    {
        CCategory category;
        category.Attach(categories->GetNext(pos));
        // A list item that is not a category of this catalog leaves nothing to fill and is passed
        // over.
        if (CItemCategory* item = category.GetCategory())
        {
            FillReferences(this, item);
            built.push_back(item);
        }
    }
    // Indexed once all are filled: setting the IDs of one category's entries tells every
    // index built before it that it may be out of date.
    for (CItemCategory* item : built)
        item->GetReferences().BuildIndex();
    // Cleared for the same reason as in CheckVarLabels: the bar ends with this method.
    SetProgressBar(nullptr);
}
