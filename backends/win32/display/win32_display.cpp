#include "backends/win32/display/win32_display.h"

#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backends/win32/display/com_host_link.h"
#include "backends/win32/display/display_dialogs.h"
#include "backends/win32/module.h"
#include "backends/win32/os_error.h"
#include "display/display_texts.h"
#include "platform/win32/wide_text.h"
#include "resources/resource.h"

namespace korvane::win32 {
namespace {

// The country file shipped beside the library: its folder's cty.dat, in the ANSI code page the
// file functions take. Empty when the folder's name has no such form.
std::string ShippedCountryFile(HINSTANCE module) {
  std::vector<wchar_t> name(32768);
  const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
  if (length == 0 || length >= name.size()) return std::string();
  std::wstring path(name.data(), length);
  const std::size_t slash = path.find_last_of(L"\\/");
  path = (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + L"cty.dat";
  std::string ansi;
  return win32::WideToAnsi(path, &ansi) ? ansi : std::string();
}

// The open-file dialog of each pace button: its filters, as the dialog takes them.
const wchar_t kTargetFilters[] =
    L"Cabrillo or ADIF logs (*.log;*.cbr;*.txt;*.adi;*.adif)\0*.log;*.cbr;*.txt;*.adi;*.adif\0"
    L"All files (*.*)\0*.*\0";
const wchar_t kCountryFilters[] =
    L"Country files (cty.dat, *.dat)\0cty.dat;*.dat\0All files (*.*)\0*.*\0";

// While its open-file dialog is up, the Setup window looks at this period whether the display
// has ended meanwhile, and then cancels the dialog.
constexpr UINT_PTR kChoosingTimerId = 1;
constexpr UINT kChoosingTimerMs = 200;

BOOL CALLBACK CancelOwnedDialog(HWND window, LPARAM owner) {
  if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner)) {
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  }
  return TRUE;
}

// The Setup window: five boxes, the refresh message, the pace window's requests (the open-file
// dialogs run here), and the end of the display thread when its loop ends.
class SetupWindow : public Dialog, public SetupView {
 public:
  SetupWindow(const Win32DisplayContext& context, HostLink& link, Win32WindowFactory& factory,
              CycleMemory& memory, std::atomic<HWND>& published,
              std::atomic<bool>& refreshPending, const std::atomic<bool>& stopping,
              const std::atomic<bool>* abandoned)
      : Dialog(kSetupControlColors.brush),
        context_(context),
        factory_(factory),
        published_(published),
        refreshPending_(refreshPending),
        abandoned_(abandoned) {
    DisplayServices services;
    services.contest = context.contest;
    services.state = context.state;
    services.settings = context.settings;
    services.link = &link;
    services.factory = &factory;
    services.view = this;
    services.memory = &memory;
    services.stopping = &stopping;
    services.shippedCountryFile = ShippedCountryFile(context.module);
    controller_ = std::make_unique<SetupController>(services);
  }
  // The display windows go first, then the Setup window (Dialog), then its brush.
  ~SetupWindow() override { Finish(); }

  bool Ended() const { return ended_; }

  // The loop has ended, however: no refresh reaches this window any more, the display windows
  // are closed and freed, and nothing points at them.
  void Finish() {
    if (finished_) return;
    finished_ = true;
    context_.state->setupAlive.store(false);
    published_.store(nullptr);
    controller_->CloseWindows();
    // An open-file dialog of the pace window's ends as its Cancel does; the request that opened
    // it then finds the display finished and does nothing.
    if (choosing_) CancelChoosing();
  }

