#ifndef KORVANE_TESTS_WINE_STAND_IN_HOST_H
#define KORVANE_TESTS_WINE_STAND_IN_HOST_H

// The host's automation object as the test plays it: registered as the running
// "Telk2.Application", it answers the call being typed and the frequency the test sets and
// records every command. COM delivers the display thread's calls on the test's own thread,
// which must keep its messages flowing.

#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

class StandInHost : public IDispatch {
 public:
  // Registers the ProgID and the running object; false when either fails.
  bool Register();
  void Revoke();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override { return InterlockedDecrement(&refs_); }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO*, UINT*) override;

  std::wstring call;
  double frequencyHz = 0.0;
  bool failing = false;  // every call answers with an error
  // The next call is answered this much later, the host's thread busy meanwhile; then 0 again.
  DWORD slowOnceMs = 0;
  std::vector<std::string> commands;
  int frequencyReads = 0;  // one per live cycle that reached the frequency
  int entryTextCalls = 0;
  std::string lastError;  // why Register failed

 private:
  LONG refs_ = 1;
  DWORD cookie_ = 0;
  bool registered_ = false;
};

#endif  // KORVANE_TESTS_WINE_STAND_IN_HOST_H
