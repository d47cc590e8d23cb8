#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/canvas/Rect.h"
#include "platform/render/PixelBuffer.h"

namespace carom {

class RectTransform;

// Reads screen areas back from the renderer: the frame is drawn once as the scene stands now and
// only the asked area is kept, opaque. Without the editor's snapshot camera there is no picture.
class LevelEditorSnapshotMaker {
 public:
  static std::optional<PixelBuffer> textureFromUIRect(const Rect& screenArea);
  // Captures the area into a PNG at the path, deleting a file already there; false when nothing
  // was captured or written.
  static bool snapshotUIRect(const Rect& screenArea, const std::filesystem::path& path);
  static bool writePng(const PixelBuffer& image, const std::filesystem::path& path);
  static Rect rectTransformToScreenRect(const RectTransform& rect);
  // The captures one above the other, the first as the bottom band; none unless all share a size.
  static std::optional<PixelBuffer> stackBands(const std::vector<PixelBuffer>& captures);
};

}  // namespace carom
