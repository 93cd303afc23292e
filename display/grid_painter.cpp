/*
 * Paints the worked-bands grid and works out its geometry. PaintGrid chooses the mode: with a call
 * being typed, PaintInfo fills the info background, highlights the tuned band's row, and draws the
 * header and each band row's texts. Otherwise PaintList fills the list background and draws the
 * labels that ListModeLabels sorts and flows. Both modes treat a band index outside the band rows
 * as none, which means no highlight and an empty list.
 */
#include "display/grid_painter.h"

#include <algorithm>
#include <iterator>

namespace korvane {

namespace {

// The one test for a usable band index, used by the highlight, the list mode and the choice of
// list.
bool IsBandRow(int band) { return band >= 0 && band < kBandSlots; }

struct HeaderText {
  int x;
  int y;
  const char* text;  // null: the call being typed
};

// The third entry has no text of its own: PaintInfo draws the current call there, at y 0 above the
// other headings.
constexpr HeaderText kHeader[] = {
    {20, 18, "Band"}, {100, 18, "Mode"}, {140, 0, nullptr}, {178, 18, "Time"}, {265, 18, "NR"},
};

// Band name, mode, time and received serial number; a row's fifth text is not drawn.
constexpr int kColumnX[] = {20, 100, 180, 260};

// Band row r (counted from 1) is drawn at y = h * r. With item.bottom 140, h is 20, so band 0's
// texts sit at y 20.
void PaintInfo(Canvas& canvas, const Rect& item, const std::string& currentCall, int currentBand,
               const BandTexts& callInfoRows) {
  canvas.FillRect(item, kInfoBackground);
  const int h = GridRowHeight(item);
  const Rect highlight = GridHighlight(item, currentBand);
  if (!highlight.IsEmpty()) canvas.FillRect(highlight, kBandHighlight);
  canvas.SetBkMode(BkMode::kTransparent);
  for (const HeaderText& t : kHeader) canvas.TextAt(t.x, t.y, t.text ? t.text : currentCall);
  for (int r = 1; r <= kBandSlots; ++r) {
    const std::vector<std::string>& row = callInfoRows[r - 1];
    // At most four texts are drawn even though rows are sized to five; a shorter row draws only
    // what it has.
    for (std::size_t col = 0; col < std::size(kColumnX) && col < row.size(); ++col) {
      canvas.TextAt(kColumnX[col], h * r, row[col]);
    }
  }
}

void PaintList(Canvas& canvas, const Rect& item, int currentBand,
               const std::vector<std::string>& mults) {
  canvas.FillRect(item, kListBackground);
  if (!IsBandRow(currentBand)) return;
  canvas.SetBkMode(BkMode::kTransparent);
  // A copy is needed because ListModeLabels sorts its argument in place and `mults` is const here.
  std::vector<std::string> sorted = mults;
  for (const GridLabel& label : ListModeLabels(sorted, item.right)) {
    canvas.TextAt(label.x, label.y, label.text);
  }
}

}  // namespace

// For a client area of {0, 0, 400, 300} the result is {1, 1, 397, 297}.
Rect GridButtonRect(const Rect& client) {
  const int left = client.left + 1;
  const int top = client.top + 1;
  return Rect{left, top, left + client.right - 4, top + client.bottom - 4};
}

// For example, a 140-pixel-high item gives rows 20 pixels high; the remainder of the division is
// left unused.
int GridRowHeight(const Rect& item) { return item.bottom / 7; }

Rect GridHighlight(const Rect& item, int band) {
  if (!IsBandRow(band)) return Rect{};
  const int h = GridRowHeight(item);
  // With h 20, band 0 gives {0, 20, right, 30}. Once h is 10 or less, the bottom is not below the
  // top, and the empty Rect is returned.
  const Rect row{0, h * (band + 1), item.right, h * (band + 2) - 10};
  return row.IsEmpty() ? Rect{} : row;
}

std::vector<GridLabel> ListModeLabels(std::vector<std::string>& mults, int right) {
  // std::string compares as unsigned bytes, like the C library's strcmp.
  std::sort(mults.begin(), mults.end());
  std::vector<GridLabel> labels;
  labels.reserve(mults.size());
  // The wrap test runs after each push, so a line always takes at least one label. With right 200,
  // the labels go at x 5, 45, 85 and 125, and then x 165 passes 160 and starts a new line.
  int x = 5;
  int y = 0;
  for (const std::string& text : mults) {
    labels.push_back(GridLabel{x, y, text});
    x += 40;
    if (x > right - 40) {
      y += 15;
      x = 5;
    }
  }
  return labels;
}

// An invalid band passes an empty list, and PaintList then paints only the background.
void PaintGrid(Canvas& canvas, const Rect& item, const std::string& currentCall, int currentBand,
               const BandTexts& callInfoRows, const BandTexts& workedMults) {
  if (!currentCall.empty()) {
    PaintInfo(canvas, item, currentCall, currentBand, callInfoRows);
  } else {
    const std::vector<std::string> none;
    PaintList(canvas, item, currentBand, IsBandRow(currentBand) ? workedMults[currentBand] : none);
  }
}

// The band is loaded once, so the highlight and the mode both use the same value. gridMults
// already holds the tuned band's list, so it is not indexed here.
void PaintGrid(Canvas& canvas, const Rect& item, const DisplayState& state) {
  const int band = state.currentBand.load();
  if (!state.currentCall.empty()) {
    PaintInfo(canvas, item, state.currentCall, band, state.gridRows);
  } else {
    PaintList(canvas, item, band, state.gridMults);
  }
}

}  // namespace korvane
