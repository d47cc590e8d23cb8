/*
 * Keeps the sticker catalogue here, while the stickers the player holds are a list of ids in the
 * events controller. Unlocking goes from an id to its catalogue entry, then to the held list, the
 * save and the notification. Whether a sticker is held is answered from the ids alone, so that
 * question needs no catalogue entry.
 */
#include "meta/events/EventStickers.h"

#include <algorithm>

#include "engine/commands/Command.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "meta/events/EventsController.h"
#include "meta/events/StickerMeta.h"

namespace carom {

// The reserve only saves regrowth; the catalogue may grow past kCapacity.
EventStickers::EventStickers(EventsController& events) : events_(events) { stickers_.reserve(kCapacity); }

EventStickers::~EventStickers() = default;

void EventStickers::defineSticker(const Command& theCommand) {
  auto sticker = std::make_shared<StickerMeta>(theCommand);
  const auto earlier = std::find_if(stickers_.begin(), stickers_.end(),
                                    [&](const auto& known) { return known->stickerId == sticker->stickerId; });
  // The later definition takes the place of the earlier one but goes to the back of the list.
  // Whoever still shares the old sticker keeps a valid object.
  if (earlier != stickers_.end()) stickers_.erase(earlier);
  stickers_.push_back(std::move(sticker));
}

std::shared_ptr<StickerMeta> EventStickers::getSticker(std::string_view stickerId) const {
  if (stickerId.empty()) return nullptr;
  for (const auto& sticker : stickers_) {
    if (AsciiCase::equal(sticker->stickerId, stickerId)) return sticker;
  }
  return nullptr;
}

bool EventStickers::isSticker(std::string_view itemID) { return getSticker(itemID) != nullptr; }

const EventImages::Image* EventStickers::getStickerSVG(const StickerMeta* sticker) const {
  // Callers must expect null: for no sticker, for one without a picture name, and for a picture
  // that was not loaded.
  if (sticker == nullptr || sticker->stickerSvgName.empty()) return nullptr;
  return events_.stickerImages.find(sticker->stickerSvgName);
}

bool EventStickers::isStickerUnlocked(std::string_view stickerId) {
  if (stickerId.empty()) return false;
  // Searches the held ids and not the catalogue, so a sticker that is held but not defined still
  // counts as unlocked.
  return std::any_of(events_.unlockedStickers.begin(), events_.unlockedStickers.end(), [&](const std::string& id) {
    return !id.empty() && AsciiCase::equal(id, stickerId);
  });
}

bool EventStickers::isStickerUnlocked(const StickerMeta* sticker) {
  return sticker != nullptr && isStickerUnlocked(sticker->stickerId);
}

void EventStickers::unlockSticker(const StickerMeta* sticker) {
  if (sticker == nullptr || sticker->stickerId.empty()) return;
  // Held in any case counts as held, or one sticker could be counted twice.
  if (isStickerUnlocked(sticker->stickerId)) {
    KDebug::LogError("[EventsController] Tried to unlock a sticker that is already unlocked. Sticker Id: " +
                     sticker->stickerId);
    return;
  }
  // Recorded and saved first, so whoever hears of it counts the new sticker.
  events_.unlockedStickers.push_back(sticker->stickerId);
  events_.saveState();
  NotificationServer::instance().postNotification(kUnlockedNotification);
}

// An id the catalogue lacks gives null, which the other overload ignores without a log line. The
// id recorded is spelled as in the catalogue, not as the caller wrote it. The temporary shared
// pointer keeps the sticker alive until the call returns.
void EventStickers::unlockSticker(std::string_view stickerID) { unlockSticker(getSticker(stickerID).get()); }

// Counts the entries as they stand, which is why unlocking refuses an id already held.
int EventStickers::unlockedStickersCount() const { return static_cast<int>(events_.unlockedStickers.size()); }

}  // namespace carom
