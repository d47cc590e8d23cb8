#pragma once

#include "foundation/clock/DateTime.h"
#include "meta/events/CalendarEventItemMeta.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"
#include "platform/render/Sprite.h"

namespace carom {

class GameObject;
class Image;
class Text;

// One day cell of the calendar screen: the day of the month, the background that says whether it
// is today, done, outside the calendar or part of a timed event's band, the band pieces joining it
// to its neighbours, the free label and the tick. Main thread only.
class CalendarDay : public Component {
 public:
  Ref<Text> dayNumber;
  Ref<GameObject> freeItemLabel;
  Ref<GameObject> completedMark;
  Ref<Image> backgroundImage;
  Rgba activeDayColor{};
  Rgba inactiveDayColor{};
  Ref<Image> leftEdge;
  Ref<Image> rightEdge;
  Sprite standard, inactive, today, todayEdgeBackground, todayBridge;
  Sprite groupedDayEdge, groupedDayBridge, currentGroupedDayEdge, currentGroupedDayBridge;

  DateTime assignedDate = kMinDateTime;
  CalendarDisplayType assignedDisplayType = CalendarDisplayType::Normal;

  // `completed` dims the day; only a day the player took (`taken`) gets the tick.
  void showOfferDay(DateTime date, bool isToday, bool isFree, bool completed, bool taken);
  void showTimedEventDay(DateTime date, bool isToday, bool active, bool completed, bool taken,
                         CalendarDisplayType type);
  void showInactiveDay(DateTime date);

 private:
  void setDate(DateTime date);
  void setBackground(bool isInactive, bool highlighted, bool current);
  void setBandPieces(bool completed, bool isToday, bool active);
};

}  // namespace carom
