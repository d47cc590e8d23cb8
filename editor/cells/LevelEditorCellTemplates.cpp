/*
 * Builds the editor's cells in code and registers them as templates that are later instantiated by
 * name. The icon set is found by checking which block kinds and treasures have an art file, and
 * each icon layer gets a copy of it. A cell is built without its layers;
 * `LevelEditorBlockPlace::attachIconControllers` adds them from the layer template, so
 * `registerAll` has to run before a cell is used. Presses travel from the buttons made here to the
 * cell's own methods.
 */
#include "editor/cells/LevelEditorCellTemplates.h"

#include <cstdint>
#include <string>

#include "editor/cells/LevelEditorBlockIconController.h"
#include "editor/cells/LevelEditorBlockPlace.h"
#include "engine/text/AsciiCase.h"
#include "levels/kinds/BlockKinds.h"
#include "levels/kinds/BlockTreasure.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/files/Files.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr Rgba kCellColour = Rgba::fromHex(0x2A3C63FF);
constexpr Rgba kSecondaryColour = Rgba::fromHex(0xFFE9A8FF);

bool hasArt(const std::string& folder, const std::string& name) {
  return Files::exists(Files::contentFolder() / "art" / folder / (name + ".svg"));
}

std::vector<LevelEditorBlockIcon> findIcons() {
  std::vector<LevelEditorBlockIcon> icons;
  // The loop stops at hermit, so a kind numbered above it gets no icon unless this bound is moved.
  // The treasure loop below depends on pineapple in the same way.
  for (std::int32_t value = 1; value <= static_cast<std::int32_t>(BlockType::hermit); ++value) {
    const auto type = static_cast<BlockType>(value);
    const std::string name = BlockKinds::memberName(type);
    // Unused values have no member name, only their number.
    if (name == std::to_string(value)) continue;
    // File names are lower case: a member name spelled BallCrate would look for
    // art/blocks/block_ballcrate.svg.
    const std::string art = "block_" + AsciiCase::toLower(name);
    if (hasArt("blocks", art)) icons.push_back({type, BlockTreasureType::none, art});
  }
  for (std::int32_t value = 1; value <= static_cast<std::int32_t>(BlockTreasureType::pineapple); ++value) {
    const auto treasure = static_cast<BlockTreasureType>(value);
    const std::string name = BlockTreasure::memberName(treasure);
    if (name == std::to_string(value)) continue;
    const std::string art = "treasure_" + AsciiCase::toLower(name);
    if (hasArt("treasures", art)) icons.push_back({BlockType::none, treasure, art});
  }
  return icons;
}

RectTransform* stretched(const std::string& name, Transform* parent) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->stretchToParent();
  return rect;
}

// A small marker in one corner of the cell.
GameObject* marker(const std::string& name, Transform* parent, const char* art, Vector2 anchor) {
  Image* image = PanelStyle::art(name, parent, art, {0, 0}, {0, 0});
  // Markers take no pointer hits, so a press on one still reaches the cell's button beneath.
  image->raycastTarget = false;
  auto* rect = image->gameObject()->getComponent<RectTransform>();
  // The marker spans 0.2 to each side of its anchor, or 40 percent of the cell. An anchor of 0.8,
  // 0.8 covers 0.6 to 1.0 both ways, the upper right corner. With a zero `sizeDelta` the size
  // comes from the anchors alone.
  rect->anchorMin = {anchor.x - 0.2f, anchor.y - 0.2f};
  rect->anchorMax = {anchor.x + 0.2f, anchor.y + 0.2f};
  rect->sizeDelta = {0, 0};
  rect->setAnchoredPosition({0, 0});
  image->gameObject()->setActive(false);
  return image->gameObject();
}

void buildIconLayer(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->stretchToParent();
  auto* layer = root.addComponent<LevelEditorBlockIconController>();
  layer->blocks = LevelEditorCellTemplates::iconSet();
  layer->secondaryBlockColor = kSecondaryColour;
  RectTransform* icon = stretched("Icon", root.transform());
  // Leaves a 6 unit border on all four sides, so the cell's background stays visible around the
  // icon.
  icon->setOffsetMin({6, 6});
  icon->setOffsetMax({-6, -6});
  auto* image = icon->gameObject()->addComponent<Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  // A new layer shows nothing until `setIcon` or `setIconAtIndex` turns the picture on.
  icon->gameObject()->setActive(false);
  layer->iconImage = Ref<Image>(image);
  layer->rotateIcon = Ref<GameObject>(marker("RotateMarker", root.transform(), "editor_rotate_marker", {0.8f, 0.8f}));
  layer->proceduralIcon =
      Ref<GameObject>(marker("ProceduralMarker", root.transform(), "editor_procedural_marker", {0.2f, 0.8f}));
}

LevelEditorBlockPlace* buildCell(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {80, 80};
  root.addComponent<Image>()->color = kCellColour;
  auto* button = root.addComponent<Button>();
  auto* cell = root.addComponent<LevelEditorBlockPlace>();
  cell->button = Ref<Button>(button);
  // The lambda keeps a plain pointer to the cell, which works because button and cell sit on the
  // same object.
  button->onClick().connect([cell] { cell->blockWasPressed(); });
  return cell;
}

void buildBoardCell(GameObject& root) {
  LevelEditorBlockPlace* cell = buildCell(root);
  Image* details = PanelStyle::art("DetailsButton", root.transform(), "editor_details", {0, 0}, {0, 0});
  auto* rect = details->gameObject()->getComponent<RectTransform>();
  // Covers the lower right of the cell, from 0.55 to the right edge and up to 0.45 of the height,
  // clear of both markers.
  rect->anchorMin = {0.55f, 0.0f};
  rect->anchorMax = {1.0f, 0.45f};
  rect->sizeDelta = {0, 0};
  rect->setAnchoredPosition({0, 0});
  details->gameObject()->addComponent<Button>()->onClick().connect([cell] { cell->detailsButtonWasPressed(); });
  // Stays hidden until the cell becomes procedural, when `showProcedural` turns it on through
  // `detailsButton`.
  details->gameObject()->setActive(false);
  cell->detailsButton = Ref<GameObject>(details->gameObject());
}

}  // namespace

LevelEditorBlockPlace* LevelEditorCellTemplates::buildPlainCell(GameObject& root) { return buildCell(root); }

const std::vector<LevelEditorBlockIcon>& LevelEditorCellTemplates::iconSet() {
  // The art folders are searched once, on the first call, and art added after that is not picked
  // up while the program runs.
  static const std::vector<LevelEditorBlockIcon> icons = findIcons();
  return icons;
}

void LevelEditorCellTemplates::registerAll() {
  Templates::add(LevelEditorBlockPlace::kIconSetTemplate, buildIconLayer);
  Templates::add(kCell, [](GameObject& root) { buildCell(root); });
  Templates::add(kBoardCell, buildBoardCell);
}

}  // namespace carom
