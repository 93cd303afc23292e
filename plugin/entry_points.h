#ifndef KORVANE_PLUGIN_ENTRY_POINTS_H
#define KORVANE_PLUGIN_ENTRY_POINTS_H

// Every name the library exports, in one list. The build writes both export files from it
// (Stats.def for the Windows linker, libStats.map for the Linux one; cmake/entry_points.cmake
// reads the X(...) lines below, one entry a line) and the replay tool looks the entry points up
// by it.

// The host's entry points: X(plain name, the name the Windows compiler gives the body, body).
// The host looks each one up under either name; both lead to the body. GetExchgCount0 is
// GetNumberOfSets's body.
#define KORVANE_HOST_ENTRY_POINTS(X)                                                           \
  X(setVersion, "?setVersion@@YAKPBD@Z", setVersion)                                           \
  X(GetNumberOfSets, "?GetNumberOfSets@@YAHXZ", GetNumberOfSets)                               \
  X(GetSetName, "?GetSetName@@YAPBDH@Z", GetSetName)                                           \
  X(SetupSet0, "?SetupSet0@@YAXXZ", SetupSet0)                                                 \
  X(GetExchgCount0, "?StatsGetExchgCount0@@YAHPBD00@Z", GetNumberOfSets)                       \
  X(IsValidExchg0, "?StatsIsValidExchg0@@YAHPBD000HHH@Z", StatsIsValidExchg0)                  \
  X(CheckCall0, "?CheckCallFunc0@@YAHPBDII00000000000HHHNN0000000PAD1@Z", CheckCallFunc0)      \
  X(AddData0, "?AddData0@@YAHPBD0PAVCOleDateTime@ATL@@111II000000000000000HHHNN00000@Z",       \
    AddData0)                                                                                  \
  X(RemoveData0, "?RemoveData0@@YAHPBD0PAVCOleDateTime@ATL@@111II000000000000000HHHNN00000@Z", \
    RemoveData0)                                                                               \
  X(ResetStats0, "?ResetStats0@@YAHPBDH0PAVCOleDateTime@ATL@@10000000000HHHNN000@Z",           \
    ResetStats0)                                                                               \
  X(GetResult0, "?GetResult0@@YAPBDPAH@Z", GetResult0)

// The headless display's entry points (plugin/korvane_headless.h), in libStats.so only:
// X(name).
#define KORVANE_HEADLESS_ENTRY_POINTS(X) \
  X(KorvaneDisplayStart)                 \
  X(KorvaneDisplayStop)                  \
  X(KorvaneDisplaySetHost)               \
  X(KorvaneDisplayClick)                 \
  X(KorvaneDisplayUserClose)             \
  X(KorvaneDisplayRequestRefresh)        \
  X(KorvaneDisplayPump)                  \
  X(KorvaneDisplayPrint)

namespace korvane {

#define KORVANE_ENTRY_ENUMERATOR(plain, ...) plain,
enum class HostEntryPoint { KORVANE_HOST_ENTRY_POINTS(KORVANE_ENTRY_ENUMERATOR) };
enum class HeadlessEntryPoint { KORVANE_HEADLESS_ENTRY_POINTS(KORVANE_ENTRY_ENUMERATOR) };
#undef KORVANE_ENTRY_ENUMERATOR

struct HostEntryNames {
  const char* plain;
  const char* decorated;
};

#define KORVANE_ENTRY_NAMES(plain, decorated, body) {#plain, decorated},
inline constexpr HostEntryNames kHostEntryNames[] = {KORVANE_HOST_ENTRY_POINTS(KORVANE_ENTRY_NAMES)};
#undef KORVANE_ENTRY_NAMES

#define KORVANE_ENTRY_NAME(name) #name,
inline constexpr const char* kHeadlessEntryNames[] = {
    KORVANE_HEADLESS_ENTRY_POINTS(KORVANE_ENTRY_NAME)};
#undef KORVANE_ENTRY_NAME

constexpr const HostEntryNames& NamesOf(HostEntryPoint entry) {
  return kHostEntryNames[static_cast<int>(entry)];
}
constexpr const char* NameOf(HeadlessEntryPoint entry) {
  return kHeadlessEntryNames[static_cast<int>(entry)];
}

}  // namespace korvane

#endif  // KORVANE_PLUGIN_ENTRY_POINTS_H
