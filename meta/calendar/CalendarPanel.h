#pragma once

#include <memory>
#include <vector>

#include "foundation/clock/DateTime.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class CalendarDay;
class CalendarEventItemMeta;
class CalendarEventMeta;
class CalendarOfferDisplay;
class CalendarTimedEventDisplay;
class Image;
class Text;

// The calendar screen, panel "CalendarPanel": four weeks of day cells from the Sunday on or before
// the calendar's start, today marked, timed events drawn as bands, taken days ticked, and today's
// item below with its countdown to the next UTC midnight or to the event's end. Main thread only.
class CalendarPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "CalendarPanel";
  static constexpr int kCellCount = 28;
  static constexpr const char* kDayTemplate = "CalendarDay";

  Ref<CalendarDay> calendarDayTemplate;
  Ref<CalendarTimedEventDisplay> eventDisplay;
  Ref<CalendarOfferDisplay> offerDisplay;
  Ref<Image> themingIcon;
  Ref<Text> headerLabel;
  Ref<Text> timeLeftLabel;
  Ref<Text> timeLeftTimerLabel;
  Ref<Text> debugDayLabel;

  std::shared_ptr<CalendarEventMeta> calendarEvent;
  std::vector<Ref<CalendarDay>> calendarDays;
  bool bootstrapped = false;
  int debugDayOffset = 0;

  // Opens the calendar when calendars are shown.
  static void show(std::shared_ptr<CalendarEventMeta> theCalendar);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelWillReShow() override { updateCalendar(); }
  void panelWillMoveOut() override;
  void closeWasPressed();
  // Outside release builds: look at another day.
  void testDayChangeButtonWasPressed(int changeToDayOffset);
  void testResetDayButtonWasPressed();

  // The first cell's date: the start moved back to the Sunday on or before it.
  static DateTime firstCellDate(DateTime start);

 protected:
  void update() override;

 private:
  void buildCells();
  void updateCalendar();
  void updateCalendarDayDisplays(DateTime today);
  void updateTodayInfo(DateTime today);
  void countdownStep(bool first);
  DateTime today() const;

  std::shared_ptr<CalendarEventItemMeta> countdownItem_;
  bool countdownRunning_ = false;
  double nextStep_ = 0.0;
};

}  // namespace carom
