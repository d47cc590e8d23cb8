/*
 * Shows one level as a label and a stack of level set snapshots, and turns pointer events on the
 * tile into taps and drags. Setting a level only looks it up and labels it; the pictures wait for
 * generateLevelDisplay, so a strip can put that work off. Snapshot images are pooled per tile and
 * given back when another level is set. During a drag the shared LevelEditorTinyLevelDragIcon
 * holds the source, the tile under the pointer and the dragging flag, and a message to the parents
 * reports the result.
 */
#include "editor/reorder/LevelEditorTinyLevelDisplay.h"

#include <algorithm>

#include "editor/controller/LevelEditorController.h"
#include "editor/export/LevelSetIds.h"
#include "editor/reorder/LevelEditorTinyLevelDragIcon.h"
#include "editor/snapshots/LevelEditorSnapTextureLibrary.h"
#include "engine/logging/KDebug.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace carom {
namespace {

// The level id without its map part ("springfair_12a" -> "12a").
std::string withoutMap(std::string_view id) {
  const std::size_t cut = id.rfind('_');
  return std::string(cut == std::string_view::npos ? id : id.substr(cut + 1));
}

// Gives 0 when no editor or board is there; generateLevelDisplay then draws the set uncropped and
// counts no rows for it.
int setRows(std::string_view setID) {
  LevelEditorController* editor = LevelEditorController::current();
  ProceduralLevelFactory* board = editor ? editor->factory.get() : nullptr;
  return board ? board->rowsInLevelSet(setID) : 0;
}

}  // namespace

void LevelEditorTinyLevelDisplay::setLabel(std::string_view labelID) {
  KDebug::LogGreen("set label: " + std::string(labelID));
  std::string text(labelID);
  // Puts the map and the level on separate lines when a full id is passed, as "springfair_12b" is.
  std::replace(text.begin(), text.end(), '_', '\n');
  if (Text* label = levelLabel.get()) label->text = text;
}

void LevelEditorTinyLevelDisplay::showLevelRev() {
  LevelController* catalogue = LevelController::instance();
  const auto revisions = catalogue ? catalogue->existingRevisionsForLevel(itemID) : std::vector<std::string>{};
  if (revisions.size() <= 1) {
    setLabel(withoutMap(itemID));
    return;
  }
  std::string marks;
  // The first entry is left out, so a list of three ending in a and b labels level 12 as "12+ab".
  for (std::size_t i = 1; i < revisions.size(); ++i) marks += revisions[i];
  setLabel(withoutMap(itemID) + "+" + marks);
}

// Labels the tile as if the level baseID had moved to fakeID: the letters come from baseID, the
// name from fakeID. If 12 has the further revision a, faking it as springfair_7 gives "7+a".
// Without further revisions fakeID keeps its own letter.
void LevelEditorTinyLevelDisplay::fakeLevelRev(std::string_view baseID, std::string_view fakeID) {
  LevelController* catalogue = LevelController::instance();
  const auto revisions = catalogue ? catalogue->existingRevisionsForLevel(baseID) : std::vector<std::string>{};
  const std::string fakeBase = withoutMap(LevelController::baseComponentsOfID(fakeID));
  if (revisions.size() <= 1) {
    setLabel(withoutMap(fakeID));
    return;
  }
  std::string marks;
  for (std::size_t i = 1; i < revisions.size(); ++i) marks += revisions[i];
  setLabel(fakeBase + "+" + marks);
}

// The images let go of their textures before shown_ gives up its shares in them, so no image is
// left pointing at a released texture.
void LevelEditorTinyLevelDisplay::resetSnapPool() {
  for (const auto& snapshot : used_) {
    if (RawImage* image = snapshot.get()) {
      image->texture = nullptr;
      image->gameObject()->setActive(false);
      snapPool_.push_back(snapshot);
    }
  }
  used_.clear();
  shown_.clear();
}

RawImage* LevelEditorTinyLevelDisplay::nextSnapshot() {
  RawImage* image = nullptr;
  // Pooled images may have been destroyed, so dead entries are dropped until a live one turns up.
  while (image == nullptr && !snapPool_.empty()) {
    image = snapPool_.back().get();
    snapPool_.pop_back();
  }
  if (image == nullptr) {
    if (used_.size() >= kSnapPoolSize * 4) return nullptr;
    RectTransform* rect = RectTransform::create("Snapshot", snapHolder.get());
    image = rect->gameObject()->addComponent<RawImage>();
    image->raycastTarget = false;
  }
  image->gameObject()->setActive(true);
  // A reused image may still carry the crop that generateLevelDisplay gave it for another level.
  image->uvRect = {0, 0, 1, 1};
  // A set without a snapshot leaves its place empty.
  image->color = Rgba::clear();
  used_.emplace_back(image);
  return image;
}

