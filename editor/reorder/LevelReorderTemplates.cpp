/*
 * Builds the reorder panel in code: two map strips, two popups, the drag tile and the level tile
 * they all share. registerAll files two recipes, one for the tile and one for the panel, and
 * buildPanel runs the panel's. While that recipe runs, tileAt makes the popup tiles and the drag
 * tile from the tile recipe, and the strips receive its name for their own tiles. The builders
 * store references to what they make in the panel component, and the buttons call back into that
 * same component.
 */
#include "editor/reorder/LevelReorderTemplates.h"

#include <functional>
#include <string>

#include "editor/frame/LevelEditorButtonTwiddler.h"
#include "editor/panels/EditorStyle.h"
#include "editor/reorder/LevelDragMoverPanel.h"
#include "editor/reorder/LevelDragScroller.h"
#include "editor/reorder/LevelEditorTinyLevelDisplay.h"
#include "editor/reorder/LevelEditorTinyLevelDragIcon.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask2D.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// Sizes below are derived from this one, among them the strip height, the place of the map chooser
// and the tile width the scroller is given.
constexpr Vector2 kTileSize{150, 230};
constexpr float kTileSpacing = 12.0f;
constexpr Rgba kTileFace = Rgba::fromHex(0x22355CFF);
constexpr Rgba kShade = Rgba::fromHex(0x0B1224FF);

// The recipe for one tile. It makes the parts and wires them into the component, but gives it no
// level; that comes later through setLevel, setLevelImmediate or showAs.
void buildTile(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = kTileSize;
  root.addComponent<Image>()->color = kTileFace;
  auto* tile = root.addComponent<LevelEditorTinyLevelDisplay>();
  tile->myRect = Ref<RectTransform>(rect);
  // The snapshot area and the label share the tile's height without overlap. The area is 230 - 40
  // = 190 high and centred at 20, so it runs from -75 to 115; the label is 40 high and centred at
  // -115 + 20 = -95, so it runs from -115 to -75.
  RectTransform* snaps = EditorStyle::placed("Snapshots", root.transform(), {kTileSize.x, kTileSize.y - 40}, {0, 20});
  auto* column = snaps->gameObject()->addComponent<VerticalLayoutGroup>();
  column->spacing = 1;
  // Snapshots gather at the bottom edge. With control and expansion switched off below, the layout
  // only places them, and each keeps the size it was given.
  column->childAlignment = TextAnchor::LowerCenter;
  column->childControlHeight = false;
  column->childControlWidth = false;
  column->childForceExpandHeight = false;
  column->childForceExpandWidth = false;
  tile->snapHolder = Ref<Transform>(snaps->transform());
  Text* label = EditorStyle::label("LevelLabel", root.transform(), {kTileSize.x, 40}, {0, -kTileSize.y / 2 + 20}, 26);
  tile->levelLabel = Ref<Text>(label);
  Text* plus = EditorStyle::label("BigPlus", root.transform(), {kTileSize.x, 120}, {0, 20}, 110);
  plus->text = "+";
  plus->color = PanelStyle::kTeal;
  tile->bigPlus = Ref<GameObject>(plus->gameObject());
  // Ten units larger than the tile both ways, so a rim of five shows on each side.
  Image* outline = PanelStyle::art("Outline", root.transform(), "ui_button", kTileSize + Vector2{10, 10}, {0, 0});
  outline->color = Rgba::fromHex(0x3CC46B88);
  // The outline covers the whole tile and must not take the pointer from it.
  outline->raycastTarget = false;
  outline->gameObject()->setActive(false);
  tile->outline = Ref<Image>(outline);
}

Button* reorderAction(const char* name, Transform* parent, const char* caption, Rgba colour, Vector2 size, Vector2 at,
                      std::function<void()> press) {
  Button* button = EditorStyle::button(name, parent, caption, colour, size, at);
  button->onClick().connect(std::move(press));
  return button;
}

