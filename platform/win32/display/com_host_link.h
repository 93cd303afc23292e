#ifndef KORVANE_PLATFORM_WIN32_DISPLAY_COM_HOST_LINK_H
#define KORVANE_PLATFORM_WIN32_DISPLAY_COM_HOST_LINK_H

// The host's running automation object, reached by fixed DISPIDs. It lives on the display
// thread, which has initialised COM (apartment model) before attaching.

#include <windows.h>
#include <oaidl.h>

#include "display/host_link.h"

namespace korvane {

constexpr wchar_t kHostProgId[] = L"Telk2.Application";
constexpr DISPID kDispidFrequency = 2;
constexpr DISPID kDispidGetEntryText = 8;
constexpr DISPID kDispidSendCommand = 16;

class ComHostLink : public HostLink {
 public:
  ComHostLink() = default;
  ~ComHostLink() override { Release(); }
  ComHostLink(const ComHostLink&) = delete;
  ComHostLink& operator=(const ComHostLink&) = delete;

  // Takes the object the host has registered as running; never starts one.
  bool Attach() override;
  bool Attached() const override { return dispatch_ != nullptr; }
  bool GetEntryText(int selector, std::string* text) override;
  bool Frequency(double* hz) override;
  bool SendCommand(const std::string& command) override;
  void Release();

 private:
  HRESULT Call(DISPID id, WORD flags, VARIANT* argument, VARIANT* result);

  IDispatch* dispatch_ = nullptr;
};

}  // namespace korvane

#endif  // KORVANE_PLATFORM_WIN32_DISPLAY_COM_HOST_LINK_H
