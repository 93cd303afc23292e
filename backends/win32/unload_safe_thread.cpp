#include "backends/win32/unload_safe_thread.h"

#include <utility>

// SignalAndExitThread(event, set, exit) never returns: it makes `set`, the system's call that
// signals `event`, return straight into `exit`, ExitThread, on a frame built on the thread's
// stack. After the signal the owner may unload the library; nothing of it runs any more.
//
// i686 (stdcall): [ExitThread][event][unused return address][exit code 0], then a jump to
// SetEvent, whose `ret 4` leaves ExitThread's return address and argument in place.
//
// x86_64: SetEvent's `ret` would leave the stack 8 bytes off the alignment ExitThread may
// assume (rsp = 8 mod 16 at entry, 32 bytes of shadow space above the return address owned by
// the callee). So the signal is ntdll's NtSetEvent(event, NULL), a system-call stub that needs
// no alignment, entered with rsp = 0 mod 16 and ExitThread as its return address: ExitThread
// then enters with rsp = 8 mod 16, with free stack above for its shadow space. Its exit code
// is whatever the system call left in rcx; nobody reads it.
extern "C" [[noreturn]] void SignalAndExitThread(HANDLE event, void* set, void* exit);

#if defined(__x86_64__)
asm(R"(
  .text
  .globl SignalAndExitThread
  .def SignalAndExitThread; .scl 2; .type 32; .endef
SignalAndExitThread:
  andq $-16, %rsp
  subq $64, %rsp
  movq %r8, (%rsp)
  movq %rdx, %rax
  xorl %edx, %edx
  jmp *%rax
)");
#elif defined(__i386__)
asm(R"(
  .text
  .globl _SignalAndExitThread
  .def _SignalAndExitThread; .scl 2; .type 32; .endef
_SignalAndExitThread:
  movl 4(%esp), %eax
  movl 8(%esp), %ecx
  movl 12(%esp), %edx
  subl $16, %esp
  movl %edx, (%esp)
  movl %eax, 4(%esp)
  movl $0, 8(%esp)
  movl $0, 12(%esp)
  jmp *%ecx
)");
#else
#error "the thread's last steps are written for i686 and x86_64"
#endif

namespace korvane::win32 {
namespace {

// The thread's stack: a window thread needs little.
constexpr SIZE_T kStackReserve = 512 * 1024;

void* SystemFunction(const wchar_t* module, const char* name) {
  const HMODULE system = GetModuleHandleW(module);
  return system != nullptr ? reinterpret_cast<void*>(GetProcAddress(system, name)) : nullptr;
}

}  // namespace

void RunThreadDetachSteps(HMODULE module) {
  if (module == nullptr) return;
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
  if (directory.VirtualAddress == 0) return;
  const auto* tls = reinterpret_cast<const IMAGE_TLS_DIRECTORY*>(base + directory.VirtualAddress);
  const auto* callbacks = reinterpret_cast<const PIMAGE_TLS_CALLBACK*>(tls->AddressOfCallBacks);
  for (; callbacks != nullptr && *callbacks != nullptr; ++callbacks) {
    (*callbacks)(module, DLL_THREAD_DETACH, nullptr);
  }
}

UnloadSafeThread::~UnloadSafeThread() {
  // A thread that does not finish at once keeps what it uses: it is left, not torn from under it.
  if (!Join(0)) Abandon();
}

bool UnloadSafeThread::Start(std::function<void()> body) {
  if (thread_.Valid()) return false;
  auto* shared = new Shared;
  shared->body = std::move(body);
  shared->finished.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
#if defined(__x86_64__)
  shared->setEvent = SystemFunction(L"ntdll.dll", "NtSetEvent");
#else
  shared->setEvent = SystemFunction(L"kernel32.dll", "SetEvent");
#endif
  shared->exitThread = SystemFunction(L"kernel32.dll", "ExitThread");
  // The module that holds this code, found here: the thread's end may come while another
  // thread holds the loader lock, which the lookup takes.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&UnloadSafeThread::Main), &shared->module);
  if (!shared->finished.Valid() || shared->setEvent == nullptr || shared->exitThread == nullptr) {
    delete shared;
    return false;
  }
  thread_.Reset(CreateThread(nullptr, kStackReserve, &UnloadSafeThread::Main, shared,
                             STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  if (!thread_.Valid()) {
    delete shared;
    return false;
  }
  shared_ = shared;
  return true;
}

DWORD WINAPI UnloadSafeThread::Main(LPVOID param) {
  auto* shared = static_cast<Shared*>(param);
  try {
    shared->body();
  } catch (...) {
    // Nothing may leave the thread; the owner learns the end through `finished`.
  }
  RunThreadDetachSteps(shared->module);
  // Once `finished` is set the owner may free `shared`: read before.
  SignalAndExitThread(shared->finished.Get(), shared->setEvent, shared->exitThread);
}

bool UnloadSafeThread::Finished() const {
  return shared_ == nullptr || WaitForSingleObject(shared_->finished.Get(), 0) == WAIT_OBJECT_0;
}

bool UnloadSafeThread::Join(DWORD timeoutMs) {
  if (!thread_.Valid()) return true;
  if (WaitForSingleObject(shared_->finished.Get(), timeoutMs) != WAIT_OBJECT_0) return false;
  // The body is done: the thread is only inside ExitThread.
  WaitForSingleObject(thread_.Get(), INFINITE);
  Forget();
  return true;
}

bool UnloadSafeThread::JoinUnderLoaderLock(DWORD timeoutMs) {
  if (!thread_.Valid()) return true;
  if (WaitForSingleObject(shared_->finished.Get(), timeoutMs) != WAIT_OBJECT_0) return false;
  // The thread runs only system code from here on; it finishes exiting after the unload, which
  // holds the loader lock it needs.
  Forget();
  return true;
}

void UnloadSafeThread::Abandon() {
  // The thread may still use what it was given: it is left to it.
  thread_.Reset();
  shared_ = nullptr;
}

void UnloadSafeThread::Forget() {
  thread_.Reset();
  delete shared_;
  shared_ = nullptr;
}

}  // namespace korvane::win32
