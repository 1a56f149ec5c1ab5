// The coil and spray settings in force, as the tone producers read them at
// the moment they play: the settings dialog's fields, whether it is open or
// was created hidden for the read.
#pragma once

#include <string>

// The number fields, by their control names.
namespace hm::form5 {
inline constexpr char kText1[] = "Text1";  // coil tone interval
inline constexpr char kText2[] = "Text2";  // lowest coil frequency
inline constexpr char kText3[] = "Text3";  // highest coil frequency
inline constexpr char kText4[] = "Text4";  // spray burst length
inline constexpr char kText5[] = "Text5";  // fixed spray frequency
inline constexpr char kText6[] = "Text6";  // coil tone length
}  // namespace hm::form5

namespace hm::settings {

class LiveSettings {
 public:
  // A number field's value ("Text1" to "Text6"), held within the range the
  // field accepts.
  virtual int FieldNumber(const std::string& field) = 0;
  // Spray bursts take their frequency from the coil range (else Text5).
  virtual bool Option1Selected() = 0;
  // The spray window is kept in front of the others.
  virtual bool Check1Checked() = 0;

 protected:
  ~LiveSettings() = default;
};

}  // namespace hm::settings
