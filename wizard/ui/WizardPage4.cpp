// The door and window page: one tab per opening of the kind, its wall, position and sizes in
// the boxes, and the plan preview of the walls with the openings of the page.
#include "archive/ArchiveDocuments.h"
#include "labels/RefusalTexts.h"
#include "model/OpeningProposal.h"
#include "model/PageData.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "resources/WizardResourceIds.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "ui/Dialog.h"
#include "ui/WizardPages.h"
#include "xml/XMLLists.h"

namespace
{
struct SBox
{
    int id;
    const wchar_t* attribute;
};
// The boxes in the order they are filled.
constexpr SBox kBoxes[] = {{IDC_WIZ_ELEVATION, L"Elevation"},
                           {IDC_WIZ_HEIGHT, L"Height"},
                           {IDC_WIZ_WIDTH, L"Width"},
                           {IDC_WIZ_LEFT, L"Left"}};

// Doubles as the test for a length box: null means the id is none of the four. OnCommand relies on
// it before it routes edit messages.
const wchar_t* AttributeOfBox(int id)
{
    for (const SBox& box : kBoxes)
    {
        if (box.id == id)
            return box.attribute;
    }
    return nullptr;
}

// This array and the next two run in parallel: index i gives the control, the label key and the
// fallback text of one caption. An entry added to one needs its partners at the same index.
constexpr int kCaptionIds[6] = {IDC_WIZ_WALL_CAPTION, IDC_WIZ_LEFT_CAPTION, IDC_WIZ_WIDTH_CAPTION,
                                IDC_WIZ_HEIGHT_CAPTION, IDC_WIZ_ELEVATION_CAPTION,
                                IDC_WIZ_CENTRE_CAPTION};
const wchar_t* const kCaptionKeys[6] = {L"ID_WALL", L"ID_LEFT", L"ID_WIDTH",
                                        L"ID_HEIGHT", L"ID_ELEVATION", L"ID_CENTERINWALL"};
const wchar_t* const kCaptionTexts[6] = {L"Muro", L"Posicion", L"Ancho",
                                         L"Alto", L"Elevacion", L"Center in wall"};

// A default length: the preference in the drawing unit, rounded ("0cm" when missing).
CString DefaultLength(const CString& group, const CString& key, int decimals)
{
    return NormaliseLength(WizardPreference(group, key, L""), decimals);
}
} // namespace

CDlgChildPage4::CDlgChildPage4() : CWizardPage(IDD_WIZARD_PAGE4) {}

CDlgChildPage4::~CDlgChildPage4() = default;

void CDlgChildPage4::DoDataExchange(CDataExchange* dx)
{
    CWizardPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_WIZ_TABS, m_Tabs);
    DDX_Control(dx, IDC_WIZ_WALL, m_Walls);
    DDX_Control(dx, IDC_WIZ_PREVIEW, m_Preview);
    DDX_Control(dx, IDC_WIZ_CENTRE, m_Centre);
    DDX_Control(dx, IDC_WIZ_BOX, m_Box);
}

BOOL CDlgChildPage4::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    // Picture and fonts are set here without SetUpPage, because the titles differ for doors and
    // windows and Refresh writes them.
    m_Picture.SetPicture(L"images/w3'.jpg");
    const CString face = FaceName();
    m_Title.SetTextFont(150, face, false);
    m_Text.SetTextFont(80, face, false);
    for (int i = 0; i < 6; ++i)
        SetUpCaption(m_Captions[i], kCaptionIds[i], kCaptionKeys[i], kCaptionTexts[i]);
    Refresh();
    return TRUE;
}

