/*
 * Shows one set of a level as a snapshot in the stack and lets it be tapped or dragged onto a
 * sibling. setLevelSet resets the preview for a new set, and showBadRows may then cover part of
 * it, using the height just found. A tap reports the preview upwards. A drag runs through the
 * shared drag icon, which records source and destination; on release the destination takes over
 * the dragged set and the change is reported.
 */
#include "editor/snapshots/LevelEditorSetSnapPreview.h"

#include "editor/snapshots/LevelEditorSetDragIcon.h"
#include "editor/snapshots/LevelEditorSnapTextureLibrary.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

// Moves shorter than this many seconds are made at once, without an animation.
constexpr float kJumpBelow = 0.01f;

}  // namespace

// The preview, its snapshot and its highlight must keep one size, so they are set together.
// showBadRows later relies on the height kept here.
void LevelEditorSetSnapPreview::setHeight(float height) {
  snapHeight = height;
  if (RectTransform* rect = myRect.get()) rect->sizeDelta = {maxSnapWidth, height};
  if (RectTransform* rect = snapRect.get()) rect->sizeDelta = {maxSnapWidth, height};
  if (Image* highlight = highlightRect.get()) highlight->rectTransform()->sizeDelta = {maxSnapWidth, height};
}

void LevelEditorSetSnapPreview::setLevelSet(std::string_view setID, bool, bool hasProc) {
  levelSetID = std::string(setID);
  RawImage* image = snapshot.get();
  if (image) {
    // The image lets go of the texture before shown_ gives up its share below, so it does not
    // point at a texture that may be gone.
    image->texture = nullptr;
    image->color = Rgba::clear();
  }
  shown_.reset();
  hasProceduralContent = hasProc;
  setActive(badRowCover, false);
  setActive(topBorder, true);
  setActive(clearScreen, false);
  Text* label = setIDLabel.get();
  if (setID.empty()) {
    if (label) label->text = "<color=red>MISSING LEVEL SET</color>";
    setHeight(kMissingHeight);
  } else {
    if (label) label->text = (hasProc ? "[PR] " : "") + levelSetID;
    // Used when there is no image to ask for a height.
    float height = static_cast<float>(LevelEditorSnapTextureLibrary::kNoSnapshotHeight);
    if (image) {
      height = static_cast<float>(LevelEditorSnapTextureLibrary::instance().setTextureOnImage(
          *image, setID, static_cast<int>(maxSnapWidth), shown_));
    }
    setHeight(height);
  }
  // The preview may have been selected or lit as a drop target for its former set.
  setSelected(false);
}

// Covers the top rows of the snapshot. With a height of 200, 10 rows and 3 bad ones, the cover is
// 200 / 10 * 3 = 60 high and moves up by (200 - 60) / 2 = 70, so its upper edge meets the
// snapshot's at 100. It has to follow setLevelSet, which hides the cover and sets the height.
void LevelEditorSetSnapPreview::showBadRows(int rowCount, int badRowCount) {
  RectTransform* cover = badRowCover.get();
  if (cover == nullptr || rowCount <= 0) return;
  cover->gameObject()->setActive(true);
  setActive(topBorder, false);
  const float height = snapHeight / static_cast<float>(rowCount) * static_cast<float>(badRowCount);
  cover->sizeDelta = {maxSnapWidth, height};
  cover->setAnchoredPosition({0, (snapHeight - height) / 2});
}

void LevelEditorSetSnapPreview::setSelected(bool flag) {
  selected = flag;
  showHighlight(flag);
}

// Changes the look but not the selected flag, so a drag can light a preview in passing and restore
// it afterwards.
void LevelEditorSetSnapPreview::showHighlight(bool shown) {
  if (Image* highlight = highlightRect.get()) highlight->gameObject()->setActive(shown);
}

