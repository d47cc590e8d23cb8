/*
 * Turns areas of the screen into pixel buffers and PNG files. A RectTransform becomes a screen
 * rectangle, textureFromUIRect draws a frame and cuts that rectangle out, and writePng stores it;
 * stackBands joins several captures into one tall picture. Failures come back as an empty optional
 * or false.
 */
#include "editor/snapshots/LevelEditorSnapshotMaker.h"

#include <algorithm>
#include <cmath>

#include "editor/controller/LevelEditorController.h"
#include "engine/logging/KDebug.h"
#include "platform/canvas/RectTransform.h"
#include "platform/capture/FrameCapture.h"
#include "platform/files/Files.h"
#include "platform/render/RenderSystem.h"

namespace carom {

std::optional<PixelBuffer> LevelEditorSnapshotMaker::textureFromUIRect(const Rect& screenArea) {
  LevelEditorController* editor = LevelEditorController::current();
  RenderSystem* render = RenderSystem::current();
  if (editor == nullptr || editor->snapCam() == nullptr || render == nullptr || !render->ready()) return std::nullopt;
  // Drawn now: the board may have changed since this frame was drawn.
  render->renderFrame();
  const PixelBuffer frame = render->capture();
  const int width = static_cast<int>(screenArea.width);
  const int height = static_cast<int>(screenArea.height);
  if (frame.empty() || width <= 0 || height <= 0) return std::nullopt;
  // Floor, unlike a plain cast, also rounds negative positions down: -0.5 becomes -1. For the
  // rows, a 600 high frame with the area at y 100 and height 50 gives top = 600 - 100 - 50 = 450.
  const int left = static_cast<int>(std::floor(screenArea.x));
  // Screen rows count from the bottom, the frame's from the top.
  const int top = frame.height - static_cast<int>(std::floor(screenArea.y)) - height;
  PixelBuffer image;
  image.width = width;
  image.height = height;
  // Starts out black, so parts of the area that lie outside the frame stay black and the picture
  // keeps the size asked for.
  image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    const int sourceY = top + y;
    if (sourceY < 0 || sourceY >= frame.height) continue;
    for (int x = 0; x < width; ++x) {
      const int sourceX = left + x;
      if (sourceX < 0 || sourceX >= frame.width) continue;
      const std::size_t from = (static_cast<std::size_t>(sourceY) * frame.width + sourceX) * 4;
      const std::size_t to = (static_cast<std::size_t>(y) * width + x) * 4;
      // Copies red, green and blue only; the loop at the end sets every alpha byte to 255,
      // including pixels that were skipped.
      std::copy(frame.rgba.begin() + static_cast<std::ptrdiff_t>(from),
                frame.rgba.begin() + static_cast<std::ptrdiff_t>(from + 3),
                image.rgba.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// Takes any buffer, so a picture joined by stackBands can be saved the same way as a single
// capture.
bool LevelEditorSnapshotMaker::writePng(const PixelBuffer& image, const std::filesystem::path& path) {
  if (Files::exists(path)) Files::remove(path);
  return FrameCapture::savePng(image, path);
}

bool LevelEditorSnapshotMaker::snapshotUIRect(const Rect& screenArea, const std::filesystem::path& path) {
  const std::optional<PixelBuffer> image = textureFromUIRect(screenArea);
  if (!image) return false;
  KDebug::Log("[LevelEditorSnapshotMaker] Capturing to: " + path.string());
  return writePng(*image, path);
}

Rect LevelEditorSnapshotMaker::rectTransformToScreenRect(const RectTransform& rect) {
  // Corners 0 and 2 are diagonal opposites: (10, 20) and (110, 70) give x 10, y 20, width 100,
  // height 50.
  const auto corners = rect.screenCorners();
  const Vector2 low = corners[0];
  const Vector2 high = corners[2];
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::optional<PixelBuffer> LevelEditorSnapshotMaker::stackBands(const std::vector<PixelBuffer>& captures) {
  if (captures.empty()) return std::nullopt;
  const PixelBuffer& first = captures.front();
  PixelBuffer joined;
  joined.width = first.width;
  joined.height = first.height * static_cast<int>(captures.size());
  joined.rgba.reserve(static_cast<std::size_t>(joined.width) * joined.height * 4);
  // Rows run from the top here, so the last capture comes first.
  for (auto band = captures.rbegin(); band != captures.rend(); ++band) {
    // One band of another size would break the row layout of the joined buffer, so the whole
    // result is dropped. Three 200 by 100 captures give 200 by 300, with the third in rows 0 to
    // 99.
    if (band->width != first.width || band->height != first.height) return std::nullopt;
    joined.rgba.insert(joined.rgba.end(), band->rgba.begin(), band->rgba.end());
  }
  return joined;
}

}  // namespace carom
