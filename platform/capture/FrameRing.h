#pragma once

#include <vector>

#include "platform/render/PixelBuffer.h"

namespace carom {

// The last few frames of the screen, shrunk to a fixed size: a ring of slots allocated once, each
// new frame overwriting the oldest. Frames are read back from the render system only when one is
// kept, never on the frames in between. Main thread only.
class FrameRing {
 public:
  // slots may be 0 (nothing is ever kept); a size below 1 becomes 1.
  FrameRing(int slots, int width, int height);

  int slots() const { return static_cast<int>(slots_.size()); }
  int width() const { return width_; }
  int height() const { return height_; }
  // Frames kept since the ring was made.
  long totalKept() const { return totalKept_; }
  // The slot the next frame overwrites.
  int nextSlot() const { return nextSlot_; }

  // Shrinks (or stretches) the frame into the next slot, averaging the pixels each slot pixel
  // covers. An empty frame is not kept.
  void keep(const PixelBuffer& frame);
  // Keeps the render system's finished frame of this game frame; false when there is none.
  bool keepFinishedFrame();
  // The frames kept, oldest first: at most slots(), fewer before the ring has filled.
  std::vector<const PixelBuffer*> oldestFirst() const;

 private:
  std::vector<PixelBuffer> slots_;
  int width_;
  int height_;
  long totalKept_ = 0;
  int nextSlot_ = 0;
};

}  // namespace carom
