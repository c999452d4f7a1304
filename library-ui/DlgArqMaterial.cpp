/*
 * Matches a surface's material record against three material documents, one of which is loaded at
 * a time. The library box, hidden from the user, carries the current library; OnLibraryChanged
 * turns its selection into the kind list m_pKinds, the tabs and the thumbnails. On opening, the
 * record is looked up by material name, then by the surface's picture, and m_pCurrent holds the
 * result. From then on the list's own selection counts: a click copies it to m_pCurrent and OnOK
 * reads it again. Only OnOK writes the record, after the angle was accepted, so cancelling leaves
 * it as it was.
 */
#include "DlgArqMaterial.h"
#include "labels/RefusalTexts.h"

#include "BuiltInIcons.h"
#include "LabelTargets.h"
#include "LibraryResourceIds.h"
#include "MaterialChoice.h"
#include "MaterialTabs.h"
#include "OpeningRecords.h"
#include "labels/XLabels.h"
#include "library/LibraryDocuments.h"
#include "OrvexLabelTables.h"
#include "materials/Materials.h"
#include "settings/Settings.h"
#include "text/NumberText.h"

namespace
{
// The libraries by their place in the library box: label key, text without label, code.
const struct
{
    const wchar_t* key;
    // Shown when the label lookup returns an empty text.
    const wchar_t* fallback;
    // The number in the code is also the entry's place: it is read back with ReadLeadingInt to
    // index this table and the document arrays, so their orders must stay in step.
    const wchar_t* code;
} kLibraries[] = {{L"IDS_COMBO_ARQ_ARQ", L"Architecture", L"0"},
                  {L"IDS_COMBO_ARQ_COMMON", L"Common", L"1"},
                  {L"IDS_COMBO_ARQ_USER", L"User", L"2"}};
} // namespace

CDlgArqMaterial::CDlgArqMaterial() : CDialog(IDD_DLG_ARQ_MATERIAL) {}

CDlgArqMaterial::~CDlgArqMaterial()
{
    // m_listMaterials only borrows this cache through m_pCache; the dialog owns it and empties it
    // here.
    m_thumbnails.DeleteAll();
}

void CDlgArqMaterial::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MAT_APPLY_ALL, m_checkApplyAll);
    DDX_Control(dx, IDC_MAT_LIBRARY, m_comboLibrary);
    DDX_Control(dx, IDC_MAT_LIST, m_listMaterials);
    DDX_Control(dx, IDC_MAT_ANGLE, m_editAngle);
    DDX_Control(dx, IDC_MAT_LINES, m_checkLines);
    DDX_Control(dx, IDC_MAT_TABS, m_tabGroups);
    DDX_Control(dx, IDC_MAT_MEASURES, m_comboMeasures);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_MAT_HIDDEN_BUTTON, m_btnHidden);
    DDX_Control(dx, IDC_MAT_OK, m_btnOK);
}

BOOL CDlgArqMaterial::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDialogLabelTarget texts(*this);
    ApplyDialogItemTexts(kMaterialDialogItemTexts, &texts);
    const CString title = GetLabelText(L"IDD_DLG_ARQ_MATERIAL", theDlgLabelsGroup);
    SetWindowText(title.IsEmpty() ? L"Material" : title.Str().c_str());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_listMaterials.m_pCache = &m_thumbnails;
    m_listMaterials.SetImageSize(42, 42);

    // The box sorts its texts, which in some languages puts the libraries in another order:
    // each entry keeps its library's place in the table as its data.
    for (int place = 0; place < 3; ++place)
    {
        const CString label = GetLabelText(kLibraries[place].key, theDlgLabelsGroup);
        const int entry = m_comboLibrary.AddString(
            label.IsEmpty() ? kLibraries[place].fallback : label.Str().c_str());
        m_comboLibrary.SetItemData(entry, static_cast<DWORD_PTR>(place));
    }
    // Hidden but still in use: OnLibraryChanged takes the current library from this box, so its
    // selection must be kept right.
    m_comboLibrary.ShowWindow(SW_HIDE);
    if (m_pTiles)
        m_comboMeasures.SetItemList(CXMLTiles::GetMeasuresItems(m_pTiles), nullptr, true);

    if (m_pMaterial)
    {
        // The code picks one of the three libraries; anything else opens the first.
        m_strLibrary = NormalizeMaterialLibrary(m_pMaterial->library);
        const int place = ReadLeadingInt(m_strLibrary.Str());
        for (int entry = 0; entry < m_comboLibrary.GetCount(); ++entry)
        {
            // Compares the stored place, not the entry's index. If a translation sorts the user
            // library first, code "2" gives place 2, which is found at entry 0.
            if (static_cast<int>(m_comboLibrary.GetItemData(entry)) == place)
                m_comboLibrary.SetCurSel(entry);
        }
        // Needs the measures box filled above. An empty result tells OnOK that the record's size
        // matched no entry.
        m_strDims = SelectRecordTileMeasures();
        m_editAngle.SetWindowText(NumberToString(m_pMaterial->angle).Str().c_str());
        m_checkLines.SetCheck(m_pMaterial->lines ? BST_CHECKED : BST_UNCHECKED);
    }
    // Must follow the selection in the box and precede the search by name, which needs the
    // m_pKinds set here. Without a record nothing was selected above, and no selection counts as
    // place 0.
    OnLibraryChanged();
    if (m_pMaterial && m_pKinds)
        m_pCurrent = FindMaterialInKinds(m_pMaterial->name, m_pKinds);
    // A name whose material has another picture than the surface is not the surface's: a
    // reopened room's walls carry the room's wall material name whatever their picture.
    if (m_pMaterial && !m_strSurfaceTexture.IsEmpty() && !IsSurfacePicture(m_pCurrent))
    {
        // Cleared first because FindSurfaceMaterial writes m_pCurrent only when it finds
        // something; otherwise the wrong material would stay.
        m_pCurrent = nullptr;
        FindSurfaceMaterial();
    }
    ShowCurrentMaterial();
    // A surface whose picture is in no library opens on no material: OK without a choice then
    // leaves the surface as it is, instead of giving it the list's first material.
    if (!m_pCurrent && !m_strSurfaceTexture.IsEmpty())
        ClearListSelection();
    else if (!m_pCurrent)
        TakeListSelection();
    m_btnHidden.ShowWindow(SW_HIDE);
    m_checkLines.ShowWindow(SW_HIDE);
    m_checkApplyAll.SetCheck(BST_CHECKED);
    return TRUE;
}

