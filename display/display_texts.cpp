#include "display/display_texts.h"

#include <cstddef>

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
    // "Темп"
    {DisplayText::kSetupPace, "Pace",
     "\xD2\xE5\xEC\xEF"},
    // "Темп KORVANE-%s"
    {DisplayText::kPaceTitle, "Pace KORVANE-%s",
     "\xD2\xE5\xEC\xEF KORVANE-%s"},
    // "Час %d из %d, осталось %s"
    {DisplayText::kPaceHourLine, "Contest hour %d of %d, %s left",
     "\xD7\xE0\xF1 %d \xE8\xE7 %d, \xEE\xF1\xF2\xE0\xEB\xEE\xF1\xFC %s"},
    // "До начала соревнования %s"
    {DisplayText::kPaceBefore, "Before the contest: it starts in %s",
     "\xC4\xEE \xED\xE0\xF7\xE0\xEB\xE0 \xF1\xEE\xF0\xE5\xE2\xED\xEE\xE2\xE0\xED\xE8\xFF %s"},
    // "Сессия ещё не начата"
    {DisplayText::kPaceNoSession, "No session started yet",
     "\xD1\xE5\xF1\xF1\xE8\xFF \xE5\xF9\xB8 \xED\xE5 \xED\xE0\xF7\xE0\xF2\xE0"},
    // "%d ч %02d мин"
    {DisplayText::kPaceDuration, "%d h %02d min",
     "%d \xF7 %02d \xEC\xE8\xED"},
    // "QSO"
    {DisplayText::kPaceQsos, "QSOs",
     "QSO"},
    // "Множ."
    {DisplayText::kPaceMultipliers, "Mults",
     "\xCC\xED\xEE\xE6."},
    // "Очки"
    {DisplayText::kPaceScore, "Score",
     "\xCE\xF7\xEA\xE8"},
    // "Темп: 10 посл. %s, 100 посл. %s; за 60 мин %d QSO"
    {DisplayText::kPaceRates, "Rate: last 10 %s, last 100 %s; last 60 min %d QSOs",
     "\xD2\xE5\xEC\xEF: 10 \xEF\xEE\xF1\xEB. %s, 100 \xEF\xEE\xF1\xEB. %s; \xE7\xE0 60 \xEC\xE8\xED %d QSO"},
    // "%.1f/ч"
    {DisplayText::kPacePerHour, "%.1f/h",
     "%.1f/\xF7"},
    // "За 60 мин: %s очков, %d нов. множ.; в этом часе %d QSO"
    {DisplayText::kPaceLastHour, "Last 60 min: %s points, %d new mults; this hour %d QSOs",
     "\xC7\xE0 60 \xEC\xE8\xED: %s \xEE\xF7\xEA\xEE\xE2, %d \xED\xEE\xE2. \xEC\xED\xEE\xE6.; \xE2 \xFD\xF2\xEE\xEC \xF7\xE0\xF1\xE5 %d QSO"},
    // "Run %d, S&P %d, неизв. %d; в этом часе %d, %d, %d"
    {DisplayText::kPaceRun, "Run %d, S&P %d, unknown %d; this hour %d, %d, %d",
     "Run %d, S&P %d, \xED\xE5\xE8\xE7\xE2. %d; \xE2 \xFD\xF2\xEE\xEC \xF7\xE0\xF1\xE5 %d, %d, %d"},
    // "В эфире %s, перерывы %s"
    {DisplayText::kPaceOnTime, "On the air %s, off %s",
     "\xC2 \xFD\xF4\xE8\xF0\xE5 %s, \xEF\xE5\xF0\xE5\xF0\xFB\xE2\xFB %s"},
    // "Прогноз, если темп часа сохранится: %s x %s = %s"
    {DisplayText::kPaceProjection, "Projection if the last hour holds: %s x %s = %s",
     "\xCF\xF0\xEE\xE3\xED\xEE\xE7, \xE5\xF1\xEB\xE8 \xF2\xE5\xEC\xEF \xF7\xE0\xF1\xE0 \xF1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xF1\xFF: %s x %s = %s"},
    // "Нет целевого лога: выберите его кнопкой Цель..."
    {DisplayText::kPaceNoTarget, "No target log: choose one with Target...",
     "\xCD\xE5\xF2 \xF6\xE5\xEB\xE5\xE2\xEE\xE3\xEE \xEB\xEE\xE3\xE0: \xE2\xFB\xE1\xE5\xF0\xE8\xF2\xE5 \xE5\xE3\xEE \xEA\xED\xEE\xEF\xEA\xEE\xE9 \xD6\xE5\xEB\xFC..."},
    // "Загрузка целевого лога..."
    {DisplayText::kPaceLoading, "Loading the target log...",
     "\xC7\xE0\xE3\xF0\xF3\xE7\xEA\xE0 \xF6\xE5\xEB\xE5\xE2\xEE\xE3\xEE \xEB\xEE\xE3\xE0..."},
    // "Цель %s на %s UTC: %s"
    {DisplayText::kPaceTargetAt, "Target %s at %s UTC: %s",
     "\xD6\xE5\xEB\xFC %s \xED\xE0 %s UTC: %s"},
    // "впереди"
    {DisplayText::kPaceAheadWord, "ahead",
     "\xE2\xEF\xE5\xF0\xE5\xE4\xE8"},
    // "позади"
    {DisplayText::kPaceBehindWord, "behind",
     "\xEF\xEE\xE7\xE0\xE4\xE8"},
    // "наравне"
    {DisplayText::kPaceLevel, "level",
     "\xED\xE0\xF0\xE0\xE2\xED\xE5"},
    // "Цель тогда: %d QSO, %s множ., очки %s; её след. час %d QSO"
    {DisplayText::kPaceTargetThen, "Target then: %d QSOs, %s mults, score %s; its next hour %d QSOs",
     "\xD6\xE5\xEB\xFC \xF2\xEE\xE3\xE4\xE0: %d QSO, %s \xEC\xED\xEE\xE6., \xEE\xF7\xEA\xE8 %s; \xE5\xB8 \xF1\xEB\xE5\xE4. \xF7\xE0\xF1 %d QSO"},
    // "Множители цели, которых нет у вас: %d"
    {DisplayText::kPaceLacking, "Mults the target had that you lack: %d",
     "\xCC\xED\xEE\xE6\xE8\xF2\xE5\xEB\xE8 \xF6\xE5\xEB\xE8, \xEA\xEE\xF2\xEE\xF0\xFB\xF5 \xED\xE5\xF2 \xF3 \xE2\xE0\xF1: %d"},
    // "и ещё %d"
    {DisplayText::kPaceMore, "and %d more",
     "\xE8 \xE5\xF9\xB8 %d"},
    // "Цель..."
    {DisplayText::kPaceTargetButton, "Target...",
     "\xD6\xE5\xEB\xFC..."},
    // "Файл стран..."
    {DisplayText::kPaceCountriesButton, "Country file...",
     "\xD4\xE0\xE9\xEB \xF1\xF2\xF0\xE0\xED..."},
    // "Без цели"
    {DisplayText::kPaceNoTargetButton, "No target",
     "\xC1\xE5\xE7 \xF6\xE5\xEB\xE8"},
};

static_assert(sizeof(kTexts) / sizeof(kTexts[0]) ==
                  static_cast<std::size_t>(DisplayText::kPaceNoTargetButton) + 1,
              "one row per text");

}  // namespace

const char* DisplayTextOf(DisplayText text, int russianTexts) {
  const TwoLanguageText& row = kTexts[static_cast<int>(text)];
  return russianTexts == 1 ? row.russian : row.english;
}

}  // namespace korvane