void CDlgChildPage4::Refresh()
{
    if (m_bDoorMode)
        SetTitles(L"ID_TITLE3_D", L"Paso 3'. Puertas", L"ID_TITLETEXT3_D",
                  L"Seleccione las medidas de las puertas. ");
    else
        SetTitles(L"ID_TITLE3_W", L"Paso 3'. Ventanas", L"ID_TITLETEXT3_W",
                  L"Seleccione las medidas de las ventanas. ");
    SetNextCaption(WizardText(L"ID_NEXT", L"Siguiente"));
    const CXMLDataList* countItems =
        m_pBuffer ? m_pBuffer->GetPageItems(EWizardBufferPage::kOpeningCounts, false) : nullptr;
    CXMLDataList* wallItems =
        m_pBuffer ? m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false) : nullptr;
    // Without counts or walls the page keeps its former tabs and boxes; only the titles and the
    // Next caption have changed by then.
    if (!countItems || !countItems->GetFirstItem() || !wallItems)
        return;
    m_strType = m_bDoorMode ? L"Door" : L"Window";
    const int count = ReadLeadingInt(
        countItems->GetFirstItem()->GetAttribute(m_bDoorMode ? L"Doors" : L"Windows").Str());
    m_Walls.SetItemList(wallItems, L"Id", true);
    // Elevation and centring are offered for windows only; ShowOpening skips the elevation box of
    // a door to match.
    for (int id : {IDC_WIZ_ELEVATION, IDC_WIZ_ELEVATION_CAPTION, IDC_WIZ_CENTRE, IDC_WIZ_CENTRE_CAPTION})
    {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_bDoorMode ? SW_HIDE : SW_SHOW);
    }
    // Read after the combo box was filled, since its current text serves as the default wall for
    // the list of openings.
    CString defaultWall;
    m_Walls.GetWindowText(defaultWall);
    BuildOpeningList(*m_pBuffer, m_strType, count, defaultWall, m_Openings);
    m_Tabs.SetTabColor(RGB(255, 255, 255));
    m_Tabs.SetItemList(&m_Openings, L"");
    // A tab control sends no TCN_SELCHANGE for a selection made in code, so ShowOpening is called
    // by hand. The selection has to come first, because the box handlers write to the opening of
    // the selected tab.
    m_Tabs.SetCurSel(0);
    ShowOpening(0);
    // The stored openings leave the buffer only after the page's list was built and the first
    // opening placed, as both steps are given the buffer. From then on the page works on its own
    // list, until StoreOpenings hands it over.
    RemoveStoredOpenings(*m_pBuffer, m_strType);
    if (CXMLItem* profile = m_pBuffer->GetProfile())
    {
        // Clearing drops the Ids of an earlier shape. Flag 1 then puts each listed wall in the
        // fill colour.
        m_Preview.m_WallFlags.clear();
        for (POSITION pos = wallItems->GetHeadPosition(); pos;)
        {
            if (const CXMLItem* wall = wallItems->GetNext(pos))
                m_Preview.m_WallFlags[wall->GetAttribute(L"Id")] = 1;
        }
        CXMLWizardArch::CPointArray points, closing;
        CXMLWizardArch::LoadProfilePoints(profile, points, closing);
        m_Preview.SetThickness(COrnelUnit(L"7cm").GetDrawingValue());
        m_Preview.SetOutline(points, closing, false);
    }
    UpdatePreview();
}

CXMLItem* CDlgChildPage4::CurrentOpening() const
{
    // -1 asks for the selected tab.
    return CXTabCtrl::GetTabItem(-1, const_cast<CXTabCtrl*>(&m_Tabs));
}

