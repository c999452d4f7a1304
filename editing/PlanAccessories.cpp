// Decoration accessories in the plan: made from their table's accessory tab and mesh block.
#include "PlanEditor.h"

#include "labels/XLabels.h"
#include "model/Accessory.h"
#include "services/MessageService.h"
#include "table/MaterialLayers.h"
#include "table/TabCabinet.h"
#include "units/OrnelUnit.h"
#include "xml/XMLLists.h"

#include <cmath>
#include <memory>

namespace
{
const wchar_t* const kBlockNotFound = L"Block not found.";
const wchar_t* const kAccessoryBlocks = L"catalog/accessories/blocks/ornel/";

// The accessory's measures in drawing units: width, depth, height, elevation.
struct SAccessoryMeasures
{
    double width = 0, depth = 0, height = 0, elevation = 0;
};

// Each of the four measure Vars found replaces its default (60 cm, elevation 0).
SAccessoryMeasures ReadMeasures(const CXMLDataList& vars)
{
    const double sixty = COrnelUnit(CString(L"60cm")).GetDrawingValue();
    SAccessoryMeasures measures{sixty, sixty, sixty, 0};
    const struct
    {
        const wchar_t* type;
        double* value;
    } fields[] = {{L"InputX", &measures.width},
                  {L"InputY", &measures.depth},
                  {L"InputZ", &measures.height},
                  {L"InputE", &measures.elevation}};
    for (POSITION pos = vars.GetHeadPosition(); pos;)
    {
        const CXMLItem* var = vars.GetNext(pos);
        for (const auto& field : fields)
            if (var && var->GetAttribute(L"Type").CompareNoCase(field.type) == 0)
                *field.value = COrnelUnit(var->GetAttribute(L"Value")).GetDrawingValue();
    }
    return measures;
}

bool AreRoomMeasures(const SAccessoryMeasures& m)
{
    // An accessory of no size, or one beyond a kilometre, cannot be drawn nor picked.
    const double limit = COrnelUnit(CString(L"1000m")).GetDrawingValue();
    for (double size : {m.width, m.depth, m.height})
        if (!std::isfinite(size) || size <= 0 || size > limit)
            return false;
    return std::isfinite(m.elevation) && std::fabs(m.elevation) <= limit;
}
} // namespace

bool CPlanEditor::PlaceAccessory(const CString& table, const irr::core::vector3df& position,
                                 const irr::core::vector3df& rotation, CString* reason)
{
    if (table.IsEmpty())
        return false;
    auto document = std::make_unique<CXML3DTabCabinet>();
    document->LoadFromString(table);
    CXMLItem* tab = document->GetAccessoryTab();
    const CXMLDataList* vars = tab ? tab->FindChildList(L"Var") : nullptr;
    if (!vars)
    {
        if (reason)
            *reason = MessageLabel(L"MSG_TABLE_NO_ACCESSORY", L"The table has no accessory.");
        return false;
    }
    const SAccessoryMeasures measures = ReadMeasures(*vars);
    // The block's name comes from the table (a project may come from anyone): it must name a
    // file inside the accessories' block folder.
    const CString block = tab->GetAttribute(L"DWG");
    if (!Scene3D() || !AreRoomMeasures(measures) || !IsSafeTableName(block) ||
        block.Find(L'/') >= 0 || block.Find(L'\\') >= 0)
    {
        if (reason)
            *reason = Scene3D() ? MessageLabel(L"MSG_ACCESSORY_NOT_USABLE",
                                               L"Its measures or block name are not usable.")
                                : MessageText(L"MSG_NO_3D_SCENE", L"No 3D scene.");
        return false;
    }

    auto accessory = std::make_unique<CAccessory>(
        0, irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 0), Scene3D(),
        Driver3D(), m_pViewManager, static_cast<float>(measures.width),
        static_cast<float>(measures.depth), static_cast<float>(measures.height));
    accessory->SetMaterials(m_pMaterials);
    accessory->m_strBlockFile = CString(kAccessoryBlocks) + block + L".xvl";
    accessory->m_pPlanView = m_pViewManager;
    // Only read here: the accessory keeps the document with its text.
    accessory->SetTable(table, std::move(document));
    accessory->m_dElevation = measures.elevation;
    if (!accessory->BuildFromBlock() || !accessory->GetGroupNode())
    {
        accessory->DeleteParts();
        if (reason)
            *reason = kBlockNotFound;
        else
            AfxMessageBox(CString(kBlockNotFound), MB_OK);
        return false;
    }
    CUnit* placed = AppendBuilt(std::move(accessory));
    return PlaceBuilt(placed->GetGroupNode(), position, rotation, true, reason);
}
