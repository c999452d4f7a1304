/*
 * Decodes a picture file and stretches it onto the print device, either straight into the state's
 * box or fitted into a rectangle given in inches. The fitted placement is worked out in inches and
 * turned into device units last. Without a device nothing is drawn, yet the result is still true,
 * since it tells only whether the file was read.
 */
#include "PrintPicture.h"

#include "Page.h"

#include <algorithm>

bool PrintPictureFile(PrintState& state)
{
    CPrintImage picture;
    if (!picture.LoadFile(state.text))
        return false;
    // The picture goes where the box is, without the horizontal offset of text.
    if (state.dc)
        state.dc->StretchPicture(state.left, state.top, state.rightLimit - state.left,
                                 state.bottomLimit - state.top, picture);
    return true;
}

FittedBox FitPicture(const CPage& page, int pixelWidth, int pixelHeight, double top, double left,
                     double bottom, double right)
{
    FittedBox box{top, left, top, left};
    const double width = page.UnitsToInchX(pixelWidth);
    const double height = page.UnitsToInchY(pixelHeight);
    // Must come before the divisions below; the box returned is empty, at the rectangle's top left
    // corner.
    if (width <= 0 || height <= 0)
        return box;
    // The tighter direction decides: 4 by 2 inches in a 3 by 3 rectangle gives min(1.5, 0.75), so
    // it prints 3 by 1.5.
    const double scale = std::min((bottom - top) / height, (right - left) / width);
    const double w = width * scale, h = height * scale;
    box.top = top + (bottom - top) / 2 - h / 2;
    box.left = left + (right - left) / 2 - w / 2;
    box.bottom = box.top + h;
    box.right = box.left + w;
    return box;
}

bool PrintPictureFitted(const CString& file, double top, CPage& page, double left,
                        double bottom, double right)
{
    CPrintImage picture;
    if (!picture.LoadFile(file))
        return false;
    const FittedBox box = FitPicture(page, picture.width, picture.height, top, left, bottom, right);
    // The decoded picture is printed itself, whatever its format.
    CPrintDC* dc = page.GetDC();
    if (dc)
    {
        const int x = page.InchToUnitsX(box.left), y = page.InchToUnitsY(box.top);
        dc->StretchPicture(x, y, page.InchToUnitsX(box.right) - x,
                           page.InchToUnitsY(box.bottom) - y, picture);
    }
    return true;
}
