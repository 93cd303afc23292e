#ifndef KORVANE_ENGINE_QSO_LOG_H
#define KORVANE_ENGINE_QSO_LOG_H

// The contest log, and beside it the indexes that let a call check, a logged QSO and the display
// find what they need without walking the log: the records of each call, the prefixes and call
// areas worked on each band, and each record's texts as small integers for the tally. The log
// changes only through push_back, RemoveAt and clear, which keep the indexes exact.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/info.h"
#include "engine/ole_date.h"

namespace korvane {

// Texts numbered 0, 1, 2... in the order they were first seen; compared byte for byte. The
// texts lie end to end in one buffer, which for short texts such as calls takes a third of
// what a string apiece would.
class TextIds {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  std::uint32_t Find(std::string_view text) const;
  std::uint32_t Intern(std::string_view text);
  std::string_view Text(std::uint32_t id) const {
    return std::string_view(chars_.data() + starts_[id], starts_[id + 1] - starts_[id]);
  }
  std::size_t size() const { return hashes_.size(); }
  void clear();

 private:
  std::size_t SlotOf(std::string_view text, std::uint32_t hash) const;
  void Grow();

  std::string chars_;
  std::vector<std::size_t> starts_{0};  // text id's first character; one more than the texts
  std::vector<std::uint32_t> hashes_;
  std::vector<std::uint32_t> slots_;  // id + 1, 0 for a free slot; a power of two in size
};

// What the tally reads of a record, as numbers: 32 bytes beside the record's own.
struct LogKeys {
  double time = 0.0;             // m_time's day count
  std::uint32_t call = 0;        // ids in QsoLog's text tables
  std::uint32_t nextOfCall = 0;  // position of the call's next record, or kNoRecord
  std::uint32_t band = 0;
  std::uint32_t prefix = 0;
  std::uint32_t continent = 0;
  std::uint16_t areas = 0;       // four bits per area country: the digit, or kNoArea
  std::uint8_t flags = 0;

  int Area(int country) const { return (areas >> (4 * country)) & 0xF; }
};

class QsoLog {
 public:
  static constexpr std::uint32_t kNoRecord = 0xFFFFFFFFu;
  static constexpr int kNoArea = 0xF;
  static constexpr std::uint8_t kDupe = 1;        // m_dupe set
  static constexpr std::uint8_t kNotCounted = 2;  // m_notCounted set
  static constexpr std::uint8_t kNoCall = 4;      // m_call empty

  // The records in log order.
  const std::vector<CInfo>& Records() const { return records_; }
  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  const CInfo& operator[](std::size_t i) const { return records_[i]; }
  const CInfo& back() const { return records_.back(); }
  std::vector<CInfo>::const_iterator begin() const { return records_.begin(); }
  std::vector<CInfo>::const_iterator end() const { return records_.end(); }

  // Appends a record. Its area fields are -1 or a digit 0..9, as SetCallAreas leaves them.
  void push_back(CInfo record);
  // Removes the record at `position`; later records move down by one.
  void RemoveAt(std::size_t position);
  void clear();

  // Every question compares texts exactly, letter case included.
  bool HasCallOnBand(std::string_view call, std::string_view band) const;
  bool HasCallOnBandInMode(std::string_view call, std::string_view band,
                           std::string_view mode) const;
  bool HasPrefixOnBand(std::string_view band, std::string_view prefix) const;
  // Whether a record on `band` has an area field equal to a field of `probe` that is not -1.
  bool HasAreaOnBand(std::string_view band, const CInfo& probe) const;
  // The first record in log order with these texts and an equal time (SameOleDate), or
  // kNoRecord.
  std::size_t Find(std::string_view call, std::string_view band, std::string_view mode,
                   const OleDate& time) const;
  // Calls `visit` with each record of `call`, in log order.
  template <class Visit>
  void ForEachOfCall(std::string_view call, Visit&& visit) const {
    const std::uint32_t id = calls_.Find(call);
    if (id == TextIds::kNone) return;
    for (std::uint32_t at = firstOfCall_[id]; at != kNoRecord; at = keys_[at].nextOfCall) {
      visit(records_[at]);
    }
  }

  // The tally's view: one entry per record, in log order, and the texts behind the ids.
  const std::vector<LogKeys>& Keys() const { return keys_; }
  const TextIds& Bands() const { return bands_; }
  const TextIds& Prefixes() const { return prefixes_; }
  const TextIds& Continents() const { return continents_; }
  // Grows by one with every push_back, RemoveAt and clear: whoever keeps sums of the log beside
  // it can tell whether it has seen every change.
  std::uint64_t Generation() const { return generation_; }

 private:
  void Count(const LogKeys& keys, int step);

  std::vector<CInfo> records_;
  std::vector<LogKeys> keys_;
  TextIds calls_;
  TextIds bands_;
  TextIds prefixes_;
  TextIds continents_;
  std::vector<std::uint32_t> firstOfCall_;  // by call id
  std::vector<std::uint32_t> lastOfCall_;
  // Stored records by band id and prefix id, and by band id and area country * 10 + digit.
  std::vector<std::vector<std::uint32_t>> prefixCount_;
  std::vector<std::array<std::uint32_t, kAreaCountries * 10>> areaCount_;
  std::uint64_t generation_ = 0;
};

}  // namespace korvane

#endif  // KORVANE_ENGINE_QSO_LOG_H
