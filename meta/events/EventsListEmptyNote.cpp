/*
 * Fills the card from the event and the time its caller passes in, so it neither picks an event
 * nor reads a clock. A given event supplies its own title and, where available, its art; no event
 * means stock art and a message without replacements.
 */
#include "meta/events/EventsListEmptyNote.h"

#include <chrono>
#include <string>

#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "platform/canvas/Image.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {
namespace {

// The coming event's picture greyed, as its row shows it before it starts.
constexpr Rgba kComingGreyed = Rgba::fromHex(0x8A8F99FF);
constexpr const char* kNothingScheduledArt = "events_intro_soon";

// Whole days until `start`, a part day counting as one: the days a player waits.
long long daysUntil(DateTime start, DateTime now) {
  // A start at or before now gives 0 rather than a negative count. Otherwise 25 hours rounds up to
  // 2 days, and 3 hours to 1.
  if (start <= now) return 0;
  return std::chrono::ceil<std::chrono::days>(start - now).count();
}

}  // namespace

void EventsListEmptyNote::showNextEvent(const std::shared_ptr<TimedEventMeta>& next, DateTime now) {
  LocalizedUIDynamicText* text = nextEventText.get();
  Image* preview = nextEventPreview.get();
  if (next == nullptr) {
    if (preview) {
      preview->sprite = PanelStyle::vectorSprite(kNothingScheduledArt);
      preview->color = PanelStyle::kWhite;
    }
    if (text) {
      text->key = kNothingScheduledKey;
      text->updateReplacements("", "", "");
    }
    return;
  }
  if (preview) {
    const EventsController* events = EventsController::ifPresent();
    const EventImages::Image* image = events ? events->eventPreviewImageForEvent(next.get()) : nullptr;
    preview->sprite = image ? image->sprite : PanelStyle::vectorSprite(kNothingScheduledArt);
    preview->color = kComingGreyed;
  }
  if (text == nullptr) return;
  const long long days = daysUntil(next->startDateUTC, now);
  // The wording with a day count begins at 2, that is, at any wait longer than 24 hours.
  text->key = days <= 1 ? kNextEventTodayKey : kNextEventKey;
  text->updateReplacements(next->localizedHeader(), std::to_string(days), "");
}

}  // namespace carom
