#ifndef KORVANE_PLATFORM_WIN32_OWNED_H
#define KORVANE_PLATFORM_WIN32_OWNED_H

// Owners of Win32 resources: a kernel handle, a GDI object, a device context, a COM pointer, a
// VARIANT and a find handle. Each closes what it holds in its destructor, is movable and never
// copyable, so a resource cannot be forgotten on an early return.

#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <utility>

namespace korvane::win32 {

template <class Traits>
class Owned {
 public:
  using Type = typename Traits::Type;
  Owned() = default;
  explicit Owned(Type value) : value_(value) {}
  ~Owned() { Reset(); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : value_(other.Release()) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  Type Get() const { return value_; }
  bool Valid() const { return value_ != Traits::Empty(); }
  explicit operator bool() const { return Valid(); }
  // Gives up ownership without closing.
  Type Release() {
    Type value = value_;
    value_ = Traits::Empty();
    return value;
  }
  void Reset(Type value = Traits::Empty()) {
    if (value_ != Traits::Empty()) Traits::Close(value_);
    value_ = value;
  }

 private:
  Type value_ = Traits::Empty();
};

struct KernelHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return nullptr; }
  static void Close(Type value) { CloseHandle(value); }
};

struct FindHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return INVALID_HANDLE_VALUE; }
  static void Close(Type value) { FindClose(value); }
};

template <class Object>
struct GdiObjectTraits {
  using Type = Object;
  static Type Empty() { return nullptr; }
  static void Close(Type value) { DeleteObject(value); }
};

struct MemoryDcTraits {
  using Type = HDC;
  static Type Empty() { return nullptr; }
  static void Close(Type value) { DeleteDC(value); }
};

// An event, a thread, a process: anything CloseHandle ends.
using KernelHandle = Owned<KernelHandleTraits>;
using FindHandle = Owned<FindHandleTraits>;
using Brush = Owned<GdiObjectTraits<HBRUSH>>;
using PenObject = Owned<GdiObjectTraits<HPEN>>;
using Bitmap = Owned<GdiObjectTraits<HBITMAP>>;
// A DC made with CreateCompatibleDC.
using MemoryDc = Owned<MemoryDcTraits>;

// Selects an object into a DC for its lifetime and puts the previous one back, on the DC it was
// given.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object)
      : dc_(dc), old_(object != nullptr ? SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() {
    if (old_ != nullptr) SelectObject(dc_, old_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// One reference to a COM object.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }

  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For a function that stores a new reference: whatever was held is released first.
  Interface** Receive() {
    Reset();
    return &pointer_;
  }
  void Reset() {
    if (pointer_ != nullptr) std::exchange(pointer_, nullptr)->Release();
  }

 private:
  Interface* pointer_ = nullptr;
};

// A VARIANT that is cleared when it goes: a string or object it holds is freed.
class Variant {
 public:
  Variant() { VariantInit(&value_); }
  ~Variant() { VariantClear(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* Get() { return &value_; }
  const VARIANT& operator*() const { return value_; }

 private:
  VARIANT value_;
};

// The strings an automation call may leave in its exception record.
class ExceptionRecord {
 public:
  ExceptionRecord() = default;
  ~ExceptionRecord() {
    SysFreeString(value_.bstrSource);
    SysFreeString(value_.bstrDescription);
    SysFreeString(value_.bstrHelpFile);
  }
  ExceptionRecord(const ExceptionRecord&) = delete;
  ExceptionRecord& operator=(const ExceptionRecord&) = delete;
  EXCEPINFO* Get() { return &value_; }

 private:
  EXCEPINFO value_{};
};

}  // namespace korvane::win32

#endif  // KORVANE_PLATFORM_WIN32_OWNED_H
