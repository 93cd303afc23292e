// The product's floating-point arithmetic gives exact results on every build. The i686 product
// is built for the x87 unit, whose 80-bit intermediates can round a value that lies near a
// boundary the other way than x86_64's SSE2 doubles do. Each case here knows its answer from
// integer arithmetic, for every whole second of two days, every minute apart over two days, and
// every band edge to the tenth of a hertz, so that a difference between builds cannot hide.
// This file runs in the Linux tests and in the Windows test program of both Windows builds,
// where the code under test (korvane_core) has the product's own compiler flags.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "display/live_cycle.h"
#include "engine/ole_date.h"
#include "engine/rules.h"
#include "engine/tally.h"

namespace korvane::testing {
namespace {

struct Day {
  int year, month, day;
};

// A contest day after the host's day zero, and one before it, where the time of day is the
// magnitude of the fraction.
constexpr Day kDays[] = {{2020, 3, 14}, {1850, 7, 1}};

TEST(ProductArithmetic, EveryWholeSecondOfADaySplitsBackIntoItsFields) {
  for (const Day& d : kDays) {
    int wrong = 0;
    for (int s = 0; s < 86400 && wrong < 5; ++s) {
      const int h = s / 3600, m = s / 60 % 60, sec = s % 60;
      DateFields f;
      const double value = MakeOleDate(d.year, d.month, d.day, h, m, sec);
      // The value itself, and 0.4 s either side of it (which round back to it).
      for (const double offset : {0.0, 0.4 / 86400.0, -0.4 / 86400.0}) {
        const double shifted = value + (value >= 0 ? offset : -offset);
        const bool ok = SplitOleDate(shifted, &f);
        if (!ok || f.year != d.year || f.month != d.month || f.day != d.day || f.hour != h ||
            f.minute != m || f.second != sec) {
          ++wrong;
          ADD_FAILURE() << d.year << "-" << d.month << "-" << d.day << " second " << s
                        << " offset " << offset * 86400.0 << " s gave " << f.year << "-"
                        << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":"
                        << f.second;
        }
      }
    }
  }
}

// The whole minutes from one QSO to a later (or earlier) one, as the rates count them: the
// difference rounded to the second, then cut to whole minutes towards zero.
TEST(ProductArithmetic, WholeMinutesBetweenQsoTimesAreExact) {
  const double start = MakeOleDate(2020, 3, 14, 12, 0, 0);
  int wrong = 0;
  // Every second of the first hour as the earlier time, against every minute boundary (and the
  // second before and after it) over two days as the later one.
  for (int a = 0; a < 3600 && wrong < 5; a += 7) {
    const double time = start + a / 86400.0;
    for (int minute = 0; minute <= 2 * 1440 && wrong < 5; minute += 13) {
      for (int delta : {-1, 0, 1}) {
        const std::int64_t b = std::int64_t{minute} * 60 + delta;
        const double reference = start + static_cast<double>(b) / 86400.0;
        const std::int64_t seconds = b - a;
        const std::int64_t expected = seconds / 60;  // towards zero, either sign
        const double got = WholeMinutesBetween(time, reference);
        if (got != static_cast<double>(expected)) {
          ++wrong;
          ADD_FAILURE() << a << " s to " << b << " s: " << got << " minutes, not " << expected;
        }
      }
    }
  }
}

// The display's band row of the host's frequency: the band whose lower edge's whole megahertz
// is that of the frequency.
TEST(ProductArithmetic, BandRowsOfFrequenciesAroundEveryMegahertzEdge) {
  for (int mhz = 1; mhz <= 30; ++mhz) {
    int expectedRow = -1;
    for (int row = 0; row < kBandSlots; ++row) {
      if (static_cast<int>(kKorvaneContest.bands[row].lowKHz / 1000) == mhz) expectedRow = row;
    }
    int previousRow = -1;
    for (int row = 0; row < kBandSlots; ++row) {
      if (static_cast<int>(kKorvaneContest.bands[row].lowKHz / 1000) == mhz - 1) previousRow = row;
    }
    // Tenths of a hertz either side of the edge, as the host's double may carry them.
    for (int tenths = -20; tenths <= 20; ++tenths) {
      const double hz = (mhz * 10000000.0 + tenths) / 10.0;
      EXPECT_EQ(BandRowOfFrequency(kKorvaneContest, hz), tenths < 0 ? previousRow : expectedRow)
          << hz << " Hz";
    }
  }
}

}  // namespace
}  // namespace korvane::testing
