/*
 * Builds the level info panels and the block kind selector in code. Each builder adds its
 * component to the root object, creates the labels, buttons and columns below it, and hands
 * references to them to the component. The panels also receive the template names of their detail
 * rows, so the rows themselves are not built here. registerAll ties each builder to the name it is
 * requested by.
 */
#include "editor/info/InfoTemplates.h"

#include "editor/details/DetailTemplates.h"
#include "editor/info/LevelEditorBlockTypeSelector.h"
#include "editor/info/LevelEditorInfoPanel.h"
#include "editor/info/LevelEditorSpecialInfoPanel.h"
#include "editor/panels/EditorDropdown.h"
#include "editor/panels/EditorPanelParts.h"
#include "editor/panels/EditorStyle.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr float kColumnWidth = 526;
// The two column centres leave a gap of 10 between columns 526 wide: the left one spans -531 to -5
// and the right one 5 to 531.
constexpr float kLeft = -268;
constexpr float kRight = 268;

void buildInfoPanel(GameObject& root) {
  Transform* at = EditorPanelParts::panelRoot(root, "editor_title_level_info", true);
  // The component is added before the buttons because their handlers capture its pointer. Both sit
  // under the same root.
  auto* panel = root.addComponent<LevelEditorInfoPanel>();
  const Vector2 button{360, 80};
  EditorPanelParts::action("Objective", at, "editor_objective", PanelStyle::kTeal, button, {-300, 700},
                           [panel] { panel->objectiveButtonWasPressed(); });
  Text* objective = EditorStyle::label("ObjectiveLabel", at, {560, 80}, {200, 700}, 44);
  objective->fontStyle = kFontBold;
  objective->color = PanelStyle::kGold;
  panel->objectiveLabel = Ref<Text>(objective);
  EditorPanelParts::action("HardLevel", at, "editor_hard_level", PanelStyle::kCoral, button, {-300, 600},
                           [panel] { panel->hardLevelButtonWasPressed(); });
  // The icon names have to be set before the indicator is made, as it takes isNormalIcon for its
  // first picture.
  panel->isNormalIcon = "editor_level_normal";
  panel->isHardIcon = "editor_level_hard";
  panel->hardLevelIndicator =
      Ref<Image>(PanelStyle::art("HardIndicator", at, panel->isNormalIcon, {80, 80}, {-60, 600}));
  EditorPanelParts::action("DocBlockSettings", at, "editor_doc_block_settings", PanelStyle::kGold, button, {-300, 500},
                           [panel] { panel->specialLevelConfigButtonWasPressed(); });
  Image* docBlock = PanelStyle::art("DocBlockIndicator", at, "screens_docblock", {80, 80}, {-60, 500});
  // The indicator starts hidden, and the panel keeps its game object rather than the image so that
  // it can be switched on as a whole.
  docBlock->gameObject()->setActive(false);
  panel->docBlockIndicator = Ref<GameObject>(docBlock->gameObject());
  panel->detailItemTemplate = DetailTemplates::kValueItem;
  panel->levelDetailsParent = Ref<Transform>(EditorPanelParts::column("LevelDetails", at, {1000, 640}, {0, 100}, 4));
}

// Makes a bold, centred header as wide as its column. Best fit shrinks long text from size 30 down
// to 14 at the least, and with raycastTarget off the header does not catch presses.
Text* sectionHeader(Transform* section, const char* name) {
  RectTransform* rect = EditorStyle::placed(name, section, {kColumnWidth, 50}, {0, 0});
  Text* text = rect->gameObject()->addComponent<Text>();
  text->fontSize = 30;
  text->fontStyle = kFontBold;
  text->horizontalOverflowWrap = false;
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 14;
  text->resizeTextMaxSize = 30;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return text;
}

void buildSpecialPanel(GameObject& root) {
  Transform* at = EditorPanelParts::panelRoot(root, "editor_title_doc_block", true);
  auto* panel = root.addComponent<LevelEditorSpecialInfoPanel>();
  Text* header = EditorStyle::label("DocBlockHeader", at, {1000, 60}, {0, 720}, 38);
  header->fontStyle = kFontBold;
  panel->headerElement = Ref<Text>(header);
  panel->detailItemTemplate = DetailTemplates::kNarrowValueItem;
  panel->blockTypeSelectorTemplate = InfoTemplates::kBlockTypeSelector;
  // Positions are centres, so a column's top is its y plus half its height. CommonInfo reaches 460
  // + 195 = 655 and TransformationInfo 430 + 225 = 655, which lines up the tops of both sides.
  // Moving or resizing one column means recalculating the one below it.
  const auto section = [at](const char* name, Vector2 size, Vector2 position) {
    return EditorPanelParts::column(name, at, size, position, 4);
  };
  panel->commonInfoParent = Ref<Transform>(section("CommonInfo", {kColumnWidth, 390}, {kLeft, 460}));
  Transform* healing = section("HealingInfo", {kColumnWidth, 450}, {kLeft, 30});
  // The header is created while the section is still empty, so it comes first among the children.
  // The section is also the parent for the info rows, which puts them after the header.
  panel->healingInfoHeader = Ref<Text>(sectionHeader(healing, "HealingHeader"));
  panel->healingInfoParent = Ref<Transform>(healing);
  Transform* transformation = section("TransformationInfo", {kColumnWidth, 450}, {kRight, 430});
  panel->transformationInfoHeader = Ref<Text>(sectionHeader(transformation, "TransformationHeader"));
  panel->transformationInfoParent = Ref<Transform>(transformation);
  // Its top is -110 + 305 = 195, 10 below the bottom of TransformationInfo at 430 - 225 = 205.
  // HealingInfo keeps the same gap on the left, with its top at 255 under a bottom edge of 265.
  Transform* adding = section("AddBlocksInfo", {kColumnWidth, 610}, {kRight, -110});
  panel->addBlocksInfoHeader = Ref<Text>(sectionHeader(adding, "AddBlocksHeader"));
  panel->addBlocksInfoParent = Ref<Transform>(adding);
}

// The row is as wide as a column of the special panel, so it fits into its sections. Label and
// dropdown are each 250 wide and centred at -130 and 130, which leaves 10 between them and 8 free
// at either end.
void buildBlockTypeSelector(GameObject& root) {
  root.addComponent<RectTransform>()->sizeDelta = {kColumnWidth, 72};
  root.addComponent<Image>()->color = Rgba::fromHex(0x34466EFF);
  auto* selector = root.addComponent<LevelEditorBlockTypeSelector>();
  Text* label = EditorStyle::label("Label", root.transform(), {250, 64}, {-130, 0}, 24);
  label->alignment = TextAnchor::MiddleLeft;
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 12;
  label->resizeTextMaxSize = 24;
  selector->labelElement = Ref<Text>(label);
  selector->selectorDropdown =
      Ref<EditorDropdown>(EditorDropdown::create("KindDropdown", root.transform(), {250, 60}, {130, 0}, {200, 44}, 5));
}

}  // namespace

void InfoTemplates::registerAll() {
  Templates::add(LevelEditorInfoPanel::kPanelName, buildInfoPanel);
  Templates::add(LevelEditorSpecialInfoPanel::kPanelName, buildSpecialPanel);
  // This is the same constant that buildSpecialPanel gives its panel as blockTypeSelectorTemplate,
  // so the two uses cannot drift apart.
  Templates::add(kBlockTypeSelector, buildBlockTypeSelector);
}

}  // namespace carom
