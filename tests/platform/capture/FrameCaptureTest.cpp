/*
 * Saves tiny PixelBuffers through FrameCapture and judges the result by the file on disk. The PNG
 * is loaded back and its pixels compared; the JPEG only has to exist and hold some bytes. Refused
 * saves must return false and leave a log entry, which Log::Capture collects.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/capture/FrameCapture.h"
#include "platform/log/Log.h"
#include "tests/support/ScratchFolder.h"

namespace carom {
namespace {

PixelBuffer twoByOne() {
  PixelBuffer frame;
  frame.width = 2;
  frame.height = 1;
  frame.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  return frame;
}

TEST(FrameCapture, WritesPngAtAMultipleOfTheFrameSize) {
  const ScratchFolder folder;
  const auto path = folder.path() / "capture.png";
  ASSERT_TRUE(FrameCapture::savePng(twoByOne(), path, 3));
  SDL_Surface* image = IMG_Load(path.c_str());
  ASSERT_NE(image, nullptr);
  // Conversion fixes the byte order to red, green, blue, alpha, so the offsets below hold whatever
  // format the loader chose.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(rgba->w, 6);
  EXPECT_EQ(rgba->h, 3);
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
  EXPECT_EQ(p[0], 255);                            // left third red
  // Row 2, column 5, byte 2: the blue of the last pixel. Rows are stepped by pitch because a
  // surface may pad them.
  EXPECT_EQ(p[2 * rgba->pitch + 5 * 4 + 2], 255);  // bottom right blue
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
}

TEST(FrameCapture, RefusesWhatItCannotWrite) {
  Log::Capture log;
  const ScratchFolder folder;
  const auto& dir = folder.path();
  EXPECT_FALSE(FrameCapture::savePng(PixelBuffer{}, dir / "empty.png"));
  EXPECT_FALSE(FrameCapture::savePng(twoByOne(), dir / "x.png", 0));
  EXPECT_FALSE(FrameCapture::saveJpeg(twoByOne(), dir / "x.jpg", 0));
  EXPECT_FALSE(FrameCapture::savePng(twoByOne(), dir / "no-such-folder" / "x.png"));
  // One entry for each of the four refusals above.
  EXPECT_EQ(log.entries().size(), 4u);
  const auto jpeg = dir / "capture.jpg";
  EXPECT_TRUE(FrameCapture::saveJpeg(twoByOne(), jpeg, 80));
  EXPECT_GT(std::filesystem::file_size(jpeg), 0u);
}

}  // namespace
}  // namespace carom