  void MoveTo(WindowPos pos) override {
    SetWindowPos(hwnd_, nullptr, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void SetTexts(const SetupTexts& texts) override {
    SetDlgItemTextW(hwnd_, IDC_SETUP_VIEW, win32::Cp1251ToWide(texts.view).c_str());
    if (texts.moveViewLabel) {
      const Rect& r = kSetupViewLabelRect;
      MoveWindow(GetDlgItem(hwnd_, IDC_SETUP_VIEW), r.left, r.top, r.right - r.left,
                 r.bottom - r.top, TRUE);
    }
    SetDlgItemTextW(hwnd_, IDC_SETUP_DXCC, win32::Cp1251ToWide(texts.dxcc).c_str());
    SetDlgItemTextW(hwnd_, IDC_SETUP_CALL_AREA, win32::Cp1251ToWide(texts.callArea).c_str());
    SetDlgItemTextW(hwnd_, IDC_SETUP_EXT_DXCC, win32::Cp1251ToWide(texts.extDxcc).c_str());
    SetDlgItemTextW(hwnd_, IDC_SETUP_ON_TOP, win32::Cp1251ToWide(texts.onTop).c_str());
    SetDlgItemTextW(hwnd_, IDC_SETUP_PACE, win32::Cp1251ToWide(texts.pace).c_str());
    SetWindowTextW(hwnd_, win32::Cp1251ToWide(texts.title).c_str());
  }
  void PushStates(const SetupStates& states) override {
    CheckDlgButton(hwnd_, IDC_SETUP_DXCC, states.dxcc == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, IDC_SETUP_EXT_DXCC, states.extDxcc == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, IDC_SETUP_CALL_AREA, states.callArea == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, IDC_SETUP_ON_TOP, states.onTop == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd_, IDC_SETUP_PACE, states.pace == 1 ? BST_CHECKED : BST_UNCHECKED);
  }
  void PostRefreshToSelf() override {
    if (!refreshPending_.exchange(true) && !PostMessageW(hwnd_, kDisplayRefreshMessage, 0, 0)) {
      refreshPending_.store(false);
    }
  }

 protected:
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (IsControlColorMessage(message)) {
      return AnswerControlColor(wParam, kSetupControlColors, Background());
    }
    switch (message) {
      case WM_INITDIALOG:
        // Refresh requests reach the window from here on.
        published_.store(hwnd_);
        factory_.SetSetupWindow(hwnd_);
        context_.state->setupAlive.store(true);
        controller_->Initialize();
        // The Setup window stays above everything, whatever "Window on top" says.
        MakeTopmost(hwnd_);
        if (context_.icon != nullptr) {
          SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(context_.icon));
        }
        DisableCloseItem(hwnd_);
        return TRUE;
      case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
          // The boxes map to their windows through the display-window table.
          if (controller_->ClickBox(LOWORD(wParam))) return TRUE;
          switch (LOWORD(wParam)) {
            case IDOK:
            case IDCANCEL:
              // Enter or Esc ends the Setup window, and the display with it.
              ended_ = true;
              Finish();
              return TRUE;
            default: break;
          }
        }
        return FALSE;
      case WM_CLOSE:
        ended_ = true;
        Finish();
        return TRUE;
      case WM_SETCURSOR:
        SavePosition(PositionOwner::kSetup, WindowPosition(hwnd_), *context_.settings,
                     *context_.state);
        return FALSE;
      case WM_TIMER:
        if (wParam != kChoosingTimerId) return FALSE;
        if (finished_ && choosing_) CancelChoosing();
        return TRUE;
      case WM_COPYDATA:
        return Handed(reinterpret_cast<const COPYDATASTRUCT*>(lParam)) ? TRUE : FALSE;
      default:
        if (message == kDisplayRefreshMessage) {
          // Taken: a request from now on is a new one, and this cycle reads what came before.
          refreshPending_.store(false);
          if (!finished_) controller_->OnDisplayRefresh();
          return TRUE;
        }
        if (message == kPaceRequestMessage) {
          if (!finished_) OnPaceRequest(wParam);
          return TRUE;
        }
        return FALSE;
    }
  }

 private:
  // A pace window's button or timer. The contest's lock is never held here: the controller
  // takes it only briefly while it reads the figures.
  void OnPaceRequest(WPARAM request) {
    switch (request) {
      case kPaceTick:
        controller_->OnPaceTimer();
        return;
      case IDC_PACE_NO_TARGET:
        controller_->ChooseTarget("");
        return;
      case IDC_PACE_TARGET:
      case IDC_PACE_COUNTRIES: {
        // One dialog at a time: a second click while one is up is left alone.
        if (choosing_) return;
        std::wstring path;
        if (!AskForFile(request == IDC_PACE_TARGET, &path)) return;
        // The dialog ran this thread's messages: refresh cycles, the user closing the pace
        // window, a stop of the display (Finish). The controller is touched only while the
        // Setup window still runs it.
        if (finished_ || !IsWindow(hwnd_) || controller_ == nullptr) return;
        Choose(request == IDC_PACE_TARGET, path);
        return;
      }
      default:
        return;
    }
  }

