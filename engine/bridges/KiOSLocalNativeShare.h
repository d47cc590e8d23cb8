#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace carom {

// The share sheet of Apple platforms. This build is not one: requests only log. The answer posts
// "NativeShareDidComplete", as the Android share sheet does.
class KiOSLocalNativeShare : public Component {
 public:
  static void startNativeShare();
  static void showNativeShare(std::string_view message, std::string_view url, std::string_view filename);

  void shareDidComplete(std::string_view boolValue);
};

}  // namespace carom
