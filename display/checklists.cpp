/*
 * Builds the DXCC window's continent pages from a contest table. Each row string is split on
 * whitespace into boxes, each keyed by its own word unless an exception for the same continent and
 * word replaces its caption, keys and hidden state. The shipped contest's pages are built once at
 * load. ShownChecklistPages cuts another contest's pages to those box counts, and the flag
 * functions keep one flag per box.
 */
#include "display/checklists.h"

#include <sstream>

#include "resources/resource.h"

namespace korvane {
namespace {

// The pages' dialog templates, in the tab order of the contest table's checklists.
constexpr int kPageTemplates[kChecklistPageCount] = {IDD_PAGE_EU, IDD_PAGE_AF, IDD_PAGE_AS,
                                                     IDD_PAGE_NA, IDD_PAGE_SA, IDD_PAGE_OC};

}  // namespace

ChecklistPageSet BuildChecklistPages(const ContestDefinition& contest) {
  ChecklistPageSet pages;
  for (int p = 0; p < kChecklistPageCount; ++p) {
    const ChecklistEntities& source = contest.checklists[p];
    ChecklistPage& page = pages[p];
    // The template is set before the null check, so a page without a continent still stands on its
    // own template, with no boxes.
    page.templateId = kPageTemplates[p];
    if (source.continent == nullptr) continue;
    page.continent = source.continent;
    page.tabText = std::string("   ") + source.continent + " ";
    // A page's rows end at the first null entry, even when more slots follow.
    for (size_t row = 0; row < source.rows.size() && source.rows[row] != nullptr; ++row) {
      std::istringstream words(source.rows[row]);
      std::string word;
      while (words >> word) {
        ChecklistBox box{word, {word}, false, static_cast<int>(row)};
        // Every exception is checked, so when several name the same continent and word, the last
        // one wins. A null caption keeps the word, and null keys are dropped, so an exception with
        // no non-null key leaves a box that nothing can tick.
        for (const ChecklistException& exception : contest.checklistExceptions) {
          if (exception.continent == nullptr || exception.word == nullptr) continue;
          if (page.continent == exception.continent && word == exception.word) {
            box.caption = exception.caption != nullptr ? exception.caption : word;
            box.keys.clear();
            for (const char* key : exception.keys) {
              if (key != nullptr) box.keys.emplace_back(key);
            }
            box.hidden = exception.hidden;
          }
        }
        page.boxes.push_back(std::move(box));
      }
    }
  }
  return pages;
}

namespace {
// Built when the library is loaded and gone when it is unloaded, so that a library loaded again
// builds it again (a function's static would stay marked as built over its destroyed pages).
const ChecklistPageSet kPages = BuildChecklistPages(kKorvaneContest);
}  // namespace

const ChecklistPageSet& ChecklistPages() { return kPages; }

ChecklistPageSet ShownChecklistPages(const ContestDefinition& contest) {
  ChecklistPageSet pages = BuildChecklistPages(contest);
  for (int p = 0; p < kChecklistPageCount; ++p) {
    std::vector<ChecklistBox>& boxes = pages[p].boxes;
    // Pages are only cut, never padded: a page with fewer boxes than the shipped one keeps them
    // all.
    if (boxes.size() > kPages[p].boxes.size()) boxes.resize(kPages[p].boxes.size());
  }
  return pages;
}

ChecklistFlags EmptyChecklistFlags(const ChecklistPageSet& pages) {
  ChecklistFlags flags;
  for (int p = 0; p < kChecklistPageCount; ++p) flags[p].assign(pages[p].boxes.size(), 0);
  return flags;
}

ChecklistFlags EmptyChecklistFlags() { return EmptyChecklistFlags(ChecklistPages()); }

void SetWorkedFlags(const std::vector<std::string>& workedMults, ChecklistFlags* flags) {
  SetWorkedFlags(ChecklistPages(), workedMults, flags);
}

void SetWorkedFlags(const ChecklistPageSet& pages, const std::vector<std::string>& workedMults,
                    ChecklistFlags* flags) {
  for (int p = 0; p < kChecklistPageCount; ++p) {
    std::vector<int>& pageFlags = (*flags)[p];
    // Resizing keeps the flags already there; new flags start at 0, and a hidden box keeps
    // whatever flag it had.
    pageFlags.resize(pages[p].boxes.size(), 0);
    for (size_t b = 0; b < pages[p].boxes.size(); ++b) {
      const ChecklistBox& box = pages[p].boxes[b];
      if (box.hidden) continue;
      pageFlags[b] = 0;
      for (const std::string& entry : workedMults) {
        for (const std::string& key : box.keys) {
          if (entry == key) pageFlags[b] = 1;
        }
      }
    }
  }
}

Rect ChecklistPageRect(int tabWidth, int tabHeight) {
  // For a tab control of 400 by 300 pixels the page is {13, 44, 406, 306}.
  return Rect{13, 44, 13 + tabWidth - 7, 44 + tabHeight - 38};
}

bool ChecklistPager::ShowPage(int index) {
  if (index < 0 || index >= kChecklistPageCount) return false;
  visible_ = index;
  return true;
}

}  // namespace korvane
