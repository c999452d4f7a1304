/*
 * Shows the pillar's measures as length texts and turns them back into drawing units on OK. The
 * data exchange only binds the controls; the numbers are written by OnInitDialog and read by OnOK
 * through ReadField. A refused field keeps the dialog open, so a caller that sees IDOK has three
 * checked measures.
 */
#include "DlgInsertPillar.h"

#include "LabelTargets.h"
#include "LengthField.h"
#include "VellicorResourceIds.h"
#include "labels/RefusalTexts.h"
#include "labels/VellicorLabelTables.h"
#include "units/OrnelUnit.h"

CDlgInsertPillar::CDlgInsertPillar(CWnd* parent) : CDialog(IDD_DLG_INSERT_PILLAR, parent) {}

void CDlgInsertPillar::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PILLAR_WIDTH, m_editWidth);
    DDX_Control(dx, IDC_PILLAR_HEIGHT, m_editHeight);
    DDX_Control(dx, IDC_PILLAR_DEPTH, m_editDepth);
    DDX_Control(dx, IDC_PILLAR_ELEVATION, m_editElevation);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

BOOL CDlgInsertPillar::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgInsertPillarLabels.Apply(&texts);
    CDialog::OnInitDialog();
    if (m_dHeight != 0)
        SetLengthField(*this, IDC_PILLAR_HEIGHT, m_dHeight);
    if (m_dDepth != 0)
        SetLengthField(*this, IDC_PILLAR_DEPTH, m_dDepth);
    if (m_dWidth != 0)
        SetLengthField(*this, IDC_PILLAR_WIDTH, m_dWidth);
    m_btnOK.SetIcon(IDI_OK, 16, 16);
    m_btnCancel.SetIcon(IDI_CANCEL, 16, 16);
    return TRUE;
}

BOOL CDlgInsertPillar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Leaving a measure field completes its text with the drawing unit, so the user sees which
    // unit a bare number is taken in.
    if (HIWORD(wParam) == EN_KILLFOCUS && (id == IDC_PILLAR_WIDTH || id == IDC_PILLAR_HEIGHT ||
                                           id == IDC_PILLAR_DEPTH || id == IDC_PILLAR_ELEVATION))
    {
        AppendDrawingUnitSymbol(*this, id);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// On false the user has already been told, so the caller only has to return.
bool CDlgInsertPillar::ReadField(int id, int captionId, double& value)
{
    if (GetLengthField(*this, id, value))
        return true;
    // Empty or not a length: the user corrects it there.
    RefuseField(*this, id, captionId, LengthRefusalText());
    return false;
}

// Works in two passes: all three fields must first read as lengths, then each must reach the
// minimum. With an empty depth and a width of 0.5 cm, the depth is refused first and the width
// only at the next OK. A refusal may leave some members already overwritten, so they count only
// after IDOK.
void CDlgInsertPillar::OnOK()
{
    if (!ReadField(IDC_PILLAR_HEIGHT, IDC_PILLAR_HEIGHT_LABEL, m_dHeight) ||
        !ReadField(IDC_PILLAR_WIDTH, IDC_PILLAR_WIDTH_LABEL, m_dWidth) ||
        !ReadField(IDC_PILLAR_DEPTH, IDC_PILLAR_DEPTH_LABEL, m_dDepth))
        return;
    // The measures are in drawing units, so the limit is converted to them: 0.01 if the drawing
    // unit is a metre. A measure equal to the limit passes.
    const double oneCentimetre = ConvertLength(kUnitCentimetre, 1.0, kUnitDrawing);
    const struct
    {
        double value;
        int id;
        int captionId;
    } order[] = {{m_dWidth, IDC_PILLAR_WIDTH, IDC_PILLAR_WIDTH_LABEL},
                 {m_dDepth, IDC_PILLAR_DEPTH, IDC_PILLAR_DEPTH_LABEL},
                 {m_dHeight, IDC_PILLAR_HEIGHT, IDC_PILLAR_HEIGHT_LABEL}};
    for (const auto& measure : order)
        if (measure.value < oneCentimetre)
        {
            RefuseField(*this, measure.id, measure.captionId,
                        MinimumLengthRefusalText(FormatLengthText(oneCentimetre)));
            return;
        }
    EndDialog(IDOK);
}
