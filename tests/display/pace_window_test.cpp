// The pace window through the headless display: its figures are the replay tool's --pace-at
// for the same log at the same minute, with a target and without; a target that cannot be one
// shows its message and nothing else; the Setup box, the INI keys and the loading message.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "display/pace_view.h"
#include "display_fixture.h"
#include "logs/contest_log.h"
#include "logs/country_file.h"
#include "logs/host_args.h"
#include "resources/resource.h"
#include "target/target_log.h"
#include "tests/support/hostile_targets.h"
#include "tests/support/replay_runner.h"

namespace korvane {
namespace {

using posix::PlainPaceWindow;

const std::string kCountryFile = KORVANE_SOURCE_DIR "/tests/replay/data/cty-excerpt.dat";
const std::string kBundledLog = KORVANE_SOURCE_DIR "/examples/korvane-dl2krv.log";

std::string Read(const std::string& path) {
  std::string text, error;
  EXPECT_TRUE(ReadLogFile(path, &text, &error)) << error;
  return text;
}

// Every run of digits (with a sign and a decimal part) in the text, in order.
std::vector<std::string> Numbers(const std::string& text) {
  std::vector<std::string> numbers;
  // A sign only where it stands apart ("+6", "score -2"), not in a date's "03-14"; leading zeros
  // dropped ("05" is 5).
  static const std::regex number("(^|[^0-9])([-+]?)0*([0-9]+(\\.[0-9]+)?)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
       it != std::sregex_iterator(); ++it) {
    const std::string before = (*it)[1].str();
    const bool signed_ = before.empty() || before == " " || before == "(";
    numbers.push_back((signed_ ? (*it)[2].str() : "") + (*it)[3].str());
  }
  return numbers;
}

// Numbers grouped by a space ("1 034 280") as one.
std::string Ungrouped(std::string text) {
  static const std::regex grouped("([0-9]) ([0-9]{3})\\b");
  for (std::string before; before != text;) {
    before = text;
    text = std::regex_replace(text, grouped, "$1$2");
  }
  return text;
}

class PaceWindowTest : public DisplayTest {
 protected:
  PaceWindowTest() {
    std::string error;
    EXPECT_TRUE(countries_.Parse(Read(kCountryFile), false, &error)) << error;
    log_ = ParseCabrillo(Read(kBundledLog));
    display.SetShippedCountryFile(kCountryFile);
  }

  // The session the host runs for the bundled log, its QSOs logged up to `moment`; every third
  // left out when `thinned`.
  void LogUpTo(PaceSeconds moment, bool thinned = false) {
    PaceSeconds start = 0, end = 0;
    std::string why;
    ASSERT_TRUE(ContestPeriodOf(log_, &start, &end, &why)) << why;
    const Resolution own = countries_.Resolve(OwnCallOfLog(log_));
    ResetArgs reset;
    reset.ownCall = "DL2KRV";
    reset.start = OleDate{static_cast<double>(start) / 86400.0};
    reset.end = OleDate{static_cast<double>(end) / 86400.0};
    reset.ownPrefix = own.prefix.c_str();
    reset.ownContinent = own.continent.c_str();
    contest.ResetStats(reset);
    for (const LogQso* qso : QsosInTimeOrder(log_, moment)) {
      if (thinned && (qso - log_.qsos.data() + 1) % 3 == 0) continue;
      const Resolution station = countries_.Resolve(qso->call);
      const std::string continent = ContinentOf(*qso, station);
      QsoArgs args = AddArgsOf(*qso, station, continent);
      args.ownCall = "DL2KRV";
      contest.AddData(args);
    }
  }

  // The pace window opened from its Setup box at `moment`, and its lines as painted.
  std::vector<std::string> OpenPaceAt(PaceSeconds moment) {
    display.Clock().now = static_cast<double>(moment) / 86400.0;
    Start("", 14085000);
    EXPECT_TRUE(display.Setup()->ClickBox(IDC_SETUP_PACE));
    display.Pump();
    PlainPaceWindow* window = Pace();
    if (window == nullptr) return {};
    return window->shown.back();
  }
  PlainPaceWindow* Pace() { return static_cast<PlainPaceWindow*>(display.Setup()->Pace()); }

