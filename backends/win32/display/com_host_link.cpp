#include "backends/win32/display/com_host_link.h"

#include <oleauto.h>

#include <utility>

#include "backends/win32/module.h"
#include "platform/win32/wide_text.h"

namespace korvane::win32 {
namespace {

// The host's UTF-16 text in the display thread's ANSI code page.
std::string ThreadAnsiFromWide(const wchar_t* text, int length) {
  if (text == nullptr || length <= 0) return std::string();
  const int needed =
      WideCharToMultiByte(CP_THREAD_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::string();
  std::string narrow(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_THREAD_ACP, 0, text, length, &narrow[0], needed, nullptr, nullptr);
  return narrow;
}

// True when COM reports success: every system code is read through os_error.h.
bool Ok(HRESULT hr) { return win32::FromHresult(hr) == win32::OsError::kNone; }

}  // namespace

bool ComHostLink::Attach() {
  Release();
  CLSID clsid;
  if (!Ok(CLSIDFromProgID(kHostProgId, &clsid))) return false;
  win32::ComPtr<IUnknown> unknown;
  // The first activation can take seconds, past an unload's bound.
  const HRESULT active = GetActiveObject(clsid, nullptr, unknown.Receive());
  win32::ExitIfAbandoned(abandoned_);
  if (!Ok(active) || !unknown) return false;
  win32::ComPtr<IDispatch> dispatch;
  const HRESULT asked =
      unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.Receive()));
  win32::ExitIfAbandoned(abandoned_);
  if (!Ok(asked) || !dispatch) {
    return false;
  }
  dispatch_ = std::move(dispatch);
  return true;
}

win32::OsError ComHostLink::Call(DISPID id, WORD flags, VARIANT* argument, VARIANT* result) {
  if (!dispatch_) return win32::OsError::kNotFound;
  DISPPARAMS params{};
  params.rgvarg = argument;
  params.cArgs = argument != nullptr ? 1 : 0;
  win32::ExceptionRecord exception;
  UINT badArgument = 0;
  // A call may outlast an unload's bound; the thread must not go on into what the unload
  // destroyed (module.h).
  win32::ExitIfAbandoned(abandoned_);
  const HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                                       exception.Get(), &badArgument);
  win32::ExitIfAbandoned(abandoned_);
  return win32::FromHresult(hr);
}

bool ComHostLink::GetEntryText(int selector, std::string* text) {
  win32::Variant argument;
  argument.Get()->vt = VT_I4;
  argument.Get()->lVal = selector;
  win32::Variant result;
  if (Call(kDispidGetEntryText, DISPATCH_METHOD, argument.Get(), result.Get()) !=
      win32::OsError::kNone) {
    return false;
  }
  // Only a string is read as one: any other answer is turned into text, or counts as none.
  if ((*result).vt != VT_BSTR &&
      !Ok(VariantChangeType(result.Get(), result.Get(), 0, VT_BSTR))) {
    text->clear();
    return true;
  }
  const BSTR value = (*result).bstrVal;
  *text = ThreadAnsiFromWide(value, static_cast<int>(SysStringLen(value)));
  return true;
}

bool ComHostLink::Frequency(double* hz) {
  win32::Variant result;
  if (Call(kDispidFrequency, DISPATCH_PROPERTYGET, nullptr, result.Get()) !=
      win32::OsError::kNone) {
    return false;
  }
  if (!Ok(VariantChangeType(result.Get(), result.Get(), 0, VT_R8))) return false;
  *hz = (*result).dblVal;
  return true;
}

bool ComHostLink::SendCommand(const std::string& command) {
  win32::Variant argument;
  argument.Get()->vt = VT_BSTR;
  argument.Get()->bstrVal = SysAllocString(win32::Cp1251ToWide(command).c_str());
  if ((*argument).bstrVal == nullptr) return false;
  win32::Variant result;
  return Call(kDispidSendCommand, DISPATCH_METHOD, argument.Get(), result.Get()) ==
         win32::OsError::kNone;
}

}  // namespace korvane::win32
