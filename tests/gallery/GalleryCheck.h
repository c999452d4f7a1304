// The gallery: pictures of the program's windows, written to the build folder's gallery/ for a
// person to look at, and checked at once for the faults a person would see first: a picture
// that is (nearly) one colour, a large black block over it, or a text of a translated key
// still in English in another language. Every gallery test (dialogs, main window, bars) writes
// its pictures through WritePicture.
#pragma once

#include "CString.h"
#include "ui/WinTypes.h"

#include <filesystem>
#include <string>
#include <vector>

class CBitmap;
class CWnd;

namespace gallery
{
// A key's English text and its text in the language the window is shown in.
struct STextPair
{
    CString enu;
    CString translated;
};

// $VLCR_BINARY_DIR/gallery (the temporary folder's gallery/ without it), made when missing.
std::filesystem::path Folder();

// What a person would call broken in a picture of width x height pixels (rows from the top):
// one colour over nearly all of it, or a black block of at least kBlackBlockSide pixels a side.
// Empty when neither.
inline constexpr double kOneColourShare = 0.98;
inline constexpr int kBlackBlockSide = 24;
std::string PictureFaults(int width, int height, const std::vector<COLORREF>& pixels);

// The texts of a window (its caption and its children's, inside child panels too) that are the
// English text of a pair whose translation differs, each as "id N: text"; empty when none.
std::string UntranslatedTexts(CWnd& window, const std::vector<STextPair>& pairs);

// Reads a picture file (as written by AfxWriteWindowPicture) for checking its pixels.
bool LoadPicture(const std::string& path, CBitmap& picture);

// The window's descendant of that id (inside child panels too); null when there is none.
CWnd* FindDescendant(CWnd& window, int id);

// How many pixels of a descendant control (or of its bottom-right corner square of that side,
// when corner > 0) are within the tolerance of the colour on each channel, in a picture of the
// shown window written to the gallery as <name>.png. -1 when the control is not there.
int ControlPixelsNear(CWnd& window, int id, COLORREF colour, int tolerance,
                      const std::string& name, int corner = 0);

// Writes <name>.png of a shown window into the gallery and checks it (a test failure naming
// the file for each fault): the texts as the picture is taken, then the picture as written.
void WritePicture(CWnd& window, const std::string& name,
                  const std::vector<STextPair>& translated = {});
} // namespace gallery
