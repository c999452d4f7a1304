// What the start paints of the main window's bars and the start dialog, on a shown window of the
// display: the start dialog's eight texts (four bold titles, four wrapped lines of text in the
// dialog's font, in the width the dialog gives them), a bar button's keyed picture (a 32 x 32
// bitmap on the magenta colour key, drawn as each bar button draws it at every paint) and a start
// dialog button's icon at its own size. Needs a
// display (the window's context, made for every drawing, is timed alone as their anchor):
// scripts/with-display.sh -s "-screen 0 1280x720x24" bin/shell_paint_bench.
#include "BitmapBytes.h"
#include "Resources.h"
#include "WndPlane.h"
#include "ui/Dc.h"
#include "ui/Toolkit.h"
#include "ui/Wnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
// A 32 x 32 picture of 24 bits a pixel, as a BMP file: a dark square on the magenta key.
std::string KeyedPicture()
{
    const int size = 32;
    const auto imageBytes = static_cast<std::uint32_t>(bitmap_bytes::RowBytes(size, 24) * size);
    std::string bmp;
    bitmap_bytes::PutFileHeader(bmp, imageBytes);
    bitmap_bytes::PutInfoHeader(bmp, {size, size, 24, imageBytes});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const bool inside = x >= 6 && x < 26 && y >= 6 && y < 26;
            bmp += inside ? std::string("\x40\x30\x20", 3) : std::string("\xff\x00\xff", 3);
        }
    return bmp;
}

// A 32 x 32 icon image of 32 bits a pixel (header, colour rows, mask rows; no colour table): a
// blue disc's square, the corners transparent, as the start dialog's buttons show.
std::string IconImage()
{
    const int size = 32;
    std::string image;
    bitmap_bytes::PutInfoHeader(image, {size, 2 * size, 32, 0});
    for (int i = 0; i < size * size; ++i)
        bitmap_bytes::PutU32(image, 0xFF2050C0u);
    for (int row = 0; row < size; ++row)
        bitmap_bytes::PutU32(image, row < 4 || row >= 28 ? 0xFFFFFFFFu : 0u);
    return image;
}

// A shown top-level window to paint on, made once.
CWnd* Window()
{
    static std::unique_ptr<CWnd> window;
    if (!window && AfxInitToolkit())
    {
        window = std::make_unique<CWnd>();
        window->CreateEx(0, L"", L"Shell paint", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                         CRect(0, 0, 600, 400), nullptr, 0);
        window->ShowWindow(SW_SHOW);
    }
    return window && window->GetSafeHwnd() ? window.get() : nullptr;
}

void BM_StartDialogTexts(benchmark::State& state)
{
    CWnd* window = Window();
    if (!window)
    {
        state.SkipWithError("no display");
        return;
    }
    const wchar_t* const titles[] = {L"Start designing", L"Watch the videos", L"Read the help",
                                     L"Visit our web page"};
    const wchar_t* const texts[] = {
        L"Draw your room or let the wizard build it, then furnish it from the catalogs.",
        L"Short videos show each step of a kitchen design.",
        L"Every command, bar and dialog explained.",
        L"News, catalogs and updates of Vellicor."};
    CFont title, text;
    title.CreatePointFont(110, L"MS Shell Dlg");
    title.m_logFont.lfWeight = FW_BOLD;
    text.CreatePointFont(80, L"MS Shell Dlg");
    for (auto _ : state)
    {
        CClientDC dc(window);
        for (int i = 0; i < 4; ++i)
        {
            CRect titleArea(0, 100 * i, 388, 100 * i + 24);
            dc.SelectObject(&title);
            dc.DrawText(titles[i], &titleArea, DT_WORDBREAK);
            CRect textArea(0, 100 * i + 28, 388, 100 * i + 92);
            dc.SelectObject(&text);
            dc.DrawText(texts[i], &textArea, DT_WORDBREAK);
        }
    }
}
BENCHMARK(BM_StartDialogTexts)->Unit(benchmark::kMicrosecond);

void BM_BarButtonPicture(benchmark::State& state)
{
    CWnd* window = Window();
    if (!window)
    {
        state.SkipWithError("no display");
        return;
    }
    static CResourceModule module("ShellPaintBench");
    module.AddData(L"BITMAP", 1, KeyedPicture());
    CResourceModuleSwitch current(&module);
    CWndPlane button;
    if (!button.SetBitmap(1))
    {
        state.SkipWithError("the picture was not read");
        return;
    }
    for (auto _ : state)
    {
        CClientDC dc(window);
        button.DrawTransparent(&dc, 0, 0, 10, 10);
    }
}
BENCHMARK(BM_BarButtonPicture)->Unit(benchmark::kMicrosecond);

void BM_StartDialogIcon(benchmark::State& state)
{
    CWnd* window = Window();
    if (!window)
    {
        state.SkipWithError("no display");
        return;
    }
    const std::string image = IconImage();
    HICON icon = CreateIconFromResourceEx(reinterpret_cast<const BYTE*>(image.data()),
                                          static_cast<DWORD>(image.size()), TRUE, 0x30000, 32,
                                          32, 0);
    if (!icon)
    {
        state.SkipWithError("the icon was not read");
        return;
    }
    for (auto _ : state)
    {
        CClientDC dc(window);
        dc.DrawState(CPoint(10, 10), CSize(32, 32), icon, DST_ICON | DSS_NORMAL);
    }
    DestroyIcon(icon);
}
BENCHMARK(BM_StartDialogIcon)->Unit(benchmark::kMicrosecond);

// The anchor of all three: the window's context made and let go, nothing drawn.
void BM_ContextAlone(benchmark::State& state)
{
    CWnd* window = Window();
    if (!window)
    {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
    {
        CClientDC dc(window);
        benchmark::DoNotOptimize(dc.IsValid());
    }
}
BENCHMARK(BM_ContextAlone)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
