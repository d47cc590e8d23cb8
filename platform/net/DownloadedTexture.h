#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace carom {

// A decoded image: width × height pixels, 4 bytes each (R, G, B, A), rows top to bottom.
struct DownloadedTexture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // PNG, JPEG and the other formats the image library reads; none when the bytes are not an image.
  static std::optional<DownloadedTexture> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace carom
