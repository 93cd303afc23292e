#ifndef KORVANE_DISPLAY_CHECKLISTS_H
#define KORVANE_DISPLAY_CHECKLISTS_H

// The tabbed DXCC window's six continent pages as data: every box in row order with its caption
// and the worked-list strings that tick it. The window shows the pages of the contest its session
// runs, laid on the six page templates, which are written from the contest as shipped.

#include <array>
#include <string>
#include <vector>

#include "display/canvas.h"
#include "engine/contest_definition.h"

namespace korvane {

struct ChecklistBox {
  std::string caption;
  // The box shows worked when the band's worked list holds one of these, byte for byte.
  std::vector<std::string> keys;
  // A hidden, disabled box: its flag is never set nor cleared.
  bool hidden = false;
  // The page's row, 0 at the top; the dialog templates lay the boxes out by it.
  int row = 0;
};

struct ChecklistPage {
  std::string continent;  // "EU"
  std::string tabText;    // "   EU "
  int templateId = 0;
  std::vector<ChecklistBox> boxes;  // rows from the top, each row from left to right
};

// The six pages in tab order; page p stands on the p-th template.
using ChecklistPageSet = std::array<ChecklistPage, kChecklistPageCount>;

// The pages of a contest's table, every box it lists. A page whose continent is null has no boxes.
ChecklistPageSet BuildChecklistPages(const ContestDefinition& contest);

// The pages of the contest as shipped (EU, AF, AS, NA, SA, OC), which the page templates are
// written from: each template has one box for each of its page's boxes here.
const ChecklistPageSet& ChecklistPages();

// The pages the window shows for a contest: its table's pages, each cut to the boxes its template
// has, so that no box is left without a place (the boxes past the template's count are not
// shown). For the contest as shipped they are ChecklistPages().
ChecklistPageSet ShownChecklistPages(const ContestDefinition& contest);

// One worked flag per box (0 or 1), per page in tab order, boxes in the pages' order.
using ChecklistFlags = std::array<std::vector<int>, kChecklistPageCount>;
ChecklistFlags EmptyChecklistFlags(const ChecklistPageSet& pages);
// The same for the pages of the contest as shipped.
ChecklistFlags EmptyChecklistFlags();

// Clears every flag but the hidden box's, then sets the flags of the boxes that one of the band's
// worked multipliers names; each page's flags are made as many as its boxes.
void SetWorkedFlags(const ChecklistPageSet& pages, const std::vector<std::string>& workedMults,
                    ChecklistFlags* flags);
// The same on the pages of the contest as shipped.
void SetWorkedFlags(const std::vector<std::string>& workedMults, ChecklistFlags* flags);

// Where the visible page stands in the tabbed window's client area, from the tab control's
// window size in pixels: at (13, 44), 7 pixels narrower and 38 lower than the tab control.
Rect ChecklistPageRect(int tabWidth, int tabHeight);

// Which page the tabbed window shows, and so which tab is selected.
class ChecklistPager {
 public:
  // Shows page `index` and selects its tab; an index outside 0 to 5 (the -1 that the tab control
  // reports when no tab has the focus) changes nothing. False when nothing changed for that reason.
  bool ShowPage(int index);
  // The window is shown: every show starts again on the Europe page.
  void OnShown() { ShowPage(0); }
  // -1 before the first ShowPage.
  int Visible() const { return visible_; }

 private:
  int visible_ = -1;
};

}  // namespace korvane

#endif  // KORVANE_DISPLAY_CHECKLISTS_H
