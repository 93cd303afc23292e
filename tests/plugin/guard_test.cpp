/*
 * Tests Guarded: it returns the body's result, or the fallback when the body throws anything, even
 * an int. The form without a fallback runs the body and keeps the throw inside.
 */
#include "plugin/guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvane {
namespace {

TEST(Guarded, WhatTheBodyThrowsEndsThereAndTheFallbackIsReturned) {
  EXPECT_EQ(Guarded(-1, [] { return 5; }), 5);
  EXPECT_EQ(Guarded(-1, []() -> int { throw std::runtime_error("x"); }), -1);
  EXPECT_EQ(Guarded(0ul, []() -> unsigned long { throw 42; }), 0ul);
  const char* const none = nullptr;
  EXPECT_EQ(Guarded(none, []() -> const char* { throw std::bad_alloc(); }), nullptr);

  bool ran = false;
  Guarded([&ran] {
    ran = true;
    throw std::logic_error("y");
  });
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace korvane