void CDlgChildPage4::ShowOpening(int tab)
{
    CXMLItem* opening = CXTabCtrl::GetTabItem(tab, &m_Tabs);
    if (!opening)
        return;
    const int decimals = WizardIntPreference(L"Decimals", 0);
    const bool prefs = m_pPreferences != nullptr;
    const CString group = L"1";
    // The indexes follow kBoxes: 0 elevation, 1 height, 2 width, 3 left. Without preferences all
    // four stay empty and no place is proposed.
    CString defaults[4];
    if (prefs)
    {
        defaults[0] = DefaultLength(group, L"Arch_Window_Elevation", decimals);
        defaults[1] = DefaultLength(group, m_bDoorMode ? L"Arch_Door_Height" : L"Arch_Window_Height", decimals);
        defaults[2] = DefaultLength(group, m_bDoorMode ? L"Arch_Door_Width" : L"Arch_Window_Width", decimals);
        // A start position above zero takes precedence over the preferred one: with "120cm" in
        // m_strNextStart the box is offered 120 cm, whatever the preference says.
        if (CompareLengths(COrnelUnit(m_strNextStart), COrnelUnit(L"0cm")) > 0)
            defaults[3] = NormaliseLength(m_strNextStart, decimals);
        else
            defaults[3] = DefaultLength(L"kWizard", m_bDoorMode ? L"Door_Left" : L"Window_Left", decimals);
        // Has to run before the boxes are filled and the wall is selected, since it may change
        // both the default for the left position and the opening's wall.
        ProposePlace(*opening, defaults[2], defaults[3]);
    }
    for (int i = 0; i < 4; ++i)
    {
        if (m_bDoorMode && kBoxes[i].id == IDC_WIZ_ELEVATION)
            continue;
        const CString value = opening->GetAttribute(kBoxes[i].attribute);
        // Only an empty value or exactly "0" counts as unset. With a default width of "80cm", a
        // stored "0" shows as "80cm", while "90cm" and even "0cm" stay as stored.
        SetDlgItemText(kBoxes[i].id, value.IsEmpty() || value == L"0" ? defaults[i] : value);
        // Reads the box back into the opening, so that a default which was merely shown is stored
        // as well. It writes to the selected tab's opening, which must therefore be the one being
        // shown.
        OnBoxChange(kBoxes[i].id);
    }
    // A box that keeps the focus across the change of tab now edits this opening.
    const CWnd* focused = CWnd::GetFocus();
    // Comparing the pointers makes sure the focused window is this page's own control and not one
    // elsewhere with the same id.
    if (focused && GetDlgItem(focused->GetDlgCtrlID()) == focused)
        RememberBox(focused->GetDlgCtrlID());
    const CString wall = opening->GetAttribute(L"Wall");
    for (int i = 0; i < m_Walls.GetCount(); ++i)
    {
        CString text;
        m_Walls.GetLBText(i, text);
        // The first entry that begins with the wall's text is taken, ignoring case. Without a
        // match the combo box keeps its selection.
        if (!wall.IsEmpty() && text.Left(wall.GetLength()).CompareNoCase(wall) == 0)
        {
            m_Walls.SetCurSel(i);
            break;
        }
    }
    UpdatePreview();
}

// An opening not placed yet goes where the step's check will take it, not onto the openings
// shown before it.
void CDlgChildPage4::ProposePlace(CXMLItem& opening, const CString& defaultWidth, CString& left)
{
    const CString placed = opening.GetAttribute(L"Left");
    // An opening that already has a position is left alone, so going through the tabs does not
    // move it.
    if (!m_pBuffer || !(placed.IsEmpty() || placed == L"0"))
        return;
    const CString width = opening.GetAttribute(L"Width");
    SOpeningPlace place;
    if (!ProposeOpeningPlace(*m_pBuffer, m_Openings, opening, left,
                             width.IsEmpty() || width == L"0" ? defaultWidth : width, place))
        return;
    // The wall is stored at once, but the position only goes back through the parameter;
    // ShowOpening writes it into the box, and from there it reaches the opening.
    opening.SetAttribute(L"Wall", place.wall);
    left = place.left;
}

void CDlgChildPage4::OnBoxChange(int id)
{
    CXMLItem* opening = CurrentOpening();
    const wchar_t* attribute = AttributeOfBox(id);
    if (!opening || !attribute)
        return;
    CString text, written;
    GetDlgItemText(id, text);
    // A text that is not a length (yet) leaves the opening's value as it was.
    if (ReadTypedLength(text, 12, written))
        opening->SetAttribute(attribute, written);
    // A change of position ends the centring, even when code made it. That is why OnCentreInWall
    // sets the check mark again as its last step.
    if (id == IDC_WIZ_LEFT)
        m_Centre.SetCheck(BST_UNCHECKED);
    // Height and elevation do not show in a plan, so changing them needs no new preview.
    if (id == IDC_WIZ_LEFT || id == IDC_WIZ_WIDTH)
        UpdatePreview();
}

void CDlgChildPage4::RememberBox(int id)
{
    const CXMLItem* opening = CurrentOpening();
    // Remembers the value together with the box and the opening, so that OnLengthKillFocus can
    // bring it back after a refused entry.
    if (opening && AttributeOfBox(id))
        m_BoxBefore.Remember(id, opening, opening->GetAttribute(AttributeOfBox(id)));
}

