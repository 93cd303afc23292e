/*
 * Checks the statistics report a results call renders, as text or, after SetVersion, as HTML,
 * against strings built by hand. A fixture logs one hour of QSOs whose points add up to the band
 * rows, the score and the rate lines. Other tests vary the session (empty log, export flag, no
 * session at all, a lost journal) or the own call. The rate lines take the last counted QSO as
 * reference: the first figure counts its last hour, the bracketed one its last ten minutes times
 * six.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../support/markup.h"
#include "engine/format.h"
#include "engine_support.h"

namespace korvane::testing {
namespace {

// The text heading for a session from 14.03 to 15.03.2020 with own call DL1AAA, lines ended by CR
// LF, then the tab-separated column names.
constexpr char kTextHead[] =
    "\t   KORVANE Contest 14.03-15.03.2020 \r\n\t       Contestant: DL1AAA\r\n"
    "Band\tQSOs\tPoints\tDXCC\t K \tJA\tVE\tVK\r\n";

// The same heading in HTML: a fixed style block, the centred title and own call, then the header
// row with the band column and seven figure columns.
constexpr char kHtmlHead[] =
    "<html><head><style>table{ width:100%; }table, th, td{ border: 1px solid black; "
    "border-collapse: collapse; }th, td{ padding: 1px; text-align: middle; }th,td{ "
    "background-color: #fffac6; color: black}</style></head><body>"
    "<center><b>    KORVANE Contest 14.03-15.03.2020</b></center><center>Contestant:  "
    "<b>DL1AAA</center></b><table>"
    "<tr><th> Band</th><th> QSOs</th><th> Points</th><th> DXCC</th><th> K</th><th> JA</th>"
    "<th> VE</th><th> VK</th></tr>";

constexpr char kHtmlTail[] =
    "</table><h6 align=right>KORVANE statistics plug-in</h6></body></html>";

// The label goes in a header cell, then QSOs, points, DXCC count and the K, JA, VE, VK area
// counts, each centred.
std::string HtmlRow(const char* label, int qsos, int points, int dxcc, int k, int ja, int ve,
                    int vk) {
  return Format(
      "<tr><th> <center>%s</center></th><td><center>%i</center></td><td><center>%i</center></td>"
      "<td><center>%i</center></td><td><center>%i</center></td><td><center>%i</center></td>"
      "<td><center>%i</center></td><td><center>%i</center></td></tr>",
      label, qsos, points, dxcc, k, ja, ve, vk);
}

// The middle of an HTML report: dupe, bad-QSO, score, last-QSO, rate heading and rate rows.
std::string HtmlSummary(int dupes, int bad, const char* score, const char* last,
                        const char* qsoRate, const char* ptsRate) {
  // The figures come in as strings already padded as the report pads them, so callers pass "   10"
  // or "    6 /6" exactly as they must appear.
  return Format("<tr><th> <center>Dupe</center></th><td><center>%i</center></td><td colspan=8> </td></tr>"
                "<tr><th> <center>Bad QSO</center></th><td><center>%i</center></td><td colspan=8> </td></tr>"
                "<tr><th>Score:</th><td colspan=9><center>%s</center></td></tr>"
                "<tr><th>Last QSO points:</small></th><td colspan=9><center>%s</center></td></tr>"
                "<th colspan=10><center>Rate</center></th></tr>"
                "<tr><th> Hourly (10min/1 hour) QSO rate: </th><td colspan=9><center>%s</center></td></tr>"
                "<tr><th> Hourly (10min/1 hour) pts rate: </th><td colspan=9><center>%s</center></td></tr>",
                dupes, bad, score, last, qsoRate, ptsRate);
}

// An hour on 40m and 20m for DL1AAA (DL, EU): every multiplier kind, a duplicate and a rejected
// QSO; the last QSO at 12:55 is the reference of the rates.
class ReportTest : public EngineTest {
 protected:
  // A nonzero exportFlag starts an export session, whose results end after the score and write the
  // log out.
  void Log(int exportFlag = 0) {
    StartSession("DL", "EU", exportFlag);
    Add(Station("K1ABC", "20m", "K", "NA", At(2020, 3, 14, 12, 0)));    // 15
    Add(Station("JA1ZZ", "20m", "JA", "AS", At(2020, 3, 14, 12, 5)));   // 15
    Add(Station("DL2XX", "20m", "DL", "EU", At(2020, 3, 14, 12, 10)));  // 8
    Add(Station("VE3AA", "40m", "VE", "NA", At(2020, 3, 14, 12, 20)));  // 15
    Add(Station("VK2AB", "40m", "VK", "OC", At(2020, 3, 14, 12, 30)));  // 15
    // The duplicate is counted on the Dupe line and goes into the exported log, but adds nothing
    // to the band rows.
    Add(Station("K1ABC", "20m", "K", "NA", At(2020, 3, 14, 12, 40)));   // duplicate
    // 160m is not scored: this becomes the one bad QSO, a count that comes from the journal (see
    // JournalThatCannotBeReadCountsNoBadQsos).
    Add(Station("OK1ZZ", "160m", "OK", "EU", At(2020, 3, 14, 12, 45))); // rejected
    // The last counted QSO is the reference of both rate windows, and its 10 points fill the Last
    // QSO line.
    Add(Station("F5AAA", "20m", "F", "EU", At(2020, 3, 14, 12, 55)));   // 10
  }
};

TEST_F(ReportTest, TextForm) {
  Log();
  // Worked: 40m has VE3AA and VK2AB (30 points), 20m has 15+15+8+10 = 48; 78 times 6 DXCC plus one
  // each for K, JA, VE, VK is 780. At 12:55 all six counted QSOs are in the hour; only F5AAA is in
  // the last ten minutes, so 1 x 6 = 6 QSOs and 10 x 6 = 60 points.
  EXPECT_EQ(Report(), std::string(kTextHead) +
                          "40m\t 2\t 30\t 2\t 0\t 0\t 1\t 1\r\n"
                          "20m\t 4\t 48\t 4\t 1\t 1\t 0\t 0\r\n"
                          "Total\t 6\t 78\t 6\t 1\t 1\t 1\t 1\r\n"
                          "Dupe\t 1\r\n"
                          "Bad QSO\t 1\r\n"
                          "\r\n"
                          "Score: 78*(6+1+1+1+1) = 780\r\n"
                          "\r\n"
                          "Hourly (10min) QSO rate:     6 (6) QSOs/hour\r\n"
                          "Hourly (10min) pts rate:    78 (60) points/hour\r\n"
                          "\r\n"
                          "Last QSO: 10 points\r\n"
                          "\r\n"
                          "KORVANE statistics plug-in");
}

TEST_F(ReportTest, HtmlForm) {
  Log();
  // After SetVersion the same call renders HTML; here SetVersion returns 0.
  EXPECT_EQ(contest->SetVersion(), 0u);
  EXPECT_EQ(Report(), std::string(kHtmlHead) + HtmlRow("40m", 2, 30, 2, 0, 0, 1, 1) +
                          HtmlRow("20m", 4, 48, 4, 1, 1, 0, 0) +
                          HtmlRow("Total", 6, 78, 6, 1, 1, 1, 1) +
                          HtmlSummary(1, 1, "78 * (6 + 1 + 1 + 1 + 1 ) = 780", "   10", "    6 /6",
                                      "   78 /60") +
                          kHtmlTail);
}

TEST_F(ReportTest, HtmlShowsMarkupInTheOwnCallAsText) {
  StartSession();
  // The tables are changed directly so the own call holds markup characters, which the HTML must
  // show as entities.
  contest->Tables().ownCall = "<b>DL1AAA&\"";
  contest->SetVersion();
  const std::string html = Report();
  EXPECT_NE(html.find("Contestant:  <b>&lt;b&gt;DL1AAA&amp;&quot;</center>"), std::string::npos)
      << html;
}

// Whatever the host passes as the own call, the report has the tags and attributes it has for a
// plain call, and no other.
TEST_F(ReportTest, HtmlHasNoTagOrAttributeFromTheOwnCall) {
  Log();
  contest->SetVersion();
  // The plain call's set of tags and attributes is the baseline; requiring td colspan in it keeps
  // an empty set from passing.
  const std::set<std::string> plain = MarkupOf(Report());
  ASSERT_TRUE(plain.count("td colspan"));
  // No hostile call may change that set or appear verbatim in the page.
  for (const char* call : kHostileTexts) {
    contest->Tables().ownCall = call;
    const std::string html = Report();
    EXPECT_EQ(MarkupOf(html), plain) << call << "\n" << html;
    EXPECT_EQ(html.find(call), std::string::npos) << call;
  }
}

TEST_F(ReportTest, EmptyLogTextHasNoRateBlock) {
  StartSession();
  // With no QSO the text stops after the score: no rate block and no Last QSO line.
  EXPECT_EQ(Report(), std::string(kTextHead) +
                          "Total\t 0\t 0\t 0\t 0\t 0\t 0\t 0\r\nDupe\t 0\r\nBad QSO\t 0\r\n\r\n"
                          "Score: 0*(0+0+0+0+0) = 0\r\n");
}

TEST_F(ReportTest, EmptyLogHtmlHasEveryRowButTheBands) {
  StartSession();
  contest->SetVersion();
  EXPECT_EQ(Report(), std::string(kHtmlHead) + HtmlRow("Total", 0, 0, 0, 0, 0, 0, 0) +
                          HtmlSummary(0, 0, "0 * (0 + 0 + 0 + 0 + 0 ) = 0", "    0", "    0 /0",
                                      "    0 /0") +
                          kHtmlTail);
}

TEST_F(ReportTest, ExportSessionShowsNoRatesAndWritesTheLog) {
  Log(1);
  std::optional<std::string> message;
  int flag = 0;
  // In an export session the flag comes back as -1 and the message reports the written log.
  const std::string text = contest->GetResult(&flag, &message);
  EXPECT_EQ(flag, -1);
  const std::string tail = "Bad QSO\t 1\r\n\r\nScore: 78*(6+1+1+1+1) = 780\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << "the text ends after the score";
  EXPECT_EQ(message, "written");
  EXPECT_EQ(cabrillo.loggedQsos, 7u) << "duplicates included";
  EXPECT_EQ(cabrillo.claimed, 780);

  // Switched to HTML, the export session shows both rates as 0 /0 while the score and last QSO
  // stay.
  contest->SetVersion();
  const std::string html = contest->GetResult(&flag, &message);
  EXPECT_NE(html.find(HtmlSummary(1, 1, "78 * (6 + 1 + 1 + 1 + 1 ) = 780", "   10", "    0 /0",
                                  "    0 /0")),
            std::string::npos)
      << html;
}

TEST_F(ReportTest, ClaimedIsWrittenAtEveryCall) {
  Log();
  Report();
  Report();
  // The session start writes Start=1; every results call then writes the claimed score again, even
  // when unchanged.
  EXPECT_EQ(settings.writes, (std::vector<std::string>{"Start=1", "Claimed=780", "Claimed=780"}));
  EXPECT_EQ(contest->Tables().claimedScore, 780);
}

TEST_F(ReportTest, RateLinesAlignTheHourAndScaleTenMinutes) {
  StartSession("DL", "EU");
  for (int i = 0; i < 9; ++i) {  // 13:15 to 13:55: within the hour before 14:10
    Add(Station("OK" + std::to_string(i) + "AA", "20m", "OK", "EU",
                At(2020, 3, 14, 13, 15 + 5 * i)));
  }
  // Three QSOs in the ten minutes before the reference 14:10; with the nine before, all twelve are
  // in the hour. At 10 points each: 12 QSOs and 120 points in the hour, 3 x 6 = 18 QSOs and 180
  // points from the ten minutes.
  for (int minute : {2, 6, 10}) {
    Add(Station("OM" + std::to_string(minute) + "A", "20m", "OM", "EU", At(2020, 3, 14, 14, minute)));
  }
  const std::string report = Report();
  EXPECT_NE(report.find("\r\nHourly (10min) QSO rate:    12 (18) QSOs/hour\r\n"
                        "Hourly (10min) pts rate:   120 (180) points/hour\r\n"),
            std::string::npos)
      << report;
}

TEST_F(ReportTest, SingleQsoRates) {
  StartSession("DL", "EU");
  // One QSO: the hour holds 1 QSO and 15 points, the ten-minute window the same times six, 6 and
  // 90.
  Add(Station("K1ABC", "20m", "K", "NA", At(2020, 3, 14, 12, 0)));
  const std::string report = Report();
  EXPECT_NE(report.find("Hourly (10min) QSO rate:     1 (6) QSOs/hour\r\n"
                        "Hourly (10min) pts rate:    15 (90) points/hour\r\n"),
            std::string::npos)
      << report;
}

TEST_F(ReportTest, JournalThatCannotBeReadCountsNoBadQsos) {
  Log();
  // Without the journal file the bad-QSO count drops to 0 while the duplicate is still counted.
  std::filesystem::remove(JournalPath());
  const std::string report = Report();
  EXPECT_NE(report.find("Dupe\t 1\r\nBad QSO\t 0\r\n"), std::string::npos) << report;
}

TEST_F(ReportTest, ResultBeforeAnySession) {
  int flag = 0;
  const std::string text = contest->GetResult(&flag, nullptr);
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(text, "\t   KORVANE Contest - \r\n\t       Contestant: \r\n"
                  "Band\tQSOs\tPoints\tDXCC\t K \tJA\tVE\tVK\r\n"
                  "Total\t 0\t 0\t 0\t 0\t 0\t 0\t 0\r\nDupe\t 0\r\nBad QSO\t 0\r\n\r\n"
                  "Score: 0*(0+0+0+0+0) = 0\r\n");
  // With no session started, nothing is written into the folder.
  EXPECT_TRUE(FolderEntries(dir.Path()).empty());
}

}  // namespace
}  // namespace korvane::testing
