/*
 * Loads the plug-in with dlopen, resolves its exported entry points into function pointers, and
 * wraps the calls with long argument lists so callers pass only the fields a session or log
 * supplies. Load must succeed before any wrapper is called, since each wrapper calls through a
 * pointer that Load fills; the destructor closes the handle. ToHostDate and ProgramFolder are free
 * helpers for the plug-in's date form and the default library folder.
 */
#include "tools/replay/host_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace korvane::replay {
namespace {

// Casts the dlsym address to the entry point's function type; on a null result the message names
// the missing symbol, and the false return stops the chain in Load.
template <typename Fn>
bool Find(void* handle, const char* name, Fn* out, std::string* error) {
  *out = reinterpret_cast<Fn>(dlsym(handle, name));
  if (*out == nullptr) *error = std::string("entry point not found: ") + name;
  return *out != nullptr;
}

}  // namespace

KorvaneDate ToHostDate(const OleDate& date) {
  KorvaneDate out{};
  out.dt = date.value;
  out.status = static_cast<int32_t>(date.status);
  return out;
}

std::string ProgramFolder() {
  char path[PATH_MAX];
  // readlink does not end the path with a null byte, so one byte is held back and the returned
  // length n builds the string; on failure "./" is returned.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  std::string exe(path, static_cast<std::size_t>(n));
  // Keeps the trailing slash: for /opt/k/bin/replay this gives /opt/k/bin/, ready for a file name
  // to be appended.
  return exe.substr(0, exe.find_last_of('/') + 1);
}

HostLibrary::~HostLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

bool HostLibrary::Load(const std::string& path, std::string* error) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* why = dlerror();
    *error = "cannot load " + path + ": " + (why != nullptr ? why : "unknown error");
    return false;
  }
  // The && chain stops at the first missing entry point, leaving the later pointers null and that
  // symbol's name in `error`; the handle stays open until the destructor closes it.
  return Find(handle_, "setVersion", &setVersion_, error) &&
         Find(handle_, "GetNumberOfSets", &getNumberOfSets_, error) &&
         Find(handle_, "GetSetName", &getSetName_, error) &&
         Find(handle_, "SetupSet0", &setupSet_, error) &&
         Find(handle_, "GetExchgCount0", &getExchgCount_, error) &&
         Find(handle_, "IsValidExchg0", &isValidExchg_, error) &&
         Find(handle_, "CheckCall0", &checkCall_, error) &&
         Find(handle_, "AddData0", &addData_, error) &&
         Find(handle_, "RemoveData0", &removeData_, error) &&
         Find(handle_, "ResetStats0", &resetStats_, error) &&
         Find(handle_, "GetResult0", &getResult_, error);
}

void* HostLibrary::Symbol(const char* name) const {
  return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

int HostLibrary::IsValidExchg(const char* exchange) const {
  return isValidExchg_(exchange, "", "", "", 0, 0, 0);
}

int HostLibrary::CheckCall(const CheckCallArgs& c) const {
  // The positions the plug-in does not read get what a host would have there.
  char out27[64] = {};
  // Both zeroed 64-byte buffers go in the last two argument positions for the plug-in to write
  // into; whatever it writes there is discarded.
  char out28[64] = {};
  return checkCall_(c.call, 0, 0, c.mode, "", "", "", "", "", "", "", "", c.area, c.prefix, 0, 0,
                    0, 0.0, 0.0, "", c.continent, "", "", "", c.band, c.band2, out27, out28);
}

int HostLibrary::CallQso(KorvaneQsoFn fn, const QsoArgs& q) const {
  KorvaneDate time = ToHostDate(q.time);
  // This one zeroed date is passed for each of the three date positions after the contact's time.
  KorvaneDate unused{};
  return fn(q.ownCall, q.call, &time, &unused, &unused, &unused, 0, q.freqHz, q.mode, q.rstSent,
            q.rstRcvd, q.nrSent, q.nrRcvd, "", "", "", "", "", "", "", "", q.area, q.prefix, 0, 0,
            0, 0.0, 0.0, "", q.continent, "", q.band, "");
}

int HostLibrary::AddData(const QsoArgs& qso) const { return CallQso(addData_, qso); }

int HostLibrary::RemoveData(const QsoArgs& qso) const { return CallQso(removeData_, qso); }

int HostLibrary::ResetStats(const ResetArgs& r) const {
  KorvaneDate start = ToHostDate(r.start);
  KorvaneDate end = ToHostDate(r.end);
  return resetStats_(r.hostFolder, r.cabrilloExport, r.ownCall, &start, &end, "", "", "", "", "", "",
                     "", "", "", r.ownPrefix, 0, 0, 0, 0.0, 0.0, "", r.ownContinent, "");
}

}  // namespace korvane::replay