void CDlgChildPage4::OnLengthKillFocus(int id)
{
    CString text, written;
    GetDlgItemText(id, text);
    const int decimals = WizardIntPreference(L"Decimals", 0);
    if (!ReadTypedLength(text, decimals, written))
    {
        // Refused: the opening, the box and the preview go back to the value from before the
        // typing, whose prefixes were stored as they read.
        AfxMessageBox(LengthRefusalText(), MB_OK | MB_ICONEXCLAMATION);
        CXMLItem* opening = CurrentOpening();
        const wchar_t* attribute = AttributeOfBox(id);
        const CString kept = opening ? opening->GetAttribute(attribute) : CString();
        const CString before = m_BoxBefore.Before(id, opening, kept);
        if (opening)
            opening->SetAttribute(attribute, before);
        written = NormaliseLength(before, decimals);
    }
    SetDlgItemText(id, written); // told as a change: stored and previewed
}

void CDlgChildPage4::OnCentreInWall()
{
    // The check box has already changed when this runs. Unchecking it leaves the opening where it
    // is.
    if (m_Centre.GetCheck() != BST_CHECKED)
        return;
    const CXMLItem* wall = CXComboBox::GetItemAt(-1, &m_Walls);
    if (!wall)
    {
        m_Centre.SetCheck(BST_UNCHECKED);
        return;
    }
    CString width;
    GetDlgItemText(IDC_WIZ_WIDTH, width);
    SetDlgItemText(IDC_WIZ_LEFT, CentredLeft(*wall, width));
    OnBoxChange(IDC_WIZ_LEFT);
    // Comes last because storing the new position has just cleared the mark.
    m_Centre.SetCheck(BST_CHECKED);
}

BOOL CDlgChildPage4::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE && AttributeOfBox(id))
    {
        OnBoxChange(id);
        return TRUE;
    }
    if (code == EN_SETFOCUS && AttributeOfBox(id))
    {
        RememberBox(id);
        return TRUE;
    }
    if (code == EN_KILLFOCUS && AttributeOfBox(id))
    {
        OnLengthKillFocus(id);
        return TRUE;
    }
    if (id == IDC_WIZ_WALL && code == CBN_SELCHANGE)
    {
        if (CXMLItem* opening = CurrentOpening())
        {
            CString wall;
            m_Walls.GetWindowText(wall);
            opening->SetAttribute(L"Wall", wall);
            // The position was centred for the former wall, so the mark no longer holds.
            m_Centre.SetCheck(BST_UNCHECKED);
            UpdatePreview();
        }
        return TRUE;
    }
    if (id == IDC_WIZ_CENTRE && code == BN_CLICKED)
    {
        OnCentreInWall();
        return TRUE;
    }
    if (id == IDC_WIZ_CENTRE_CAPTION && code == STN_CLICKED)
    {
        // Setting the check in code sends no BN_CLICKED, so a click on the caption has to toggle
        // the box and start the centring itself.
        m_Centre.SetCheck(m_Centre.GetCheck() == BST_CHECKED
                                           ? BST_UNCHECKED
                                           : BST_CHECKED);
        OnCentreInWall();
        UpdatePreview();
        return TRUE;
    }
    return CWizardPage::OnCommand(wParam, lParam);
}

BOOL CDlgChildPage4::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_WIZ_TABS && header->code == TCN_SELCHANGE)
    {
        ShowOpening(-1);
        *result = 0;
        return TRUE;
    }
    return CWizardPage::OnNotify(wParam, lParam, result);
}

void CDlgChildPage4::UpdatePreview()
{
    if (!m_pBuffer || m_Openings.IsEmpty() || !m_pBuffer->GetProfilePoints(false))
        return;
    // The preview draws from a list of its own, which is rebuilt here from the page's openings;
    // changing m_Openings alone would not show.
    BuildPreviewOpenings(*m_pBuffer, m_strType, m_Openings, m_Preview.m_Openings);
    if (m_Preview.GetSafeHwnd())
        m_Preview.Invalidate();
}

bool CDlgChildPage4::StoreOpenings(bool goingBack)
{
    if (!m_pBuffer)
        return false;
    CString message;
    if (StoreOpeningList(*m_pBuffer, m_bDoorMode, m_Openings, goingBack, m_strNextStart, message))
        return true;
    // A refusal without a message stays silent; the caller learns of it from the result alone.
    if (!message.IsEmpty())
        AfxMessageBox(message, MB_OK);
    return false;
}