// Makes a tile from the registered recipe, so registerAll must have run before. The result is null
// when the template gives no object; callers store it in a Ref as it is, and buildReorderPanel
// tests it before use.
LevelEditorTinyLevelDisplay* tileAt(const std::string& name, Transform* parent, Vector2 at) {
  GameObject* made = instantiate(LevelReorderTemplates::kTile, parent);
  if (made == nullptr) return nullptr;
  made->setName(name);
  made->getComponent<RectTransform>()->setAnchoredPosition(at);
  return made->getComponent<LevelEditorTinyLevelDisplay>();
}

// A strip of tiles in a horizontal scroll view, with the chooser of its map above it.
LevelDragScroller* buildStrip(const char* name, Transform* panel, float y, Ref<Text>& chooser,
                              std::function<void()> nextMap) {
  // The view is 30 higher than a tile, which leaves 15 above and below the row. The mask cuts off
  // tiles scrolled past the ends.
  RectTransform* view = EditorStyle::placed(name, panel, {1040, kTileSize.y + 30}, {0, y});
  view->gameObject()->addComponent<Image>()->color = PanelStyle::kInk;
  view->gameObject()->addComponent<RectMask2D>();
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  scroll->vertical = false;
  RectTransform* content = RectTransform::create("Tiles", view->transform());
  // Both anchors sit on the middle of the left edge, so the content's width is its own sizeDelta
  // and does not follow the view. It can therefore grow wider than the view, which is what makes
  // the strip scroll.
  content->anchorMin = {0.0f, 0.5f};
  content->anchorMax = {0.0f, 0.5f};
  content->sizeDelta = {1040, kTileSize.y};
  auto* row = content->gameObject()->addComponent<HorizontalLayoutGroup>();
  row->spacing = kTileSpacing;
  row->padding = {12, 12, 0, 0};
  row->childAlignment = TextAnchor::MiddleLeft;
  // Tiles keep their own 150 by 230; the row only sets them side by side, 12 apart.
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  scroll->content = Ref<RectTransform>(content);
  scroll->viewport = Ref<RectTransform>(view);
  auto* strip = view->gameObject()->addComponent<LevelDragScroller>();
  // The scroller needs the view, the content and the row, plus the tile's template name and width,
  // to fill the strip by itself.
  strip->visibleRect = Ref<ScrollRect>(scroll);
  strip->contentRect = Ref<RectTransform>(content);
  strip->scrollLayout = Ref<HorizontalLayoutGroup>(row);
  strip->displayTemplate = LevelReorderTemplates::kTile;
  strip->tileWidth = kTileSize.x;
  // The chooser sits 115 + 60 = 175 above the strip's centre. It is 70 high, so its lower edge is
  // at 140, ten above the strip's upper edge at 130.
  Image* face =
      PanelStyle::art(std::string(name) + "Map", panel, "ui_button", {420, 70}, {0, y + kTileSize.y / 2 + 60});
  face->color = PanelStyle::kGold;
  face->gameObject()->addComponent<Button>()->onClick().connect(std::move(nextMap));
  Text* label = EditorStyle::label(std::string(name) + "MapName", face->transform(), {400, 60}, {0, 0}, 32);
  label->color = PanelStyle::kInk;
  // Written through the reference parameter, so that the caller's panel field holds the text that
  // names the strip's map.
  chooser = Ref<Text>(label);
  return strip;
}

// Popup sentences are longer than a tile label, so they wrap within the given width.
Text* popupText(const char* name, Transform* parent, Vector2 size, Vector2 at) {
  Text* text = EditorStyle::label(name, parent, size, at, 26);
  text->horizontalOverflowWrap = true;
  return text;
}

