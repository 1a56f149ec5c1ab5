// The version dialog: the product name, the version with its release date,
// the rights notice and a link that opens the maker's web page.
#pragma once

#include "platform/Form.h"

namespace hm {

class Form3 final : public platform::Form {
 public:
  explicit Form3(platform::Platform& platform);

 private:
  void Command1_Click();
  void Label4_Click();
};

}  // namespace hm
