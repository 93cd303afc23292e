// The page's element writer: text and attribute values are escaped unless the page hands in
// markup of its own through TrustedMarkup.

#include "tools/replay/analysis/markup.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::replay::page {
namespace {

// Holds each character that HTML escaping must change.
constexpr char kHostile[] = "<script>&\"'";
// kHostile escaped, in the same order, as every Element writer is expected to write it.
constexpr char kEscaped[] = "&lt;script&gt;&amp;&quot;&#39;";

struct ElementCase {
  const char* name;
  Element element;
  std::string html;
};

TEST(ElementTest, WritesExactlyAndEscapesByDefault) {
  const std::string escaped = kEscaped;
  // LogCell(2) writes data-log="3", one more than the index given. Thousands groups digits with
  // thin spaces and keeps the minus sign. TrustedMarkup content passes through unescaped, while
  // Text after it is still escaped.
  const ElementCase cases[] = {
      {"TextEscaped", Element("td").Text(kHostile), "<td>" + escaped + "</td>"},
      {"AttributeEscaped", Element("th").Attribute("class", kHostile).Text("x"),
       "<th class=\"" + escaped + "\">x</th>"},
      {"LogCellWithData",
       LogCell(2).Data("band", kHostile).Data("qsos", 1234).Text(kHostile),
       "<td data-log=\"3\" data-band=\"" + escaped + "\" data-qsos=\"1234\">" + escaped + "</td>"},
      {"ThousandsGrouped", Element("td").Thousands(-61835355).Text(" QSOs"),
       "<td>-61&#8201;835&#8201;355 QSOs</td>"},
      {"TrustedMarkupAsIs", Element("li").TrustedMarkup("<b>K</b>").Text(kHostile),
       "<li><b>K</b>" + escaped + "</li>"},
      {"Empty", Element("td"), "<td></td>"},
  };
  for (const ElementCase& c : cases) EXPECT_EQ(c.element.Html(), c.html) << c.name;
}

TEST(ElementTest, StartTagAloneForContentThatFollows) {
  // StartTag writes only the opening tag with its attributes; text set on the element never
  // appears in it.
  Element row = Element("tr").Data("label", kHostile);
  row.Text("dropped");
  EXPECT_EQ(row.StartTag(), "<tr data-label=\"" + std::string(kEscaped) + "\">");
}

}  // namespace
}  // namespace korvane::replay::page
