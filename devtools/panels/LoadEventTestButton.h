#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class Text;

// One button of the event test grid: opens an event's levels, forces an event or a calendar event
// to run now, or opens one level. A press goes to the grid that holds it.
class LoadEventTestButton : public Component {
 public:
  Ref<Text> label;
  std::string assignedId;
  bool isActivateQuest = false;
  bool isLevel = false;
  bool isCalendar = false;

  void showAsOpenEvent(const std::string& id);
  void showAsEventActivation(const std::string& id);
  void showAsLevelPlay(const std::string& id);
  void showAsCalendarEventActivation(const std::string& id);
  void buttonWasPressed();

  static constexpr const char* kTemplate = "LoadEventTestButton";

 private:
  void setUp(const std::string& id, const std::string& text, Rgba colour);
};

}  // namespace carom