// Changes nothing when no material fits. A hit in another library also switches the box, the tabs
// and the list to that library, so that ShowCurrentMaterial can then show the material.
void CDlgArqMaterial::FindSurfaceMaterial()
{
    if (m_strSurfaceTexture.IsEmpty())
        return;
    CCommonXMLMaterial* const documents[] = {m_pArchMaterials, m_pCommonMaterials,
                                             m_pUserMaterials};
    const int first = ReadLeadingInt(m_strLibrary.Str());
    // The match kind is the outer loop, so an equal path in any library beats a merely equal file
    // name in the record's own library.
    for (const TextureMatch match : {TextureMatch::kPath, TextureMatch::kFileName})
        for (int i = 0; i < 3; ++i)
        {
            // Starts at the record's library and wraps round: from 1 the order is 1, 2, 0.
            const int place = (first + i) % 3;
            CXMLItem* found = documents[place] ? FindMaterialByTexture(
                                                     CCommonXMLMaterial::GetKindList(documents[place]),
                                                     kLibraries[place].code, m_strSurfaceTexture,
                                                     g_strDataFolder, match)
                                               : nullptr;
            if (!found)
                continue;
            if (place != first)
            {
                for (int entry = 0; entry < m_comboLibrary.GetCount(); ++entry)
                    if (static_cast<int>(m_comboLibrary.GetItemData(entry)) == place)
                        m_comboLibrary.SetCurSel(entry);
                // Reloads m_pKinds, the tabs and m_strLibrary for the entry just selected; without
                // it they would still belong to the first library.
                OnLibraryChanged();
            }
            m_pCurrent = found;
            return;
        }
}

// Judges by m_strLibrary, so the material must come from the library now loaded. Either kind of
// match, path or file name, is enough.
bool CDlgArqMaterial::IsSurfacePicture(const CXMLItem* material) const
{
    for (const TextureMatch match : {TextureMatch::kPath, TextureMatch::kFileName})
        if (IsMaterialPicture(material, m_strLibrary, m_strSurfaceTexture, g_strDataFolder, match))
            return true;
    return false;
}