  // The system's open-file dialog, owned by this window; false when the user cancelled it (or
  // the display ended meanwhile).
  bool AskForFile(bool target, std::wstring* path) {
    std::vector<wchar_t> file(32768, L'\0');
    // Opens in the folder of the file chosen before, when it is still there.
    std::wstring folder = win32::AnsiToWide(
        context_.settings->Read(target ? kPaceTargetKey : kPaceCountryFileKey, ""));
    const std::size_t slash = folder.find_last_of(L"\\/");
    folder = slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash);
    const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES
                                            : GetFileAttributesW(folder.c_str());
    const bool folderThere =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    int russian = 0;
    {
      std::lock_guard<Mutex> hold(context_.contest->Mutex());
      russian = context_.contest->Tables().russianTexts;
    }
    // The button's text without its dots.
    std::wstring title = win32::Cp1251ToWide(DisplayTextOf(
        target ? DisplayText::kPaceTargetButton : DisplayText::kPaceCountriesButton, russian));
    while (!title.empty() && title.back() == L'.') title.pop_back();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = hwnd_;
    dialog.lpstrFilter = target ? kTargetFilters : kCountryFilters;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folderThere ? folder.c_str() : nullptr;
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                   OFN_EXPLORER;
    // The dialog's library is loaded for the dialog alone: imported, it would come and go with
    // every load of the plug-in, and Wine keeps a handle of each of its loads.
    const HMODULE dialogs = LoadLibraryW(L"comdlg32.dll");
    using OpenFileName = BOOL(WINAPI*)(LPOPENFILENAMEW);
    const auto openFileName =
        dialogs == nullptr ? nullptr
                           : reinterpret_cast<OpenFileName>(
                                 reinterpret_cast<void*>(GetProcAddress(dialogs, "GetOpenFileNameW")));
    if (openFileName == nullptr) {
      if (dialogs != nullptr) FreeLibrary(dialogs);
      return false;
    }
    choosing_ = true;
    SetTimer(hwnd_, kChoosingTimerId, kChoosingTimerMs, nullptr);
    const BOOL chosen = openFileName(&dialog);
    // An unload while the dialog was up: it was cancelled (Finish), but its teardown waits for
    // the loader lock the unload holds, so the unload's bound ran out and the library stays
    // mapped; the thread ends here, as after a host call (module.h).
    win32::ExitIfAbandoned(abandoned_);
    FreeLibrary(dialogs);
    KillTimer(hwnd_, kChoosingTimerId);
    choosing_ = false;
    if (!chosen) return false;
    *path = file.data();
    return true;
  }

  // A file chosen for the target or the country file, passed on in the ANSI code page, as the
  // settings file and the file functions take it.
  void Choose(bool target, const std::wstring& path) {
    const std::string what = target ? "target: " : "country file: ";
    bool controls = false;
    for (wchar_t c : path) controls = controls || c < 0x20 || c == 0x7F;
    std::string ansi;
    if (controls) {
      controller_->RefuseChoice(what + "the file's name holds control characters");
    } else if (!win32::WideToAnsi(path, &ansi)) {
      controller_->RefuseChoice(what + "the file's name has characters outside this system's " +
                                "code page: rename the file or its folder");
    } else if (target) {
      controller_->ChooseTarget(ansi);
    } else {
      controller_->ChooseCountryFile(ansi);
    }
  }

  // WM_COPYDATA: a file chosen for the pace window by another program instead of the dialog
  // (the display test chooses so): dwData is the button (IDC_PACE_TARGET, IDC_PACE_COUNTRIES),
  // the data the path in UTF-16, without its terminating null. Anything else is refused.
  bool Handed(const COPYDATASTRUCT* data) {
    if (finished_ || choosing_ || data == nullptr) return false;
    if (data->dwData != IDC_PACE_TARGET && data->dwData != IDC_PACE_COUNTRIES) return false;
    if (data->cbData % sizeof(wchar_t) != 0 || data->cbData > 32768 * sizeof(wchar_t)) return false;
    if (data->cbData > 0 && data->lpData == nullptr) return false;
    std::wstring path(data->cbData / sizeof(wchar_t), L'\0');
    if (!path.empty()) std::memcpy(&path[0], data->lpData, data->cbData);
    Choose(data->dwData == IDC_PACE_TARGET, path);
    return true;
  }

  // Cancels the dialogs this window owns: the open-file dialog.
  void CancelChoosing() {
    EnumThreadWindows(GetCurrentThreadId(), &CancelOwnedDialog, reinterpret_cast<LPARAM>(hwnd_));
  }

  Win32DisplayContext context_;
  Win32WindowFactory& factory_;
  std::atomic<HWND>& published_;
  std::atomic<bool>& refreshPending_;
  const std::atomic<bool>* abandoned_;
  std::unique_ptr<SetupController> controller_;
  bool ended_ = false;
  bool finished_ = false;
  // An open-file dialog of the pace window's is up.
  bool choosing_ = false;
};

}  // namespace

