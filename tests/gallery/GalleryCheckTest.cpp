// The gallery's picture check on pictures made in memory: a dialog-like picture passes; the
// same picture with a black block over it, or a picture of one colour, is rejected.
#include "GalleryCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr int kWidth = 200;
constexpr int kHeight = 120;
constexpr COLORREF kFace = RGB(246, 245, 244);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct CPicture
{
    std::vector<COLORREF> pixels = std::vector<COLORREF>(kWidth * kHeight, kFace);
    void Fill(int left, int top, int right, int bottom, COLORREF colour)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                pixels[static_cast<std::size_t>(y) * kWidth + x] = colour;
    }
};

// A dialog as the gallery shows one: a white field with dark text strokes, a blue picture,
// two buttons.
CPicture DialogLike()
{
    CPicture p;
    p.Fill(10, 10, 190, 50, RGB(255, 255, 255));
    for (int line = 0; line < 3; ++line)
        p.Fill(14, 14 + 10 * line, 120, 16 + 10 * line, RGB(20, 20, 20)); // text strokes
    p.Fill(20, 60, 60, 100, RGB(17, 54, 102));
    p.Fill(100, 90, 150, 110, RGB(225, 225, 225));
    p.Fill(155, 90, 195, 110, RGB(225, 225, 225));
    return p;
}
} // namespace

TEST(GalleryCheck, PicturesAPersonWouldCallBrokenAreRejected)
{
    const struct
    {
        const char* name;
        std::function<void(CPicture&)> change;
        const char* fault; // nullptr: no fault
    } cases[] = {
        {"a dialog as it should look", [](CPicture&) {}, nullptr},
        {"a black block over the text", [](CPicture& p) { p.Fill(30, 20, 150, 80, kBlack); },
         "black block of at least 60 x 60 pixels at (30, 20)"},
        {"a black block just large enough",
         [](CPicture& p) { p.Fill(70, 60, 70 + gallery::kBlackBlockSide, 60 + 24, kBlack); },
         "black block of at least 24 x 24"},
        {"a black square just too small to be a block",
         [](CPicture& p) { p.Fill(70, 60, 93, 83, kBlack); }, nullptr},
        {"a long black line is not a block", [](CPicture& p) { p.Fill(0, 55, kWidth, 58, kBlack); },
         nullptr},
        {"nothing drawn but the face", [](CPicture& p) { p.Fill(0, 0, kWidth, kHeight, kFace); },
         "one colour (rgb 246, 245, 244) over 100%"},
        {"all black", [](CPicture& p) { p.Fill(0, 0, kWidth, kHeight, kBlack); }, "one colour"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPicture picture = DialogLike();
        c.change(picture);
        const std::string faults = gallery::PictureFaults(kWidth, kHeight, picture.pixels);
        if (c.fault)
            EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
        else
            EXPECT_EQ(faults, "");
    }
}

TEST(GalleryCheck, APictureOfTheWrongSizeIsRejected)
{
    EXPECT_EQ(gallery::PictureFaults(kWidth, kHeight, std::vector<COLORREF>(10, kFace)),
              "no picture");
    EXPECT_EQ(gallery::PictureFaults(0, 0, {}), "no picture");
}
