/*
 * Resizes and crops RGBA frames in memory and encodes them to PNG or JPEG. Both save calls take
 * the same path: checked rejects bad input, scaled enlarges by a whole multiple, the encoder
 * writes, and reported logs a failure while passing the result through. The resizing helpers
 * differ in how they pick pixels: resized averages blocks, resampled takes the one source pixel
 * under each target centre. Pixels are four bytes with rows packed from the top, and the source
 * frame is left unchanged.
 */
#include "platform/capture/FrameCapture.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace carom {
namespace {

constexpr int kMaxScale = 8;

bool checked(const PixelBuffer& frame, const std::filesystem::path& path, int scale) {
  // The encoders read width x height x 4 bytes on trust, so a buffer of any other length is
  // refused here. The product is taken in size_t to keep it out of int range.
  if (frame.empty() || frame.rgba.size() != static_cast<std::size_t>(frame.width) * frame.height * 4) {
    Log::error("[FrameCapture] nothing to write to " + path.string());
    return false;
  }
  if (scale < 1 || scale > kMaxScale) {
    Log::error("[FrameCapture] capture multiple " + std::to_string(scale) + " is outside 1.." +
               std::to_string(kMaxScale));
    return false;
  }
  return true;
}

bool reported(bool written, const std::filesystem::path& path) {
  if (!written) Log::error("[FrameCapture] could not write " + path.string());
  return written;
}

}  // namespace

PixelBuffer FrameCapture::scaled(const PixelBuffer& frame, int scale) {
  // A multiple of 1 or less returns a plain copy. The upper limit is enforced by checked, not
  // here.
  if (scale <= 1) return frame;
  PixelBuffer out;
  out.width = frame.width * scale;
  out.height = frame.height * scale;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    // Integer division repeats source rows: at scale 3, output rows 0 to 2 read row 0 and rows 3
    // to 5 read row 1.
    const std::uint8_t* row = &frame.rgba[static_cast<std::size_t>(y / scale) * frame.width * 4];
    std::uint8_t* dst = &out.rgba[static_cast<std::size_t>(y) * out.width * 4];
    for (int x = 0; x < out.width; ++x) {
      const std::uint8_t* src = row + (x / scale) * 4;
      std::copy(src, src + 4, dst + x * 4);
    }
  }
  return out;
}

PixelBuffer FrameCapture::resized(const PixelBuffer& frame, int width, int height) {
  if (frame.empty() || width < 1 || height < 1) return {};
  PixelBuffer out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const int top = y * frame.height / height;
    // Blocks meet without gaps: 5 rows into 2 gives 0..2 and 2..5, ends excluded. When enlarging,
    // start and end can coincide, so the end is pushed on to cover one row and keep the divisor
    // above zero.
    const int bottom = std::max(top + 1, (y + 1) * frame.height / height);
    for (int x = 0; x < width; ++x) {
      const int left = x * frame.width / width;
      const int right = std::max(left + 1, (x + 1) * frame.width / width);
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = top; sy < bottom; ++sy) {
        const std::uint8_t* row = &frame.rgba[(static_cast<std::size_t>(sy) * frame.width + left) * 4];
        for (int sx = 0; sx < right - left; ++sx) {
          for (int c = 0; c < 4; ++c) sum[c] += row[sx * 4 + c];
        }
      }
      const auto count = static_cast<std::uint32_t>((bottom - top) * (right - left));
      std::uint8_t* dst = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4 = 2.
      for (int c = 0; c < 4; ++c) dst[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

bool FrameCapture::savePng(const PixelBuffer& frame, const std::filesystem::path& path, int scale) {
  if (!checked(frame, path, scale)) return false;
  const PixelBuffer image = scaled(frame, scale);
  // The last argument is the row stride in bytes; rows have no padding.
  return reported(stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0,
                  path);
}

bool FrameCapture::saveJpeg(const PixelBuffer& frame, const std::filesystem::path& path, int quality, int scale) {
  if (!checked(frame, path, scale)) return false;
  // Checked before scaling, so a bad quality costs no enlarged copy.
  if (quality < 1 || quality > 100) {
    Log::error("[FrameCapture] JPEG quality " + std::to_string(quality) + " is outside 1..100");
    return false;
  }
  const PixelBuffer image = scaled(frame, scale);
  return reported(stbi_write_jpg(path.c_str(), image.width, image.height, 4, image.rgba.data(), quality) != 0, path);
}

PixelBuffer FrameCapture::cropped(const PixelBuffer& frame, int x, int y, int width, int height) {
  const int left = std::clamp(x, 0, frame.width);
  const int top = std::clamp(y, 0, frame.height);
  // The lower bound is left, so the width cannot go negative. In a frame 100 wide, x = -10 with
  // width 30 keeps 0..20, and x = 90 keeps 90..100. A rectangle wholly outside gives an empty
  // part.
  const int right = std::clamp(x + width, left, frame.width);
  const int bottom = std::clamp(y + height, top, frame.height);
  PixelBuffer part{right - left, bottom - top, {}};
  part.rgba.resize(static_cast<std::size_t>(part.width) * part.height * 4);
  for (int row = 0; row < part.height; ++row) {
    const auto from = frame.rgba.begin() + ((static_cast<std::ptrdiff_t>(top + row) * frame.width + left) * 4);
    std::copy(from, from + part.width * 4, part.rgba.begin() + static_cast<std::ptrdiff_t>(row) * part.width * 4);
  }
  return part;
}

PixelBuffer FrameCapture::resampled(const PixelBuffer& frame, int width, int height) {
  if (frame.empty() || width <= 0 || height <= 0) return {};
  PixelBuffer out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    // Samples at the target pixel's centre, (y + 0.5) x source / target, doubled to stay in
    // integers. Shrinking 4 rows to 2 reads rows 1 and 3. The result stays below the source
    // height, and long long keeps the product from overflowing.
    const int sourceY = static_cast<int>((static_cast<long long>(y) * 2 + 1) * frame.height / (2LL * height));
    for (int x = 0; x < width; ++x) {
      const int sourceX = static_cast<int>((static_cast<long long>(x) * 2 + 1) * frame.width / (2LL * width));
      const auto from = frame.rgba.begin() + ((static_cast<std::ptrdiff_t>(sourceY) * frame.width + sourceX) * 4);
      std::copy(from, from + 4, out.rgba.begin() + ((static_cast<std::ptrdiff_t>(y) * width + x) * 4));
    }
  }
  return out;
}

}  // namespace carom