// Leaves the tile undrawn with needsGeneration set. itemID has to be stored before the label is
// made, because showLevelRev reads it. An id with no level is kept too, with a red label and the
// plus shown, so the tile can still be tapped or dropped on.
void LevelEditorTinyLevelDisplay::setLevel(std::string_view levelName, bool showRev) {
  if (RectTransform* rect = myRect.get()) {
    maxWidth = rect->sizeDelta.x;
    maxHeight = rect->sizeDelta.y;
  }
  itemID = std::string(levelName);
  resetSnapPool();
  needsGeneration = true;
  LevelController* catalogue = LevelController::instance();
  myLevel = catalogue && catalogue->levelWithNameExists(levelName) ? catalogue->levelWithName(levelName) : nullptr;
  if (Text* label = levelLabel.get()) label->color = Rgba::white();
  setActive(bigPlus, myLevel == nullptr);
  if (!myLevel) {
    setLabel("<color=red>" + withoutMap(itemID) + "</color>");
  } else if (showRev) {
    showLevelRev();
  } else {
    setLabel(withoutMap(itemID));
  }
}

void LevelEditorTinyLevelDisplay::setLevelImmediate(std::string_view levelName, bool showRev) {
  setLevel(levelName, showRev);
  generateLevelDisplay();
}

// Draws the sets in order until they cover the rows needed for three stars. Repeated calls do
// nothing until setLevel sets needsGeneration again.
void LevelEditorTinyLevelDisplay::generateLevelDisplay() {
  if (!needsGeneration) return;
  needsGeneration = false;
  totalHeight = 0.0f;
  currentRows = 0;
  if (!myLevel) return;
  totalRows = myLevel->rowsToStar(3);
  LevelEditorSnapTextureLibrary& library = LevelEditorSnapTextureLibrary::instance();
  std::vector<RawImage*> placed;
  for (const std::string& entry : myLevel->levelSets) {
    for (const std::string& setID : LevelSetIds::split(entry)) {
      if (currentRows >= totalRows) break;
      RawImage* image = nextSnapshot();
      if (image == nullptr) break;
      std::shared_ptr<SnapshotTexture> held;
      float height = static_cast<float>(library.setTextureOnImage(*image, setID, static_cast<int>(maxWidth), held));
      // Keeps a share in the texture for as long as the tile shows it.
      shown_.push_back(held);
      const int rows = setRows(setID);
      const int needed = totalRows - currentRows;
      // If 20 rows are needed and the sets have 12 and 16, the second has 8 left to fill: 8 / 16 =
      // 0.5, so half its picture is shown at half the height. Height and uvRect must shrink
      // together, or the picture would be stretched.
      if (rows > needed && rows > 0) {
        // Only the rows the level still plays, from the bottom of the snapshot.
        const float fraction = static_cast<float>(needed) / static_cast<float>(rows);
        image->uvRect.height *= fraction;
        height *= fraction;
      }
      image->rectTransform()->sizeDelta = {maxWidth, height};
      // Each later set goes in front of the earlier ones in sibling order, so the order is the
      // reverse of the level's list.
      image->transform()->setAsFirstSibling();
      // Counts one unit for the gap between two pictures.
      if (!placed.empty()) totalHeight += 1.0f;
      totalHeight += height;
      currentRows += rows;
      placed.push_back(image);
    }
  }
  // Shrinks width and height alike to keep the proportions: a stack of 300 in a tile of 150 gets
  // scale 0.5.
  if (totalHeight > maxHeight && totalHeight > 0.0f) {
    const float scale = maxHeight / totalHeight;
    for (RawImage* image : placed) image->rectTransform()->sizeDelta *= scale;
  }
}

void LevelEditorTinyLevelDisplay::levelWithIDDidUpdate(std::string_view levelID) {
  // Compares ids without their revision, so a change to 12b also redraws the tile of 12, whose
  // label lists the letters.
  if (LevelController::baseComponentsOfID(levelID) == LevelController::baseComponentsOfID(itemID)) {
    setLevelImmediate(itemID, true);
  }
}

void LevelEditorTinyLevelDisplay::showAs(LevelEditorTinyLevelDisplay& other, std::string_view labelOverride) {
  setLevelImmediate(other.itemID, true);
  // Must follow setLevelImmediate, which writes a label of its own.
  if (!labelOverride.empty()) setLabel(labelOverride);
}

