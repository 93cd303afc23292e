/*
 * Test doubles for the Cabrillo form and the program-version reader. Each double records every
 * call it gets, as the fields shown or the paths asked, so a test can check them afterwards. Each
 * one answers from values the test sets beforehand.
 */
#ifndef KORVANE_TESTS_CABRILLO_FAKES_H
#define KORVANE_TESTS_CABRILLO_FAKES_H

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../support/files.h"
#include "../support/platform_fakes.h"
#include "cabrillo/cabrillo_form.h"
#include "platform/platform.h"

namespace korvane::testing {

// Shows what it was given and confirms with `typed` applied, or cancels.
class FakeForm : public CabrilloForm {
 public:
  std::optional<CabrilloFormFields> Run(const CabrilloFormFields& fields) override {
    shown.push_back(fields);
    if (cancel) return std::nullopt;
    CabrilloFormFields out = fields;
    // Each pair names a member of CabrilloFormFields by pointer-to-member and overwrites it on the
    // copy in list order, so a later pair for the same member wins.
    for (const auto& [field, text] : typed) out.*field = text;
    return out;
  }
  bool cancel = false;
  std::vector<std::pair<std::string CabrilloFormFields::*, std::string>> typed;
  std::vector<CabrilloFormFields> shown;
};

class FakeProgramVersion : public ProgramVersion {
 public:
  // The path is recorded before the lookup, so paths also lists reads that found nothing.
  std::optional<FileVersion> Read(const std::string& path) override {
    paths.push_back(path);
    const auto it = versions.find(path);
    // A path with no entry in versions reads as no version at all.
    if (it == versions.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, FileVersion> versions;
  std::vector<std::string> paths;
};

}  // namespace korvane::testing

#endif  // KORVANE_TESTS_CABRILLO_FAKES_H
