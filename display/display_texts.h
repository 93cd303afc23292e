#ifndef KORVANE_DISPLAY_DISPLAY_TEXTS_H
#define KORVANE_DISPLAY_DISPLAY_TEXTS_H

// The display's texts in both of the session's languages, in one table (display_texts.cpp):
// each Russian text, in code page 1251 as the windows show it, stands beside its English twin.

namespace korvane {

enum class DisplayText {
  kSetupTitle,     // the Setup window's caption: start year
  kSetupView,      // its label IDC_SETUP_VIEW
  kSetupDxcc,      // its boxes
  kSetupCallArea,
  kSetupExtDxcc,
  kSetupOnTop,
  kCallTitle,      // the grid's caption with a call: start year, call
  kCountTitle,     // the grid's caption without one: start year, DXCC worked, band
  kAreaTitle,      // the call-area window's caption: band
  // The pace window: the Setup box, its caption (start year), its lines and buttons.
  kSetupPace,
  kPaceTitle,
  kPaceHourLine,
  kPaceBefore,
  kPaceNoSession,
  kPaceDuration,
  kPaceQsos,
  kPaceMultipliers,
  kPaceScore,
  kPaceRates,
  kPacePerHour,
  kPaceLastHour,
  kPaceRun,
  kPaceOnTime,
  kPaceProjection,
  kPaceNoTarget,
  kPaceLoading,
  kPaceTargetAt,
  kPaceAheadWord,
  kPaceBehindWord,
  kPaceLevel,
  kPaceTargetThen,
  kPaceLacking,
  kPaceMore,
  kPaceTargetButton,
  kPaceCountriesButton,
  kPaceNoTargetButton,
};

// The text in the session's language: Russian when `russianTexts` is 1, else English. Captions
// are printf formats of the values named above, in that order in both languages.
const char* DisplayTextOf(DisplayText text, int russianTexts);

}  // namespace korvane

#endif  // KORVANE_DISPLAY_DISPLAY_TEXTS_H
