// The cabinet and appliance list panels: the catalog browser of the insertion and modification
// dialogs with a narrow variant list beside its levels (the widths of the chosen entry's family,
// a pick switching to the sibling of that width) and, for cabinets, the left and right swing.
// The widths' rules are VariantWidths'.
#pragma once

#include "DlgLevels.h"
#include "VariantWidths.h"
#include "XListBoxConditional.h"

class CBw7CatalogA;
class CCatalogs;
class CXTabInsertCabinet;

// The variant list and its links, shared by both panels.
class CChildCatalog
{
public:
    explicit CChildCatalog(CDlgLevels* owner) : m_pOwner(owner) {}

    // Selects among the siblings of the last level's selection the first entry of that width,
    // telling nobody, then refreshes the list for it; null (nothing changed) without selection,
    // parent list or such sibling.
    CXMLItem* SelectVariant(const CString& width, VariantPanel panel);
    // The list for the last level's selection, the text selected before kept when it is still
    // on offer. Without selection the list is emptied when emptyWithout.
    void RefreshVariants(VariantPanel panel, bool emptyWithout);
    CXMLItem* GetSelection() const;
    CString GetSelectedWidth() const;

    CComboBox* m_pReferenceCombo = nullptr;
    CBw7CatalogA* m_pCatalog = nullptr;
    CXListBoxConditional m_listVariants;
    CDlgLevels* m_pOwner;
};

class CDlgChildCabinet : public CDlgChildLevels, public CChildCatalog
{
public:
    CDlgChildCabinet();

    UINT GetTemplateID() const override;
    void OnLastLevelSelected() override;
    void OnLastLevelFilled() override;
    void FillLevel(int level, CXMLDataList* list, bool cascade, bool notify) override;
    void LayoutInWindow() override;
    void UpdateFromSelection() override;

    void SetSwingButtons(bool hasBoth, bool left);
    // The owner's tab strip gets what can be built into the chosen cabinet: the entry behind
    // the reference combo box's selection, else the last level's selection.
    void FillApplianceTabs(CCatalogs* index);
    void LayoutPanel();
    bool IsLeftSwing() const { return m_radioLeft.GetCheck() == 1; }

    CStatic m_placeholder;
    CButton m_radioLeft, m_radioRight;
    // True only while the owner is told of a pick in the variant list or a swing click.
    bool m_bVariantChange = false;
    bool m_bSwingChange = false;
    CString m_strPanelNumber; // "1" or "2"
    CXTabInsertCabinet* m_pTabs = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnVariantPicked();
    void OnSwing(bool leftClicked);
    void PlaceSwingButtons(int bottom);
};

class CDlgChildAppliance : public CDlgChildLevels, public CChildCatalog
{
public:
    CDlgChildAppliance();

    UINT GetTemplateID() const override;
    void OnLastLevelSelected() override;
    void OnLastLevelFilled() override;
    void LayoutPanel();

    CStatic m_placeholder;
    CButton m_btnDefault;
    bool m_bCompact = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnVariantPicked();
};

// "Set default" of the appliance panel: the owner is told with the last level's selection.
enum : UINT
{
    kLevelsSetDefault = static_cast<UINT>(-114),
};
