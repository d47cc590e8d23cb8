/*
 * Dresses one day cell for an offer, a timed event or an inactive day. Each show method sets the
 * date and assignedDisplayType before drawing, because setBackground and setBandPieces read those
 * fields instead of taking them as arguments. Each also sets the edges, the free label and the
 * tick, so a reused cell keeps nothing from its previous day.
 */
#include "meta/calendar/CalendarDay.h"

#include <chrono>
#include <string>

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {


void showPiece(const Ref<Image>& piece, bool shown, const Sprite& sprite) {
  Image* image = piece.get();
  if (!image) return;
  image->gameObject()->setActive(shown);
  // A hidden piece keeps its old sprite, which is why callers may pass an empty one when hiding.
  if (shown) image->sprite = sprite;
}

std::chrono::weekday weekdayOf(DateTime date) {
  return std::chrono::weekday{std::chrono::floor<std::chrono::days>(date)};
}

}  // namespace

void CalendarDay::setDate(DateTime date) {
  if (date == assignedDate) return;
  assignedDate = date;
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(date)};
  if (Text* number = dayNumber.get()) number->text = std::to_string(static_cast<unsigned>(day.day()));
}

void CalendarDay::showOfferDay(DateTime date, bool isToday, bool isFree, bool completed, bool taken) {
  setDate(date);
  assignedDisplayType = CalendarDisplayType::Normal;
  setBackground(completed, isToday, false);
  showPiece(leftEdge, false, {});
  showPiece(rightEdge, false, {});
  setActive(freeItemLabel, isFree && !completed);
  setActive(completedMark, taken);
}

void CalendarDay::showTimedEventDay(DateTime date, bool isToday, bool active, bool completed, bool taken,
                                    CalendarDisplayType type) {
  setDate(date);
  assignedDisplayType = type;
  setBackground(completed, isToday, active);
  setBandPieces(completed, isToday, active);
  setActive(freeItemLabel, false);
  setActive(completedMark, taken);
}

void CalendarDay::showInactiveDay(DateTime date) {
  setDate(date);
  assignedDisplayType = CalendarDisplayType::Normal;
  // Passing true as the inactive flag gives a day outside the calendar the same sprite and number
  // colour as a completed one.
  setBackground(true, false, false);
  showPiece(leftEdge, false, {});
  showPiece(rightEdge, false, {});
  setActive(freeItemLabel, false);
  setActive(completedMark, false);
}

void CalendarDay::setBackground(bool isInactive, bool highlighted, bool current) {
  Image* background = backgroundImage.get();
  if (!background) return;
  Transform* place = background->transform();
  // Undoes the mirroring left by an earlier GroupedEnd day, which would otherwise flip the next
  // background shown in this cell.
  place->setLocalScale({1, 1, 1});
  // The colour depends on isInactive alone, so a completed today gets the dimmed number on top of
  // the today sprite.
  if (Text* number = dayNumber.get()) number->color = isInactive ? inactiveDayColor : activeDayColor;
  bool mirrored = false;
  const Sprite* shown = &standard;
  const CalendarDisplayType type = assignedDisplayType;
  // Today outranks completed, and completed outranks the band. A completed day inside a timed
  // event therefore loses its band background unless it is today.
  if (highlighted) {
    shown = type == CalendarDisplayType::Normal          ? &today
            : type == CalendarDisplayType::GroupedMiddle ? &todayBridge
                                                         : &todayEdgeBackground;
    // One edge sprite serves both ends of a band: GroupedStart shows it as drawn and GroupedEnd
    // flips it with an x scale of -1.
    mirrored = type == CalendarDisplayType::GroupedEnd;
  } else if (isInactive) {
    shown = &inactive;
  } else if (type != CalendarDisplayType::Normal) {
    const bool middle = type == CalendarDisplayType::GroupedMiddle;
    shown = middle ? (current ? &currentGroupedDayBridge : &groupedDayBridge)
                   : (current ? &currentGroupedDayEdge : &groupedDayEdge);
    mirrored = type == CalendarDisplayType::GroupedEnd;
  }
  background->sprite = *shown;
  if (mirrored) place->setLocalScale({-1, 1, 1});
}

void CalendarDay::setBandPieces(bool completed, bool isToday, bool active) {
  const CalendarDisplayType type = assignedDisplayType;
  const bool hideBoth = completed || type == CalendarDisplayType::Normal;
  const Sprite& bridge = active ? currentGroupedDayBridge : groupedDayBridge;
  // A piece appears only on a side where the band goes on: GroupedStart gets the right one,
  // GroupedEnd the left one and GroupedMiddle both. A completed day gets neither, even when it is
  // today.
  const bool left = !hideBoth && type != CalendarDisplayType::GroupedStart;
  const bool right = !hideBoth && type != CalendarDisplayType::GroupedEnd;
  // On today's cell the band runs on past the edge of the week row.
  const std::chrono::weekday weekday = weekdayOf(assignedDate);
  const bool todayRight = isToday && weekday == std::chrono::Saturday;
  const bool todayLeft = isToday && weekday == std::chrono::Sunday;
  showPiece(leftEdge, left, todayLeft ? todayBridge : bridge);
  showPiece(rightEdge, right, todayRight ? todayBridge : bridge);
}

}  // namespace carom
