#ifndef KORVANE_FUZZ_FUZZ_INPUT_H
#define KORVANE_FUZZ_FUZZ_INPUT_H

// Takes typed values from the front of a fuzzer's input; past its end every value is zero or
// empty. Small and plain, so that the targets build with any compiler.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace korvane::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t Remaining() const { return size_ - pos_; }

  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Bool() { return (Byte() & 1) != 0; }

  // A value from `low` to `high`, both included.
  int Between(int low, int high) {
    const unsigned span = static_cast<unsigned>(high - low) + 1;
    unsigned value = span > 256 ? static_cast<unsigned>(Byte()) << 8 | Byte() : Byte();
    return low + static_cast<int>(value % span);
  }

  template <class T>
  T Raw() {
    T value{};
    const std::size_t n = Remaining() < sizeof value ? Remaining() : sizeof value;
    std::memcpy(&value, data_ + pos_, n);
    pos_ += n;
    return value;
  }

  // A length byte, then that many bytes (fewer at the end of the input).
  std::string Text(std::size_t longest) {
    std::size_t n = Byte() % (longest + 1);
    if (n > Remaining()) n = Remaining();
    std::string text(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace korvane::fuzz

#endif  // KORVANE_FUZZ_FUZZ_INPUT_H