void LevelEditorSetSnapPreview::layout(float x, float y, float z, float time) {
  // A move still running would keep writing positions against the new one.
  if (move_) {
    stopRoutine(*move_);
    move_.reset();
  }
  moveDestination = {x, y, z};
  Transform* at = transform();
  if (time < kJumpBelow) {
    at->setLocalPosition(moveDestination);
    return;
  }
  // Starts from where the preview is now, so a move broken off halfway goes on without a jump.
  moveStart = at->localPosition();
  // The preview may be destroyed while the move runs, so the callbacks hold a Ref and test it.
  Ref<LevelEditorSetSnapPreview> self(this);
  move_ = AnimationHelper::lerpMe(
      this, time,
      [self](float t) {
        if (LevelEditorSetSnapPreview* preview = self.get()) {
          preview->transform()->setLocalPosition(
              AnimationHelper::lerpNoClamp(preview->moveStart, preview->moveDestination, t));
        }
      },
      [self] {
        if (LevelEditorSetSnapPreview* preview = self.get()) {
          // Ends exactly on the target, whatever the last step gave.
          preview->transform()->setLocalPosition(preview->moveDestination);
          preview->move_.reset();
        }
      });
}

void LevelEditorSetSnapPreview::buttonWasPressed() {
  sendMessageUpwards(kWasSelected, std::any(Ref<LevelEditorSetSnapPreview>(this)),
                     SendMessageOptions::DontRequireReceiver);
}

// A press counts as a tap until a drag begins. The flag stays set until the next press, so the
// release that ends a drag selects nothing.
void LevelEditorSetSnapPreview::onPointerDown(PointerEventData&) { didDrag = false; }

void LevelEditorSetSnapPreview::onPointerUp(PointerEventData&) {
  if (!didDrag) buttonWasPressed();
}

// Searches the siblings under the same parent and returns the first active one whose screen area
// holds the point. That can be this preview itself, which onDrag sorts out.
LevelEditorSetSnapPreview* LevelEditorSetSnapPreview::previewAt(Vector2 screen) const {
  Transform* holder = transform()->parent();
  if (holder == nullptr) return nullptr;
  for (Transform* child : holder->children()) {
    GameObject* object = child->gameObject();
    auto* preview = object->getComponent<LevelEditorSetSnapPreview>();
    auto* rect = object->getComponent<RectTransform>();
    if (preview && rect && object->activeInHierarchy() && rect->screenRect().contains(screen)) return preview;
  }
  return nullptr;
}

void LevelEditorSetSnapPreview::onBeginDrag(PointerEventData& data) {
  didDrag = true;
  LevelEditorSetDragIcon* icon = LevelEditorSetDragIcon::current();
  if (icon == nullptr) return;
  icon->levelSetDragSource = Ref<LevelEditorSetSnapPreview>(this);
  const RawImage* image = snapshot.get();
  // Without an image the whole texture is shown.
  icon->showLevelSet(levelSetID, image ? image->uvRect : Rect{0, 0, 1, 1});
  icon->moveTo(data.position);
  icon->levelSetIsDragging = true;
}

void LevelEditorSetSnapPreview::onDrag(PointerEventData& data) {
  LevelEditorSetDragIcon* icon = LevelEditorSetDragIcon::current();
  if (icon == nullptr || !icon->levelSetIsDragging) return;
  icon->moveTo(data.position);
  LevelEditorSetSnapPreview* over = previewAt(data.position);
  // A set cannot be dropped on itself, so its own preview counts as no destination.
  if (over == this) over = nullptr;
  LevelEditorSetSnapPreview* previous = icon->levelSetDragDestination.get();
  if (previous == over) return;
  // The preview just left goes back to the highlight its selection calls for, which may still be
  // on.
  if (previous) previous->showHighlight(previous->selected);
  if (over) over->showHighlight(true);
  icon->levelSetDragDestination = Ref<LevelEditorSetSnapPreview>(over);
}

void LevelEditorSetSnapPreview::onEndDrag(PointerEventData& data) {
  LevelEditorSetDragIcon* icon = LevelEditorSetDragIcon::current();
  if (icon == nullptr) return;
  // Looks up the destination once more at the point of release, which may differ from that of the
  // last drag event.
  onDrag(data);
  LevelEditorSetSnapPreview* destination = icon->levelSetDragDestination.get();
  if (destination && destination != this) {
    destination->setLevelSet(levelSetID, true, false);
    sendMessageUpwards(kWasDeselected, {}, SendMessageOptions::DontRequireReceiver);
    sendMessageUpwards(kSetsDidChange, {}, SendMessageOptions::DontRequireReceiver);
  }
  // Comes last, as it clears the destination read above.
  icon->cleanup();
}

}  // namespace carom
