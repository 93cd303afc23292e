/*
 * Tests of the DX checklist pages. The built-in tables give six continent pages of captioned
 * boxes, each with the prefixes (keys) that tick it. SetWorkedFlags turns a list of worked
 * prefixes into per-page flags, and Checked turns those flags back into "continent caption"
 * strings so each case compares one set. Further tests cut a contest definition's rows to the
 * dialog templates, place the page rectangle and check which page the pager shows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "display/checklists.h"
#include "resources/resource.h"

namespace korvane {
namespace {

using Ticks = std::set<std::string>;  // "EU UA2"

// Pairs flags[p][b] with pages[p].boxes[b], so flags must hold at least as many entries per page
// as that page has boxes.
Ticks Checked(const ChecklistFlags& flags, const ChecklistPageSet& pages = ChecklistPages()) {
  Ticks out;
  for (int p = 0; p < kChecklistPageCount; ++p) {
    for (size_t b = 0; b < pages[p].boxes.size(); ++b) {
      if (flags[p][b] != 0) out.insert(pages[p].continent + " " + pages[p].boxes[b].caption);
    }
  }
  return out;
}

TEST(ChecklistPages, TabsTemplatesAndRows) {
  struct Page {
    const char* tab;
    int templateId;
    size_t boxes;
    const char* first;
    const char* last;
  };
  const Page expected[kChecklistPageCount] = {
      {"   EU ", IDD_PAGE_EU, 70, "1A0", "ZB"}, {"   AF ", IDD_PAGE_AF, 73, "3B6", "ZS8"},
      {"   AS ", IDD_PAGE_AS, 56, "1S", "YK"},  {"   NA ", IDD_PAGE_NA, 50, "4U1U", "YV0"},
      {"   SA ", IDD_PAGE_SA, 31, "8R", "3Y/p"}, {"   OC ", IDD_PAGE_OC, 54, "3D2", "ZL9"},
  };
  for (int p = 0; p < kChecklistPageCount; ++p) {
    const ChecklistPage& page = ChecklistPages()[p];
    SCOPED_TRACE(page.continent);
    EXPECT_EQ(page.tabText, expected[p].tab);
    EXPECT_EQ(page.templateId, expected[p].templateId);
    // ASSERT ends the test on a wrong count, before front() and back() could read an empty vector.
    ASSERT_EQ(page.boxes.size(), expected[p].boxes);
    EXPECT_EQ(page.boxes.front().caption, expected[p].first);
    EXPECT_EQ(page.boxes.back().caption, expected[p].last);
  }
}

TEST(ChecklistPages, BoxesThatAreNotTheirOwnKey) {
  struct Box {
    int page;
    size_t index;
    const char* caption;
    std::vector<std::string> keys;
    bool hidden;
  };
  // These boxes have keys that differ from their captions. A suffixed or blank-padded caption keys
  // on the bare prefix, UA2 also takes UA2/f, and the hidden 3W box has no keys at all.
  const Box boxes[] = {
      {0, 61, "UA2", {"UA2", "UA2/f"}, false},
      {1, 8, "3W", {}, true},
      {1, 9, "3Y/b", {"3Y"}, false},
      {1, 63, " TZ           ", {"TZ"}, false},
      {0, 66, "Z6", {"Z6"}, false},
      {2, 10, "9M2", {"9M2"}, false},
  };
  for (const Box& box : boxes) {
    const ChecklistBox& actual = ChecklistPages()[box.page].boxes[box.index];
    EXPECT_EQ(actual.caption, box.caption);
    EXPECT_EQ(actual.keys, box.keys) << box.caption;
    EXPECT_EQ(actual.hidden, box.hidden) << box.caption;
  }
}

TEST(SetWorkedFlags, MatchKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> worked;
    Ticks checked;
  };
  // Keys match exactly and case-sensitively across all pages, so one prefix such as E4 can tick
  // boxes on two continents. A caption like 3Y/b that is not itself a key ticks nothing.
  const Case cases[] = {
      {"empty list", {}, {}},
      {"UA2/f ticks UA2", {"UA2/f"}, {"EU UA2"}},
      {"UA2 itself", {"UA2"}, {"EU UA2"}},
      {"3Y ticks the Africa box only", {"3Y"}, {"AF 3Y/b"}},
      {"captions with a suffix are no keys", {"3Y/b", "3Y/p"}, {"SA 3Y/p"}},
      {"TZ without its blanks", {"TZ"}, {"AF  TZ           "}},
      {"A9 is not AP", {"A9"}, {"AS A9"}},
      {"call-area labels tick nothing", {"K1", "VE3", "JA0", "VK9"}, {}},
      {"3W is the Asia box", {"3W"}, {"AS 3W"}},
      {"case counts", {"dl", "Ua2"}, {}},
      {"one prefix on two pages", {"E4", "SU"}, {"AF E4", "AS E4", "AF SU", "AS SU"}},
      {"boxes left without keys before", {"4O", "E7", "HB0", "3C", "5U", "9N", "AP", "FW", "H4", "H40", "JD/m"},
       {"EU 4O", "EU E7", "EU HB0", "AF 3C", "AF 5U", "AS 9N", "AS AP", "OC FW", "OC H4", "OC H40",
        "OC JD/m"}},
  };
  for (const Case& c : cases) {
    ChecklistFlags flags = EmptyChecklistFlags();
    SetWorkedFlags(c.worked, &flags);
    EXPECT_EQ(Checked(flags), c.checked) << c.name;
  }
}

TEST(SetWorkedFlags, ClearsEveryFlagButTheHiddenBox) {
  ChecklistFlags flags = EmptyChecklistFlags();
  // Every flag is set first, so the result shows which flags SetWorkedFlags clears: all except
  // DL's and the keyless hidden 3W box on Africa.
  for (auto& page : flags) page.assign(page.size(), 1);
  SetWorkedFlags({"DL"}, &flags);
  EXPECT_EQ(Checked(flags), (Ticks{"EU DL", "AF 3W"}));
}

// Every box of a page, one text each: "row caption keys" with "hidden" for a hidden box.
std::vector<std::string> Boxes(const ChecklistPage& page) {
  std::vector<std::string> out;
  for (const ChecklistBox& box : page.boxes) {
    std::string text = std::to_string(box.row) + " " + box.caption;
    for (const std::string& key : box.keys) text += " " + key;
    out.push_back(text + (box.hidden ? " hidden" : ""));
  }
  return out;
}

// The window shows a contest's pages on the templates: the shipped contest's pages whole, another
// contest's cut to the boxes each template has; a page without a continent has none.
TEST(ShownChecklistPages, TheTablesPagesCutToTheTemplates) {
  const ChecklistPageSet shipped = ShownChecklistPages(kKorvaneContest);
  for (int p = 0; p < kChecklistPageCount; ++p) {
    EXPECT_EQ(Boxes(shipped[p]), Boxes(ChecklistPages()[p])) << p;
    EXPECT_EQ(shipped[p].tabText, ChecklistPages()[p].tabText);
  }

  ContestDefinition other = kKorvaneContest;
  // Row 0 now holds ten prefixes, so 1B becomes box 9 with row 0 and its caption as its only key.
  other.checklists[0].rows[0] = "1A0 3A 4O 4U1I 4U1V 9A 9H C3 CT 1B";
  other.checklists[0].rows[7] = "HB9";  // a 71st Europe box, past its template's 70
  other.checklists[5].continent = nullptr;
  const ChecklistPageSet built = BuildChecklistPages(other);
  const ChecklistPageSet shown = ShownChecklistPages(other);
  // BuildChecklistPages keeps all 71 boxes. Only the shown set drops the 71st, HB9 of row 7,
  // leaving ZB of row 6 last.
  ASSERT_EQ(built[0].boxes.size(), 71u);
  EXPECT_EQ(Boxes(built[0]).back(), "7 HB9 HB9");
  ASSERT_EQ(shown[0].boxes.size(), 70u);
  EXPECT_EQ(Boxes(shown[0]).back(), "6 ZB ZB");
  EXPECT_EQ(Boxes(shown[0])[9], "0 1B 1B");
  EXPECT_EQ(Boxes(shown[1]), Boxes(ChecklistPages()[1]));
  // A null continent leaves an empty page with empty texts, but the page keeps its template id.
  EXPECT_TRUE(shown[5].boxes.empty());
  EXPECT_EQ(shown[5].continent, "");
  EXPECT_EQ(shown[5].tabText, "");
  EXPECT_EQ(shown[5].templateId, IDD_PAGE_OC);

  // Flags are sized from the shown pages: 70 for Europe and none for the page without a continent.
  ChecklistFlags flags = EmptyChecklistFlags(shown);
  EXPECT_EQ(flags[0].size(), 70u);
  EXPECT_TRUE(flags[5].empty());
  // HB9 ticks nothing because its box was cut. ZL finds no box because the Oceania page is empty
  // here.
  SetWorkedFlags(shown, {"HB9", "1B", "CU", "ZB", "ZL", "3Y"}, &flags);
  EXPECT_EQ(Checked(flags, shown), (Ticks{"EU 1B", "EU ZB", "AF 3Y/b"}));
}

TEST(ChecklistPager, EveryShowOfTheWindowStartsOnEurope) {
  ChecklistPager pager;
  // OnShown returns to page 0 even after page 4 was shown.
  pager.OnShown();
  EXPECT_EQ(pager.Visible(), 0);
  pager.ShowPage(4);
  pager.OnShown();
  EXPECT_EQ(pager.Visible(), 0);
}

TEST(ChecklistPageRect, InsideTheTabControl) {
  const Rect page = ChecklistPageRect(415, 197);
  // From a 415 by 197 tab control the page starts at 13,44, and its right and bottom edges lie 6
  // past the given size.
  EXPECT_EQ(page, (Rect{13, 44, 421, 203}));
}

TEST(ChecklistPager, ShowsOnlyPagesZeroToFive) {
  ChecklistPager pager;
  // -1 means no page has been shown yet. A rejected index returns false and leaves the visible
  // page unchanged.
  EXPECT_EQ(pager.Visible(), -1);
  EXPECT_TRUE(pager.ShowPage(0));
  EXPECT_TRUE(pager.ShowPage(5));
  EXPECT_EQ(pager.Visible(), 5);
  EXPECT_FALSE(pager.ShowPage(-1));
  EXPECT_FALSE(pager.ShowPage(6));
  EXPECT_EQ(pager.Visible(), 5);
}

}  // namespace
}  // namespace korvane
