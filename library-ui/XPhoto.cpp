/*
 * Reads picture bytes from the archives, decodes them into a holder, and shows the result in a
 * static. CPhotoSlideCtrl sits on top: it resolves a name against one or two folders and passes
 * the path to the static through ShowPicture, where an empty path clears the display. Painting
 * never loads anything; it depends on the flag and holder that SetPicture left behind.
 */
#include "XPhoto.h"

#include "InsertionPictures.h"
#include "PictureFiles.h"
#include "ui/Picture.h"

#include <atomic>
#include <memory>
#include <string>

namespace
{
// Counts attempts, including those whose decoding then fails; atomic, so loads on several threads
// are not lost.
std::atomic<long> g_decodes{0};
}

bool LoadArchivePicture(CImageHolder& holder, const CString& path)
{
    // Released before the read, so a failed read cannot leave the previous picture showing under
    // the new path.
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

bool LoadControlPicture(CImageHolder& holder, const CString& path, BYTE fitMode)
{
    // An empty path never reaches the loader, so the old picture has to be released below.
    const bool loaded = !path.IsEmpty() && LoadArchivePicture(holder, path);
    if (!loaded)
        holder.ReleasePicture();
    holder.m_bFit = fitMode != 0;
    return loaded;
}

void CXPhoto::SetPicture(const CString& path)
{
    m_strPath = path;
    m_bHasPicture = LoadControlPicture(m_holder, path, m_nFitMode);
    if (GetSafeHwnd())
    {
        // Without a picture the static shows the path it looked for.
        if (!m_bHasPicture)
            SetWindowText(m_strPath.Str().c_str());
        Invalidate();
        UpdateWindow();
    }
}

BOOL CXPhoto::OnEraseBkgnd(CDC* dc)
{
    return m_bHasPicture ? TRUE : CStatic::OnEraseBkgnd(dc);
}

void CXPhoto::SetCornerMarker()
{
    auto marker = std::make_unique<CBitmap>();
    if (!AfxLoadMappedBitmap(IDB_PHOTO_MARKER, RGB(255, 0, 255), true, 28, 28, *marker))
        return;
    m_holder.m_overlay = std::move(marker);
    m_holder.m_overlaySize = CSize(28, 28);
    m_holder.m_crOverlayKey = GetSysColor(COLOR_BTNFACE);
}

void CXPhoto::OnPaint()
{
    if (!m_bHasPicture)
    {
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
    // With a linked combo the photo acts as part of it: a click moves the focus there and the
    // static's own handling is skipped.
    if (auto* combo = dynamic_cast<CComboBox*>(m_pLinkedCombo))
    {
        if (GetFocus() != combo)
            combo->SetFocus();
        return;
    }
    CStatic::OnLButtonDown(flags, point);
}

void CPhotoSlideCtrl::SetFolder(const CString& folder)
{
    DerivePhotoFolders(folder, m_strFolder1, m_strFolder2);
}

bool CPhotoSlideCtrl::ShowFound(const CString& name)
{
    bool found = false;
    // An empty second folder means a single lookup. On a miss nothing is shown or cleared here,
    // because the callers may still have another name to try.
    const CString path = m_strFolder2.IsEmpty()
                             ? ResolveArchivePicture(m_strFolder1 + name, found)
                             : ResolveFirstPicture(found, m_strFolder1 + name, m_strFolder2 + name);
    if (found)
        ShowPicture(path);
    return found;
}

bool CPhotoSlideCtrl::ShowPhoto(const CString& name)
{
    m_bFound = !name.IsEmpty() && ShowFound(name);
    if (!m_bFound)
        ShowPicture(L"");
    return m_bFound;
}

bool CPhotoSlideCtrl::ShowPhotos(const CString& name1, const CString& name2)
{
    // Name 1 is tried in both folders before name 2 is looked at, and the picture is cleared only
    // after both have failed.
    m_bFound = (!name1.IsEmpty() && ShowFound(name1)) || (!name2.IsEmpty() && ShowFound(name2));
    if (!m_bFound)
        ShowPicture(L"");
    return m_bFound;
}

bool CPhotoSlideCtrl::ShowPicture(const CString& path)
{
    if (!m_pPhoto)
        return false;
    m_pPhoto->SetPicture(path);
    if (path.IsEmpty())
        return false;
    if (m_pPhoto->GetSafeHwnd())
    {
        m_pPhoto->ShowWindow(SW_SHOW);
        m_pPhoto->Invalidate();
    }
    return true;
}

void CPhotoSlideCtrl::Enable(bool enable)
{
    if (m_pPhoto && m_pPhoto->GetSafeHwnd())
        m_pPhoto->EnableWindow(enable);
}