  // A target: the bundled log a year earlier; every third QSO gone when `thinned`.
  std::string WriteLastYear(bool thinned) {
    std::string text = Read(kBundledLog);
    std::string kept;
    std::size_t at = 0;
    int qso = 0;
    while (at < text.size()) {
      const std::size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end == std::string::npos ? end : end - at + 1);
      at = end == std::string::npos ? text.size() : end + 1;
      if (line.rfind("QSO:", 0) == 0 && ++qso % 3 == 0 && thinned) continue;
      kept += std::regex_replace(line, std::regex("2026-03-"), "2025-03-");
    }
    return Write(thinned ? "thinned.log" : "last-year.log", kept);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_.Path() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string PaceAt(const std::string& moment, const std::string& target = "",
                     const std::string& log = kBundledLog) {
    testing::ReplayRun run;
    std::vector<std::string> args = {"--cty", kCountryFile, "--pace-at", moment};
    if (!target.empty()) args.insert(args.end(), {"--target", target});
    args.push_back(log);
    EXPECT_EQ(run.Run(args), 0) << run.Err();
    return run.Out();
  }

  CountryFile countries_;
  ContestLog log_;
  testing::TempDir dir_;
};

const PaceSeconds kMoment =
    static_cast<PaceSeconds>(MakeOleDate(2026, 3, 14, 18, 0) * 86400.0 + 0.5);  // 18:00 UTC

// The lines of a message the window wrapped, as one text again.
std::string MessageOf(const std::vector<std::string>& lines, std::size_t from) {
  std::string message;
  for (std::size_t k = from; k < lines.size(); ++k) message += (k > from ? " " : "") + lines[k];
  return message;
}

// The window's figures, in the order it shows them, are the replay tool's: the hour and the hours,
// the time left, QSOs, multipliers and score, the rates, the last hour, run and
// search-and-pounce, the time on the air and off, the projection; then the target's standing.
// Ahead of a thinner log of last year; behind the whole of it, thinned ourselves, with the
// multipliers it had that we lack band by band.
class PaceFiguresTest : public PaceWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PaceFiguresTest, AreTheReplayToolsAtTheSameMinute) {
  const bool ahead = GetParam();
  const std::string target = WriteLastYear(ahead);
  settings.values[kPaceTargetKey] = target;
  LogUpTo(kMoment, !ahead);
  const std::vector<std::string> lines = OpenPaceAt(kMoment);
  ASSERT_GE(lines.size(), 12u);
  // The tool reads the session's QSOs from a log of them.
  std::string ours = kBundledLog;
  if (!ahead) {
    std::string text = Read(kBundledLog);
    std::string kept;
    int qso = 0;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at + 1);
      at = end == std::string::npos ? text.size() : end + 1;
      if (line.rfind("QSO:", 0) == 0 && ++qso % 3 == 0) continue;
      kept += line;
    }
    ours = Write("ours.log", kept);
  }
  const std::string tool = PaceAt("2026-03-14 18:00", target, ours);

  // The tool's lines, each beside the window's line that shows the same figures.
  const auto toolLine = [&](const std::string& start) {
    const std::size_t at = tool.find(start);
    EXPECT_NE(at, std::string::npos) << start << "\n" << tool;
    return at == std::string::npos ? std::string() : tool.substr(at, tool.find('\n', at) - at);
  };
  const auto windowLine = [&](std::size_t k) { return k < lines.size() ? Ungrouped(lines[k]) : ""; };
  // "contest hour 19 of 48, 30 h 0 min left" / "Contest hour 19 of 48, 30 h 00 min left".
  EXPECT_EQ(Numbers(windowLine(0)), Numbers(toolLine("contest hour")));
  // "QSOs 180, points ..., multipliers 90, score ..." / "180 | 90 | 1 234".
  const std::vector<std::string> totals = Numbers(toolLine("QSOs "));
  EXPECT_EQ(Numbers(windowLine(2)), (std::vector<std::string>{totals[0], totals[2], totals[3]}));
  const std::vector<std::string> rates = Numbers(toolLine("rates:"));
  // "rates: last 10 QSOs 24.0/h, last 100 QSOs 21.5/h; last 60 minutes 22 QSOs, 296 points, 5
  // new multipliers; this clock hour 21 QSOs" shows over two lines of the window.
  EXPECT_EQ(Numbers(windowLine(3) + " " + windowLine(4)),
            (std::vector<std::string>{"10", rates[1], "100", rates[3], "60", rates[5], "60",
                                      rates[6], rates[7], rates[8]}));
  EXPECT_EQ(Numbers(windowLine(5)), Numbers(toolLine("run ")));
  EXPECT_EQ(Numbers(windowLine(6)), Numbers(toolLine("on the air")));
  const std::vector<std::string> projection = Numbers(toolLine("projection"));
  EXPECT_EQ(Numbers(windowLine(7)),
            (std::vector<std::string>(projection.end() - 3, projection.end())));

  // "target DL2KRV at 2025-03-14 18:00 UTC, the same contest minute: QSOs 120, multipliers 80,
  // score 900" and "against the target: QSOs +60, multipliers +10, score +1234 (ahead)".
  const std::string targetLine = toolLine("target ");
  const std::string at = targetLine.substr(0, targetLine.find(", the same contest minute"));
  EXPECT_EQ(windowLine(8), "T" + at.substr(1) + (ahead ? ": ahead" : ": behind"));
  const std::vector<std::string> then =
      Numbers(targetLine.substr(targetLine.find("contest minute:")));
  const std::vector<std::string> against = Numbers(toolLine("against the target"));
  EXPECT_EQ(Numbers(windowLine(9)), against);
  EXPECT_EQ(Numbers(windowLine(10)),
            (std::vector<std::string>{then[0], then[1], then[2],
                                      Numbers(toolLine("the target's next 60 minutes"))[1]}));
  EXPECT_EQ(Numbers(windowLine(11)),
            Numbers(toolLine("multipliers the target had by then that this log lacks")));
  EXPECT_EQ(against[2][0], ahead ? '+' : '-');
  // Each band's line: its count and the first names, as the tool's line begins.
  const std::size_t lacking = tool.find("this log lacks:");
  std::vector<std::string> bands;
  for (std::size_t line = tool.find('\n', lacking) + 1; line < tool.size();) {
    const std::size_t end = tool.find('\n', line);
    bands.push_back(tool.substr(line, end - line));
    line = end + 1;
  }
  EXPECT_EQ(bands.empty(), ahead);
  for (std::size_t k = 0; k < bands.size() && k < kPaceBandsShown; ++k) {
    const std::string shown = windowLine(12 + k);
    const std::size_t named = shown.find(" and ");
    const std::string names = named == std::string::npos ? shown : shown.substr(0, named);
    EXPECT_EQ(bands[k].substr(0, names.size()), names) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(AheadAndBehind, PaceFiguresTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& standing) {
                           return standing.param ? "Ahead" : "Behind";
                         });

