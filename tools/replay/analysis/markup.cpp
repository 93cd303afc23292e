/*
 * Builds one HTML element as two growing strings, attributes and content, through chained calls
 * that each return the element; Html then joins start tag, content and end tag. Escaping happens
 * as text enters: Attribute, Data and Text escape, while TrustedMarkup and Thousands append what
 * they are given as it is.
 */
#include "tools/replay/analysis/markup.h"

#include "platform/text.h"
#include "tools/replay/analysis/analysis_page.h"

namespace korvane::replay::page {

Element::Element(const char* name) : name_(name) {}

Element& Element::Attribute(const char* name, const std::string& value) {
  // The leading blank separates this attribute from the element's name or from the attribute
  // before it.
  attributes_ += std::string(" ") + name + "=\"" + EscapeHtml(value) + "\"";
  return *this;
}

Element& Element::Attribute(const char* name, std::int64_t value) {
  return Attribute(name, std::to_string(value));
}

Element& Element::Data(const char* key, const std::string& value) {
  return Attribute(("data-" + std::string(key)).c_str(), value);
}

Element& Element::Data(const char* key, std::int64_t value) {
  return Data(key, std::to_string(value));
}

Element& Element::Text(const std::string& text) {
  content_ += EscapeHtml(text);
  return *this;
}

Element& Element::Thousands(std::int64_t value) { return TrustedMarkup(GroupThousands(value)); }

Element& Element::TrustedMarkup(const std::string& markup) {
  content_ += markup;
  return *this;
}

std::string Element::Html() const { return StartTag() + content_ + "</" + name_ + ">"; }

std::string Element::StartTag() const { return "<" + name_ + attributes_ + ">"; }

std::ostream& operator<<(std::ostream& out, const Element& element) {
  return out << element.Html();
}

Element LogCell(std::size_t n) {
  // The first log, n = 0, gets data-log="1".
  return Element("td").Data("log", static_cast<std::int64_t>(n + 1));
}

}  // namespace korvane::replay::page
