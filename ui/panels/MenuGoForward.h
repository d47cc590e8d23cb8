#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace carom {

// A scene button that opens another panel by name.
class MenuGoForward : public Component {
 public:
  void showUIGroup(std::string_view panelName);
};

}  // namespace carom
