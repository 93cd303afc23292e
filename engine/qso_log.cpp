/*
 * Keeps the contest log's records with indexes that answer the checks without scanning every
 * record. Each call, band, prefix and continent text becomes a small id in a TextIds table, an
 * open-addressed hash table over one character buffer. push_back interns a record's texts into a
 * LogKeys entry, links it to the tail of its call's chain of positions and adds it to the per-band
 * prefix and area counts. RemoveAt undoes those steps and renumbers later positions. The queries
 * look ids up with Find, which never adds a text.
 */
#include "engine/qso_log.h"

#include <functional>
#include <utility>

namespace korvane {
namespace {

std::uint32_t HashOf(std::string_view text) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
}

}  // namespace

// Linear probing: returns the slot holding `text`, or the first free slot on its path, which is
// where Intern puts it. The loop always ends because Intern keeps at least half the slots free.
std::size_t TextIds::SlotOf(std::string_view text, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) return slot;
    if (hashes_[entry - 1] == hash && Text(entry - 1) == text) return slot;
  }
}

std::uint32_t TextIds::Find(std::string_view text) const {
  // Before the first Intern there is no slot table and the mask would wrap, so nothing can be
  // found.
  if (slots_.empty()) return kNone;
  const std::uint32_t entry = slots_[SlotOf(text, HashOf(text))];
  return entry != 0 ? entry - 1 : kNone;
}

std::uint32_t TextIds::Intern(std::string_view text) {
  // At most half the slots are taken, so that a probe ends soon.
  if (2 * (size() + 1) > slots_.size()) Grow();
  const std::uint32_t hash = HashOf(text);
  const std::size_t slot = SlotOf(text, hash);
  if (slots_[slot] != 0) return slots_[slot] - 1;
  const auto id = static_cast<std::uint32_t>(size());
  const std::size_t end = chars_.size();
  hashes_.push_back(hash);
  try {
    chars_.append(text);
    starts_.push_back(chars_.size());
  } catch (...) {
    hashes_.pop_back();
    chars_.resize(end);
    throw;
  }
  // The slot is filled last, so a throw above never leaves a slot naming an id that has no text.
  slots_[slot] = id + 1;
  return id;
}

void TextIds::Grow() {
  std::vector<std::uint32_t> slots(slots_.empty() ? 16 : 2 * slots_.size(), 0);
  const std::size_t mask = slots.size() - 1;
  // Rehashing from the stored hashes needs no text compares: the ids are distinct, so each only
  // needs a free slot.
  for (std::uint32_t id = 0; id < size(); ++id) {
    std::size_t slot = hashes_[id] & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = id + 1;
  }
  slots_.swap(slots);
}

void TextIds::clear() {
  chars_.clear();
  starts_.assign(1, 0);
  hashes_.clear();
  slots_.clear();
}

void QsoLog::push_back(CInfo record) {
  LogKeys keys;
  keys.time = record.m_time.value;
  keys.call = calls_.Intern(record.m_call);
  keys.nextOfCall = kNoRecord;
  keys.band = bands_.Intern(record.m_band);
  keys.prefix = prefixes_.Intern(record.m_prefix);
  keys.continent = continents_.Intern(record.m_continent);
  // One 4-bit field per area country; anything outside 0..9 becomes kNoArea. Example: fields 3 and
  // -1 give 0x3 in bits 0-3 and 0xF in bits 4-7.
  for (int c = 0; c < kAreaCountries; ++c) {
    const int area = record.m_area[c];
    const int nibble = (area >= 0 && area <= 9) ? area : kNoArea;
    keys.areas = static_cast<std::uint16_t>(keys.areas | nibble << (4 * c));
  }
  if (record.m_dupe != 0) keys.flags |= kDupe;
  if (record.m_notCounted != 0) keys.flags |= kNotCounted;
  if (record.m_call.empty()) keys.flags |= kNoCall;

  // Everything that may fail to allocate comes before the first change to the indexes.
  if (keys.call >= firstOfCall_.size()) {
    firstOfCall_.resize(keys.call + 1, kNoRecord);
    lastOfCall_.resize(keys.call + 1, kNoRecord);
  }
  if (keys.band >= prefixCount_.size()) {
    prefixCount_.resize(keys.band + 1);
    areaCount_.resize(keys.band + 1);
  }
  std::vector<std::uint32_t>& prefixes = prefixCount_[keys.band];
  if (keys.prefix >= prefixes.size()) prefixes.resize(keys.prefix + 1, 0);
  // keys_ and records_ must stay the same length, so if the record cannot be stored its keys are
  // taken back.
  keys_.push_back(keys);
  try {
    records_.push_back(std::move(record));
  } catch (...) {
    keys_.pop_back();
    throw;
  }

  // From here on nothing allocates. A call's chain runs from firstOfCall_ through nextOfCall to
  // lastOfCall_; appending at the tail keeps it in log order, which makes Find return the earliest
  // match.
  const auto position = static_cast<std::uint32_t>(keys_.size() - 1);
  std::uint32_t& last = lastOfCall_[keys.call];
  if (last != kNoRecord) {
    keys_[last].nextOfCall = position;
  } else {
    firstOfCall_[keys.call] = position;
  }
  last = position;
  Count(keys, 1);
  ++generation_;
}

