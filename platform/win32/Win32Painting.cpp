// Device contexts, fonts, bitmaps and drawing.

#include <string>

#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Desktop.h"

namespace kelvadin::platform::win32 {

namespace {

// Our colours and the system's COLORREF share one layout: red | green << 8 | blue << 16.
COLORREF ToColorRef(Color color) {
    return static_cast<COLORREF>(color & 0x00FFFFFF);
}

// A 32-bit device-independent pixel is blue | green << 8 | red << 16.
std::uint32_t ToDibPixel(Color color) {
    return (color >> 16 & 0xFF) | (color & 0xFF00) | (color & 0xFF) << 16;
}

int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

// A memory device context with one bitmap selected, put back and released on
// every way out.
class MemoryDc {
  public:
    MemoryDc(HDC like, HGDIOBJ bitmap) : dc_(CreateCompatibleDC(like)) {
        if (dc_ != nullptr && bitmap != nullptr)
            previous_ = ::SelectObject(dc_, bitmap);
    }
    ~MemoryDc() {
        if (previous_ != nullptr)
            ::SelectObject(dc_, previous_);
        if (dc_ != nullptr)
            DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC Get() const { return dc_; }
    bool Ready() const { return previous_ != nullptr; }

  private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

// The picture XOR the target, the target cleared where the mask is black
// (the picture's opaque pixels), the picture XOR again: where the mask is
// white the target comes back as it was, elsewhere the picture replaces it.
void BlitThroughMask(HDC target, int x, int y, int width, int height, HDC picture, HDC mask) {
    // A colour target takes a monochrome source's white and black as its
    // background and text colours.
    const COLORREF oldBack = ::SetBkColor(target, RGB(255, 255, 255));
    const COLORREF oldText = ::SetTextColor(target, RGB(0, 0, 0));
    BitBlt(target, x, y, width, height, picture, 0, 0, SRCINVERT);
    BitBlt(target, x, y, width, height, mask, 0, 0, SRCAND);
    BitBlt(target, x, y, width, height, picture, 0, 0, SRCINVERT);
    ::SetTextColor(target, oldText);
    ::SetBkColor(target, oldBack);
}

}  // namespace

DeviceContext Win32Desktop::GetDC(WindowHandle window) {
    return FromHdc(::GetDC(ToHwnd(window)));
}

void Win32Desktop::ReleaseDC(WindowHandle window, DeviceContext dc) {
    ::ReleaseDC(ToHwnd(window), ToHdc(dc));
}

DeviceContext Win32Desktop::BeginPaint(WindowHandle window, Rect& paintRect) {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(ToHwnd(window), &ps);
    if (dc == nullptr)
        return 0;
    paintRect = FromRect(ps.rcPaint);
    paints_[FromHdc(dc)] = PaintState{FromHdc(dc), ps.fErase != FALSE, paintRect,
                                      ps.fRestore != FALSE, ps.fIncUpdate != FALSE};
    return FromHdc(dc);
}

void Win32Desktop::EndPaint(WindowHandle window, DeviceContext dc) {
    auto found = paints_.find(dc);
    if (found == paints_.end())
        return;
    const PaintState& state = found->second;
    PAINTSTRUCT ps{};
    ps.hdc = ToHdc(state.dc);
    ps.fErase = state.erase ? TRUE : FALSE;
    ps.rcPaint = ToRect(state.rect);
    ps.fRestore = state.restore ? TRUE : FALSE;
    ps.fIncUpdate = state.incUpdate ? TRUE : FALSE;
    ::EndPaint(ToHwnd(window), &ps);
    paints_.erase(found);
}

GdiObject Win32Desktop::CreateFont(const FontSpec& font) {
    // A positive height asks for the character cell height.
    return FromGdi(CreateFontA(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                               font.italic ? TRUE : FALSE, font.underline ? TRUE : FALSE,
                               font.strikeOut ? TRUE : FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                               font.name != nullptr ? font.name : ""));
}

GdiObject Win32Desktop::CreateSolidBrush(Color color) {
    return FromGdi(::CreateSolidBrush(ToColorRef(color)));
}

GdiObject Win32Desktop::CreateBitmap(std::int32_t width, std::int32_t height,
                                     const std::vector<Color>& pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return 0;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr)
        return 0;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        out[i] = ToDibPixel(pixels[i]);
    GdiFlush();
    return FromGdi(bitmap);
}

void Win32Desktop::DeleteObject(GdiObject object) {
    ::DeleteObject(ToGdi(object));
}

GdiObject Win32Desktop::SelectObject(DeviceContext dc, GdiObject object) {
    return FromGdi(::SelectObject(ToHdc(dc), ToGdi(object)));
}

bool Win32Desktop::GetTextMetrics(DeviceContext dc, TextMetrics& metrics) {
    TEXTMETRICA tm{};
    if (GetTextMetricsA(ToHdc(dc), &tm) == FALSE)
        return false;
    metrics = TextMetrics{tm.tmHeight,       tm.tmAscent,          tm.tmDescent,
                          tm.tmAveCharWidth, tm.tmExternalLeading, tm.tmInternalLeading};
    metrics.scalable = (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
    return true;
}

bool Win32Desktop::GetTextExtentPoint(DeviceContext dc, std::string_view text, Size& size) {
    SIZE extent{};
    if (GetTextExtentPoint32A(ToHdc(dc), text.data(), Length(text), &extent) == FALSE)
        return false;
    size = {extent.cx, extent.cy};
    return true;
}

std::string Win32Desktop::GetTextFace(DeviceContext dc) {
    char face[LF_FACESIZE] = {};
    if (GetTextFaceA(ToHdc(dc), LF_FACESIZE, face) == 0)
        return {};
    return face;
}

int Win32Desktop::DrawText(DeviceContext dc, std::string_view text, Rect& rect,
                           std::uint32_t flags) {
    RECT r = ToRect(rect);
    std::string copy(text);  // DrawTextA may write into the text with some flags
    int height = DrawTextA(ToHdc(dc), copy.data(), Length(copy), &r, flags);
    rect = FromRect(r);
    return height;
}

void Win32Desktop::FillRect(DeviceContext dc, const Rect& rect, Color color) {
    HBRUSH brush = ::CreateSolidBrush(ToColorRef(color));
    if (brush == nullptr)
        return;
    RECT r = ToRect(rect);
    ::FillRect(ToHdc(dc), &r, brush);
    ::DeleteObject(brush);
}

void Win32Desktop::DrawFocusRect(DeviceContext dc, const Rect& rect) {
    RECT r = ToRect(rect);
    ::DrawFocusRect(ToHdc(dc), &r);
}

Color Win32Desktop::SetTextColor(DeviceContext dc, Color color) {
    return ::SetTextColor(ToHdc(dc), ToColorRef(color));
}

Color Win32Desktop::SetBkColor(DeviceContext dc, Color color) {
    return ::SetBkColor(ToHdc(dc), ToColorRef(color));
}

int Win32Desktop::SetBkMode(DeviceContext dc, int mode) {
    return ::SetBkMode(ToHdc(dc), mode);
}

Point Win32Desktop::MoveToEx(DeviceContext dc, std::int32_t x, std::int32_t y) {
    POINT previous{};
    ::MoveToEx(ToHdc(dc), x, y, &previous);
    return {previous.x, previous.y};
}

std::uint32_t Win32Desktop::SetTextAlign(DeviceContext dc, std::uint32_t flags) {
    return ::SetTextAlign(ToHdc(dc), flags);
}

bool Win32Desktop::TextOut(DeviceContext dc, std::int32_t x, std::int32_t y,
                           std::string_view text) {
    return TextOutA(ToHdc(dc), x, y, text.data(), Length(text)) != FALSE;
}

// Through a mask, with GDI's own blits: this spares the program a library
// of its own for one picture.
void Win32Desktop::DrawTransparentBitmap(DeviceContext dc, GdiObject bitmap, std::int32_t x,
                                         std::int32_t y, Color transparent) {
    BITMAP info{};
    if (GetObjectA(ToGdi(bitmap), sizeof info, &info) == 0)
        return;
    HBITMAP maskBitmap = ::CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
    if (maskBitmap == nullptr)
        return;
    {
        HDC target = ToHdc(dc);
        MemoryDc picture(target, ToGdi(bitmap));
        MemoryDc mask(target, maskBitmap);
        if (picture.Ready() && mask.Ready()) {
            // A colour blit into a monochrome bitmap gives white where the
            // source shows its background colour.
            ::SetBkColor(picture.Get(), ToColorRef(transparent));
            BitBlt(mask.Get(), 0, 0, info.bmWidth, info.bmHeight, picture.Get(), 0, 0, SRCCOPY);
            BlitThroughMask(target, x, y, info.bmWidth, info.bmHeight, picture.Get(), mask.Get());
        }
    }
    ::DeleteObject(maskBitmap);  // no longer selected anywhere
}

Color Win32Desktop::GetSysColor(int index) {
    return ::GetSysColor(index);
}

int Win32Desktop::ScreenPixelsPerInch() {
    HDC screen = ::GetDC(nullptr);
    int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

}  // namespace kelvadin::platform::win32
