#ifndef KORVANE_TOOLS_REPLAY_HOST_HOST_LIBRARY_H
#define KORVANE_TOOLS_REPLAY_HOST_HOST_LIBRARY_H

// The plug-in library (libStats.so with dlopen, Stats.dll with LoadLibraryA) called as the host
// calls it.

#include <string>

#include "engine/contest.h"
#include "engine/ole_date.h"
#include "plugin/korvane_stats.h"

namespace korvane::replay {

// The entry points take their arguments in the engine's own argument structs (QsoArgs,
// CheckCallArgs, ResetArgs), filled as a host fills the parameters.

class HostLibrary {
 public:
  HostLibrary() = default;
  ~HostLibrary();
  HostLibrary(const HostLibrary&) = delete;
  HostLibrary& operator=(const HostLibrary&) = delete;

  // Loads the library and looks up every entry point (on Windows under both of its names, which
  // must lead to one function); false with `error`.
  bool Load(const std::string& path, std::string* error);
  // The address exported under `name`, or null.
  void* Symbol(const char* name) const;

  unsigned long SetVersion(const char* version) const { return setVersion_(version); }
  int GetNumberOfSets() const { return getNumberOfSets_(); }
  const char* GetSetName(int set) const { return getSetName_(set); }
  void SetupSet() const { setupSet_(); }
  int GetExchgCount() const { return getExchgCount_(nullptr, nullptr, nullptr); }
  int IsValidExchg(const char* exchange) const;
  int CheckCall(const CheckCallArgs& check) const;
  int AddData(const QsoArgs& qso) const;
  int RemoveData(const QsoArgs& qso) const;
  int ResetStats(const ResetArgs& reset) const;
  const char* GetResult(int* flag) const { return getResult_(flag); }

 private:
  int CallQso(KorvaneQsoFn fn, const QsoArgs& qso) const;

  void* handle_ = nullptr;
  KorvaneSetVersionFn setVersion_ = nullptr;
  KorvaneGetNumberOfSetsFn getNumberOfSets_ = nullptr;
  KorvaneGetSetNameFn getSetName_ = nullptr;
  KorvaneSetupSetFn setupSet_ = nullptr;
  KorvaneGetExchgCountFn getExchgCount_ = nullptr;
  KorvaneIsValidExchgFn isValidExchg_ = nullptr;
  KorvaneCheckCallFn checkCall_ = nullptr;
  KorvaneQsoFn addData_ = nullptr;
  KorvaneQsoFn removeData_ = nullptr;
  KorvaneResetStatsFn resetStats_ = nullptr;
  KorvaneGetResultFn getResult_ = nullptr;
};

KorvaneDate ToHostDate(const OleDate& date);

}  // namespace korvane::replay

#endif  // KORVANE_TOOLS_REPLAY_HOST_HOST_LIBRARY_H
