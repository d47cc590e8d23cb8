/*
 * Takes the picture of the set on the board by framing its first to last active place and
 * capturing that frame. A fixed set goes through the frame's own snapshot; one with procedural
 * content is captured band by band, stacked and written as a PNG here. Each failure on the way
 * gives false.
 */
#include "editor/snapshots/LevelEditorBoardSnapshot.h"

#include <string>
#include <vector>

#include "editor/cells/LevelEditorBlockPlace.h"
#include "editor/playfield/LevelEditorPlayfield.h"
#include "editor/snapshots/LevelEditorSnapshotMaker.h"
#include "editor/snapshots/LevelEditorSnapshotRect.h"
#include "engine/logging/KDebug.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"

namespace carom {
namespace {

// The path is settled first, so a set without one fails before any row is rolled again. The roll
// also follows the last capture, so the board ends with rows that are not in the picture.
bool multiSnapshot(LevelEditorSnapshotRect& frame, LevelEditorPlayfield& board, std::string_view setID) {
  KDebug::Log("MULTISNAP " + std::string(setID));
  const auto path = LevelEditorSnapshotRect::levelSetSnapshotPath(setID);
  if (!path) return false;
  std::vector<PixelBuffer> captures;
  for (int band = 0; band < LevelEditorBoardSnapshot::kBands; ++band) {
    std::optional<PixelBuffer> capture = frame.textureFromRect();
    if (!capture) return false;
    captures.push_back(std::move(*capture));
    // Every generated row rolls again.
    board.refreshRows(false);
  }
  const std::optional<PixelBuffer> joined = LevelEditorSnapshotMaker::stackBands(captures);
  if (!joined) return false;
  KDebug::Log("[MULTISNAP] Capturing to: " + path->string());
  return LevelEditorSnapshotMaker::writePng(*joined, *path);
}

}  // namespace

bool LevelEditorBoardSnapshot::snapshotLevelSet(LevelEditorPlayfield& board, std::string_view setID) {
  LevelEditorSnapshotRect* frame = LevelEditorSnapshotRect::instance();
  LevelEditorBlockPlace* first = board.firstActive();
  LevelEditorBlockPlace* last = board.lastActive();
  if (frame == nullptr || first == nullptr || last == nullptr || setID.empty()) return false;
  frame->showTitle = false;
  const auto* firstRect = first->gameObject()->getComponent<RectTransform>();
  const auto* lastRect = last->gameObject()->getComponent<RectTransform>();
  if (firstRect == nullptr || lastRect == nullptr) return false;
  // resetRect drops the area of an earlier snapshot; adding the last place then stretches the
  // frame across everything between the two.
  frame->resetRect(*firstRect);
  frame->addRect(*lastRect);
  if (board.hasProceduralContent()) return multiSnapshot(*frame, board, setID);
  return frame->snapshotLevelSet(setID);
}

}  // namespace carom
