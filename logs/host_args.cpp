/*
 * Turns a parsed log QSO and its call's country-file resolution into the engine's add arguments.
 * Every text field points into the QSO, the resolution or the continent string, so those must
 * outlive the result.
 */
#include "logs/host_args.h"

namespace korvane {

QsoArgs AddArgsOf(const LogQso& qso, const Resolution& station, const std::string& continent) {
  QsoArgs add;
  add.call = qso.call.c_str();
  add.time = qso.Time();
  // 14025 kHz gives 14025000 Hz; a QSO with freqKHz 0 passes 0 Hz.
  add.freqHz = qso.freqKHz * 1000U;
  add.mode = qso.mode.c_str();
  add.rstSent = qso.rstSent.c_str();
  add.rstRcvd = qso.rstRcvd.c_str();
  add.nrSent = qso.nrSent.c_str();
  add.nrRcvd = qso.nrRcvd.c_str();
  add.area = station.area.c_str();
  add.prefix = station.prefix.c_str();
  add.continent = continent.c_str();
  add.band = qso.band.c_str();
  return add;
}

std::string ContinentOf(const LogQso& qso, const Resolution& station) {
  return !qso.continent.empty() ? qso.continent : station.continent;
}

}  // namespace korvane
