/*
 * Keeps one screen area, myRect, and writes the picture inside it to PNG files. Callers set the
 * area through resetRect and addRect, or through setSnapshotRect, before asking for a snapshot.
 * The snapshot methods turn an id into a checked path, then takeSnapshot shows the title strip,
 * has LevelEditorSnapshotMaker capture the area and hides the strip again. textureFromRect
 * captures the same area into memory and leaves the strip alone.
 */
#include "editor/snapshots/LevelEditorSnapshotRect.h"

#include <algorithm>

#include "editor/snapshots/LevelEditorSnapTextureLibrary.h"
#include "editor/snapshots/LevelEditorSnapshotMaker.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/logging/KDebug.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

constexpr std::size_t kPaddedLevelName = 6;

// Set ids come from configuration lines, remote ones too: only these characters may name a file.
bool safeFileName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::optional<std::filesystem::path> inFolder(const std::string& folder, const std::string& fileName) {
  // The last four characters are the ".png" that setFileName appends to the names both callers
  // pass. They come off before the check because a dot is not an allowed character.
  if (!safeFileName(fileName.substr(0, fileName.size() - 4))) {
    KDebug::LogError("[LevelEditorSnapshotRect] Refused the snapshot name '" + fileName + "'");
    return std::nullopt;
  }
  // Without a configured folder the path is the bare file name, relative to the working directory.
  if (folder.empty()) return std::filesystem::path(fileName);
  if (!Files::isFolder(folder)) Files::createFolder(folder);
  return std::filesystem::path(folder) / fileName;
}

}  // namespace

void LevelEditorSnapshotRect::awake() {
  SingletonComponent<LevelEditorSnapshotRect>::awake();
  // One frame per editor scene: snapshots cached by an earlier scene may be out of date.
  LevelEditorSnapTextureLibrary::instance().clear();
  if (RectTransform* strip = extraRect.get()) strip->gameObject()->setActive(false);
}

void LevelEditorSnapshotRect::resetRect(const RectTransform& baseRect) {
  myRect = LevelEditorSnapshotMaker::rectTransformToScreenRect(baseRect);
}

void LevelEditorSnapshotRect::addRect(const RectTransform& newRect) {
  // The area can only grow here, so a new selection has to start with resetRect or the old area
  // stays included.
  myRect = joinRects(myRect, LevelEditorSnapshotMaker::rectTransformToScreenRect(newRect));
}

// The smallest rectangle around both, gaps included: {0, 0, 100, 50} and {80, -10, 40, 30} give
// {0, -10, 120, 60}.
Rect LevelEditorSnapshotRect::joinRects(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.xMin(), b.xMin());
  const float y0 = std::min(a.yMin(), b.yMin());
  const float x1 = std::max(a.xMax(), b.xMax());
  const float y1 = std::max(a.yMax(), b.yMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

float LevelEditorSnapshotRect::titleHeight() const {
  const RectTransform* strip = extraRect.get();
  return strip ? LevelEditorSnapshotMaker::rectTransformToScreenRect(*strip).height : 0.0f;
}

void LevelEditorSnapshotRect::setSnapshotRect(const Rect& rect) {
  // With a title the rectangle sits in the frame's lower part, under the strip.
  myRect = rect;
  // Only the height grows, so the bottom edge stays put: y 100 and height 400 with a strip 60 high
  // become height 460, with the top at 560.
  if (showTitle) myRect.height += titleHeight();
}

void LevelEditorSnapshotRect::placeTitle(bool shown) {
  RectTransform* strip = extraRect.get();
  if (strip == nullptr) return;
  strip->gameObject()->setActive(shown);
  const RectTransform* area = strip->parentRect();
  Vector2 local;
  // Half a strip below the area's top edge: with the top at 560 and a strip 60 high, the centre is
  // at y 530.
  const Vector2 centre{myRect.center().x, myRect.yMax() - titleHeight() / 2};
  if (shown && area && area->screenPointToLocalPoint(centre, local)) strip->setAnchoredPosition(local);
}

bool LevelEditorSnapshotRect::takeSnapshot(std::string_view contents, const std::filesystem::path& path) {
  if (showTitle) {
    if (Text* label = snapLabel.get()) label->text = std::string(contents);
    placeTitle(true);
  }
  const bool written = LevelEditorSnapshotMaker::snapshotUIRect(myRect, path);
  // Runs after a failed capture too, so the strip does not stay over the board.
  placeTitle(false);
  return written;
}

bool LevelEditorSnapshotRect::snapshotLevelSet(std::string_view contents) {
  // An empty id would still make the acceptable file name "snapshot_.png", so it is turned away
  // before the path is built.
  if (contents.empty()) return false;
  const auto path = levelSetSnapshotPath(contents);
  return path && takeSnapshot(contents, *path);
}

bool LevelEditorSnapshotRect::snapshotLevel(std::string_view contents) {
  const auto path = levelSnapshotPath(contents);
  return path && takeSnapshot(contents, *path);
}

std::optional<PixelBuffer> LevelEditorSnapshotRect::textureFromRect() {
  return LevelEditorSnapshotMaker::textureFromUIRect(myRect);
}

std::string LevelEditorSnapshotRect::setFileName(std::string_view name) {
  std::string id(name);
  std::replace(id.begin(), id.end(), ' ', '_');
  return kFilePrefix + id + ".png";
}

std::string LevelEditorSnapshotRect::levelFileName(std::string_view name) {
  std::string padded(name);
  // "42" becomes "000042", and so "snapshot_000042.png"; names of six or more characters stay as
  // they are.
  if (padded.size() < kPaddedLevelName) padded.insert(0, kPaddedLevelName - padded.size(), '0');
  return setFileName(padded);
}

std::optional<std::filesystem::path> LevelEditorSnapshotRect::levelSetSnapshotPath(std::string_view name) {
  return inFolder(ConfigurationController::levelSetSnapshotDirectory(), setFileName(name));
}

std::optional<std::filesystem::path> LevelEditorSnapshotRect::levelSnapshotPath(std::string_view name) {
  return inFolder(ConfigurationController::levelSnapshotDirectory(), levelFileName(name));
}

}  // namespace carom
