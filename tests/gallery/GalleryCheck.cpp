/*
 * Saves pictures of windows in a gallery folder and judges them by the pixels read back from the
 * saved file. WritePicture first searches the window tree for texts still in English, then writes
 * the picture, reloads it and looks for one dominating colour or a large black square.
 * ControlPixelsNear shares the write and reload steps but counts the pixels of one colour within a
 * single control. Faults are gathered as text, where empty means none, so a failing expectation
 * prints what was found.
 */
#include "GalleryCheck.h"

#include "ui/Gdi.h"
#include "ui/ModalDriver.h"
#include "ui/Wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace gallery
{
namespace
{
// A picture of one name can be written by two test processes at once (a test program's cases
// run one by one and also all in one process): it is written beside its place and renamed over
// it, so that a reader never finds half a picture.
bool WriteWindowPictureWhole(CWnd& window, const std::string& path)
{
    // The process id keeps two writers' partial files apart, and staying in the target's folder
    // keeps the rename within one directory.
    const std::string part = path + "." + std::to_string(getpid()) + ".part";
    if (!AfxWriteWindowPicture(window, part.c_str()))
        return false;
    std::error_code error;
    std::filesystem::rename(part, path, error);
    return !error;
}

bool IsBlack(COLORREF c)
{
    // The limit is inclusive on each channel: (16, 16, 16) counts as black, (17, 0, 0) does not.
    return GetRValue(c) <= 16 && GetGValue(c) <= 16 && GetBValue(c) <= 16;
}

// The side of the largest square of black pixels, and its top-left corner.
int LargestBlackSquare(int width, int height, const std::vector<COLORREF>& pixels, CPoint& at)
{
    // Two rows are enough, as each cell needs only its left, upper and upper-left neighbours.
    // Index 0 stays zero in both and stands for a column left of the picture, so x = 0 needs no
    // special case.
    std::vector<int> above(static_cast<std::size_t>(width) + 1, 0);
    std::vector<int> row(static_cast<std::size_t>(width) + 1, 0);
    int best = 0;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const std::size_t i = static_cast<std::size_t>(x) + 1;
            // Holds the side of the largest black square whose bottom-right pixel is this one. In
            // a 2 x 2 black picture the first three cells get 1 and the last 1 + min(1, 1, 1) = 2.
            row[i] = IsBlack(pixels[static_cast<std::size_t>(y) * width + x])
                         ? 1 + std::min({above[i], above[i - 1], row[i - 1]})
                         : 0;
            if (row[i] > best)
            {
                best = row[i];
                // Steps back from the bottom-right pixel: side 3 ending at (5, 7) starts at (3,
                // 5). With no black pixel the corner is left untouched.
                at = CPoint(x - best + 1, y - best + 1);
            }
        }
        std::swap(above, row);
    }
    return best;
}

void CollectTexts(CWnd& window, const std::vector<STextPair>& pairs, std::string& found)
{
    CString text;
    window.GetWindowText(text);
    // Only a whole-text match counts, and a pair whose translation equals its English is skipped,
    // since such a text cannot be told from an untranslated one.
    for (const STextPair& pair : pairs)
        if (!text.IsEmpty() && text == pair.enu && pair.translated != pair.enu)
            found += "id " + std::to_string(window.GetDlgCtrlID()) + ": \"" + ToUtf8(text.Str()) +
                     "\"; ";
    for (CWnd* child = window.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        CollectTexts(*child, pairs, found);
}
} // namespace

