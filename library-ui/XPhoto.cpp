#include "XPhoto.h"

#include "PictureFiles.h"

#include <atomic>
#include <string>

namespace
{
std::atomic<long> g_decodes{0};
}

bool LoadArchivePicture(CImageHolder& holder, const CString& path)
{
    holder.ReleasePicture();
    std::string bytes;
    if (!ReadArchivePictureBytes(path, bytes))
        return false;
    ++g_decodes;
    return holder.LoadFromMemory(bytes.data(), bytes.size()) != FALSE;
}

long GetPictureDecodeCount()
{
    return g_decodes.load();
}

void CXPhoto::SetPicture(const CString& path)
{
    m_strPath = path;
    m_bHasPicture = !path.IsEmpty() && LoadArchivePicture(m_holder, path);
    if (!m_bHasPicture)
        m_holder.ReleasePicture();
    m_holder.m_bFit = m_nFitMode != 0;
    if (GetSafeHwnd())
    {
        Invalidate();
        UpdateWindow();
    }
}

BOOL CXPhoto::OnEraseBkgnd(CDC* dc)
{
    return m_bHasPicture ? TRUE : CStatic::OnEraseBkgnd(dc);
}

void CXPhoto::OnPaint()
{
    if (!m_bHasPicture)
    {
        // Without a picture the static shows the path it looked for.
        SetWindowText(m_strPath.Str().c_str());
        CStatic::OnPaint();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    m_holder.Draw(&dc, client.TopLeft(), client.Size(), m_bFill != 0);
}

void CXPhoto::OnLButtonDown(UINT flags, CPoint point)
{
    if (auto* combo = dynamic_cast<CComboBox*>(m_pLinkedCombo))
    {
        if (GetFocus() != combo)
            combo->SetFocus();
        return;
    }
    CStatic::OnLButtonDown(flags, point);
}