// Without a target the window says how to choose one; the session's figures are there all the
// same, as the tool prints them.
TEST_F(PaceWindowTest, WithoutATarget) {
  LogUpTo(kMoment);
  const std::vector<std::string> lines = OpenPaceAt(kMoment);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[8], "No target log: choose one with Target...");
  const std::string tool = PaceAt("2026-03-14 18:00");
  const std::size_t at = tool.find("QSOs ");
  const std::vector<std::string> totals = Numbers(tool.substr(at, tool.find('\n', at) - at));
  EXPECT_EQ(Numbers(Ungrouped(lines[2])),
            (std::vector<std::string>{totals[0], totals[2], totals[3]}));
  EXPECT_EQ(settings.values["setup_view_pace"], "1");
  EXPECT_EQ(display.View()->boxes.pace, 1);
}

// A target that cannot be one shows its message in the window and nothing else of it; the
// session's figures stay. The window said "loading" while it was read.
TEST_F(PaceWindowTest, RefusedTargetsShowTheirMessage) {
  std::vector<testing::HostileTarget> cases = testing::HostileTargets();
  cases.push_back({"Folder", "", 0, "cannot read TARGET: not a plain file"});
  cases.push_back({"Device", "", 0, "cannot read TARGET: not a plain file"});
  LogUpTo(kMoment);
  display.Clock().now = static_cast<double>(kMoment) / 86400.0;
  Start("", 14085000);
  ASSERT_TRUE(display.Setup()->ClickBox(IDC_SETUP_PACE));
  display.Pump();
  for (const testing::HostileTarget& c : cases) {
    std::string path = dir_.Path() + "/target.log";
    std::string expected = "target: " + testing::WriteHostileTarget(c, path);
    if (std::string(c.name) == "Folder" || std::string(c.name) == "Device") {
      path = std::string(c.name) == "Folder" ? dir_.Path() : "/dev/zero";
      expected = "target: cannot read " + path + ": not a plain file";
    }
    Pace()->shown.clear();
    display.Setup()->ChooseTarget(path);
    EXPECT_EQ(settings.values[kPaceTargetKey], path) << c.name;
    ASSERT_EQ(Pace()->shown.size(), 2u) << c.name;
    EXPECT_EQ(Pace()->shown[0].back(), "Loading the target log...") << c.name;
    // The message's lines, wrapped to the window, make the message again; the session's figures
    // above it stay.
    const std::vector<std::string>& lines = Pace()->shown[1];
    EXPECT_EQ(MessageOf(lines, 8), expected) << c.name;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
              std::vector<std::string>(Pace()->shown[0].begin(), Pace()->shown[0].begin() + 8))
        << c.name;
  }
  // "No target" clears the choice.
  display.Setup()->ChooseTarget("");
  EXPECT_EQ(Pace()->shown.back().back(), "No target log: choose one with Target...");
}

