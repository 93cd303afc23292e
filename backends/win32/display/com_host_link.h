#ifndef KORVANE_BACKENDS_WIN32_DISPLAY_COM_HOST_LINK_H
#define KORVANE_BACKENDS_WIN32_DISPLAY_COM_HOST_LINK_H

// The host's running automation object, reached by fixed DISPIDs. It lives on the display
// thread, which has initialised COM (apartment model) before attaching.

#include <windows.h>
#include <oaidl.h>

#include <atomic>

#include "display/host_link.h"
#include "backends/win32/os_error.h"
#include "platform/win32/owned.h"

namespace korvane::win32 {

constexpr wchar_t kHostProgId[] = L"Telk2.Application";
constexpr DISPID kDispidFrequency = 2;
constexpr DISPID kDispidGetEntryText = 8;
constexpr DISPID kDispidSendCommand = 16;

class ComHostLink : public HostLink {
 public:
  // `abandoned`, when set, ends the thread at its next host call (win32::ExitIfAbandoned).
  explicit ComHostLink(const std::atomic<bool>* abandoned = nullptr) : abandoned_(abandoned) {}
  ~ComHostLink() override = default;
  ComHostLink(const ComHostLink&) = delete;
  ComHostLink& operator=(const ComHostLink&) = delete;

  // Takes the object the host has registered as running; never starts one.
  bool Attach() override;
  bool Attached() const override { return static_cast<bool>(dispatch_); }
  bool GetEntryText(int selector, std::string* text) override;
  bool Frequency(double* hz) override;
  bool SendCommand(const std::string& command) override;
  void Release() { dispatch_.Reset(); }

 private:
  // One call of the host's object, its HRESULT turned into the core's result (os_error.h).
  win32::OsError Call(DISPID id, WORD flags, VARIANT* argument, VARIANT* result);

  const std::atomic<bool>* abandoned_;
  win32::ComPtr<IDispatch> dispatch_;
};

}  // namespace korvane::win32

#endif  // KORVANE_BACKENDS_WIN32_DISPLAY_COM_HOST_LINK_H
