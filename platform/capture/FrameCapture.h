#pragma once

#include <filesystem>

#include "platform/render/PixelBuffer.h"

namespace carom {

// Writes a captured frame to an image file. Both return false with a log line when the frame is
// empty, the multiple or quality is out of range, or the file cannot be written.
class FrameCapture {
 public:
  // scale: each pixel becomes scale x scale pixels (1 = the window size).
  static bool savePng(const PixelBuffer& frame, const std::filesystem::path& path, int scale = 1);
  // quality 1..100.
  static bool saveJpeg(const PixelBuffer& frame, const std::filesystem::path& path, int quality = 90, int scale = 1);
  static PixelBuffer scaled(const PixelBuffer& frame, int scale);
  // The part of the frame inside the rectangle (from the top-left), clipped to the frame.
  static PixelBuffer cropped(const PixelBuffer& frame, int x, int y, int width, int height);
  // The frame stretched or shrunk to exactly width x height, each pixel taken from the nearest.
  static PixelBuffer resampled(const PixelBuffer& frame, int width, int height);
  // The frame at another size, each pixel the average of the source pixels it covers (nearest
  // source pixel when enlarging). Empty for an empty frame or a size below 1.
  static PixelBuffer resized(const PixelBuffer& frame, int width, int height);
};

}  // namespace carom
