#include "cabrillo/cabrillo_exporter.h"

#include <utility>

#include "cabrillo/cabrillo_writer.h"
#include "platform/text.h"

namespace korvane {

CabrilloFileExporter::CabrilloFileExporter(CabrilloServices services, std::string workDir,
                                           const ContestDefinition& contest)
    : services_(services), workDir_(std::move(workDir)), contest_(contest) {}

bool CabrilloFileExporter::OpenForm(const std::string& ownCall) {
  return OpenCabrilloForm(data_, ownCall, *services_.settings, *services_.form, contest_) == 1;
}

std::string CabrilloFileExporter::ExportLog(const std::vector<CInfo>& log, int claimedScore) {
  data_.m_qsoLines.clear();
  // Without the own call no QSO line is whole: no file, and an older one stays.
  if (!IsOneWord(CabrilloWord(data_.m_callsign))) return CabrilloFileMessage(data_, false);
  // A record without a call (the host may log one) is no QSO with anyone and the score does not
  // count it; one whose time gives no date and time makes no line a reader can take either. Each
  // is left out, every other QSO is written, and the message says how many were left out.
  int leftOut = 0;
  for (const CInfo& qso : log) {
    const char* mode = qso.m_mode == contest_.mode ? contest_.cabrilloMode : "??";
    if (!AddCabrilloQso(data_, qso.m_call, static_cast<int>(qso.m_freqKHz), mode, qso.m_time,
                        qso.m_nrSent, qso.m_nrRcvd)) {
      ++leftOut;
    }
  }
  return WriteCabrilloLog(data_, claimedScore, workDir_, *services_.files, *services_.versions,
                          leftOut);
}

}  // namespace korvane