void CDlgArqMaterial::ClearListSelection()
{
    for (int i = 0; i < m_listMaterials.GetItemCount(); ++i)
        m_listMaterials.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

CString CDlgArqMaterial::SelectRecordTileMeasures()
{
    if (!m_pMaterial || !m_pTiles)
        return CString();
    // Matches the two tile sizes against the same item list that fills the box, so the item found
    // can be selected there directly.
    CXMLItem* tile = MatchTileMeasures(CXMLTiles::GetMeasuresItems(m_pTiles),
                                       m_pMaterial->tileSizeX, m_pMaterial->tileSizeY);
    if (!tile)
        return CString();
    CXComboBox::SelectItem(&m_comboMeasures, tile, false);
    return tile->GetDisplayName();
}

// Loads the library selected in the box. It leaves m_pCurrent alone, so a caller that switches
// libraries has to set that itself.
void CDlgArqMaterial::OnLibraryChanged()
{
    const int entry = m_comboLibrary.GetCurSel();
    const int position = entry < 0 ? 0 : static_cast<int>(m_comboLibrary.GetItemData(entry));
    // In the order of kLibraries, like the folders below: the same position picks the document,
    // the code and the picture folder.
    CCommonXMLMaterial* const documents[] = {m_pArchMaterials, m_pCommonMaterials,
                                             m_pUserMaterials};
    CCommonXMLMaterial* document = position < 3 ? documents[position] : nullptr;
    if (!document)
    {
        m_pKinds = nullptr;
        m_listMaterials.DeleteAllItems();
        return;
    }
    m_strLibrary = kLibraries[position].code;
    const CString folders[] = {L"Lib/Arch", L"Common", g_strDataFolder + L"\\user\\"};
    m_listMaterials.m_strFolder1 = folders[position];
    m_listMaterials.m_strFolder2.Empty();
    m_pKinds = CCommonXMLMaterial::GetKindList(document);
    // The tabs come first, since FillMaterialList fills the thumbnails from the tab that is
    // current.
    m_tabGroups.SetItemList(m_pKinds, L"");
    FillMaterialList();
}

void CDlgArqMaterial::FillMaterialList()
{
    FillMaterialsOfCurrentTab(m_tabGroups, m_listMaterials);
}

void CDlgArqMaterial::ShowCurrentMaterial()
{
    ShowMaterialInTabs(m_tabGroups, m_listMaterials, m_pKinds, m_pCurrent);
}

void CDlgArqMaterial::TakeListSelection()
{
    m_pCurrent = static_cast<CXMLItem*>(GetListItemData(-1, &m_listMaterials));
}

void CDlgArqMaterial::OnOK()
{
    if (m_pMaterial)
    {
        CString angleText;
        m_editAngle.GetWindowText(angleText);
        SMaterialChoice choice;
        // Read before anything is written: a refused angle keeps the dialog open, the focus on the
        // field and the record untouched.
        if (!ReadMaterialAngle(angleText, choice.angle))
        {
            AfxMessageBox(NumberRefusalText().Str().c_str(), MB_OK | MB_ICONEXCLAMATION);
            GotoDlgCtrl(&m_editAngle);
            return;
        }
        // Read again here because m_pCurrent follows mouse clicks only; a selection made by
        // keyboard or by a change of tab would otherwise be missed.
        TakeListSelection();
        choice.material = m_pCurrent;
        // A size that matched no entry keeps the record's own rather than the first entry's.
        const int entry =
            m_strDims.IsEmpty() ? -1 : m_comboMeasures.FindString(-1, m_strDims.Str().c_str());
        if (entry >= 0)
        {
            m_comboMeasures.SetCurSel(entry);
            choice.tile = CXComboBox::GetItemAt(entry, &m_comboMeasures);
        }
        choice.library = m_strLibrary;
        // The check box for lines is hidden, so the record's own value is passed through.
        choice.lines = m_pMaterial->lines;
        WriteMaterialChoice(choice, *m_pMaterial);
        // Nothing chosen for a surface whose picture no material has: the record names no
        // material, so the surface keeps its picture (its stale name would lay another one).
        if (!choice.material && !m_strSurfaceTexture.IsEmpty())
        {
            // Done after WriteMaterialChoice, so that nothing it put into these two fields
            // remains.
            m_pMaterial->name.Empty();
            m_pMaterial->text.Empty();
        }
        m_bApplyAll = m_checkApplyAll.GetCheck() == BST_CHECKED;
    }
    CDialog::OnOK();
}

BOOL CDlgArqMaterial::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_MAT_LIBRARY && code == CBN_SELCHANGE)
        return OnLibraryChanged(), TRUE;
    if (id == IDC_MAT_MEASURES && code == CBN_SELCHANGE)
    {
        // Remembers the text of the chosen entry. This also makes OnOK write a size when the
        // record's own had matched no entry.
        if (const CXMLItem* tile = CXComboBox::GetItemAt(-1, &m_comboMeasures))
            m_strDims = tile->GetDisplayName();
        return TRUE;
    }
    if (id == IDC_MAT_OK && code == BN_CLICKED)
        return OnOK(), TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDlgArqMaterial::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const int id = static_cast<int>(wParam);
    // A new tab only refills the thumbnails; m_pCurrent changes at the next click or on OK.
    if (id == IDC_MAT_TABS && header->code == TCN_SELCHANGE)
        return FillMaterialList(), TRUE;
    if (id == IDC_MAT_LIST && header->code == NM_CLICK)
        return TakeListSelection(), TRUE;
    return CDialog::OnNotify(wParam, lParam, result);
}