Win32Display::Win32Display(HINSTANCE module, const DisplayThreadContext& context)
    : module_(module),
      contest_(context.contest),
      state_(context.state),
      settings_(context.settings),
      memory_(context.memory),
      finished_(CreateEventW(nullptr, TRUE, TRUE, nullptr)),
      ready_(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {
  state_.SetPoster(this);
}

Win32Display::~Win32Display() {
  // No wait here: the exit has stopped the thread already, or the process is ending and the
  // thread is gone.
  state_.SetPoster(nullptr);
  if (abandoned_.load()) {
    // The thread may still set them as its last steps.
    finished_.Release();
    ready_.Release();
  }
}

void Win32Display::Start() {
  if (starting_.exchange(true)) return;
  struct Started {
    std::atomic<bool>& flag;
    ~Started() { flag.store(false); }
  } started{starting_};
  if (running_.load() || thread_.Started()) StopAndJoin();
  // A display thread that did not end within the bound keeps its Setup window; no second one.
  if (running_.load() || thread_.Started() || !finished_ || !ready_) return;
  stopRequested_.store(false);
  refreshPending_.store(false);
  ResetEvent(finished_.Get());
  ResetEvent(ready_.Get());
  running_.store(true);
  if (!thread_.Start([this] { DisplayThreadMain(); })) {
    running_.store(false);
    SetEvent(finished_.Get());
    SetEvent(ready_.Get());
  }
}

template <class OnMessages>
bool Win32Display::WaitPumping(HANDLE event, OnMessages onMessages) {
  const DWORD begin = GetTickCount();
  for (;;) {
    const DWORD elapsed = GetTickCount() - begin;
    if (elapsed >= kDisplayStopBoundMs) return false;
    const DWORD wait =
        MsgWaitForMultipleObjects(1, &event, FALSE, kDisplayStopBoundMs - elapsed, QS_ALLINPUT);
    if (wait == WAIT_OBJECT_0) return true;
    if (wait != WAIT_OBJECT_0 + 1) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Leave the quit request for the host's own loop.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    onMessages();
  }
}

void Win32Display::Settle() {
  // The display thread's start-up calls the host's automation object, which the host serves on
  // this thread: messages keep flowing while it waits.
  if (running_.load()) WaitPumping(ready_.Get(), [] {});
}

bool Win32Display::RequestStopAndWait() {
  if (!running_.load()) return true;
  // A cycle that is running ends at its next step (DisplayServices::stopping).
  stopRequested_.store(true);
  HWND setup = setupWindow_.load();
  if (setup != nullptr) PostMessageW(setup, WM_CLOSE, 0, 0);
  WaitPumping(finished_.Get(), [this, &setup] {
    // The Setup window may have appeared only now.
    HWND late = setupWindow_.load();
    if (late != nullptr && late != setup) {
      setup = late;
      PostMessageW(setup, WM_CLOSE, 0, 0);
    }
  });
  return !running_.load();
}

void Win32Display::StopAndJoin() {
  // The body has ended (by now, or earlier through Enter or Esc): the thread only returns.
  if (RequestStopAndWait() && thread_.Started()) thread_.Join(kDisplayStopBoundMs);
}

void Win32Display::Stop() {
  if (RequestStopAndWait()) {
    if (thread_.Started()) thread_.JoinUnderLoaderLock(kDisplayStopBoundMs);
    return;
  }
  // Still inside a call of the host's: it can be neither waited for nor torn away. It ends at
  // that call's return; this display, and the context around it, are left to it.
  win32::StrandThreadAtUnload();
  abandoned_.store(true);
  thread_.Abandon();
}

void Win32Display::PostRefresh() {
  HWND setup = setupWindow_.load();
  if (setup == nullptr || refreshPending_.exchange(true)) return;
  if (!PostMessageW(setup, kDisplayRefreshMessage, 0, 0)) refreshPending_.store(false);
}

DWORD Win32Display::DisplayThreadMain() {
  bool expected = false;
  if (!setupExists_.compare_exchange_strong(expected, true)) {
    SetEvent(ready_.Get());
    return 1;
  }
  const HRESULT com = CoInitialize(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  {
    Win32DisplayContext context;
    context.module = module_;
    context.contest = &contest_;
    context.state = &state_;
    context.settings = &settings_;
    context.icon = LoadIconW(module_, MAKEINTRESOURCEW(IDI_KORVANE));
    ComHostLink link(&abandoned_);
    Win32WindowFactory factory(context);
    SetupWindow setup(context, link, factory, memory_, setupWindow_, refreshPending_,
                      stopRequested_, &abandoned_);
    if (setup.Create(module_, WindowInfo(PositionOwner::kSetup).templateId, nullptr)) {
      ShowWindow(setup.Handle(), SW_SHOW);
      SetEvent(ready_.Get());
      // A stop asked for before the window existed.
      if (stopRequested_.load()) PostMessageW(setup.Handle(), WM_CLOSE, 0, 0);
      MSG msg;
      while (!setup.Ended()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
          PostQuitMessage(static_cast<int>(msg.wParam));
          break;
        }
        if (got < 0) break;
        // Enter, Esc and Tab in any of the display's dialogs.
        HWND root = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (root != nullptr && IsDialogMessageW(root, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    setup.Finish();
    // The windows, the Setup window and the host link go here, on their own thread.
  }
  if (win32::FromHresult(com) == win32::OsError::kNone) CoUninitialize();
  setupExists_.store(false);
  running_.store(false);
  SetEvent(ready_.Get());
  SetEvent(finished_.Get());
  return 0;
}

}  // namespace korvane::win32
