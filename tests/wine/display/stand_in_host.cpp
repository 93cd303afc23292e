/*
 * Plays a host's automation object for tests: Register writes a CLSID under the Telk2.Application
 * ProgID and enters this object in the running object table, and Revoke takes it out. Callers
 * reach it only through Invoke by dispatch number, with no names or type info: 2 reads
 * frequencyHz, 8 reads entry text, 16 records a command. Public fields both steer the answers and
 * count the calls.
 */
#include "stand_in_host.h"

#include <oleauto.h>

namespace {
// {5E0C3A71-2B9D-4C1E-9F3A-7D41C2B8E605}
const CLSID kStandInClsid = {0x5e0c3a71, 0x2b9d, 0x4c1e, {0x9f, 0x3a, 0x7d, 0x41, 0xc2, 0xb8, 0xe6, 0x05}};
const wchar_t kStandInClsidText[] = L"{5E0C3A71-2B9D-4C1E-9F3A-7D41C2B8E605}";
}  // namespace

bool StandInHost::Register() {
  HKEY key = nullptr;
  const LONG created = RegCreateKeyExW(HKEY_CLASSES_ROOT, L"Telk2.Application\\CLSID", 0, nullptr,
                                       0, KEY_WRITE, nullptr, &key, nullptr);
  if (created != ERROR_SUCCESS) {
    lastError = "RegCreateKeyExW " + std::to_string(created);
    return false;
  }
  // The byte count from sizeof includes the terminating null that REG_SZ data carries.
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kStandInClsidText),
                 sizeof(kStandInClsidText));
  RegCloseKey(key);
  const HRESULT hr = RegisterActiveObject(this, kStandInClsid, ACTIVEOBJECT_STRONG, &cookie_);
  if (FAILED(hr)) {
    lastError = "RegisterActiveObject " + std::to_string(static_cast<long>(hr));
    return false;
  }
  registered_ = true;
  return true;
}

void StandInHost::Revoke() {
  // Revoke does nothing unless Register succeeded, so calling it twice is harmless.
  if (!registered_) return;
  RevokeActiveObject(cookie_, nullptr);
  registered_ = false;
}

HRESULT StandInHost::QueryInterface(REFIID riid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT StandInHost::GetTypeInfoCount(UINT* count) {
  if (count != nullptr) *count = 0;
  return S_OK;
}

HRESULT StandInHost::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                            VARIANT* result, EXCEPINFO*, UINT*) {
  if (failing) return E_FAIL;
  // Cleared before sleeping, so only this one call is delayed.
  if (slowOnceMs != 0) {
    const DWORD delay = slowOnceMs;
    slowOnceMs = 0;
    Sleep(delay);
  }
  switch (id) {
    case 2:
      if ((flags & DISPATCH_PROPERTYGET) == 0 || result == nullptr) return DISP_E_MEMBERNOTFOUND;
      ++frequencyReads;
      VariantInit(result);
      result->vt = VT_R8;
      result->dblVal = frequencyHz;
      return S_OK;
    case 8: {
      if (params == nullptr || params->cArgs != 1 || result == nullptr) return DISP_E_BADPARAMCOUNT;
      VARIANT selector;
      VariantInit(&selector);
      // Coercion accepts any argument convertible to VT_I4, such as the string "5"; selector 5
      // returns call, any other selector returns an empty string.
      if (FAILED(VariantChangeType(&selector, &params->rgvarg[0], 0, VT_I4))) return DISP_E_TYPEMISMATCH;
      ++entryTextCalls;
      VariantInit(result);
      result->vt = VT_BSTR;
      result->bstrVal = SysAllocString(selector.lVal == 5 ? call.c_str() : L"");
      return S_OK;
    }
    case 16: {
      if (params == nullptr || params->cArgs != 1 || params->rgvarg[0].vt != VT_BSTR) {
        return DISP_E_TYPEMISMATCH;
      }
      const BSTR text = params->rgvarg[0].bstrVal;
      std::string narrow;
      // Each UTF-16 unit keeps only its low byte, so L"TX" becomes "TX".
      for (UINT i = 0; i < SysStringLen(text); ++i) narrow += static_cast<char>(text[i]);
      commands.push_back(narrow);
      return S_OK;
    }
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}
