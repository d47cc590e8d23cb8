#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/rewards/StickerBook.h"
#include "meta/events/EventImages.h"

namespace carom {

class Command;
class EventsController;
class StickerMeta;

// The stickers of the events controller: the catalogue of "defineSticker", which the player holds
// (the controller's `unlockedStickers`, saved in "evco") and their pictures. It answers the reward
// dispatcher's sticker questions. Ids compare without regard to case. Main thread only.
class EventStickers : public StickerBook {
 public:
  static constexpr const char* kUnlockedNotification = "StickerUnlocked";
  static constexpr std::size_t kCapacity = 16;

  explicit EventStickers(EventsController& events);
  ~EventStickers() override;

  void defineSticker(const Command& theCommand);
  std::vector<std::shared_ptr<StickerMeta>> allStickers() const { return stickers_; }
  std::shared_ptr<StickerMeta> getSticker(std::string_view stickerId) const;
  bool isSticker(std::string_view itemID) override;
  const EventImages::Image* getStickerSVG(const StickerMeta* sticker) const;
  bool isStickerUnlocked(std::string_view stickerId) override;
  bool isStickerUnlocked(const StickerMeta* sticker);
  // Records and saves the sticker, then tells "StickerUnlocked", so observers count it.
  void unlockSticker(const StickerMeta* sticker);
  void unlockSticker(std::string_view stickerID) override;
  int unlockedStickersCount() const;

 private:
  EventsController& events_;
  std::vector<std::shared_ptr<StickerMeta>> stickers_;
};

}  // namespace carom
