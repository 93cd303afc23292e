#include "display/display_texts.h"

namespace korvane {
namespace {

struct TwoLanguageText {
  DisplayText text;
  const char* english;
  const char* russian;  // code page 1251; the comment above each row reads it
};

// Indexed by DisplayText.
const TwoLanguageText kTexts[] = {
    // "Установки KORVANE%s"
    {DisplayText::kSetupTitle, "Setup KORVANE-%s",
     "\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE8 KORVANE%s"},
    // "Отображать"
    {DisplayText::kSetupView, "To display", "\xCE\xF2\xEE\xE1\xF0\xE0\xE6\xE0\xF2\xFC"},
    // "Страны DXCC"
    {DisplayText::kSetupDxcc, "DXCC", "\xD1\xF2\xF0\xE0\xED\xFB DXCC"},
    // "Районы JA,W,VE,VK"
    {DisplayText::kSetupCallArea, "Area JA,W,VE,VK", "\xD0\xE0\xE9\xEE\xED\xFB JA,W,VE,VK"},
    // "Расш. DXCC"
    {DisplayText::kSetupExtDxcc, "Extended DXCC", "\xD0\xE0\xF1\xF8. DXCC"},
    // "Поверх окон"
    {DisplayText::kSetupOnTop, "Window on top", "\xCF\xEE\xE2\xE5\xF0\xF5 \xEE\xEA\xEE\xED"},
    // "KORVANE-%s работал с %s"
    {DisplayText::kCallTitle, "KORVANE-%s worked with %s",
     "KORVANE-%s \xF0\xE0\xE1\xEE\xF2\xE0\xEB \xF1 %s"},
    // "KORVANE-%s отработано DXCC %i из 338 на %s"
    {DisplayText::kCountTitle, "KORVANE-%s worked DXCC %i of 338 on %s",
     "KORVANE-%s \xEE\xF2\xF0\xE0\xE1\xEE\xF2\xE0\xED\xEE DXCC %i \xE8\xE7 338 \xED\xE0 %s"},
    // "Районы на %s"
    {DisplayText::kAreaTitle, "Area on %s", "\xD0\xE0\xE9\xEE\xED\xFB \xED\xE0 %s"},
};

}  // namespace

const char* DisplayTextOf(DisplayText text, int russianTexts) {
  const TwoLanguageText& row = kTexts[static_cast<int>(text)];
  return russianTexts == 1 ? row.russian : row.english;
}

}  // namespace korvane