// The country file the user chose is read in place of the shipped one; one that cannot be read
// says so, and the target waits for a good one.
TEST_F(PaceWindowTest, CountryFileChosenByTheUser) {
  const std::string target = WriteLastYear(false);
  settings.values[kPaceTargetKey] = target;
  LogUpTo(kMoment);
  OpenPaceAt(kMoment);
  const std::string missing = dir_.Path() + "/no-such-cty.dat";
  display.Setup()->ChooseCountryFile(missing);
  EXPECT_EQ(settings.values[kPaceCountryFileKey], missing);
  EXPECT_EQ(MessageOf(Pace()->shown.back(), 8),
            "country file: cannot read " + missing + ": not a plain file");
  display.Setup()->ChooseCountryFile(kCountryFile);
  EXPECT_NE(Pace()->shown.back()[8].find("Target DL2KRV at 2025-03-14 18:00 UTC"),
            std::string::npos)
      << Pace()->shown.back()[8];
}

// Closing the window by its box forgets it; the INI key follows; Russian texts in a Russian
// session.
TEST_F(PaceWindowTest, BoxAndLanguage) {
  LogUpTo(kMoment);
  contest.Tables().russianTexts = 1;
  const std::vector<std::string> lines = OpenPaceAt(kMoment);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("\xD7\xE0\xF1 ", 0), 0u) << lines[0];  // "Час "
  EXPECT_EQ(Pace()->title, "\xD2\xE5\xEC\xEF KORVANE-2026");      // "Темп KORVANE-2026"
  ASSERT_TRUE(display.Setup()->ClickBox(IDC_SETUP_PACE));
  EXPECT_EQ(Pace(), nullptr);
  EXPECT_EQ(settings.values["setup_view_pace"], "0");
}

}  // namespace
}  // namespace korvane
