#pragma once

#include <memory>

#include "foundation/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Button;
class CalendarEventItemMeta;
class Image;
class Text;
class TimedEventMeta;

// Today's timed event below the calendar grid: its picture, its title and the play button while it
// can be played today. Map events open their map; the other kinds are played from the events list.
// Main thread only.
class CalendarTimedEventDisplay : public Component {
 public:
  Ref<Image> eventPreviewImage;
  Ref<Text> eventTitle;
  Ref<Button> timedEventPlayButton;

  std::shared_ptr<TimedEventMeta> eventItem;

  void updateDisplay(const CalendarEventItemMeta* item, DateTime today);
  void deactivate();
  void playEventButtonPressed();
};

}  // namespace carom