// Builds the question asked after a drop. It has three rows, 420 apart at 520, 100 and -320, each
// with its sentence 180 above. In a row, the tiles left of the button show the state before the
// move and those right of it the state after.
void buildChoicePopup(LevelDragMoverPanel& panel, Transform* at) {
  RectTransform* popup = EditorStyle::placed("DragCompletePopup", at, {1080, 1920}, {0, 0});
  popup->stretchToParent();
  popup->gameObject()->addComponent<Image>()->color = kShade;
  Transform* p = popup->transform();
  // The lambdas may keep a plain pointer because the buttons hang below the object that carries
  // the panel component and go away with it.
  LevelDragMoverPanel* owner = &panel;
  // Shared by the replace and swap rows. Neighbours are 170 apart, which leaves 20 between tiles
  // 150 wide; the inner edges at -145 and 145 leave 25 beside the button, which reaches from -120
  // to 120.
  const float tiles[] = {-390, -220, 220, 390};
  // Replace.
  panel.replaceLabel = Ref<Text>(popupText("ReplaceLabel", p, {900, 90}, {0, 700}));
  panel.replaceBeforeA = Ref<LevelEditorTinyLevelDisplay>(tileAt("ReplaceBeforeA", p, {tiles[0], 520}));
  panel.replaceBeforeB = Ref<LevelEditorTinyLevelDisplay>(tileAt("ReplaceBeforeB", p, {tiles[1], 520}));
  panel.replaceAfterA = Ref<LevelEditorTinyLevelDisplay>(tileAt("ReplaceAfterA", p, {tiles[2], 520}));
  panel.replaceAfterB = Ref<LevelEditorTinyLevelDisplay>(tileAt("ReplaceAfterB", p, {tiles[3], 520}));
  reorderAction("ReplaceLevel", p, "editor_reorder_replace", PanelStyle::kCoral, {240, 80}, {0, 520},
                [owner] { owner->dragCompleteReplaceWasPressed(); });
  // Swap.
  panel.swapLabel = Ref<Text>(popupText("SwapLabel", p, {900, 90}, {0, 280}));
  panel.swapBeforeA = Ref<LevelEditorTinyLevelDisplay>(tileAt("SwapBeforeA", p, {tiles[0], 100}));
  panel.swapBeforeB = Ref<LevelEditorTinyLevelDisplay>(tileAt("SwapBeforeB", p, {tiles[1], 100}));
  panel.swapAfterA = Ref<LevelEditorTinyLevelDisplay>(tileAt("SwapAfterA", p, {tiles[2], 100}));
  panel.swapAfterB = Ref<LevelEditorTinyLevelDisplay>(tileAt("SwapAfterB", p, {tiles[3], 100}));
  reorderAction("SwapLevels", p, "editor_reorder_swap", PanelStyle::kCoral, {240, 80}, {0, 100},
                [owner] { owner->dragCompleteSwapWasPressed(); });
  // Add as a revision.
  panel.revLabel = Ref<Text>(popupText("RevisionLabel", p, {900, 90}, {0, -140}));
  // This row holds five tiles, as the result has one more than the start, so it has its own
  // spacing. Tiles stand 160 apart, and the button at -80, 220 wide, fills -190 to 30 between the
  // tile edges at -205 and 45.
  panel.revBeforeA = Ref<LevelEditorTinyLevelDisplay>(tileAt("RevBeforeA", p, {-440, -320}));
  panel.revBeforeB = Ref<LevelEditorTinyLevelDisplay>(tileAt("RevBeforeB", p, {-280, -320}));
  panel.revAfterA = Ref<LevelEditorTinyLevelDisplay>(tileAt("RevAfterA", p, {120, -320}));
  panel.revAfterB = Ref<LevelEditorTinyLevelDisplay>(tileAt("RevAfterB", p, {280, -320}));
  panel.revAfterC = Ref<LevelEditorTinyLevelDisplay>(tileAt("RevAfterC", p, {440, -320}));
  reorderAction("AddRevision", p, "editor_reorder_add_revision", PanelStyle::kCoral, {220, 80}, {-80, -320},
                [owner] { owner->dragCompleteAddRevWasPressed(); });
  reorderAction("CancelMove", p, "editor_cancel", PanelStyle::kTeal, {260, 90}, {0, -620},
                [owner] { owner->dragCompleteCancelWasPressed(); });
  // Built hidden; the panel keeps the reference to show it when a choice is needed.
  popup->gameObject()->setActive(false);
  panel.dragCompletePopup = Ref<GameObject>(popup->gameObject());
}

