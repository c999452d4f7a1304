// The step display: the preview's walls and openings, the picture and texts of the step, the
// Next caption, and the candidates, elements and appliances of the element type.
#include "ui/PlacementPage.h"

#include "model/ElementPlacement.h"
#include "model/PageData.h"
#include "model/WizardBuffer.h"
#include "model/WizardFurniture.h"
#include "model/WizardValues.h"
#include "resources/PlacementResourceIds.h"
#include "resources/WizardResourceIds.h"
#include "settings/Settings.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
// Title and text key suffixes per step flag (sink first).
const wchar_t* const kSuffixes[6] = {L"_S", L"_D", L"_R", L"_O", L"_H", L"_T"};

// Every control of the element: hidden when the step offers nothing.
constexpr int kElementControls[] = {IDC_PLC_MENU,         IDC_PLC_UNITS,  IDC_PLC_UPPER,
                                    IDC_PLC_LOWER,        IDC_PLC_TABS,   IDC_PLC_SIZE,
                                    IDC_PLC_POSITION,     IDC_PLC_LEFT,   IDC_PLC_LEFT_CAPTION,
                                    IDC_PLC_CENTRE_CAPTION, IDC_PLC_CENTRE, IDC_PLC_FRAME,
                                    IDC_PLC_APPLIANCE1};
} // namespace

void CDlgChildPage7_Irr::FeedPreview()
{
    CXMLItem* profile = m_pBuffer->GetProfile();
    if (!profile)
        return;
    CXMLDataList* walls = m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false);
    if (walls)
    {
        m_Preview.m_WallFlags.clear();
        for (POSITION pos = walls->GetHeadPosition(); pos;)
        {
            if (const CXMLItem* wall = walls->GetNext(pos))
                m_Preview.m_WallFlags[wall->GetAttribute(L"Id")] =
                    ReadLeadingInt(wall->GetAttribute(L"AutoFurnish").Str());
        }
    }
    if (const CXMLDataList* openings = m_pBuffer->GetPageItems(EWizardBufferPage::kOpenings, false);
        walls && openings)
        BuildPreviewOpenings(*m_pBuffer, CString(), *openings, m_Preview.m_Openings);
    m_OutlinePoints.RemoveAll();
    m_ClosingPoints.RemoveAll();
    CXMLWizardArch::LoadProfilePoints(profile, m_OutlinePoints, m_ClosingPoints);
    m_Preview.SetThickness(COrnelUnit(L"7cm").GetDrawingValue());
    m_Preview.SetOutline(m_OutlinePoints, m_ClosingPoints, false);
    m_Preview.Invalidate();
}

void CDlgChildPage7_Irr::SetStepTexts()
{
    CString suffix;
    for (int i = 0; i < kElementKinds; ++i)
    {
        if (m_bStepFlags[kSinkStep + i])
        {
            suffix = kSuffixes[i];
            break;
        }
    }
    m_Title.SetWindowText(WizardText(L"ID_TITLE5" + suffix, L"Paso 5."));
    m_Text.SetWindowText(WizardText(L"ID_TITLETEXT5" + suffix, L"Seleccione elementos y su tipo. "));
    m_LeftLabel.SetWindowText(WizardText(L"ID_LEFT", L"Posicion"));
    m_CentreLabel.SetWindowText(WizardText(L"ID_CENTER", L"Centrar bajo la ventana"));
    const bool dishwasher = m_bStepFlags[kDishwasherStep] && !m_bStepFlags[kSinkStep];
    m_Upper.SetWindowText(dishwasher ? WizardText(L"ID_SINKLEFT", L"Mueble alto")
                                     : WizardText(L"ID_WALLUNIT", L"Mueble alto"));
    m_Lower.SetWindowText(dishwasher ? WizardText(L"ID_SINKRIGHT", L"Mueble bajo")
                                     : WizardText(L"ID_BASEUNIT", L"Mueble bajo"));
    for (CWnd* caption : std::initializer_list<CWnd*>{&m_Title, &m_Text, &m_LeftLabel,
                                                      &m_CentreLabel, &m_Upper, &m_Lower})
        caption->Invalidate();
}

void CDlgChildPage7_Irr::Refresh()
{
    if (!m_pBuffer)
        return;
    m_Engine.SetBuffer(m_pBuffer);
    FeedPreview();
    const bool anyType = [this] {
        for (int i = kSinkStep; i < kStepFlags; ++i)
            if (m_bStepFlags[i])
                return true;
        return false;
    }();
    m_Picture.SetPicture(anyType ? L"images/w52.jpg" : L"images/w51.jpg");
    SetStepTexts();
    // The choice buttons are the corner step's level and the dishwasher's side; the steps
    // that use them show and enable them themselves.
    EnableControls({IDC_PLC_UPPER, IDC_PLC_LOWER}, true);
    m_strType = L"Corner";
    for (int i = 0; i < kElementKinds; ++i)
    {
        if (m_bStepFlags[kSinkStep + i])
        {
            m_strType = kElementTypes[i];
            break;
        }
    }
    m_Engine.SetRules(m_pRules);
    const CXMLDataList* manufacturers =
        m_pRules ? m_pRules->GetRootChildList(L"Manufacturer", false) : nullptr;
    CXMLDataList* furnitureItems = m_pBuffer->GetPageItems(EWizardBufferPage::kFurniture, false);
    if (!manufacturers || !furnitureItems)
        return;
    const CXMLItem* manufacturer = m_Engine.FindManufacturer();
    if (!manufacturer)
        return;
    m_Units.SetPhotoFolders(CatalogPhotoFolder(manufacturer->GetAttribute(L"Path"), L"cabinet"),
                            CString());
    // Finish or continue: the user's own choices (page 5's first item) say what comes next.
    SetNextCaption(IsLastElementStep(furnitureItems->GetFirstItem(), m_strType)
                       ? WizardText(L"ID_EXIT", L"Finalizar")
                       : WizardText(L"ID_NEXT", L"Siguiente"));
    m_nDecimals = WizardIntPreference(L"Decimals", 0);

    m_bFilling = true;
    m_pWithoutRoom = nullptr; // the candidates enable every box again
    if (FillCandidates())
    {
        m_bStepFlags[kEmptyStep] = false;
        LoadElements();
        if (!IsCornerStep())
            AddElement();
        SetDefaultAppliances();
        m_Tabs.ShowWindow(SW_SHOW);
    }
    else
    {
        for (int id : kElementControls)
            ShowControls({id}, false);
        m_Units.ClearItems();
        m_PositionList.RemoveAll();
        m_Elements.RemoveAll();
        m_Tabs.DeleteAllItems();
        m_Sizes.ResetContent();
        m_Positions.ResetContent();
        m_bStepFlags[kEmptyStep] = true;
    }
    // Every element once through the display, the first last (it stays selected).
    const int tabs = m_Tabs.GetItemCount();
    for (int tab = tabs - 1; tab >= 0; --tab)
    {
        m_Tabs.SetCurSel(tab);
        ShowElement(-1);
        UpdatePreviewUnit();
    }
    Invalidate();
    m_bFilling = false;
    // Once, whether the element's place was proposed or kept from an earlier visit.
    TellNoRoom();
}
