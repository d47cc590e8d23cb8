#pragma once

#include <string>

namespace carom {

// Globally unique identifiers (random, version 4) in their standard text form,
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case.
class Guid {
 public:
  static std::string newText();
};

}  // namespace carom
