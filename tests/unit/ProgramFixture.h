// A whole program on the in-memory platform, for tests that act as the user.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Form1.h"
#include "settings/SettingsFile.h"
#include "tests/common/WiredProgram.h"

namespace hm::testing {

struct TestProgram : WiredProgram<> {
  std::wstring iniPath() { return settings::SettingsPath(platform); }
  // Lays down a settings file from its lines (CR LF added).
  void GivenFile(const std::vector<std::string>& lines) {
    std::string content;
    for (const auto& l : lines) content += l + "\r\n";
    profile.files[iniPath()] = content;
  }
  // Lays down the lines of `before`, then the dialog's two sections holding
  // the designed values, but for the lines of `changed`: "HnTime=0" takes the
  // place of that key's line, a bare "StWindow" leaves the key out.
  void GivenDialogFile(std::initializer_list<std::string> changed,
                       std::vector<std::string> before = {}) {
    std::vector<std::string> lines = std::move(before);
    for (std::string line : {"[HaminagiMode]", "HnTime=1", "HnInterval=3", "HnFrequencyStart=6000",
                             "HnFrequencyEnd=9000", "[SattyuMode]", "StTime=1", "StFrequencyMode=1",
                             "StFrequency=6000", "StWindow=1"}) {
      const std::string key = line.substr(0, line.find('='));
      for (const std::string& change : changed)
        if (change.substr(0, change.find('=')) == key) line = change;
      if (line.find_first_of("=[") != std::string::npos) lines.push_back(line);
    }
    GivenFile(lines);
  }
  void GivenMenuChecks(const std::string& power, const std::string& mode,
                       const std::string& frequencyWindow = "2") {
    GivenFile({"[MenuCheck]", "ModeSelect=" + mode, "Power=" + power,
               "FrequencyWindow=" + frequencyWindow});
  }
  std::wstring Stored(const std::wstring& section, const std::wstring& key) {
    return settings::ReadSetting(platform, section, key);
  }
  memory::MemoryWindow& window(const std::string& form) {
    auto* w = toolkit.Window(form);
    EXPECT_NE(w, nullptr) << form << " is not loaded";
    return *w;
  }
  Form1& form1() { return program.form1(); }
  bool Checked(const std::string& item) { return program.form1().MenuChecked(item); }
  memory::MemoryTimer& timer1() { return toolkit.timer(0); }
};

class ProgramFixture : public ::testing::Test, public TestProgram {};

}  // namespace hm::testing
