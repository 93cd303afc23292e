#ifndef KORVANE_TOOLS_REPLAY_ANALYSIS_PAGE_STYLE_H
#define KORVANE_TOOLS_REPLAY_ANALYSIS_PAGE_STYLE_H

// The analysis page's style sheet, inline in its head: fonts, tables, figures, legends and the
// charts' text, and what printing changes.

#include <string>

namespace korvane::replay::page {

// The page up to its body: the doctype, the title (text, escaped here) and the style sheet.
std::string Head(const std::string& title);

}  // namespace korvane::replay::page

#endif  // KORVANE_TOOLS_REPLAY_ANALYSIS_PAGE_STYLE_H
