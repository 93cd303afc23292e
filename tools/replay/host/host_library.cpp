/*
 * Opens the plug-in library, binds a fixed set of its exports to typed function pointers, and
 * offers wrappers that call them with a host's full parameter lists. The wrappers take the
 * engine's argument structs and fill each position the plug-in does not read with an empty string,
 * a zero or a dummy buffer; dates are first converted to the host form.
 */
#include "tools/replay/host/host_library.h"

#include "tools/replay/os/library.h"

namespace korvane::replay {
namespace {

template <typename Fn>
bool Find(void* handle, HostEntryPoint entry, Fn* out, std::string* error) {
  // HostEntry fills `error` on a miss; the pointer is stored even when null.
  void* address = HostEntry(handle, entry, error);
  *out = reinterpret_cast<Fn>(address);
  return address != nullptr;
}

}  // namespace

HostLibrary::~HostLibrary() {
  if (handle_ != nullptr) CloseLibrary(handle_);
}

bool HostLibrary::Load(const std::string& path, std::string* error) {
  // handle_ stays set when a later lookup fails, so the destructor still closes the library; the
  // chain stops at the first missing export, leaving the later pointers null.
  handle_ = OpenLibrary(path, error);
  if (handle_ == nullptr) return false;
  return Find(handle_, HostEntryPoint::setVersion, &setVersion_, error) &&
         Find(handle_, HostEntryPoint::GetNumberOfSets, &getNumberOfSets_, error) &&
         Find(handle_, HostEntryPoint::GetSetName, &getSetName_, error) &&
         Find(handle_, HostEntryPoint::SetupSet0, &setupSet_, error) &&
         Find(handle_, HostEntryPoint::GetExchgCount0, &getExchgCount_, error) &&
         Find(handle_, HostEntryPoint::IsValidExchg0, &isValidExchg_, error) &&
         Find(handle_, HostEntryPoint::CheckCall0, &checkCall_, error) &&
         Find(handle_, HostEntryPoint::AddData0, &addData_, error) &&
         Find(handle_, HostEntryPoint::RemoveData0, &removeData_, error) &&
         Find(handle_, HostEntryPoint::ResetStats0, &resetStats_, error) &&
         Find(handle_, HostEntryPoint::GetResult0, &getResult_, error);
}

void* HostLibrary::Symbol(const char* name) const {
  // Null before a successful open.
  return handle_ != nullptr ? LibrarySymbol(handle_, name) : nullptr;
}

KorvaneDate ToHostDate(const OleDate& date) {
  KorvaneDate out{};
  out.dt = date.value;
  out.status = static_cast<int32_t>(date.status);
  return out;
}

int HostLibrary::IsValidExchg(const char* exchange) const {
  return isValidExchg_(exchange, "", "", "", 0, 0, 0);
}

int HostLibrary::CheckCall(const CheckCallArgs& c) const {
  // The positions the plug-in does not read get what a host would have there.
  char out27[64] = {};
  // Two zeroed, writable 64-byte buffers for the output positions; whatever the plug-in writes
  // there is dropped.
  char out28[64] = {};
  return checkCall_(c.call, 0, 0, c.mode, "", "", "", "", "", "", "", "", c.area, c.prefix, 0, 0,
                    0, 0.0, 0.0, "", c.continent, "", "", "", c.band, c.band2, out27, out28);
}

// Shared by AddData and RemoveData, so both pass the same parameter layout.
int HostLibrary::CallQso(KorvaneQsoFn fn, const QsoArgs& q) const {
  KorvaneDate time = ToHostDate(q.time);
  // One zeroed date serves all three other date positions; only the QSO time is filled.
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
