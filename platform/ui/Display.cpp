#include "ui/Display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

int AfxGetDisplayBitsPerPixel()
{
    // The depth alone would say 24 for the usual true-colour visual; the pixmap format of that
    // depth tells how many bits a pixel takes, which is what the colour-depth check means.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    const int depth = DefaultDepth(display, DefaultScreen(display));
    int bits = depth;
    int count = 0;
    if (XPixmapFormatValues* formats = XListPixmapFormats(display, &count))
    {
        for (int i = 0; i < count; ++i)
            if (formats[i].depth == depth)
                bits = formats[i].bits_per_pixel;
        XFree(formats);
    }
    XCloseDisplay(display);
    return bits;
}

CSize AfxGetScreenSize()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    const int screen = DefaultScreen(display);
    const CSize size(DisplayWidth(display, screen), DisplayHeight(display, screen));
    XCloseDisplay(display);
    return size;
}
