#ifndef KORVANE_BACKENDS_WIN32_DISPLAY_GDI_CANVAS_H
#define KORVANE_BACKENDS_WIN32_DISPLAY_GDI_CANVAS_H

// The painting commands of the grid and the indicators, carried out on a GDI device context.

#include <windows.h>

#include <memory>

#include "display/canvas.h"
#include "platform/win32/owned.h"

namespace korvane::win32 {

class GdiCanvas : public Canvas {
 public:
  explicit GdiCanvas(HDC dc) : dc_(dc) {}
  // The surface's own font is back, and the figures' font gone, when the canvas goes.
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;
  void FillRect(const Rect& rect, Color color) override;
  void Draw3dRect(const Rect& rect, Color topLeft, Color bottomRight) override;
  void DrawFocusRect(const Rect& rect) override;
  void Ellipse(const Rect& rect, const Pen& pen) override;
  void TextAt(int x, int y, const std::string& text) override;
  void TextInRect(const Rect& rect, const std::string& text, unsigned format) override;
  Color SetTextColor(Color color) override;
  void SetBkMode(BkMode mode) override;
  void SetBkColor(Color color) override;
  void SetTextSize(TextSize size) override;

 private:
  HDC dc_;
  HFONT figureFont_ = nullptr;  // made at the first figure
  HGDIOBJ ownFont_ = nullptr;   // the surface's font while the figures' is selected
};

// An off-screen surface over a target context: everything drawn on Dc() reaches the target in
// one block copy when the surface goes, so the picture never flickers. On a printer it draws on
// the target itself.
class MemorySurface {
 public:
  explicit MemorySurface(HDC target);
  ~MemorySurface();
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;
  HDC Dc() const { return memory_ ? memory_.Get() : target_; }

 private:
  HDC target_;
  RECT rect_{};
  // Destroyed bottom up: the bitmap is selected out, deleted, then the DC goes.
  win32::MemoryDc memory_;
  win32::Bitmap bitmap_;
  std::unique_ptr<win32::SelectedObject> selected_;
};

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_DISPLAY_GDI_CANVAS_H
