/*
 * Carries the core's drawing calls onto a GDI device context. GdiCanvas turns text into UTF-16 and
 * makes and frees a brush or pen within each call. It keeps one bold figure font across calls and,
 * when destroyed, puts back the font that font replaced. MemorySurface double-buffers painting:
 * its constructor sets up a memory DC and bitmap over the target's clip box, shifted so callers
 * draw in target coordinates, and its destructor copies the result back.
 */
#include "backends/win32/display/gdi_canvas.h"

#include <utility>

#include "platform/win32/wide_text.h"

namespace korvane::win32 {
namespace {

RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// ExtTextOutW with ETO_OPAQUE and no text fills the rectangle with the background colour without
// any brush. The swaps handle negative sizes; for example, cx = -1 at x = 5 becomes the span 4..5.
void FillSolid(HDC dc, int x, int y, int cx, int cy, Color color) {
  RECT r{x, y, x + cx, y + cy};
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  const COLORREF old = ::SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  ::SetBkColor(dc, old);
}

}  // namespace

// A brush is made for each call; if it cannot be made, nothing is drawn.
void GdiCanvas::FillRect(const Rect& rect, Color color) {
  const win32::Brush brush(CreateSolidBrush(color));
  if (!brush) return;
  const RECT r = ToRect(rect);
  ::FillRect(dc_, &r, brush.Get());
}

// Example: a 10 by 5 rectangle gets a top row of 9 pixels and a left column of 4 in topLeft, then
// a right column of 5 and a bottom row of 10 in bottomRight, so bottomRight takes both shared
// corners.
void GdiCanvas::Draw3dRect(const Rect& rect, Color topLeft, Color bottomRight) {
  const int x = rect.left;
  const int y = rect.top;
  const int cx = rect.right - rect.left;
  const int cy = rect.bottom - rect.top;
  FillSolid(dc_, x, y, cx - 1, 1, topLeft);
  FillSolid(dc_, x, y, 1, cy - 1, topLeft);
  FillSolid(dc_, x + cx - 1, y, 1, cy, bottomRight);
  FillSolid(dc_, x, y + cy - 1, cx, 1, bottomRight);
}

void GdiCanvas::DrawFocusRect(const Rect& rect) {
  const RECT r = ToRect(rect);
  ::DrawFocusRect(dc_, &r);
}

void GdiCanvas::Ellipse(const Rect& rect, const Pen& pen) {
  const win32::PenObject gdiPen(CreatePen(static_cast<int>(pen.style), pen.width, pen.color));
  if (!gdiPen) return;
  // The pen goes back out of the DC before it is deleted.
  const win32::SelectedObject selected(dc_, gdiPen.Get());
  ::Ellipse(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void GdiCanvas::TextAt(int x, int y, const std::string& text) {
  const std::wstring wide = win32::Cp1251ToWide(text);
  TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

// `format` goes to DrawTextW unchanged, as its DT_ flags.
void GdiCanvas::TextInRect(const Rect& rect, const std::string& text, unsigned format) {
  const std::wstring wide = win32::Cp1251ToWide(text);
  RECT r = ToRect(rect);
  DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &r, format);
}

Color GdiCanvas::SetTextColor(Color color) { return ::SetTextColor(dc_, color); }

void GdiCanvas::SetBkMode(BkMode mode) { ::SetBkMode(dc_, static_cast<int>(mode)); }

void GdiCanvas::SetBkColor(Color color) { ::SetBkColor(dc_, color); }

// The displaced font goes back first, so the figure font is no longer selected when it is deleted.
GdiCanvas::~GdiCanvas() {
  if (ownFont_ != nullptr) SelectObject(dc_, ownFont_);
  if (figureFont_ != nullptr) DeleteObject(figureFont_);
}

void GdiCanvas::SetTextSize(TextSize size) {
  if (size == TextSize::kFigure) {
    if (figureFont_ == nullptr) {
      // Bold, 26 pixels high: read at a glance from across the desk.
      figureFont_ = CreateFontW(-26, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                VARIABLE_PITCH | FF_SWISS, L"Arial");
    }
    if (figureFont_ == nullptr) return;
    const HGDIOBJ previous = SelectObject(dc_, figureFont_);
    // Only the first selection records the DC's font, so repeated kFigure calls keep the original.
    // Any other size puts it back.
    if (ownFont_ == nullptr) ownFont_ = previous;
    return;
  }
  if (ownFont_ != nullptr) {
    SelectObject(dc_, ownFont_);
    ownFont_ = nullptr;
  }
}

MemorySurface::MemorySurface(HDC target) : target_(target) {
  // A printer DC gets no buffer and is drawn on directly.
  if (GetDeviceCaps(target, TECHNOLOGY) == DT_RASPRINTER) return;
  GetClipBox(target, &rect_);
  const int width = rect_.right - rect_.left;
  const int height = rect_.bottom - rect_.top;
  // Example: a clip box of (10,20)-(110,70) gives a 100 by 50 bitmap, and the window origin
  // (10,20) makes drawing at (10,20) land at the bitmap's (0,0). On any failure here memory_ stays
  // empty.
  if (width <= 0 || height <= 0) return;
  win32::MemoryDc memory(CreateCompatibleDC(target));
  if (!memory) return;
  win32::Bitmap bitmap(CreateCompatibleBitmap(target, width, height));
  if (!bitmap) return;
  memory_ = std::move(memory);
  bitmap_ = std::move(bitmap);
  selected_ = std::make_unique<win32::SelectedObject>(memory_.Get(), bitmap_.Get());
  SetWindowOrgEx(memory_.Get(), rect_.left, rect_.top, nullptr);
}

MemorySurface::~MemorySurface() {
  // Copies the buffer back only if one was made.
  if (!memory_) return;
  BitBlt(target_, rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top,
         memory_.Get(), rect_.left, rect_.top, SRCCOPY);
  // Then, in the members' order: the bitmap leaves the DC, is deleted, and the DC goes.
}

}  // namespace korvane::win32
