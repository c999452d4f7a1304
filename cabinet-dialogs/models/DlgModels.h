// CDlgModels: the model choice from lists: a catalog, a model and its finish (variant), a door of
// each door kind of the series, a handle and a carcase finish, with pictures of the chosen door
// and handle. On OK the table's door and handle items and material groups are rewritten and five
// choice ids are left in the members; the choices are remembered for the next run.
#pragma once

#include "DlgModelsBase.h"
#include "XComboBox.h"
#include "XListBox.h"
#include "XPhoto.h"
#include "xml/XMLLists.h"

class CDlgModels : public CDlgModelsBase
{
public:
    CDlgModels();

    CXListBox m_listModels, m_listVariants;
    CXComboBox m_comboDoorKinds, m_comboDoors, m_comboHandleKinds, m_comboCarcases;
    CXPhoto m_photoDoor;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowModels(const CString& folder) override;
    void OnModelChosen() override;
    void OnVariantChosen();
    void OnDoorKindChosen();
    void OnDoorChosen();
    void OnHandleKindChosen();
    void ShowTableVariant(const CXMLItem* models);
    void RestoreLastChoices();
    void ForgetSeries();
    const CXMLItem* ChosenVariant() override;
    CWnd& VariantList() override { return m_listVariants; }
    CXMLItem* ChosenCarcase() override;
    void TakeWrittenChoice(CXMLItem* handle) override;

    CXMLDataList* m_pCarcases = nullptr;
    CXMLDataList m_handleKindEntries;
};
