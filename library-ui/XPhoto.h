// Photos of catalog items: pictures read through the data archives into a picture holder, and
// the picture static CXPhoto that shows one (or, without a picture, its path as text).
#pragma once

#include "ImageHolder.h"
#include "ui/Controls.h"

// Reads the picture a path names (".pgj" containers unpacked, a missing name tried as its
// container) into the holder; false, and no picture, when nothing could be read or decoded.
bool LoadArchivePicture(CImageHolder& holder, const CString& path);
// How many pictures have been decoded in this process (for checks that pictures are decoded
// once and only when painted).
long GetPictureDecodeCount();
// Loads the path into a picture control's holder (an empty path, or one that does not load,
// leaves none); the holder's fit flag takes the control's fit mode. Whether a picture resulted.
bool LoadControlPicture(CImageHolder& holder, const CString& path, BYTE fitMode);

class CXPhoto : public CStatic
{
public:
    // Keeps and loads the path (empty: no picture) and repaints at once.
    void SetPicture(const CString& path);
    bool HasPicture() const { return m_bHasPicture; }
    const CString& GetPicturePath() const { return m_strPath; }

    // The small marker in the photo's bottom-right corner telling that a click opens the photo
    // (bitmap 1015 of the current resources, 28 x 28, its magenta shown as the button face).
    void SetCornerMarker();

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

    CImageHolder m_holder;
    BYTE m_nFitMode = 0;
    BYTE m_bFill = 0;
    CWnd* m_pLinkedCombo = nullptr;

private:
    CString m_strPath;
    bool m_bHasPicture = false;
};

// Shows a photo looked up in a primary folder and, for a catalog's photos, the data folder's
// common photos, in a picture static it does not own.
class CPhotoSlideCtrl
{
public:
    void SetFolder(const CString& folder);
    // The first place the photo exists is shown; false (and the picture cleared) when none.
    bool ShowPhoto(const CString& name);
    // Photo 1 when it exists, else photo 2.
    bool ShowPhotos(const CString& name1, const CString& name2);
    // A path shown (true), or an empty one clearing the picture (false); false without control.
    bool ShowPicture(const CString& path);
    void Enable(bool enable);

    CXPhoto* m_pPhoto = nullptr;
    CString m_strFolder1;
    CString m_strFolder2;
    bool m_bFound = false;

private:
    bool ShowFound(const CString& name);
};
