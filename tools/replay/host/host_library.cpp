#include "tools/replay/host/host_library.h"

namespace korvane::replay {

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
  char out28[64] = {};
  return checkCall_(c.call, 0, 0, c.mode, "", "", "", "", "", "", "", "", c.area, c.prefix, 0, 0,
                    0, 0.0, 0.0, "", c.continent, "", "", "", c.band, c.band2, out27, out28);
}

int HostLibrary::CallQso(KorvaneQsoFn fn, const QsoArgs& q) const {
  KorvaneDate time = ToHostDate(q.time);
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