CWnd* FindDescendant(CWnd& window, int id)
{
    // Depth first: a child's whole subtree is searched before its next sibling, so that order
    // decides between duplicate ids. The starting window itself is not tested.
    for (CWnd* child = window.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    {
        if (child->GetDlgCtrlID() == id)
            return child;
        if (CWnd* inner = FindDescendant(*child, id))
            return inner;
    }
    return nullptr;
}

int ControlPixelsNear(CWnd& window, int id, COLORREF colour, int tolerance,
                      const std::string& name, int corner)
{
    CWnd* control = FindDescendant(window, id);
    // -1 tells a missing control apart from 0, a control with no matching pixel.
    if (!control)
        return -1;
    const std::string path = (Folder() / (name + ".png")).string();
    EXPECT_TRUE(WriteWindowPictureWhole(window, path)) << path;
    CBitmap picture;
    EXPECT_TRUE(LoadPicture(path, picture)) << path;
    CRect part;
    control->GetWindowRect(&part);
    // The pixel lookup below relies on the picture's (0, 0) being the window's client origin.
    window.ScreenToClient(&part);
    // Keeps just the bottom-right square: with right 200, bottom 100 and corner 12 it spans x 188
    // to 199 and y 88 to 99.
    if (corner > 0)
        part = CRect(part.right - corner, part.bottom - corner, part.right, part.bottom);
    const std::vector<COLORREF> pixels = picture.GetPixels();
    const CSize size = picture.GetSize();
    const auto near = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    int count = 0;
    // Clamped to the picture, so a control reaching past its edges never indexes outside the
    // pixels.
    for (int y = std::max(0L, long(part.top)); y < part.bottom && y < size.cy; ++y)
        for (int x = std::max(0L, long(part.left)); x < part.right && x < size.cx; ++x)
        {
            const COLORREF p = pixels[static_cast<std::size_t>(y) * size.cx + x];
            count += near(GetRValue(p), GetRValue(colour)) &&
                     near(GetGValue(p), GetGValue(colour)) && near(GetBValue(p), GetBValue(colour));
        }
    return count;
}

std::filesystem::path Folder()
{
    const char* folder = std::getenv("VLCR_BINARY_DIR");
    const auto path = std::filesystem::path(folder ? folder : "/tmp") / "gallery";
    // Does nothing when the folder already exists; throws when it cannot be made.
    std::filesystem::create_directories(path);
    return path;
}

std::string PictureFaults(int width, int height, const std::vector<COLORREF>& pixels)
{
    // Also guards the steps below: an empty picture would leave no largest count to dereference,
    // and a wrong pixel count would break the row indexing.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height)
        return "no picture";
    std::string faults;
    std::map<COLORREF, std::size_t> counts;
    for (COLORREF c : pixels)
        ++counts[c];
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const double share = static_cast<double>(most->second) / static_cast<double>(pixels.size());
    if (share >= kOneColourShare)
    {
        std::ostringstream text;
        // The percentage is cut, not rounded: a share of 0.999 reads as 99%.
        text << "one colour (rgb " << int(GetRValue(most->first)) << ", "
             << int(GetGValue(most->first)) << ", " << int(GetBValue(most->first)) << ") over "
             << static_cast<int>(share * 100) << "% of it; ";
        faults += text.str();
    }
    CPoint at;
    const int side = LargestBlackSquare(width, height, pixels, at);
    if (side >= kBlackBlockSide)
        faults += "a black block of at least " + std::to_string(side) + " x " +
                  std::to_string(side) + " pixels at (" + std::to_string(at.x) + ", " +
                  std::to_string(at.y) + "); ";
    return faults;
}

std::string UntranslatedTexts(CWnd& window, const std::vector<STextPair>& pairs)
{
    std::string found;
    CollectTexts(window, pairs, found);
    return found;
}

bool LoadPicture(const std::string& path, CBitmap& picture)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return picture.LoadFromMemory(bytes.data(), bytes.size());
}

void WritePicture(CWnd& window, const std::string& name, const std::vector<STextPair>& translated)
{
    const std::string path = (Folder() / (name + ".png")).string();
    SCOPED_TRACE(path);
    // Not fatal, so the picture is still written for a window with untranslated texts; the two
    // steps after it are fatal because the last check needs a loaded picture.
    EXPECT_EQ(UntranslatedTexts(window, translated), "") << "texts left untranslated";
    ASSERT_TRUE(WriteWindowPictureWhole(window, path));
    CBitmap picture;
    ASSERT_TRUE(LoadPicture(path, picture));
    const CSize size = picture.GetSize();
    EXPECT_EQ(PictureFaults(size.cx, size.cy, picture.GetPixels()), "") << "a spoilt picture";
}
} // namespace gallery
