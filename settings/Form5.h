// The settings dialog "詳細設定". Its fields are the one live store of the
// coil and spray settings: the tone producers read them when they play, and
// a read while the dialog does not exist creates it hidden from the file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "settings/Form5Fields.h"
#include "settings/LiveSettings.h"

namespace hm {

// The controls that code addresses besides those of the eight settings
// (settings/Form5Fields.h); the dialog's other labels, its lines and the
// caution box are named only in its layout.
namespace form5 {
inline constexpr char kCommand1[] = "Command1";
inline constexpr char kCommand2[] = "Command2";
inline constexpr char kCommand3[] = "Command3";
inline constexpr char kCommand4[] = "Command4";
inline constexpr char kCommand5[] = "Command5";
inline constexpr char kCommand6[] = "Command6";
inline constexpr char kLabel12[] = "Label12";  // the unit beside Text5
}  // namespace form5

// What the settings dialog tells the rest of the program.
class Form5Links {
 public:
  // The dialog has closed: Timer1 runs again exactly when the power is on.
  virtual void SetTimer1ByPower() = 0;

 protected:
  ~Form5Links() = default;
};

class Form5 final : public platform::Form, public settings::LiveSettings {
 public:
  Form5(platform::Platform& platform, Form5Links& links);

  // The live settings. Each read loads the dialog hidden when it is absent.
  int CoilToneSeconds() override;
  int CoilIntervalSeconds() override;
  int CoilLowestHz() override;
  int CoilHighestHz() override;
  int SprayBurstSeconds() override;
  bool SprayFromCoilRange() override;
  int SprayFixedHz() override;
  bool SprayWindowInFront() override;

  std::wstring FieldText(const std::string& field);  // "Text1" to "Text6"

 protected:
  void Form_Load() override;
  void Form_Unload() override;

 private:
  void CheckField(const settings::Form5Field& field);  // Text1_Change to Text6_Change
  void Option1_Click();
  void Option2_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  // A number field's value as the tone producers take it (see
  // settings::NumberInForce). The field checks refuse text that is not a
  // number, but a producer can read a field while a check's warning is up.
  int FieldNumber(const std::string& field);
  std::vector<platform::ProfileKey> SettingsKeys();
  void SaveSettings();
  // dialogSaved: whether the file holds the dialog's settings at all.
  void LoadField(const settings::Form5Field& field, bool dialogSaved);
  std::wstring StoredText(const settings::Form5Field& field);

  Form5Links& links_;
  // The keys as the fields showed them on loading, when the file could not
  // be read.
  std::optional<std::vector<platform::ProfileKey>> shownUnread_;
};

}  // namespace hm