// Builds the popup for a single level: the level and its three revisions side by side, 240 apart,
// with save and cancel below. Like the other popup it covers the whole panel and starts hidden.
void buildLevelPopup(LevelDragMoverPanel& panel, Transform* at) {
  RectTransform* popup = EditorStyle::placed("LevelSelectPopup", at, {1080, 1920}, {0, 0});
  popup->stretchToParent();
  popup->gameObject()->addComponent<Image>()->color = kShade;
  Transform* p = popup->transform();
  LevelDragMoverPanel* owner = &panel;
  panel.levelLabel = Ref<Text>(EditorStyle::label("LevelName", p, {800, 80}, {0, 300}, 44));
  panel.level = Ref<LevelEditorTinyLevelDisplay>(tileAt("Level", p, {-360, 60}));
  panel.levelRevA = Ref<LevelEditorTinyLevelDisplay>(tileAt("LevelRevA", p, {-120, 60}));
  panel.levelRevB = Ref<LevelEditorTinyLevelDisplay>(tileAt("LevelRevB", p, {120, 60}));
  panel.levelRevC = Ref<LevelEditorTinyLevelDisplay>(tileAt("LevelRevC", p, {360, 60}));
  reorderAction("SaveLevelMoves", p, "editor_save", PanelStyle::kCoral, {260, 90}, {-150, -220},
                [owner] { owner->levelSelectSaveWasPressed(); });
  reorderAction("CancelLevelMoves", p, "editor_cancel", PanelStyle::kTeal, {260, 90}, {150, -220},
                [owner] { owner->levelSelectCancelWasPressed(); });
  popup->gameObject()->setActive(false);
  panel.levelSelectPopup = Ref<GameObject>(popup->gameObject());
}

// The order of the builders is the order of the children, and later children lie over earlier
// ones: strips first, then the two popups, then the dragged tile.
void buildReorderPanel(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->stretchToParent();
  root.addComponent<Image>()->color = PanelStyle::kNight;
  // It stands over the build panel, which comes back when it closes.
  root.addComponent<PanelMover>()->panelIsModal = true;
  auto* frame = root.addComponent<LevelEditorButtonTwiddler>();
  frame->showClose = true;
  frame->title = "editor_reorder_title";
  auto* panel = root.addComponent<LevelDragMoverPanel>();
  Transform* at = root.transform();
  // The strip's chooser text goes straight into the panel's dropdown field, and a press on the
  // chooser asks the panel for the next map of that strip.
  panel->mainMapScroller = Ref<LevelDragScroller>(
      buildStrip("MainStrip", at, 380, panel->mainDropdown, [panel] { panel->nextMainMapWasPressed(); }));
  panel->secondaryMapScroller = Ref<LevelDragScroller>(buildStrip("SecondaryStrip", at, -220, panel->secondaryDropdown,
                                                                  [panel] { panel->nextSecondaryMapWasPressed(); }));
  buildLevelPopup(*panel, at);
  buildChoicePopup(*panel, at);
  // The tile under the pointer while dragging, over everything else.
  auto* icon = root.addComponent<LevelEditorTinyLevelDragIcon>();
  icon->parentRect = Ref<RectTransform>(rect);
  // Starts parked out of sight, at the same height hideIcon uses, so that it does not show before
  // the first drag.
  LevelEditorTinyLevelDisplay* dragged = tileAt("DragIcon", at, {0, LevelEditorTinyLevelDragIcon::kOutOfSight});
  if (dragged) {
    // Both the tile's own handlers and its face are taken out of pointer handling. Otherwise the
    // tile under the pointer would come between the pointer and the tiles it is dragged over.
    dragged->setRaycastTarget(false);
    if (auto* face = dragged->gameObject()->getComponent<Image>()) face->raycastTarget = false;
  }
  icon->dragIcon = Ref<LevelEditorTinyLevelDisplay>(dragged);
}

}  // namespace

void LevelReorderTemplates::registerAll() {
  Templates::add(kTile, buildTile);
  Templates::add(LevelDragMoverPanel::kPanelName, buildReorderPanel);
}

// The recipes are registered first because the panel's recipe already needs the tile's while it
// runs.
void LevelReorderTemplates::buildPanel(Transform* root) {
  registerAll();
  Templates::build(LevelDragMoverPanel::kPanelName, root);
}

}  // namespace carom
