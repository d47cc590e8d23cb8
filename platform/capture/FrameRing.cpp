#include "platform/capture/FrameRing.h"

#include <algorithm>

#include "platform/render/RenderSystem.h"

namespace carom {
namespace {

// The source span [first, last) of one destination pixel along an axis, never empty.
std::pair<int, int> coveredSpan(int index, int sourceSize, int targetSize) {
  const int first = static_cast<int>(static_cast<long long>(index) * sourceSize / targetSize);
  const int last = static_cast<int>(static_cast<long long>(index + 1) * sourceSize / targetSize);
  return {std::min(first, sourceSize - 1), std::max(last, first + 1)};
}

void resample(const PixelBuffer& source, PixelBuffer& target) {
  for (int y = 0; y < target.height; ++y) {
    const auto [top, bottom] = coveredSpan(y, source.height, target.height);
    for (int x = 0; x < target.width; ++x) {
      const auto [left, right] = coveredSpan(x, source.width, target.width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = top; sy < std::min(bottom, source.height); ++sy) {
        const std::uint8_t* row = &source.rgba[static_cast<std::size_t>(sy) * source.width * 4];
        for (int sx = left; sx < std::min(right, source.width); ++sx) {
          for (int c = 0; c < 4; ++c) sum[c] += row[sx * 4 + c];
        }
      }
      const unsigned count =
          static_cast<unsigned>((std::min(bottom, source.height) - top) * (std::min(right, source.width) - left));
      std::uint8_t* out = &target.rgba[(static_cast<std::size_t>(y) * target.width + x) * 4];
      for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
}

}  // namespace

FrameRing::FrameRing(int slots, int width, int height)
    : slots_(static_cast<std::size_t>(std::max(slots, 0))), width_(std::max(width, 1)), height_(std::max(height, 1)) {
  for (PixelBuffer& slot : slots_) {
    slot.width = width_;
    slot.height = height_;
    slot.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
  }
}

void FrameRing::keep(const PixelBuffer& frame) {
  if (slots_.empty() || frame.empty() ||
      frame.rgba.size() != static_cast<std::size_t>(frame.width) * frame.height * 4) {
    return;
  }
  PixelBuffer& slot = slots_[static_cast<std::size_t>(nextSlot_)];
  if (frame.width == width_ && frame.height == height_) {
    std::copy(frame.rgba.begin(), frame.rgba.end(), slot.rgba.begin());
  } else {
    resample(frame, slot);
  }
  ++totalKept_;
  nextSlot_ = (nextSlot_ + 1) % slots();
}

bool FrameRing::keepFinishedFrame() {
  RenderSystem* render = RenderSystem::current();
  if (render == nullptr || !render->ready() || slots_.empty()) return false;
  const PixelBuffer frame = render->capture();
  if (frame.empty()) return false;
  keep(frame);
  return true;
}

std::vector<const PixelBuffer*> FrameRing::oldestFirst() const {
  const int count = static_cast<int>(std::min<long>(slots(), totalKept_));
  std::vector<const PixelBuffer*> frames(static_cast<std::size_t>(count));
  // The newest sits just before the next slot; walking back fills the list from its end.
  for (int i = 0; i < count; ++i) {
    int slot = nextSlot_ - 1 - i;
    if (slot < 0) slot += slots();
    frames[static_cast<std::size_t>(count - 1 - i)] = &slots_[static_cast<std::size_t>(slot)];
  }
  return frames;
}

}  // namespace carom