void QsoLog::RemoveAt(std::size_t position) {
  const LogKeys keys = keys_[position];
  const auto removed = static_cast<std::uint32_t>(position);
  std::uint32_t previous = kNoRecord;
  // Chains are singly linked, so the predecessor is found by walking from the head; `position`
  // must be a record of the log, whose record always lies on its call's chain.
  for (std::uint32_t at = firstOfCall_[keys.call]; at != removed; at = keys_[at].nextOfCall) {
    previous = at;
  }
  if (previous == kNoRecord) {
    firstOfCall_[keys.call] = keys.nextOfCall;
  } else {
    keys_[previous].nextOfCall = keys.nextOfCall;
  }
  // If the removed record was the tail, its predecessor (kNoRecord for a chain of one) becomes the
  // tail.
  if (lastOfCall_[keys.call] == removed) lastOfCall_[keys.call] = previous;
  Count(keys, -1);

  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(position));
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(position));
  // The erase moved every later record down by one, so every position past it does the same.
  const auto shift = [removed](std::uint32_t& at) {
    // kNoRecord exceeds every position, so it is excluded explicitly to keep end markers intact.
    // Removal therefore costs time linear in the log and the number of calls.
    if (at != kNoRecord && at > removed) --at;
  };
  for (LogKeys& k : keys_) shift(k.nextOfCall);
  for (std::uint32_t& at : firstOfCall_) shift(at);
  for (std::uint32_t& at : lastOfCall_) shift(at);
  ++generation_;
}

void QsoLog::clear() {
  records_.clear();
  keys_.clear();
  for (TextIds* ids : {&calls_, &bands_, &prefixes_, &continents_}) ids->clear();
  firstOfCall_.clear();
  lastOfCall_.clear();
  prefixCount_.clear();
  areaCount_.clear();
  ++generation_;
}

void QsoLog::Count(const LogKeys& keys, int step) {
  // A step of -1 cast to uint32_t adds 0xFFFFFFFF, which wraps to subtracting one.
  prefixCount_[keys.band][keys.prefix] += static_cast<std::uint32_t>(step);
  for (int c = 0; c < kAreaCountries; ++c) {
    const int area = keys.Area(c);
    // Example: country 2 with digit 5 is counted at entry 25.
    if (area != kNoArea) areaCount_[keys.band][c * 10 + area] += static_cast<std::uint32_t>(step);
  }
}

bool QsoLog::HasCallOnBand(std::string_view call, std::string_view band) const {
  const std::uint32_t c = calls_.Find(call);
  const std::uint32_t b = bands_.Find(band);
  if (c == TextIds::kNone || b == TextIds::kNone) return false;
  for (std::uint32_t at = firstOfCall_[c]; at != kNoRecord; at = keys_[at].nextOfCall) {
    if (keys_[at].band == b) return true;
  }
  return false;
}

bool QsoLog::HasCallOnBandInMode(std::string_view call, std::string_view band,
                                 std::string_view mode) const {
  const std::uint32_t c = calls_.Find(call);
  const std::uint32_t b = bands_.Find(band);
  if (c == TextIds::kNone || b == TextIds::kNone) return false;
  for (std::uint32_t at = firstOfCall_[c]; at != kNoRecord; at = keys_[at].nextOfCall) {
    if (keys_[at].band == b && records_[at].m_mode == mode) return true;
  }
  return false;
}

bool QsoLog::HasPrefixOnBand(std::string_view band, std::string_view prefix) const {
  const std::uint32_t b = bands_.Find(band);
  const std::uint32_t p = prefixes_.Find(prefix);
  // Prefix ids are shared by all bands, while a band's count vector only reaches the highest
  // prefix id pushed on that band, so both sizes are checked.
  if (b == TextIds::kNone || p == TextIds::kNone || b >= prefixCount_.size()) return false;
  const std::vector<std::uint32_t>& counts = prefixCount_[b];
  return p < counts.size() && counts[p] != 0;
}

bool QsoLog::HasAreaOnBand(std::string_view band, const CInfo& probe) const {
  const std::uint32_t b = bands_.Find(band);
  if (b == TextIds::kNone || b >= areaCount_.size()) return false;
  for (int c = 0; c < kAreaCountries; ++c) {
    const int area = probe.m_area[c];
    if (area >= 0 && area <= 9 && areaCount_[b][c * 10 + area] != 0) return true;
  }
  return false;
}

std::size_t QsoLog::Find(std::string_view call, std::string_view band, std::string_view mode,
                         const OleDate& time) const {
  const std::uint32_t c = calls_.Find(call);
  const std::uint32_t b = bands_.Find(band);
  if (c == TextIds::kNone || b == TextIds::kNone) return kNoRecord;
  for (std::uint32_t at = firstOfCall_[c]; at != kNoRecord; at = keys_[at].nextOfCall) {
    const CInfo& record = records_[at];
    if (keys_[at].band == b && record.m_mode == mode && SameOleDate(record.m_time, time)) {
      return at;
    }
  }
  return kNoRecord;
}

}  // namespace korvane
