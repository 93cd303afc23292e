// Stats.dll as the host drives it on Windows: both names of every entry point, the Cabrillo
// header form filled through its controls, a cancelled form, the message boxes and their owners,
// and unloading right after a session start.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "resources/resource.h"
#include "win_support.h"

namespace korvane::wintest {
namespace {

// Reads the control's text through WindowText, by way of the control's handle inside the form.
std::string BoxText(HWND form, int id) { return WindowText(GetDlgItem(form, id)); }

// Returns the index of the combo box's selected item, or CB_ERR (-1) when nothing is selected.
LRESULT Selection(HWND form, int id) {
  return SendMessageA(GetDlgItem(form, id), CB_GETCURSEL, 0, 0);
}

// When the test command asks for it, holds the filled form on screen until its picture is taken.
// The ready file gives the form's place on the screen: left, top, width and height.
void OfferScreenshot(HWND form) {
  // Without the variable, or with it empty, the function returns at once, so ordinary runs never
  // wait here.
  const char* folder = std::getenv("KORVANE_SHOT_DIR");
  if (folder == nullptr || *folder == '\0') return;
  // The two files form a handshake: this side writes the ready file, and the picture taker answers
  // by creating the done file.
  const std::string ready = std::string(folder) + "\\form-ready";
  const std::string done = std::string(folder) + "\\form-shot-done";
  RECT place{};
  GetWindowRect(form, &place);
  // Width and height come from the rectangle's edges: left 100, top 50, right 600 and bottom 450
  // give the line "100 50 500 400".
  WriteBytes(ready, std::to_string(place.left) + " " + std::to_string(place.top) + " " +
                        std::to_string(place.right - place.left) + " " +
                        std::to_string(place.bottom - place.top) + "\n");
  // 600 polls 50 ms apart allow about 30 seconds. After that the failure is non-fatal, and the
  // caller still goes on to click OK.
  for (int waited = 0; waited < 600; ++waited) {
    if (GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    Sleep(50);
  }
  ADD_FAILURE() << "no screenshot was taken of the header form";
}

// A visible window of the host's, active on this thread while the test runs.
class HostWindow {
 public:
  // The window is made visible, foreground and active on the test thread, because the header-form
  // test expects the form and its Output box to be owned by this handle.
  HostWindow() {
    // The system registers the STATIC class, so no window class needs registering; the window is
    // visible, top-level and titled "Telk".
    window_ = CreateWindowExA(0, "STATIC", "Telk", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 40, 300,
                              200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
  }
  ~HostWindow() { DestroyWindow(window_); }
  HWND Handle() const { return window_; }

 private:
  HWND window_;
};

// COleDateTime counts in days, so adding half a day gives noon: the QSO line of the header-form
// test reads 2020-03-14 1200.
constexpr double kNoon = kMarch14 + 0.5;

TEST(StatsDll, EveryEntryPointHasBothNamesLeadingToOneFunction) {
  StatsDll dll;
  ASSERT_TRUE(dll.Loaded());
  // Each plain export is paired with its MSVC-decorated name. The decorated names are used exactly
  // as the library exports them, even where they differ from the plain name, as for GetExchgCount0
  // and CheckCall0.
  const struct {
    const char* plain;
    const char* decorated;
  } kNames[] = {
      {"setVersion", "?setVersion@@YAKPBD@Z"},
      {"GetNumberOfSets", "?GetNumberOfSets@@YAHXZ"},
      {"GetSetName", "?GetSetName@@YAPBDH@Z"},
      {"SetupSet0", "?SetupSet0@@YAXXZ"},
      {"GetExchgCount0", "?StatsGetExchgCount0@@YAHPBD00@Z"},
      {"IsValidExchg0", "?StatsIsValidExchg0@@YAHPBD000HHH@Z"},
      {"CheckCall0", "?CheckCallFunc0@@YAHPBDII00000000000HHHNN0000000PAD1@Z"},
      {"AddData0", "?AddData0@@YAHPBD0PAVCOleDateTime@ATL@@111II000000000000000HHHNN00000@Z"},
      {"RemoveData0",
       "?RemoveData0@@YAHPBD0PAVCOleDateTime@ATL@@111II000000000000000HHHNN00000@Z"},
      {"ResetStats0", "?ResetStats0@@YAHPBDH0PAVCOleDateTime@ATL@@10000000000HHHNN000@Z"},
      {"GetResult0", "?GetResult0@@YAPBDPAH@Z"},
  };
  for (const auto& name : kNames) {
    SCOPED_TRACE(name.plain);
    // The assertion stops at the first missing plain name, and SCOPED_TRACE reports which name it
    // was.
    ASSERT_NE(dll.Proc(name.plain), nullptr);
    EXPECT_EQ(dll.Proc(name.plain), dll.Proc(name.decorated));
  }
  // One body behind both: the exchange count is the number of sets.
  EXPECT_EQ(dll.Proc("GetExchgCount0"), dll.Proc("GetNumberOfSets"));
  // Whatever the three strings are, the shared body answers 1, because the library has one set.
  const auto count = reinterpret_cast<KorvaneGetExchgCountFn>(dll.Proc("GetExchgCount0"));
  EXPECT_EQ(count("a", "b", "c"), 1);
  const auto setName = reinterpret_cast<KorvaneGetSetNameFn>(dll.Proc("GetSetName"));
  // Index 0 is the only set; index 1 lies past the end and gives an empty string.
  EXPECT_STREQ(setName(0), "KORVANE (C)");
  EXPECT_STREQ(setName(1), "");
}

TEST(StatsDll, HeaderFormFilledThroughItsControlsSavesTheFieldsAndHeadsTheFile) {
  WorkFolder work;
  // The host's program file gives the CREATED-BY line its version.
  ASSERT_TRUE(CopyFileA(KORVANE_SOURCE_DIR "/tests/platform/data/telk_version.exe",
                        work.File("Telk2.exe").c_str(), FALSE));
  StatsDll dll;
  ASSERT_TRUE(dll.Loaded());
  HostWindow host;

  // Holds what the form showed when it opened, before the callback typed anything. The -2 defaults
  // differ from CB_ERR, so a field the callback never read cannot pass for "no selection".
  struct Opened {
    std::string callsign, claimed, contest, operators, mode, categoryOperator, band, transmitter,
        time, overlay;
    LRESULT operatorSelection = -2, bandSelection = -2, transmitterSelection = -2;
    // The field starts as true, so the later EXPECT_FALSE passes only if the callback really read
    // the band box as disabled.
    bool bandEnabled = true;
  } opened;
  // The callback first records the opening values, then fills every field, offers the screenshot
  // and clicks OK.
  DialogRobot robot([&](HWND form) {
    opened.callsign = BoxText(form, IDC_CAB_CALLSIGN);
    opened.claimed = BoxText(form, IDC_CAB_CLAIMED);
    opened.contest = BoxText(form, IDC_CAB_CONTEST);
    opened.operators = BoxText(form, IDC_CAB_OPERATORS);
    opened.mode = BoxText(form, IDC_CAB_CATEGORY_MODE);
    opened.categoryOperator = BoxText(form, IDC_CAB_CATEGORY_OPERATOR);
    opened.band = BoxText(form, IDC_CAB_CATEGORY_BAND);
    opened.transmitter = BoxText(form, IDC_CAB_CATEGORY_TRANSMITTER);
    opened.time = BoxText(form, IDC_CAB_CATEGORY_TIME);
    opened.overlay = BoxText(form, IDC_CAB_CATEGORY_OVERLAY);
    opened.operatorSelection = Selection(form, IDC_CAB_CATEGORY_OPERATOR);
    opened.bandSelection = Selection(form, IDC_CAB_CATEGORY_BAND);
    opened.transmitterSelection = Selection(form, IDC_CAB_CATEGORY_TRANSMITTER);
    opened.bandEnabled = IsWindowEnabled(GetDlgItem(form, IDC_CAB_CATEGORY_BAND)) != FALSE;

    // The callsign is changed from the session's DL1AAA/P to DL1AAA, so the header shows the box's
    // value while the file name keeps the session call.
    SetDlgItemTextA(form, IDC_CAB_CALLSIGN, "DL1AAA");
    // 999999 is typed here, but both the saved Claimed key and CLAIMED-SCORE come out as 30.
    SetDlgItemTextA(form, IDC_CAB_CLAIMED, "999999");
    SetDlgItemTextA(form, IDC_CAB_CONTEST, "OTHER");
    SetDlgItemTextA(form, IDC_CAB_NAME, "Anna Beispiel");
    SetDlgItemTextA(form, IDC_CAB_ADDRESS, "Hauptstr. 1");
    SetDlgItemTextA(form, IDC_CAB_ADDRESS_CITY, "Berlin");
    SetDlgItemTextA(form, IDC_CAB_ADDRESS_POSTALCODE, "10115");
    SetDlgItemTextA(form, IDC_CAB_ADDRESS_COUNTRY, "Germany");
    SetDlgItemTextA(form, IDC_CAB_OPERATORS, "DL1AAA DL2BBB");
    SetDlgItemTextA(form, IDC_CAB_CLUB, "Radio Club Berlin");
    SetDlgItemTextA(form, IDC_CAB_EMAIL, "anna@example.org");
    // The two-line soapbox is saved with <CR><LF> markers in the settings and becomes one SOAPBOX
    // header line per line.
    SetDlgItemTextA(form, IDC_CAB_SOAPBOX, "First line\r\nSecond line");
    ChooseOrType(GetDlgItem(form, IDC_CAB_CATEGORY_OPERATOR), "MULTI-OP");
    ChooseOrType(GetDlgItem(form, IDC_CAB_CATEGORY_TRANSMITTER), "TWO");
    ChooseOrType(GetDlgItem(form, IDC_CAB_CATEGORY_TIME), "6-HOURS");
    ChooseOrType(GetDlgItem(form, IDC_CAB_CATEGORY_OVERLAY), "WIRES");
    // The screenshot is offered before OK, so the picture shows the filled form.
    OfferScreenshot(form);
    ClickButton(form, IDOK);
  });

  // Reset, then one QSO, then Result. The header form and the Output box have both been handled by
  // the robot once Result returns.
  EXPECT_EQ(dll.Reset("DL1AAA/P", 1), 1);
  // The frequency is given in Hz; the QSO line shows it in kHz, so 14085000 becomes 14085.
  EXPECT_EQ(dll.Add("DL1AAA/P", "K1ABC", kNoon, 14085000, "001", "012", "K", "NA", "20m"), 1);
  dll.Result();

  EXPECT_EQ(opened.callsign, "DL1AAA/P");
  EXPECT_EQ(opened.claimed, "");
  EXPECT_EQ(opened.contest, "KORVANE");
  EXPECT_EQ(opened.operators, "DL1AAA/P");
  EXPECT_EQ(opened.mode, "RTTY");
  EXPECT_EQ(opened.categoryOperator, "SINGLE-OP");
  EXPECT_EQ(opened.operatorSelection, 0);
  // No list item begins with UNLIMITED: the box shows the text and selects nothing.
  EXPECT_EQ(opened.band, "UNLIMITED");
  // CB_ERR means "no item selected", even though the box shows the text.
  EXPECT_EQ(opened.bandSelection, CB_ERR);
  EXPECT_FALSE(opened.bandEnabled);
  EXPECT_EQ(opened.transmitter, "ONE");
  EXPECT_EQ(opened.transmitterSelection, 0);
  EXPECT_EQ(opened.time, "");
  EXPECT_EQ(opened.overlay, "");

  const std::vector<SeenDialog> seen = robot.Seen();
  ASSERT_EQ(seen.size(), 2u);
  // The caption is compared with its trailing space, exactly as the library sets it.
  EXPECT_EQ(seen[0].caption, "KORVANE Contest ");
  EXPECT_EQ(seen[0].owner, host.Handle());
  EXPECT_EQ(seen[1].caption, "Output");
  // The slash of DL1AAA/P becomes an underscore in the file name: DL1AAA_P.log.
  EXPECT_EQ(seen[1].text, L"File produced: DL1AAA_P.log");
  EXPECT_EQ(seen[1].owner, host.Handle());

  const struct {
    const char* key;
    const char* value;
  } kSaved[] = {
      {"Operators", "DL1AAA DL2BBB"},
      {"Name", "Anna Beispiel"},
      {"Address", "Hauptstr. 1"},
      {"Address-City", "Berlin"},
      {"Address-PostalCode", "10115"},
      {"Address-Country", "Germany"},
      {"Category", "MULTI-OP"},
      {"Category_Overlay", "WIRES"},
      {"Contest", "OTHER"},
      {"Email", "anna@example.org"},
      {"Club", "Radio Club Berlin"},
      {"SoapBox", "First line<CR><LF>Second line"},
      {"Claimed", "30"},
      {"Start", "0"},
  };
  // Streaming the key into the failure message names which setting did not match.
  for (const auto& saved : kSaved) EXPECT_EQ(work.Ini(saved.key), saved.value) << saved.key;

  // The file keeps the name of the call the form was given; the CALLSIGN box changes the header.
  EXPECT_EQ(ReadBytes(work.File("DL1AAA_P.log")).value_or("<missing>"),
            "START-OF-LOG: 3.0\r\n"
            "CONTEST: KORVANE\r\n"
            "CALLSIGN: DL1AAA\r\n"
            "CATEGORY-OPERATOR: MULTI-OP\r\n"
            "CATEGORY-TRANSMITTER: TWO\r\n"
            "CATEGORY-TIME: 6-HOURS\r\n"
            "CATEGORY-OVERLAY: WIRES\r\n"
            "CLAIMED-SCORE: 30\r\n"
            "CLUB: Radio Club Berlin\r\n"
            "CREATED-BY: Telk 2.20\r\n"
            "NAME: Anna Beispiel\r\n"
            "ADDRESS: Hauptstr. 1\r\n"
            "ADDRESS-CITY: Berlin\r\n"
            "ADDRESS-POSTALCODE: 10115\r\n"
            "ADDRESS-COUNTRY: Germany\r\n"
            "OPERATORS: DL1AAA DL2BBB\r\n"
            "EMAIL: anna@example.org\r\n"
            "SOAPBOX: First line\r\n"
            "SOAPBOX: Second line\r\n"
            "QSO: 14085 RY 2020-03-14 1200 DL1AAA        599 001    K1ABC         599 012\r\n"
            "END-OF-LOG:\r\n");
  // Once the export finishes, no .new file is left beside the log.
  EXPECT_FALSE(ReadBytes(work.File("DL1AAA_P.log.new")));
}

// name becomes the test's suffix; close ends the form in one of three ways.
struct CancelCase {
  const char* name;
  void (*close)(HWND form);
};

class CancelledForm : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelledForm, WritesNothingAndEndsTheExport) {
  WorkFolder work;
  StatsDll dll;
  ASSERT_TRUE(dll.Loaded());
  HostWindow host;
  // googletest's GetParam is static, so this lambda can call it without capturing anything.
  DialogRobot robot([](HWND form) {
    // A name is typed before closing, so any save would show up in the settings file.
    SetDlgItemTextA(form, IDC_CAB_NAME, "Somebody");
    GetParam().close(form);
  });
  EXPECT_EQ(dll.Reset("DL1AAA/P", 1), 1);
  EXPECT_EQ(dll.Add("DL1AAA/P", "K1ABC", kNoon, 14085000, "001", "012", "K", "NA", "20m"), 1);
  const std::string report = dll.Result();

  const std::vector<SeenDialog> seen = robot.Seen();
  // A cancelled form is followed by no Output box, so the form is the only dialog the robot sees.
  ASSERT_EQ(seen.size(), 1u) << "no Output box after a cancelled form";
  EXPECT_EQ(seen[0].caption, "KORVANE Contest ");
  EXPECT_FALSE(ReadBytes(work.File("DL1AAA_P.log")));
  // Only the session's own keys: the form saved nothing.
  EXPECT_EQ(ReadBytes(work.File("Plugins\\KORVANE.ini")).value_or("<missing>"),
            "[Settings]\r\nStart=0\r\nClaimed=30\r\n");
  // An ordinary session's report ends with the rate block.
  EXPECT_NE(report.find("Hourly (10min) QSO rate:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    StatsDll, CancelledForm,
    ::testing::Values(
        CancelCase{"CancelButton",
                   [](HWND form) { ClickButton(form, IDCANCEL); }},
        CancelCase{"EscapeKey",
                   [](HWND form) {
                     // The Escape key is posted to a box inside the form, as a key typed there
                     // would arrive.
                     HWND box = GetDlgItem(form, IDC_CAB_CATEGORY_MODE);
                     PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);
                     PostMessageA(box, WM_KEYUP, VK_ESCAPE, 0);
                   }},
        CancelCase{"CloseBox",
                   [](HWND form) { PostMessageA(form, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const ::testing::TestParamInfo<CancelCase>& row) { return std::string(row.param.name); });

// A Setup call shows a single message box that has no owner, even though the host window is
// active.
TEST(StatsDll, SetupBoxHasTheSystemCaptionAndNoOwner) {
  StatsDll dll;
  ASSERT_TRUE(dll.Loaded());
  HostWindow host;
  // The empty callback leaves each dialog alone; the robot only records what it saw.
  DialogRobot robot([](HWND) {});
  dll.Setup();
  const std::vector<SeenDialog> seen = robot.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, L"No additional setup for this plugin");
  EXPECT_EQ(seen[0].owner, nullptr);
  EXPECT_FALSE(seen[0].caption.empty());
}

TEST(StatsDll, FreeLibraryRightAfterASessionStartReturnsAndALaterLoadStartsAfresh) {
  WorkFolder work;
  // "Start" at 0 with a host version that allows it: this session start launches the display.
  WriteBytes(work.File("Plugins\\KORVANE.ini"), "[Settings]\r\nStart=0\r\n");
  {
    StatsDll dll;
    ASSERT_TRUE(dll.Loaded());
    // Passing 0 as the second argument, with Start=0 in the settings, makes this session start
    // launch the display.
    EXPECT_EQ(dll.Reset("DL1AAA", 0), 1);
    EXPECT_EQ(dll.Add("DL1AAA", "K1ABC", kNoon, 14085000, "001", "012", "K", "NA", "20m"), 1);
    // The library is freed right after the start, and the scope then closes.
    dll.Free();
  }
  EXPECT_EQ(GetModuleHandleA("Stats.dll"), nullptr);
  // The session start wrote Start=1, so the next start would launch no display.
  EXPECT_EQ(work.Ini("Start"), "1");

  StatsDll again;
  ASSERT_TRUE(again.Loaded());
  // A "20m" row followed by a tab would be the band's QSO count; a fresh load has none.
  EXPECT_EQ(again.Result().find("20m\t"), std::string::npos) << "a fresh library has no QSO";
  EXPECT_EQ(again.Reset("DL1AAA", 0), 1);
  again.Free();
  EXPECT_EQ(GetModuleHandleA("Stats.dll"), nullptr);
}

}  // namespace
}  // namespace korvane::wintest
