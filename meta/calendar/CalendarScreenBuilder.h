#pragma once

namespace carom {

class Transform;

// Builds the calendar screen ("CalendarPanel") and its day cell template under the interface root.
class CalendarScreenBuilder {
 public:
  CalendarScreenBuilder() = delete;
  static void build(Transform* interfaceRoot);
  // The map's calendar button, in its callout slot.
  static void buildMapButton(Transform* slot);
};

}  // namespace carom
