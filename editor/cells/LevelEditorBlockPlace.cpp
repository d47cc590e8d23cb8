/*
 * Keeps one editor cell's content in two icon layers, the base for block and treasure and the
 * overlay for the secondary block, and reads it back from them. `attachIconControllers` has to run
 * first; until then the getters report an empty cell and the setters have no layer to change.
 * Placing a tile goes through `setTile`, which either fills both layers or, when the same
 * rotatable kind is placed again, turns it to the next angle that has a graphic. A procedural cell
 * also owns a block set, which is added to and removed from the editor controller's list together
 * with the cell's state.
 */
#include "editor/cells/LevelEditorBlockPlace.h"

#include <array>
#include <cmath>

#include "editor/cells/LevelEditorBlockIconController.h"
#include "editor/cells/TileRotations.h"
#include "editor/controller/LevelEditorController.h"
#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"
#include "levels/rows/BlockMeta.h"
#include "levels/rows/BlockSetMeta.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/device/Guid.h"

namespace carom {
namespace {

constexpr float kHeldBlockScale = 0.75f;

// Brings any angle into 0 up to, but not including, 360: 450 becomes 90, and -90, which `fmod`
// leaves negative, becomes 270.
float normalised(float degrees) {
  const float turned = std::fmod(degrees, 360.0f);
  return turned < 0 ? turned + 360.0f : turned;
}

bool holdsSmallSecondary(BlockType base) {
  return base == BlockType::polymorph || base == BlockType::jelly || base == BlockType::knock ||
         base == BlockType::hermit;
}

LevelEditorController* editor() { return LevelEditorController::current(); }

}  // namespace

BlockType LevelEditorBlockPlace::blockType() const {
  const auto* layer = iconBase.get();
  return layer ? layer->blockType : BlockType::none;
}

BlockType LevelEditorBlockPlace::blockTypeSecondary() const {
  const auto* layer = iconOverlay.get();
  return layer ? layer->blockType : BlockType::none;
}

BlockTreasureType LevelEditorBlockPlace::treasureType() const {
  const auto* layer = iconBase.get();
  return layer ? layer->treasureType : BlockTreasureType::none;
}

bool LevelEditorBlockPlace::isProcedural() const {
  const auto* layer = iconBase.get();
  return layer != nullptr && layer->procedural;
}

float LevelEditorBlockPlace::currentAngle() const {
  const auto* layer = iconBase.get();
  return layer ? layer->angle() : 0.0f;
}

float LevelEditorBlockPlace::currentSecondaryAngle() const {
  const auto* layer = iconOverlay.get();
  return layer ? layer->angle() : 0.0f;
}

// Procedural is tested first because such a cell's base layer also reports the square kind. A
// block is named before its treasure, and an empty cell acts as the eraser.
std::string LevelEditorBlockPlace::description() const {
  if (isProcedural()) return "procedural";
  if (blockType() != BlockType::none) return BlockKinds::memberName(blockType());
  if (treasureType() != BlockTreasureType::none) return BlockTreasure::memberName(treasureType());
  return "delete tile";
}

// For column 3 and row 7 the label reads 7 and the object is named BLOCK_(3)_7, so both must be
// refreshed whenever either number changes.
void LevelEditorBlockPlace::updateLabelAndName() {
  if (Text* label = rowLabel.get()) label->text = std::to_string(rowIndex);
  gameObject()->setName("BLOCK_(" + std::to_string(position) + ")_" + std::to_string(rowIndex));
}

void LevelEditorBlockPlace::setPosition(std::int32_t column, std::int32_t row) {
  position = column;
  rowIndex = row;
  updateLabelAndName();
}

void LevelEditorBlockPlace::shiftRow(std::int32_t direction) {
  rowIndex += direction;
  updateLabelAndName();
}

void LevelEditorBlockPlace::attachIconControllers() {
  // Makes repeated calls harmless: pooled cells come through here when made and again when lent
  // out.
  if (iconBase) return;
  const auto layer = [this]() -> LevelEditorBlockIconController* {
    GameObject* made = instantiate(kIconSetTemplate, transform());
    return made ? made->getComponent<LevelEditorBlockIconController>() : nullptr;
  };
  LevelEditorBlockIconController* base = layer();
  LevelEditorBlockIconController* overlay = layer();
  // Both layers are stored or neither, so the check on `iconBase` above is enough to know that the
  // overlay exists too.
  if (base == nullptr || overlay == nullptr) return;
  iconBase = Ref<LevelEditorBlockIconController>(base);
  iconOverlay = Ref<LevelEditorBlockIconController>(overlay);
  base->procedural = false;
  base->setIcon(BlockType::none, BlockTreasureType::none, true);
  overlay->setIcon(BlockType::none, BlockTreasureType::none, false);
  overlay->gameObject()->setActive(false);
  // The new layers were added after the details button, so it is moved behind them in sibling
  // order to stay the last child.
  if (GameObject* details = detailsButton.get()) details->transform()->setAsLastSibling();
}

void LevelEditorBlockPlace::setTile(BlockType base, BlockType secondary, BlockTreasureType treasure, bool allowRotate) {
  // A pineapple in a hermit or jelly is held as the secondary block, not as a treasure, so it is
  // shown by the overlay.
  if ((base == BlockType::hermit || base == BlockType::jelly) && treasure == BlockTreasureType::pineapple) {
    secondary = BlockType::pineapple;
    treasure = BlockTreasureType::none;
  }
  LevelEditorBlockIconController* baseLayer = iconBase.get();
  LevelEditorBlockIconController* overlay = iconOverlay.get();
  if (baseLayer == nullptr || overlay == nullptr) return;
  rotationStepping_ = allowRotate;
  // Placing the kind that is already there only turns it. The return comes before the secondary
  // block and treasure are looked at, so those keep their old values.
  if (rotationStepping_ && canRotate(baseLayer->blockType) && base == baseLayer->blockType) {
    nextRotation(*baseLayer);
    return;
  }
  // This compares with the overlay's old kind and so has to come before `setIcon` below overwrites
  // it. The picture's new angle survives that call.
  if (secondary == overlay->blockType && canRotate(overlay->blockType)) nextRotation(*overlay);
  baseLayer->setIcon(base, treasure, true);
  overlay->setIcon(secondary, BlockTreasureType::none, false);
  overlay->gameObject()->setActive(secondary != BlockType::none);
  const float scale = holdsSmallSecondary(base) ? kHeldBlockScale : 1.0f;
  overlay->transform()->setLocalScale({scale, scale, 1.0f});
}

void LevelEditorBlockPlace::setTile(const BlockMeta& meta) {
  // The kinds go in before the angles because `setAngle` reads the layer's kind to decide whether
  // it may turn. The angles from the row data then replace any step that `setTile` made.
  setTile(meta.blockType, meta.blockTypeSecondary, meta.treasure, true);
  setAngle(meta.randomAngle, meta.angle, false);
  setAngle(meta.randomAngle, meta.secondaryAngle, true);
}

void LevelEditorBlockPlace::setTile(const LevelEditorBlockPlace& otherBlock) {
  if (canRotate(blockType()) && blockType() == otherBlock.blockType()) {
    if (LevelEditorBlockIconController* layer = iconBase.get()) nextRotation(*layer);
    return;
  }
  // Set before the tile, since the layer's procedural flag decides what `setIcon` shows. A cell
  // that turns procedural here gets a block set of its own and does not share the other cell's.
  setProcedural(otherBlock.isProcedural());
  setTile(otherBlock.blockType(), otherBlock.blockTypeSecondary(), otherBlock.treasureType(), true);
}

void LevelEditorBlockPlace::setTileAtIndex(int index) {
  if (LevelEditorBlockIconController* layer = iconBase.get()) layer->setIconAtIndex(index);
}

void LevelEditorBlockPlace::resetTile() {
  // The procedural flag has to be off first, or emptying the tile below would put a square back.
  setProcedural(false);
  setTile(BlockType::none, BlockType::none, BlockTreasureType::none, true);
  if (LevelEditorBlockIconController* layer = iconBase.get()) layer->setAngle(0.0f);
  if (LevelEditorBlockIconController* overlay = iconOverlay.get()) {
    overlay->setAngle(0.0f);
    overlay->gameObject()->setActive(false);
  }
  setCanBeEdited(true);
}

void LevelEditorBlockPlace::setProcedural(bool makeProcedural) {
  LevelEditorController* controller = editor();
  if (makeProcedural && !proceduralBlockSet) {
    // A fresh id keeps this cell's set apart from those of other cells; it starts with square at
    // 100 as its one item. A cell that is already procedural keeps its set and id.
    proceduralBlockSet = std::make_shared<BlockSetMeta>(Guid::newText());
    proceduralBlockSet->updateItem("square", 100);
    if (controller) controller->addSpecificRowProceduralBlockSet(proceduralBlockSet);
  } else if (!makeProcedural && proceduralBlockSet) {
    if (controller) controller->removeSpecificRowProceduralBlockSet(proceduralBlockSet);
    proceduralBlockSet.reset();
  }
  showProcedural();
}

void LevelEditorBlockPlace::setProcedural(const std::shared_ptr<BlockSetMeta>& blockSet) {
  LevelEditorController* controller = editor();
  // A set is adopted only by a cell that has none, and null gives up the one held. To swap one set
  // for another, pass null first.
  if (blockSet && !proceduralBlockSet) {
    proceduralBlockSet = blockSet;
    if (controller) controller->addSpecificRowProceduralBlockSet(proceduralBlockSet);
  } else if (!blockSet && proceduralBlockSet) {
    if (controller) controller->removeSpecificRowProceduralBlockSet(proceduralBlockSet);
    proceduralBlockSet.reset();
  }
  showProcedural();
}

void LevelEditorBlockPlace::showProcedural() {
  const bool procedural = proceduralBlockSet != nullptr;
  if (GameObject* details = detailsButton.get()) details->setActive(procedural);
  LevelEditorBlockIconController* layer = iconBase.get();
  if (layer == nullptr) return;
  // The flag is written before `setIcon`, which reads it and turns the `none` passed below into a
  // square with the marker. Switching off hides only the marker; the square stays until the next
  // `setTile`.
  layer->procedural = procedural;
  if (procedural) {
    layer->setIcon(BlockType::none, BlockTreasureType::none, true);
  } else if (GameObject* marker = layer->proceduralIcon.get()) {
    marker->setActive(false);
  }
}

void LevelEditorBlockPlace::setAngle(bool random, float angle, bool secondary) {
  LevelEditorBlockIconController* layer = secondary ? iconOverlay.get() : iconBase.get();
  if (layer == nullptr) return;
  const BlockType type = layer->blockType;
  // A kind that cannot turn is put back to 0, so an angle left by the tile before it does not
  // carry over.
  if (!canRotate(type)) {
    layer->setAngle(0.0f);
    return;
  }
  if (!random) {
    // An angle without a graphic is logged and the layer keeps the angle it had.
    if (TileRotations::hasGraphic(type, angle)) {
      layer->setAngle(normalised(angle));
    } else {
      KDebug::LogError("[LevelEditorBlockPlace] Block Type " + BlockKinds::memberName(blockType()) +
                           " does not have an SVG set for rotation: " + KDebug::text(angle),
                       gameObject());
    }
    return;
  }
  // A rotatable tile has art for at least one quarter turn; start the search at a random one.
  const float first = randomAngle();
  // From a start of 270 the candidates are 270, 0, 90 and 180, and the first one with a graphic is
  // taken.
  for (int turn = 0; turn < 4; ++turn) {
    const float candidate = normalised(first + 90.0f * static_cast<float>(turn));
    if (TileRotations::hasGraphic(type, candidate)) {
      layer->setAngle(candidate);
      return;
    }
  }
  layer->setAngle(0.0f);
}

void LevelEditorBlockPlace::nextRotation(LevelEditorBlockIconController& layer) {
  const BlockType type = layer.blockType;
  if (!canRotate(type)) return;
  // Rounding to whole degrees removes small errors from the transform, so repeated steps do not
  // drift. From 270 the first try is 360, which is normalised to 0; the fourth try is the current
  // angle again.
  float angle = std::nearbyint(layer.angle() + 90.0f);
  // At most the four quarter turns: a tile without any art keeps its rotation.
  for (int tries = 0; tries < 4; ++tries) {
    if (TileRotations::hasGraphic(type, normalised(angle))) {
      layer.setAngle(normalised(angle));
      return;
    }
    angle = std::nearbyint(angle + 90.0f);
  }
  KDebug::LogError("[LevelEditorBlockPlace] Block Type " + BlockKinds::memberName(type) +
                   " does not have an SVG set for any rotation");
}

void LevelEditorBlockPlace::moveToNextRotation() {
  if (LevelEditorBlockIconController* layer = iconBase.get()) nextRotation(*layer);
}

void LevelEditorBlockPlace::moveSecondaryToNextRotation() {
  if (LevelEditorBlockIconController* layer = iconOverlay.get()) nextRotation(*layer);
}

float LevelEditorBlockPlace::randomAngle() { return 90.0f * static_cast<float>(KuldraRandom::Range(0, 4)); }

bool LevelEditorBlockPlace::canRotate(BlockType type) { return TileRotations::canRotate(type); }

void LevelEditorBlockPlace::setCanBeEdited(bool canBeEdited) {
  if (Button* b = button.get()) b->interactable = canBeEdited;
}

void LevelEditorBlockPlace::blockWasPressed() {
  // The message holds a plain `LevelEditorBlockPlace*`, so a receiver must cast the `std::any` to
  // exactly that type.
  gameObject()->sendMessageUpwards(kBlockPressed, std::any(this), SendMessageOptions::DontRequireReceiver);
}

void LevelEditorBlockPlace::detailsButtonWasPressed() {
  gameObject()->sendMessageUpwards(kDetailsButtonPressed, std::any(this), SendMessageOptions::DontRequireReceiver);
}

}  // namespace carom
