#pragma once

#include <string_view>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the reward dispatcher asks of the event stickers: which ids are stickers, whether the player
// has one, and unlocking it. The events controller installs itself; the neutral form knows no
// sticker. Ids compare without regard to case. Main thread only.
class StickerBook : public ServiceSlot<StickerBook> {
 public:
  virtual ~StickerBook() = default;
  virtual bool isSticker(std::string_view stickerID);
  virtual bool isStickerUnlocked(std::string_view stickerID);
  virtual void unlockSticker(std::string_view stickerID);
};

}  // namespace carom
