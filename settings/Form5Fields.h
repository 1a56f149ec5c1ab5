// The eight settings that the settings dialog holds: the control of each and
// its key in the settings file, and for the six number fields what the field
// accepts, what replaces a refused value and how the tone producers take the
// number. Loading, saving, the field checks and the readers all go by this
// one table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "settings/NumberText.h"

// The controls of the eight settings.
namespace hm::form5 {
inline constexpr char kText1[] = "Text1";      // coil tone interval
inline constexpr char kText2[] = "Text2";      // lowest coil frequency
inline constexpr char kText3[] = "Text3";      // highest coil frequency
inline constexpr char kText4[] = "Text4";      // spray burst length
inline constexpr char kText5[] = "Text5";      // fixed spray frequency
inline constexpr char kText6[] = "Text6";      // coil tone length
inline constexpr char kOption1[] = "Option1";  // spray frequency from the coil range
inline constexpr char kOption2[] = "Option2";  // spray frequency fixed at Text5
inline constexpr char kCheck1[] = "Check1";    // spray window kept in front
}  // namespace hm::form5

namespace hm::settings {

// The width in which the tone producers take a field's number: the lengths
// as unsigned 8-bit seconds, the interval and frequencies as signed 16-bit.
enum class ReaderWidth { UInt8, Int16 };

struct Form5Field {
  enum class Kind { Number, Flag };
  Kind kind;
  const char* control;  // the text field, or the flag's Option1 or Check1
  const wchar_t* section;
  const wchar_t* key;
  // A number field: the bounds of its arrows, which are also the range its
  // check accepts; its designed number, which is also where its arrows
  // start; what replaces a refused value, with the warning shown first; and
  // the width in which its readers take it.
  int lowest = 0, highest = 0, designed = 0, replacement = 0;
  const wchar_t* warning = nullptr;
  ReaderWidth width = ReaderWidth::Int16;
  // A flag: stored as "1" when its control is checked, else as this text;
  // for the option pair, Option2, which is selected exactly when Option1 is
  // not.
  const wchar_t* storedUnchecked = nullptr;
  const char* otherOption = nullptr;
};

// In the order of the file. The dialog loads the keys and saves them in this
// order, which the tests pin (a load's warnings come in it), and gives the
// fields their arrows in it.
std::span<const Form5Field> Form5Fields();

// The row of a number field; the program stops when there is none.
const Form5Field& Form5NumberField(std::string_view control);

// Plain digits (grouped with the user's thousands separator) within the
// field's range.
bool Accepts(const Form5Field& field, std::wstring_view text, const NumberFormat& format);

// The field's number as its readers take it: rounded halves to even,
// narrowed to the reader's width and held within the field's range; text
// that is not a number counts as the value that replaces a refused one.
int NumberInForce(const Form5Field& field, std::wstring_view text, const NumberFormat& format);

}  // namespace hm::settings
