#pragma once

#include <string_view>

namespace carom {

class RectTransform;

// Taps on what the interface draws, through the platform's input queue: a panel's element is
// found by name anywhere below the panel and tapped at the centre of its drawn rectangle.
class ScreenTaps {
 public:
  // The first active element of that name below the panel; none when the panel or element is not
  // there or hidden.
  static RectTransform* element(std::string_view panel, std::string_view name);
  // Queues a tap on the element; false when it is not drawn.
  static bool tap(std::string_view panel, std::string_view name);
};

}  // namespace carom
