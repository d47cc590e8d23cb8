/*
 * Keeps the most recent frames in a fixed ring of equally sized buffers. keepFinishedFrame
 * captures from the renderer and hands the frame to keep, which copies it or resamples it into the
 * next slot, overwriting the oldest once the ring is full. nextSlot_ says where to write and
 * totalKept_ how many frames have been stored in total; oldestFirst needs both to put the slots
 * back in time order.
 */
#include "platform/capture/FrameRing.h"

#include <algorithm>

#include "platform/render/RenderSystem.h"

namespace carom {
namespace {

// Where each target pixel's source span begins along an axis; the span of pixel i ends where that
// of i + 1 begins (the last one at the source size), and never is empty.
std::vector<int> spanStarts(int sourceSize, int targetSize) {
  // One entry more than there are pixels, so the last pixel also finds its end at i + 1.
  std::vector<int> starts(static_cast<std::size_t>(targetSize) + 1);
  for (int i = 0; i <= targetSize; ++i) {
    // Shrinking 5 pixels to 2 gives starts 0, 2, 5: the first covers two pixels, the second three.
    // The product is taken in long long so large sizes do not overflow.
    starts[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(i) * sourceSize / targetSize);
  }
  for (int i = 0; i < targetSize; ++i) {
    int& first = starts[static_cast<std::size_t>(i)];
    first = std::min(first, sourceSize - 1);
    starts[static_cast<std::size_t>(i) + 1] = std::max(starts[static_cast<std::size_t>(i) + 1], first + 1);
  }
  return starts;
}

// Averages the source pixels each target pixel covers. A target larger than the source repeats
// source pixels.
void resample(const PixelBuffer& source, PixelBuffer& target) {
  const std::vector<int> columns = spanStarts(source.width, target.width);
  const std::vector<int> rows = spanStarts(source.height, target.height);
  // Holds the running channel totals for one target row and is cleared for the next, so source
  // rows are read in memory order.
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(target.width) * 4);
  for (int y = 0; y < target.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    const int top = rows[static_cast<std::size_t>(y)];
    const int bottom = std::min(rows[static_cast<std::size_t>(y) + 1], source.height);
    for (int sy = top; sy < bottom; ++sy) {
      const std::uint8_t* row = &source.rgba[static_cast<std::size_t>(sy) * source.width * 4];
      std::uint32_t* sum = sums.data();
      for (int x = 0; x < target.width; ++x, sum += 4) {
        const int right = std::min(columns[static_cast<std::size_t>(x) + 1], source.width);
        for (int sx = columns[static_cast<std::size_t>(x)]; sx < right; ++sx) {
          const std::uint8_t* p = row + sx * 4;
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
          sum[3] += p[3];
        }
      }
    }
    std::uint8_t* out = &target.rgba[static_cast<std::size_t>(y) * target.width * 4];
    for (int x = 0; x < target.width; ++x) {
      const int width = std::min(columns[static_cast<std::size_t>(x) + 1], source.width) - columns[static_cast<std::size_t>(x)];
      const std::uint64_t count = static_cast<std::uint64_t>(width * (bottom - top));
      // Dividing by the count in 16-bit fixed point, rounded.
      const std::uint64_t reciprocal = ((std::uint64_t{1} << 16) + count / 2) / count;
      for (int c = 0; c < 4; ++c) {
        // For 6 pixels the reciprocal is 10923; a sum of 600 gives (600 x 10923 + 32768) >> 16 =
        // 100.
        const std::uint64_t mean = (sums[static_cast<std::size_t>(x) * 4 + c] * reciprocal + (1u << 15)) >> 16;
        // A reciprocal rounded up can overshoot: 1000 white pixels use 66 and come to 257, which
        // would wrap to 1 in a byte without the cap.
        out[x * 4 + c] = static_cast<std::uint8_t>(std::min<std::uint64_t>(mean, 255));
      }
    }
  }
}

}  // namespace

// A negative slot count becomes an empty ring that ignores frames, and sizes are at least 1. Slot
// memory is allocated here, so keeping a frame of the ring's own size needs no allocation.
FrameRing::FrameRing(int slots, int width, int height)
    : slots_(static_cast<std::size_t>(std::max(slots, 0))), width_(std::max(width, 1)), height_(std::max(height, 1)) {
  for (PixelBuffer& slot : slots_) {
    slot.width = width_;
    slot.height = height_;
    slot.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
  }
}

void FrameRing::keep(const PixelBuffer& frame) {
  // The byte count must match the stated size, since the copy and the resampling below index by
  // width and height.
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
  // Goes on counting past the number of slots, which is how oldestFirst tells a full ring from a
  // partly filled one.
  ++totalKept_;
  nextSlot_ = (nextSlot_ + 1) % slots();
}

bool FrameRing::keepFinishedFrame() {
  RenderSystem* render = RenderSystem::current();
  // An empty ring leaves before the capture, so no frame is read back just to be dropped.
  if (render == nullptr || !render->ready() || slots_.empty()) return false;
  const PixelBuffer frame = render->capture();
  if (frame.empty()) return false;
  keep(frame);
  return true;
}

// The pointers lead into the ring's own slots, so a later keep can change the pixels behind them.
std::vector<const PixelBuffer*> FrameRing::oldestFirst() const {
  const int count = static_cast<int>(std::min<long>(slots(), totalKept_));
  std::vector<const PixelBuffer*> frames(static_cast<std::size_t>(count));
  // The newest sits just before the next slot; walking back fills the list from its end.
  for (int i = 0; i < count; ++i) {
    // With 4 slots, 6 frames kept and nextSlot_ at 2, this visits 1, 0, then -1 and -2, which wrap
    // to 3 and 2; the list reads 2, 3, 0, 1.
    int slot = nextSlot_ - 1 - i;
    if (slot < 0) slot += slots();
    frames[static_cast<std::size_t>(count - 1 - i)] = &slots_[static_cast<std::size_t>(slot)];
  }
  return frames;
}

}  // namespace carom
