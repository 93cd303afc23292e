#ifndef KORVANE_TOOLS_REPLAY_ANALYSIS_MARKUP_H
#define KORVANE_TOOLS_REPLAY_ANALYSIS_MARKUP_H

// The page's elements written one at a time with their text escaped: what comes from a log, the
// journal or the report (calls, bands, labels, journal lines) never becomes a tag, an attribute or
// an entity of the page. Markup the page built itself goes in only through TrustedMarkup.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace korvane::replay::page {

// <name attributes>content</name>, built up and then streamed whole:
//   html << Element("td").Data("band", band).Thousands(qsos);
class Element {
 public:
  explicit Element(const char* name);

  // name="value", the value escaped; the attributes stand in the order given.
  Element& Attribute(const char* name, const std::string& value);
  Element& Attribute(const char* name, std::int64_t value);
  // data-key="value".
  Element& Data(const char* key, const std::string& value);
  Element& Data(const char* key, std::int64_t value);

  // The content, appended: text escaped; a number grouped in thousands (GroupThousands).
  Element& Text(const std::string& text);
  Element& Thousands(std::int64_t value);
  // Markup the page built (a swatch, a grouped number, an entity), taken as it is. Never text
  // from outside the page.
  Element& TrustedMarkup(const std::string& markup);

  // The whole element.
  std::string Html() const;
  // Its start tag alone, for an element whose content follows in the stream; content given to
  // the element itself is not written.
  std::string StartTag() const;

 private:
  std::string name_;
  std::string attributes_;
  std::string content_;
};

std::ostream& operator<<(std::ostream& out, const Element& element);

// The cell of a comparison's `n`th log, counted from 0: <td data-log="n+1">.
Element LogCell(std::size_t n);

}  // namespace korvane::replay::page

#endif  // KORVANE_TOOLS_REPLAY_ANALYSIS_MARKUP_H
