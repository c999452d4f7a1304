// The element placement step of the library: the placement page, fed with the kitchen
// catalog's appliance references, the catalogs index's defaults and the catalog library's
// cabinet tables for the footprints of its preview.
#include "OrvexExports.h"
#include "ui/PlacementPage.h"
#include "ui/PlacementStep.h"
#include "model/UnitFootprint.h"

#include "catalogs/CatalogsIndex.h"
#include "catalogs/KitchenCatalog.h"

namespace
{
// Has the same signature as ApplianceTable below, so the page can hold either one by address.
bool CabinetTable(const CString& path, const CString& file, const CString& reference,
                  CString& text)
{
    return GetXMLTabCabinet(path, file, reference, text);
}

// A unit with its own appliances: the cabinet table with one appliance tab per appliance.
bool ApplianceTable(const CString& path, const CString& file, const CString& reference,
                    CString& text)
{
    // The library call takes a list of references, so the single reference goes in as a list of
    // one.
    CStringArray references;
    references.Add(reference);
    return GetXMLTabCabinetAppliance(path, file, references, text);
}

class CPlacementStep : public IPlacementStep
{
public:
    CWizardPage& Page() override { return m_Page; }

    void SetUp(CBw7CatalogA* catalog, CCatalogs* catalogs, CXMLWizardFurniture* rules) override
    {
        m_Page.m_pRules = rules;
        // Without a catalog the page gets a null list, not an empty one; the same holds for the
        // defaults on the next line.
        m_Page.m_pApplianceReferences =
            catalog ? catalog->GetCategoryReferences(L"ApplianceCatalog") : nullptr;
        m_Page.m_pCatalogDefaults = catalogs ? catalogs->GetRootChildList(L"Default", false) : nullptr;
        // The photo comes from the catalog item behind a linked reference; a plain reference, or a
        // link without an item, answers with its own attribute. An item that is found decides
        // alone, even when its photo is empty. The lambda captures nothing, so it stays valid
        // after SetUp returns.
        m_Page.m_ReferencePhoto = [](const CXMLItem& reference)
        {
            const auto* linked = dynamic_cast<const CBw7CatalogA::CItemReference*>(&reference);
            const CXMLItem* item = linked ? linked->GetCatalogItem() : nullptr;
            return item ? item->GetAttribute(L"Photo") : reference.GetAttribute(L"Photo");
        };
        // The width is looked up along the same path as the photo.
        m_Page.m_ReferenceWidth = [](const CXMLItem& reference)
        {
            const auto* linked = dynamic_cast<const CBw7CatalogA::CItemReference*>(&reference);
            const CXMLItem* item = linked ? linked->GetCatalogItem() : nullptr;
            return item ? item->GetAttribute(L"X_1") : reference.GetAttribute(L"X_1");
        };
        m_Page.m_CabinetTables = &CabinetTable;
        m_Page.m_ApplianceTables = &ApplianceTable;
        // The pointer is read at this moment, so the page needs its buffer before SetUp is called.
        m_Page.m_Engine.SetBuffer(m_Page.m_pBuffer);
    }

    void Refresh() override { m_Page.Refresh(); }
    bool CheckStep(bool goingBack) override { return m_Page.CheckStep(goingBack); }

    void SelectElement(std::optional<EElementKind> kind) override
    {
        using PlacementPage = CDlgChildPage7_Irr;
        // Clearing first leaves at most one flag of this range set, and none when no kind is
        // given. Flags below kSinkStep keep their values.
        for (int flag = PlacementPage::kSinkStep; flag < PlacementPage::kStepFlags; ++flag)
            m_Page.m_bStepFlags[flag] = false;
        if (kind)
            m_Page.m_bStepFlags[PlacementPage::StepFlagOf(*kind)] = true;
    }

    bool IsStepEmpty() const override { return m_Page.IsEmptyStep(); }

    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument.
    void ClearFootprints() override { ::ClearFootprints(m_Page.m_Footprints); }

private:
    CDlgChildPage7_Irr m_Page;
};
} // namespace

std::unique_ptr<IPlacementStep> MakePlacementStep()
{
    return std::make_unique<CPlacementStep>();
}
