// CDlgChildSelectSerie: the series panel of the series dialog. The user picks a series and one
// of its models from the catalog's "Models" category, a door model per door kind of the cabinet,
// a handle and a cabinet style. The choices go into the series dialog's working copy of the
// "Models" category; Apply (the dialog's OK on its Series tab) turns them into the table's
// top-level "Door" and "Handle" TabVars and material groups. Until Apply the table is not
// touched, so a cancelled dialog leaves it as it was.
#pragma once

#include "SeriesPanel.h"
#include "XComboBox.h"
#include "XListBox.h"
#include "xml/XMLLists.h"

class CDlgChildSelectSerie : public CSeriesPanel
{
public:
    CDlgChildSelectSerie();
    ~CDlgChildSelectSerie() override;

    UINT GetTemplateID() const override;
    void Apply();

    // Set by the series dialog, not owned: its working copy of the "Models" category.
    CXMLItem* m_pWorking = nullptr;

    CXListBox m_listSeries, m_listModels;
    CXComboBox m_comboDoorKind, m_comboHandleKind, m_comboDoorModel, m_comboHandleModel,
        m_comboCabinetStyle, m_comboDoorStyle;

    // "Category" (K "Models") with the three categories of the choices; returns the
    // "HandleCatalog" and "DoorCatalog" children.
    static void PrepareModelsItem(CXMLItem* item, CXMLItem*& handles, CXMLItem*& doors);
    // Clones of the source items whose "K" some filter item has, appended to the target.
    static void CloneMatchingKinds(const CXMLDataList* source, const CXMLDataList* filter,
                                   CXMLDataList* target);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnSelchangeSeries();
    void OnSelchangeModel();
    void OnSelchangeDoorKind();
    void OnSelchangeHandleKind();
    void OnSelchangeDoorModel();
    void OnSelchangeHandleModel();
    void OnSelchangeCabinetStyle();
    void OnSelchangeDoorStyle();

private:
    void CompleteModelEntries(CXMLDataList* kinds, const wchar_t* category);
    void MergeEntryGroups(const CXMLItem* entry);
    void RebuildKindChoices(CXMLItem* workingCategory, const CXMLDataList* kinds);
    void ShowModelPhoto(CXMLItem* model, CXPhoto& photo, const wchar_t* folder);
    CXMLItem* WorkingCategory(const wchar_t* k) const;
    void SelectStyle(CXComboBox& combo, const CXMLDataList* styles, const wchar_t* k);

    CXMLItem* m_pWorkingHandles = nullptr;
    CXMLItem* m_pWorkingDoors = nullptr;
    CXMLDataList m_filteredKinds;
};
