/*
 * Wraps the host's IDispatch pointer. Attach finds the running object by its ProgID and keeps its
 * IDispatch, and every request goes through Call, which passes at most one argument to Invoke by
 * DISPID. The getters convert the VARIANT answer to the type they need and then free it. Answers
 * come back in the thread's ANSI code page, while commands go out read as code page 1251. Release
 * drops the reference; it runs before each Attach and in the destructor.
 */
#include "platform/win32/display/com_host_link.h"

#include <oleauto.h>

#include "platform/win32/wide_text.h"

namespace korvane {
namespace {

// The host's UTF-16 text in the display thread's ANSI code page.
std::string ThreadAnsiFromWide(const wchar_t* text, int length) {
  // The caller gives the length, so the text need not end in a null; the first conversion call
  // only measures.
  if (text == nullptr || length <= 0) return std::string();
  const int needed =
      WideCharToMultiByte(CP_THREAD_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::string();
  std::string narrow(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_THREAD_ACP, 0, text, length, &narrow[0], needed, nullptr, nullptr);
  return narrow;
}

}  // namespace

bool ComHostLink::Attach() {
  // Dropping any earlier pointer first means a failed Attach leaves the link detached instead of
  // holding an old object.
  Release();
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(kHostProgId, &clsid))) return false;
  IUnknown* unknown = nullptr;
  if (FAILED(GetActiveObject(clsid, nullptr, &unknown)) || unknown == nullptr) return false;
  IDispatch* dispatch = nullptr;
  const HRESULT hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  // The IUnknown from GetActiveObject is released whether or not the query succeeds; on success
  // `dispatch` holds its own reference.
  unknown->Release();
  if (FAILED(hr)) return false;
  dispatch_ = dispatch;
  return true;
}

void ComHostLink::Release() {
  if (dispatch_ == nullptr) return;
  dispatch_->Release();
  dispatch_ = nullptr;
}

HRESULT ComHostLink::Call(DISPID id, WORD flags, VARIANT* argument, VARIANT* result) {
  if (dispatch_ == nullptr) return E_POINTER;
  DISPPARAMS params{};
  params.rgvarg = argument;
  // With no argument, cArgs is 0, so Invoke never reads the null rgvarg.
  params.cArgs = argument != nullptr ? 1 : 0;
  EXCEPINFO exception{};
  UINT badArgument = 0;
  const HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                                       &exception, &badArgument);
  // Invoke may fill these on failure; SysFreeString does nothing with null, so all three can be
  // freed whether or not they were set.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return hr;
}

bool ComHostLink::GetEntryText(int selector, std::string* text) {
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_I4;
  argument.lVal = selector;
  VARIANT result;
  VariantInit(&result);
  if (FAILED(Call(kDispidGetEntryText, DISPATCH_METHOD, &argument, &result))) return false;
  // Only a string is read as one: any other answer is turned into text, or counts as none.
  if (result.vt != VT_BSTR && FAILED(VariantChangeType(&result, &result, 0, VT_BSTR))) {
    VariantClear(&result);
    text->clear();
    return true;
  }
  *text = ThreadAnsiFromWide(result.bstrVal, static_cast<int>(SysStringLen(result.bstrVal)));
  VariantClear(&result);
  return true;
}

bool ComHostLink::Frequency(double* hz) {
  VARIANT result;
  VariantInit(&result);
  if (FAILED(Call(kDispidFrequency, DISPATCH_PROPERTYGET, nullptr, &result))) return false;
  const bool ok = SUCCEEDED(VariantChangeType(&result, &result, 0, VT_R8));
  if (ok) *hz = result.dblVal;
  VariantClear(&result);
  return ok;
}

bool ComHostLink::SendCommand(const std::string& command) {
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_BSTR;
  // The command is read as code page 1251, not as the thread's code page that answers are written
  // in.
  argument.bstrVal = SysAllocString(win32::Cp1251ToWide(command).c_str());
  if (argument.bstrVal == nullptr) return false;
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr = Call(kDispidSendCommand, DISPATCH_METHOD, &argument, &result);
  VariantClear(&result);
  // Clearing the argument frees the BSTR allocated above.
  VariantClear(&argument);
  return SUCCEEDED(hr);
}

}  // namespace korvane