bool LevelEditorTinyLevelDisplay::isOnScreen(const Camera* camera) const {
  const RectTransform* rect = myRect.get();
  if (rect == nullptr) return false;
  const float width = camera ? camera->pixelWidth() : static_cast<float>(Screen::width());
  const float height = camera ? camera->pixelHeight() : static_cast<float>(Screen::height());
  // One corner inside, edges included, is enough, so a tile scrolled halfway out still gets drawn.
  for (const Vector2& corner : rect->screenCorners()) {
    if (corner.x >= 0 && corner.y >= 0 && corner.x <= width && corner.y <= height) return true;
  }
  return false;
}

void LevelEditorTinyLevelDisplay::showOutline(bool shown) {
  if (Image* line = outline.get()) line->gameObject()->setActive(shown);
}

LevelEditorTinyLevelDisplay* LevelEditorTinyLevelDisplay::tileAt(Vector2 screen,
                                                                 const LevelEditorTinyLevelDisplay* except) {
  const LevelEditorTinyLevelDragIcon* icon = LevelEditorTinyLevelDragIcon::current();
  const LevelEditorTinyLevelDisplay* dragged = icon ? icon->dragIcon.get() : nullptr;
  for (LevelEditorTinyLevelDisplay* tile : findObjectsOfType<LevelEditorTinyLevelDisplay>()) {
    // The tile on the drag icon follows the pointer and could otherwise be found in place of the
    // tile beneath it.
    if (tile == except || tile == dragged || !tile->raycastTarget_) continue;
    const RectTransform* rect = tile->myRect.get();
    if (rect && rect->screenRect().contains(screen)) return tile;
  }
  return nullptr;
}

void LevelEditorTinyLevelDisplay::onPointerDown(PointerEventData&) {
  // onBeginDrag raises this flag again, and onPointerUp reads it to tell a tap from a drag.
  if (myLevel) didDrag = false;
}

void LevelEditorTinyLevelDisplay::onPointerUp(PointerEventData&) {
  if (didDrag) return;
  if (LevelEditorTinyLevelDragIcon* icon = LevelEditorTinyLevelDragIcon::current()) {
    icon->dragSource = Ref<LevelEditorTinyLevelDisplay>(this);
  }
  sendMessageUpwards(kShowPopup, std::any(Ref<LevelEditorTinyLevelDisplay>(this)),
                     SendMessageOptions::DontRequireReceiver);
}

void LevelEditorTinyLevelDisplay::onBeginDrag(PointerEventData& data) {
  LevelEditorTinyLevelDragIcon* icon = LevelEditorTinyLevelDragIcon::current();
  // An empty tile cannot be dragged. As levelIsDragging then stays unset here, onDrag and
  // onEndDrag ignore the rest of the gesture.
  if (!myLevel || icon == nullptr) return;
  didDrag = true;
  icon->dragSource = Ref<LevelEditorTinyLevelDisplay>(this);
  icon->showLevel(itemID);
  icon->moveTo(data.position);
  icon->levelIsDragging = true;
}

void LevelEditorTinyLevelDisplay::onDrag(PointerEventData& data) {
  LevelEditorTinyLevelDragIcon* icon = LevelEditorTinyLevelDragIcon::current();
  if (icon == nullptr || !icon->levelIsDragging) return;
  icon->moveTo(data.position);
  LevelEditorTinyLevelDisplay* over = tileAt(data.position, this);
  LevelEditorTinyLevelDisplay* previous = icon->dragDestination.get();
  // The outlines change only when the pointer reaches another tile. Leaving all tiles makes over
  // null, which clears the destination, so a drop there is no move.
  if (previous == over) return;
  if (previous) previous->showOutline(false);
  if (over) over->showOutline(true);
  icon->dragDestination = Ref<LevelEditorTinyLevelDisplay>(over);
}

void LevelEditorTinyLevelDisplay::onEndDrag(PointerEventData& data) {
  LevelEditorTinyLevelDragIcon* icon = LevelEditorTinyLevelDragIcon::current();
  if (icon == nullptr || !icon->levelIsDragging) return;
  // Looks up the tile at the release point once more, since the pointer may have moved after the
  // last drag event.
  onDrag(data);
  icon->hideIcon();
  KDebug::LogGreen("END DRAG!");
  LevelEditorTinyLevelDisplay* destination = icon->dragDestination.get();
  if (destination) destination->showOutline(false);
  // With a destination the icon is hidden but not cleaned up, because the panel still reads both
  // tiles from it. With none, no message goes out, so the cleanup happens here.
  if (destination && destination != this) {
    sendMessageUpwards(kDragDidComplete, {}, SendMessageOptions::DontRequireReceiver);
  } else {
    icon->cleanup();
  }
}

}  // namespace carom
