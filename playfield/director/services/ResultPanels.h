#pragma once

#include <any>
#include <string_view>

namespace carom {

// Opens a screen by name through the panel stack when the stack knows the name. A missing stack or
// panel is logged once per name and answers false, so the caller can go on without the screen.
class ResultPanels {
 public:
  static bool open(std::string_view panelName, std::any context = {});
};

}  // namespace carom
