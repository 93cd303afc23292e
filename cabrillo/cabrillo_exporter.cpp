#include "cabrillo/cabrillo_exporter.h"

#include <utility>

#include "cabrillo/cabrillo_writer.h"

namespace korvane {

CabrilloFileExporter::CabrilloFileExporter(CabrilloServices services, std::string workDir,
                                           const ContestDefinition& contest)
    : services_(services), workDir_(std::move(workDir)), contest_(contest) {}

bool CabrilloFileExporter::OpenForm(const std::string& ownCall) {
  return OpenCabrilloForm(data_, ownCall, *services_.settings, *services_.form, contest_) == 1;
}

std::string CabrilloFileExporter::ExportLog(const std::vector<CInfo>& log, int claimedScore) {
  data_.m_qsoLines.clear();
  bool everyQso = true;
  for (const CInfo& qso : log) {
    const char* mode = qso.m_mode == contest_.mode ? contest_.cabrilloMode : "??";
    everyQso = AddCabrilloQso(data_, qso.m_call, static_cast<int>(qso.m_freqKHz), mode,
                              qso.m_time, qso.m_nrSent, qso.m_nrRcvd) &&
               everyQso;
  }
  // A file without one of the log's QSOs would be sent as the whole log; an older file stays.
  if (!everyQso) return CabrilloFileMessage(data_, false);
  return WriteCabrilloLog(data_, claimedScore, workDir_, *services_.files, *services_.versions);
}

}  // namespace korvane
