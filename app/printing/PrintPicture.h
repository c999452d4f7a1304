// Pictures on the printed page: a file decoded by the platform's image reader (BMP, JPEG, PNG,
// GIF) and stretched into a box, or fitted into a rectangle with its aspect ratio kept.
#pragma once

#include "PrintState.h"

class CPage;

// Prints the picture file named by the state's text into the state's box (left, top) to
// (right limit, bottom limit); false when the file cannot be read.
bool PrintPictureFile(PrintState& state);

// The box a picture of pixelWidth x pixelHeight at the page's resolution takes when it is
// scaled (up or down) to fit the rectangle, in inches, centred in it.
struct FittedBox
{
    double top = 0, left = 0, bottom = 0, right = 0;
};
FittedBox FitPicture(const CPage& page, int pixelWidth, int pixelHeight, double top, double left,
                     double bottom, double right);

// Loads the picture, fits it into the rectangle (inches) and prints it there; false when the
// picture cannot be read (nothing is printed then).
bool PrintPictureFitted(const CString& file, double top, CPage& page, double left,
                        double bottom, double right);
