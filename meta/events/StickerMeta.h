#pragma once

#include <string>

namespace carom {

class Command;

// One collectible sticker, from a "defineSticker" line: 1 its id, 2 the asset name of its picture.
// Whether the player holds it is kept by the events controller.
class StickerMeta {
 public:
  explicit StickerMeta(const Command& line);
  StickerMeta(std::string id, std::string svgName) : stickerId(std::move(id)), stickerSvgName(std::move(svgName)) {}

  std::string stickerId;
  std::string stickerSvgName;
};

}  // namespace carom
