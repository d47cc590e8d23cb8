#include "economy/rewards/StickerBook.h"

namespace carom {

bool StickerBook::isSticker(std::string_view) {
  standingIn("StickerBook");
  return false;
}

bool StickerBook::isStickerUnlocked(std::string_view) {
  standingIn("StickerBook");
  return false;
}

void StickerBook::unlockSticker(std::string_view) { standingIn("StickerBook"); }

}  // namespace carom
