#ifndef KORVANE_ENGINE_CONTEST_DEFINITION_H
#define KORVANE_ENGINE_CONTEST_DEFINITION_H

// The contest, in one table: its mode, bands, points, multipliers, call-area countries, the
// checklists' entities and the own prefixes that get the Russian texts. Every other place reads
// it: the checks, the tally, the report, the Cabrillo form and file, the display and the replay
// tool. A session's Contest carries the table it runs (kKorvaneContest unless given another).

#include <array>

namespace korvane {

struct ContestBand {
  const char* name;       // as the host names the band
  const char* gridLabel;  // the display grid row's label, and a band name the checks accept
  unsigned lowKHz;        // the band's edges, both inside it
  unsigned highKHz;
};

constexpr int kBandSlots = 6;

// The call-area countries, indexed in the order of the call-area window's flags.
enum AreaCountryIndex : int { kAreaK = 0, kAreaVE = 1, kAreaJA = 2, kAreaVK = 3 };
constexpr int kAreaCountries = 4;

// A counted QSO falls in the first category that fits it: the own DXCC entity, then the own
// continent, then any other.
enum PointsCategory : int { kSameEntity, kSameContinent, kOtherContinent, kPointsCategories };

struct CategoryPoints {
  int points;       // a QSO's points
  int bonusPoints;  // the same with a station whose DXCC prefix is the bonus prefix
  int bandWeight;   // band points: the band points unit x weight for each QSO
};

// Band points: the unit x the categories' weights, and for each QSO with the bonus prefix a bonus
// that depends on the own continent. For a "DL" station in "EU" this is the sum of the QSOs'
// points; the band rows have always been counted this way.
struct PointsTable {
  std::array<CategoryPoints, kPointsCategories> categories;
  const char* bonusPrefix;
  int bandPointsUnit;
  const char* bonusContinent;
  int bandBonusFromBonusContinent;
  int bandBonusElsewhere;
};

// What counts as a multiplier of a band; the score is the total points x the sum of the kinds the
// contest counts. A new kind is an entry here, its report heading (engine/report.cpp) and its
// counting rule (engine/tally.cpp).
enum class MultiplierKind : int {
  kDxccPrefix,  // each distinct DXCC prefix
  kCallArea,    // each distinct call area of the call-area countries
  kContinent,   // each distinct continent
  kNone,        // no kind: the unused places of a contest's list
};
constexpr int kMultiplierKinds = static_cast<int>(MultiplierKind::kNone);

constexpr int kChecklistPageCount = 6;
constexpr int kMaxChecklistRows = 8;

// A page of the checklists: its continent and its entities, one string of captions per row
// (unused rows null).
struct ChecklistEntities {
  const char* continent;
  std::array<const char*, kMaxChecklistRows> rows;
};

// Boxes whose caption is not their only key. Every other box is ticked by its caption.
struct ChecklistException {
  const char* continent;
  const char* word;  // the caption as written in the rows
  const char* caption;
  std::array<const char*, 2> keys;  // unused keys null
  bool hidden;
};

struct ContestDefinition {
  const char* mode;          // the one mode the checks accept, and the host is switched to
  const char* cabrilloMode;  // the mode's name on the Cabrillo file's QSO lines
  // Indexed by band slot, which is also the display grid's row.
  std::array<ContestBand, kBandSlots> bands;
  PointsTable points;
  // The kinds the score counts, in the order of the report's columns; unused places kNone.
  std::array<MultiplierKind, kMultiplierKinds> multipliers;
  std::array<const char*, kAreaCountries> areaCountries;  // by AreaCountryIndex
  std::array<ChecklistEntities, kChecklistPageCount> checklists;  // in tab order
  std::array<ChecklistException, 4> checklistExceptions;
  std::array<const char*, 7> russianTextPrefixes;
  const char* cabrilloContest;  // the Cabrillo file's CONTEST line, and the form's first choice
  // The form's CATEGORY-BAND choices, in the order the box lists them.
  std::array<const char*, 6> cabrilloBandChoices;
};

// The 160 m row is labelled "80m", so "80m" stands twice among the labels, and "160m" is no band
// the checks accept: that is how the plug-in has always behaved, not a typing error. The Africa
// page's hidden "3W" stands at the place of "3X"; it is drawn nowhere and never ticked, for the
// Asia page carries the 3W box that counts.
inline constexpr ContestDefinition kKorvaneContest = {
    "RTTY",
    "RY",
    {{
        {"160m", "80m", 1800, 2000},
        {"80m", "80m", 3500, 4000},
        {"40m", "40m", 7000, 7300},
        {"20m", "20m", 14000, 14350},
        {"15m", "15m", 21000, 21450},
        {"10m", "10m", 28000, 29700},
    }},
    {{{{5, 8, 1}, {10, 13, 2}, {15, 20, 3}}}, "DL", 5, "EU", 3, 5},
    {{MultiplierKind::kDxccPrefix, MultiplierKind::kCallArea, MultiplierKind::kNone}},
    {{"K", "VE", "JA", "VK"}},
    {{
        {"EU",
         {"1A0 3A 4O 4U1I 4U1V 9A 9H C3 CT CU", "DL E7 EA EA6 EI ER ES EU F G",
          "GD GI GJ GM GU GW HA HB HB0 HV", "I IS IT JW JX LA LX LY LZ OE",
          "OH OH0 OJ0 OK OM ON OY OZ PA R1FJ", "S5 SM SP SV SV5 SV9 T7 TA1 TF TK",
          "UA UA2 UR YL YO YU Z6 Z3 ZA ZB"}},
        {"AF",
         {"3B6 3B8 3B9 3C 3C0 3DA 3V 3X 3W 3Y/b", "5A 5H 5N 5R 5T 5U 5V 5X 5Z",
          "6W 7P 7Q 7X 9J 9L 9Q 9U 9X", "A2 C5 C9 CN D2 D4 D6 E3 E4",
          "EA8 EA9 EL ET FH FR FT/j FT/t FT/w", "FT/x FT/z J2 J5 S0 S7 S9 ST SU",
          "T5 TJ TL TN TR TT TU TY TZ", "VK0H XT Z2 Z8 ZD7 ZD8 ZD9 ZS ZS8"}},
        {"AS",
         {"1S 3W 4J 4L 4S 4X 5B 7O 8Q", "9K 9M2 9N 9V A4 A5 A6 A7 A9",
          "AP BS7 BV BV9P BY E4 EK EP EX", "EY EZ HL HS HZ JA JD/o JT JY",
          "OD P5 S2 SU TA UA9 UK UN VR", "VU VU4 VU7 XU XW XX9 XZ YA YI", "ZC4 YK"}},
        {"NA",
         {"4U1U 6Y 8P C6 CM CY0 CY9 FG", "FJ FM FO/c FP FS HH HI HK0/a",
          "HP HR J7 J8 K KG4 KL KP1", "J3 J6 KP2 KP4 KP5 OX PJ5 PJ7",
          "TG TI TI9 V2 V3 V4 VE VP2E", "VP2M VP2V VP5 VP9 XE XF4 YN YS", "ZF YV0"}},
        {"SA",
         {"8R 9Y CE CE0X CE0Y CE0Z CP CX", "FY HC HC8 HK HK0 LU OA P4",
          "PJ2 PJ4 PY0P PY0T PZ VP8 VP8/g VP8/h", "VP8/o PY PY0F VP8/s YV ZP 3Y/p"}},
        {"OC",
         {"3D2 4W 5W 9M6 A3 C2 DU E5", "E6 FK FO FO0 FW H4 H40 JD/m",
          "KH0 KH1 KH2 KH3 KH4 KH5 KH5K KH6", "KH7K KH8 KH8/s KH9 P2 T2 T30 T31",
          "T32 T33 T8 V6 V7 V8 VK VK0", "VK9C VK9L VK9M VK9N VK9W VK9X VP6 YB",
          "YJ ZK3 ZL ZL7 ZL8 ZL9"}},
    }},
    {{
        {"EU", "UA2", "UA2", {"UA2", "UA2/f"}, false},
        {"AF", "3Y/b", "3Y/b", {"3Y", nullptr}, false},
        {"AF", "TZ", " TZ           ", {"TZ", nullptr}, false},
        {"AF", "3W", "3W", {nullptr, nullptr}, true},
    }},
    {{"UA", "UA2", "UA2/f", "UA9", "UN", "UR", "EU"}},
    "KORVANE",
    {{"ALL", "80M", "40M", "20M", "15M", "10M"}},
};

}  // namespace korvane

#endif  // KORVANE_ENGINE_CONTEST_DEFINITION_H
