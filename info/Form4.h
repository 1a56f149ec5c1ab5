// The frequency window "周波数のお知らせ": shows the frequency of the last
// tone either producer played. It is open exactly while the main menu's
// "oshirase" item is checked.
#pragma once

#include "platform/Form.h"

namespace hm {

// The controls that code addresses.
namespace form4 {
inline constexpr char kLabel2[] = "Label2";      // the frequency
inline constexpr char kCommand1[] = "Command1";  // the close button
}  // namespace form4

// What the frequency window tells the rest of the program.
class Form4Links {
 public:
  // The window has closed, by whatever means.
  virtual void FrequencyWindowClosed() = 0;

 protected:
  ~Form4Links() = default;
};

class Form4 final : public platform::Form {
 public:
  Form4(platform::Platform& platform, Form4Links& links);

  // Writes a frequency into the value label as plain digits. When the window
  // does not exist it is created hidden and keeps the value until it is shown
  // or unloaded.
  void ShowFrequency(int hz);

  // The close button.
  void Command1_Click();

 protected:
  // Every way of closing the window clears the menu's check mark.
  void Form_Unload() override;

 private:
  Form4Links& links_;
};

}  // namespace hm
