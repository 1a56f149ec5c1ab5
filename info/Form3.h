// The version dialog: the product name, the version with its release date,
// the rights notice and a link that opens the maker's web page.
#pragma once

#include "platform/Form.h"

namespace hm {

// The controls that code addresses.
namespace form3 {
inline constexpr char kCommand1[] = "Command1";  // OK
inline constexpr char kLabel4[] = "Label4";      // the link to the maker's web page
}  // namespace form3

class Form3 final : public platform::Form {
 public:
  explicit Form3(platform::Platform& platform);

 private:
  void Command1_Click();
  void Label4_Click();
};

}  // namespace hm
