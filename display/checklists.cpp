#include "display/checklists.h"

#include <sstream>

#include "resources/resource.h"

namespace korvane {
namespace {

// The pages' dialog templates, in the tab order of the contest table's checklists.
constexpr int kPageTemplates[kChecklistPageCount] = {IDD_PAGE_EU, IDD_PAGE_AF, IDD_PAGE_AS,
                                                     IDD_PAGE_NA, IDD_PAGE_SA, IDD_PAGE_OC};

std::array<ChecklistPage, kChecklistPageCount> BuildPages() {
  std::array<ChecklistPage, kChecklistPageCount> pages;
  for (int p = 0; p < kChecklistPageCount; ++p) {
    const ChecklistEntities& source = kKorvaneContest.checklists[p];
    ChecklistPage& page = pages[p];
    page.continent = source.continent;
    page.tabText = std::string("   ") + source.continent + " ";
    page.templateId = kPageTemplates[p];
    for (size_t row = 0; row < source.rows.size() && source.rows[row] != nullptr; ++row) {
      std::istringstream words(source.rows[row]);
      std::string word;
      while (words >> word) {
        ChecklistBox box{word, {word}, false, static_cast<int>(row)};
        for (const ChecklistException& exception : kKorvaneContest.checklistExceptions) {
          if (page.continent == exception.continent && word == exception.word) {
            box.caption = exception.caption;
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

// Built when the library is loaded and gone when it is unloaded, so that a library loaded again
// builds it again (a function's static would stay marked as built over its destroyed pages).
const std::array<ChecklistPage, kChecklistPageCount> kPages = BuildPages();

}  // namespace

const std::array<ChecklistPage, kChecklistPageCount>& ChecklistPages() { return kPages; }

ChecklistFlags EmptyChecklistFlags() {
  ChecklistFlags flags;
  for (int p = 0; p < kChecklistPageCount; ++p) {
    flags[p].assign(ChecklistPages()[p].boxes.size(), 0);
  }
  return flags;
}

void SetWorkedFlags(const std::vector<std::string>& workedMults, ChecklistFlags* flags) {
  const auto& pages = ChecklistPages();
  for (int p = 0; p < kChecklistPageCount; ++p) {
    std::vector<int>& pageFlags = (*flags)[p];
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
  return Rect{13, 44, 13 + tabWidth - 7, 44 + tabHeight - 38};
}

bool ChecklistPager::ShowPage(int index) {
  if (index < 0 || index >= kChecklistPageCount) return false;
  visible_ = index;
  return true;
}

}  // namespace korvane
