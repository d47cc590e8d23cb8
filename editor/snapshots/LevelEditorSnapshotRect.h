#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/boot/SingletonComponent.h"
#include "platform/canvas/Rect.h"
#include "platform/core/Ref.h"
#include "platform/render/PixelBuffer.h"

namespace carom {

class RectTransform;
class Text;

// The capture frame: a screen area placed over the board, with an optional title strip on top.
// Writes set snapshots ("snapshot_<set id>.png") and level snapshots into their folders.
class LevelEditorSnapshotRect : public SingletonComponent<LevelEditorSnapshotRect> {
 public:
  static constexpr const char* kFilePrefix = "snapshot_";

  // The frame's screen area, in pixels from the bottom-left.
  Rect myRect;
  Ref<RectTransform> extraRect;
  Ref<Text> snapLabel;
  bool showTitle = true;

  void resetRect(const RectTransform& baseRect);
  void addRect(const RectTransform& newRect);
  void setSnapshotRect(const Rect& rect);
  static Rect joinRects(const Rect& a, const Rect& b);

  bool takeSnapshot(std::string_view contents, const std::filesystem::path& path);
  bool snapshotLevelSet(std::string_view contents);
  bool snapshotLevel(std::string_view contents);
  std::optional<PixelBuffer> textureFromRect();

  // The folders are made when missing; an id that cannot name a file gives none.
  static std::optional<std::filesystem::path> levelSetSnapshotPath(std::string_view name);
  static std::optional<std::filesystem::path> levelSnapshotPath(std::string_view name);
  // "snapshot_" + the name with spaces as "_" + ".png"; level names are padded to six digits first.
  static std::string setFileName(std::string_view name);
  static std::string levelFileName(std::string_view name);

 protected:
  void awake() override;

 private:
  float titleHeight() const;
  void placeTitle(bool shown);
};

}  // namespace carom
