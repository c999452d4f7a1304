/*
 * Helpers for the UI tests, which talk to the X server beside the toolkit, pump messages while a
 * test waits, and make or load pictures. The X functions are looked up at run time in the X client
 * libraries, and each helper does its work on a display connection of its own, not the toolkit's.
 * What the pointer does therefore reaches a window as server events, and a test has to pump
 * messages before it can see the effect. The icon builders share one header writer and one colour
 * conversion and return plain bytes.
 */
#include "UiTestSupport.h"

#include "BitmapBytes.h"
#include "ui/Wnd.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace uitest
{
// Returns 0 both when no window has the focus and when the library, a function or the display
// can't be had, so a caller can't tell these apart.
unsigned long XKeyboardFocus()
{
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (!x11)
        return 0;
    auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto close = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
    auto focus = reinterpret_cast<int (*)(void*, unsigned long*, int*)>(dlsym(x11, "XGetInputFocus"));
    auto root = reinterpret_cast<unsigned long (*)(void*)>(dlsym(x11, "XDefaultRootWindow"));
    unsigned long window = 0;
    if (open && close && focus && root)
        if (void* display = open(nullptr))
        {
            int revert = 0;
            focus(display, &window, &revert);
            // None is 0 and PointerRoot is 1, so one comparison covers both; the root window
            // counts as no focus too.
            if (window <= 1 || window == root(display)) // None, PointerRoot
                window = 0;
            close(display);
        }
    dlclose(x11);
    return window;
}

// Raises the top-level window of the covered one after the cover is gone, without activating it,
// so the focus isn't asked for.
void CloseCover(CWnd& cover, CWnd& covered)
{
    cover.DestroyWindow();
    if (CWnd* top = covered.GetTopLevelParent())
        top->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Looks only at direct children of the root window and needs the exact title; the first match is
// moved and ends the search. False means that nothing was moved.
bool MoveXWindowNamed(const char* title, int x, int y)
{
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (!x11)
        return false;
    auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto close = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
    auto root = reinterpret_cast<unsigned long (*)(void*)>(dlsym(x11, "XDefaultRootWindow"));
    auto tree = reinterpret_cast<int (*)(void*, unsigned long, unsigned long*, unsigned long*,
                                         unsigned long**, unsigned*)>(dlsym(x11, "XQueryTree"));
    auto fetchName = reinterpret_cast<int (*)(void*, unsigned long, char**)>(
        dlsym(x11, "XFetchName"));
    auto move = reinterpret_cast<int (*)(void*, unsigned long, int, int)>(
        dlsym(x11, "XMoveWindow"));
    auto sync = reinterpret_cast<int (*)(void*, int)>(dlsym(x11, "XSync"));
    auto release = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFree"));
    bool moved = false;
    if (open && close && root && tree && fetchName && move && sync && release)
        if (void* display = open(nullptr))
        {
            unsigned long rootWindow = 0, parent = 0;
            unsigned long* children = nullptr;
            unsigned count = 0;
            if (tree(display, root(display), &rootWindow, &parent, &children, &count))
            {
                for (unsigned i = 0; i < count && !moved; ++i)
                {
                    char* name = nullptr;
                    if (fetchName(display, children[i], &name) && name)
                    {
                        if (std::string(name) == title)
                        {
                            move(display, children[i], x, y);
                            // Waits until the server has carried out the move; the 0 keeps events
                            // queued on this connection.
                            sync(display, 0);
                            moved = true;
                        }
                        release(name);
                    }
                }
                if (children)
                    release(children);
            }
            close(display);
        }
    dlclose(x11);
    return moved;
}

// The display is opened last, only once both libraries and all functions are there.
CXPointer::CXPointer()
{
    m_x11 = dlopen("libX11.so.6", RTLD_NOW);
    m_xtest = dlopen("libXtst.so.6", RTLD_NOW);
    if (!m_x11 || !m_xtest)
        return;
    auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(m_x11, "XOpenDisplay"));
    m_close = reinterpret_cast<int (*)(void*)>(dlsym(m_x11, "XCloseDisplay"));
    m_flush = reinterpret_cast<int (*)(void*)>(dlsym(m_x11, "XFlush"));
    m_motion = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(
        dlsym(m_xtest, "XTestFakeMotionEvent"));
    m_button = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(
        dlsym(m_xtest, "XTestFakeButtonEvent"));
    if (open && m_close && m_flush && m_motion && m_button)
        m_display = open(nullptr);
}

CXPointer::~CXPointer()
{
    // The display must close before the libraries are unloaded, because closing it runs their
    // code.
    if (m_display)
        m_close(m_display);
    if (m_xtest)
        dlclose(m_xtest);
    if (m_x11)
        dlclose(m_x11);
}

// Needs an open display: the function pointers are called unchecked. The -1 means the screen the
// pointer is on.
void CXPointer::MoveTo(CPoint screen)
{
    m_motion(m_display, -1, screen.x, screen.y, 0);
    // Xlib buffers requests, so without the flush the move could stay in this process.
    m_flush(m_display);
}

void CXPointer::Button(bool down)
{
    m_button(m_display, 1, down ? 1 : 0, 0);
    m_flush(m_display);
}

void CXPointer::Press()
{
    Button(true);
}

void CXPointer::Release()
{
    Button(false);
}

void CXPointer::Click(CPoint screen)
{
    MoveTo(screen);
    Press();
    Release();
}

// The condition is tested before the time, so one that already holds returns true without pumping,
// and one that comes true during the last sleep still counts.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound)
{
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        AfxPumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

namespace
{
// Swaps red and blue: RGB(255, 0, 0) is 0x0000FF as a COLORREF and becomes 0xFF0000, since bitmaps
// store blue in the lowest byte.
std::uint32_t TableEntry(COLORREF colour)
{
    return GetBValue(colour) | (GetGValue(colour) << 8) | (GetRValue(colour) << 16);
}

// The info header of an icon image of size x size pixels (its height counts the mask rows too).
void PutIconInfoHeader(std::string& s, int size, int bpp, std::uint32_t imageBytes)
{
    bitmap_bytes::PutInfoHeader(s, {size, size * 2, bpp, imageBytes, bpp <= 8 ? (1u << bpp) : 0});
}
} // namespace

std::string MakeIconImage(COLORREF colour)
{
    std::string s;
    // At 4 bits a pixel a row takes 8 bytes; a mask row takes 2, padded to 4. That makes 128 + 64
    // = 192 bytes.
    PutIconInfoHeader(s, 16, 4, 16 * 8 + 16 * 4);
    for (int i = 0; i < 16; ++i) // colour table: black, then the colour, the rest black
        bitmap_bytes::PutU32(s, i == 1 ? TableEntry(colour) : 0);
    for (int row = 0; row < 16; ++row) // colour rows, bottom up: index 1 in every pixel
        s.append(8, static_cast<char>(0x11));
    for (int row = 0; row < 16; ++row) // mask rows, bottom up: set bits are transparent
    {
        // Rows run bottom up, so 12 to 15 are the top four; 0xF0 sets their left four pixels,
        // which leaves a transparent 4 x 4 corner at the top left.
        const bool topRows = row >= 12;
        s += static_cast<char>(topRows ? 0xF0 : 0x00);
        s.append(3, '\0');
    }
    return s;
}

std::string MakeIconFile(std::initializer_list<int> sizes, COLORREF colour)
{
    std::vector<std::string> images;
    for (int size : sizes)
    {
        std::string image;
        const auto maskRow = static_cast<std::uint32_t>(bitmap_bytes::RowBytes(size, 1));
        PutIconInfoHeader(image, size, 32, static_cast<std::uint32_t>(size * size * 4));
        // Alpha 0xFF makes each pixel opaque. Rows of 4-byte pixels need no padding, and as all
        // pixels are equal, their order doesn't matter.
        for (int i = 0; i < size * size; ++i)
            bitmap_bytes::PutU32(image, 0xFF000000u | TableEntry(colour));
        image.append(maskRow * static_cast<std::uint32_t>(size), '\0');
        images.push_back(image);
    }
    // The leading colons are needed: this function hides the global one of the same name.
    return ::MakeIconFile(images);
}

std::string OutputPath(const std::string& fileName)
{
    const char* folder = std::getenv("VLCR_BINARY_DIR");
    return std::string(folder ? folder : "/tmp") + "/" + fileName;
}

bool LoadPicture(const std::string& path, CBitmap& bitmap)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    // Reading through the buffer leaves the state of the file stream alone, so it tells whether
    // the file opened; the bitmap loader judges the contents.
    return in && bitmap.LoadFromMemory(data.data(), data.size());
}
} // namespace uitest
