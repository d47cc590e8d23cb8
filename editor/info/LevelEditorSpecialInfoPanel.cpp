/*
 * Edits the doc block settings of one level through a working copy, LevelDocBlockMeta. The panel
 * context brings the level; when the panel moves in, the copy is taken from it, the controls are
 * made once and showValues fills them. A change goes back through writeValues, which reads every
 * control into the copy and exports the copy as text into the level's docBlockSettings. kDocValues
 * drives both directions and is matched with detailItems by index.
 */
#include "editor/info/LevelEditorSpecialInfoPanel.h"

#include <cmath>

#include "editor/build/LevelEditorBuildPanel.h"
#include "editor/details/LevelEditorRowDetailItem.h"
#include "editor/info/LevelEditorBlockTypeSelector.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

// Tells bootstrap under which of the four parents an item goes.
enum class Section { common, healing, transformation, addBlocks };

// One of the two member pointers must be set and the other null. whole is tested first, and when
// it is null fraction is used without a check. whole also decides whether the item takes integers
// only.
struct DocValue {
  Section section;
  const char* title;
  const char* description;
  float increment;
  std::int32_t DocBlockMeta::*whole;
  float DocBlockMeta::*fraction;
};

// The settings in the order the panel shows them; a setting is whole or a fraction.
const DocValue kDocValues[] = {
    {Section::common, "TURNS BEFORE VISIT (MIN)", "Minimum turns before Doc visits level", 1,
     &DocBlockMeta::minTurnsBetweenVisits, nullptr},
    {Section::common, "TURNS BEFORE VISIT (MAX)", "Maximum turns before Doc visits level", 1,
     &DocBlockMeta::maxTurnsBetweenVisits, nullptr},
    {Section::common, "HEALING WEIGHTING", "Weight chance a visit will heal blocks", 10,
     &DocBlockMeta::healingEffectWeighting, nullptr},
    {Section::common, "TRANSFORMATION WEIGHTING", "Weighted chance a visit will transform blocks", 10,
     &DocBlockMeta::transformEffectWeighting, nullptr},
    {Section::common, "ADD BLOCKS WEIGHTING", "Weighted chance a visit will add blocks", 10,
     &DocBlockMeta::addBlocksEffectWeighting, nullptr},
    {Section::healing, "% OF BLOCKS HEALED (MIN)", "Min % of blocks that will get healed", 0.1f, nullptr,
     &DocBlockMeta::countPercentMin},
    {Section::healing, "% OF BLOCKS HEALED (MAX)", "Max % of blocks that will get healed", 0.1f, nullptr,
     &DocBlockMeta::countPercentMax},
    {Section::healing, "% OF HP RESTORED (MIN)", "Min % of hp that will be added to healed blocks", 0.1f, nullptr,
     &DocBlockMeta::hpPercentMin},
    {Section::healing, "% OF HP RESTORED (MAX)", "Max % of hp that will be added to healed blocks", 0.1f, nullptr,
     &DocBlockMeta::hpPercentMax},
    {Section::transformation, "BLOCKS COUNT (MIN)", "Min blocks that can be transformed", 1,
     &DocBlockMeta::minBlocksToTransform, nullptr},
    {Section::transformation, "BLOCKS COUNT (MAX)", "Max blocks that can be transformed", 1,
     &DocBlockMeta::maxBlocksToTransform, nullptr},
    {Section::addBlocks, "BLOCKS COUNT (MIN)", "Min blocks that can be added", 1, &DocBlockMeta::minBlocksToAdd,
     nullptr},
    {Section::addBlocks, "BLOCKS COUNT (MAX)", "Max blocks that can be added", 1, &DocBlockMeta::maxBlocksToAdd,
     nullptr},
    {Section::addBlocks, "BLOCKS HP (MIN)", "Min hp of added blocks", 1, &DocBlockMeta::minBlockHP, nullptr},
    {Section::addBlocks, "BLOCKS HP (MAX)", "Max hp of added blocks", 1, &DocBlockMeta::maxBlockHP, nullptr},
};

float valueOf(const DocBlockMeta& meta, const DocValue& value) {
  return value.whole ? static_cast<float>(meta.*value.whole) : meta.*value.fraction;
}

// A whole setting loses its fraction towards zero, so 2.9 is stored as 2. A fraction is stored as
// it stands.
void setValue(DocBlockMeta& meta, const DocValue& value, float number) {
  if (value.whole) {
    meta.*value.whole = static_cast<std::int32_t>(std::trunc(number));
  } else {
    meta.*value.fraction = number;
  }
}

// A list shorter than the slots leaves the rest at none: with two kinds stored, the third slot
// shows none.
BlockType slotKind(const std::vector<BlockType>& kinds, std::size_t slot) {
  return slot < kinds.size() ? kinds[slot] : BlockType::none;
}

void setHeader(Text* header, const std::string& text, Rgba colour) {
  if (header == nullptr) return;
  header->text = text;
  header->color = colour;
}

// Leaves out empty slots, so the kinds close up to the front. A kind chosen in the third slot
// alone gives a list of one, and the next showValues puts it in the first slot. A kind chosen
// twice stays in the list twice.
template <std::size_t N>
std::vector<BlockType> kindsOf(const std::array<Ref<LevelEditorBlockTypeSelector>, N>& slots) {
  std::vector<BlockType> kinds;
  for (const auto& slot : slots) {
    const BlockType kind = slot ? slot->CurrentValue() : BlockType::none;
    if (kind != BlockType::none) kinds.push_back(kind);
  }
  return kinds;
}

}  // namespace

void LevelEditorSpecialInfoPanel::awake() {
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
  addMessageHandler(PanelMessages::panelWillMoveIn, &LevelEditorSpecialInfoPanel::panelWillMoveIn);
  addMessageHandler(LevelEditorRowDetailItem::kDidChange,
                    &LevelEditorSpecialInfoPanel::LevelEditorRowDetailItemDidChange);
}

// The pointer form of any_cast gives null for another type instead of throwing, so a foreign
// context keeps the level already held. The context has to arrive before panelWillMoveIn, which
// reads the level.
void LevelEditorSpecialInfoPanel::setPanelContext(const std::any& context) {
  if (const auto* level = std::any_cast<std::shared_ptr<LevelMeta>>(&context)) LevelMeta_ = *level;
}

// The copy is taken again at each move in, so a new level replaces the former one's settings.
// Without a level the copy keeps what it had. The controls must exist before showValues can fill
// them.
void LevelEditorSpecialInfoPanel::panelWillMoveIn() {
  if (LevelMeta_) LevelDocBlockMeta = DocBlockMeta::forLevel(*LevelMeta_);
  if (!bootstrapped) bootstrap();
  showValues();
}

// Returns null when the template yields no object or no item on it. The zeros given to reset are
// replaced by the showValues call that follows bootstrap. The change handler of this panel does
// not look at doNotifyChanges and refreshes after a change of any item.
LevelEditorRowDetailItem* LevelEditorSpecialInfoPanel::makeItem(Transform* parent, const char* title,
                                                                const char* description, float increment,
                                                                bool integers) {
  GameObject* made = instantiate(detailItemTemplate, parent);
  auto* item = made ? made->getComponent<LevelEditorRowDetailItem>() : nullptr;
  if (item == nullptr) return nullptr;
  made->setName(std::string(title) + " detail");
  item->setOnlyIntegers(integers);
  item->reset(0, 0, title, description, increment);
  item->doNotifyChanges = false;
  return item;
}

LevelEditorBlockTypeSelector* LevelEditorSpecialInfoPanel::makeSelector(Transform* parent, const std::string& label) {
  GameObject* made = instantiate(blockTypeSelectorTemplate, parent);
  auto* selector = made ? made->getComponent<LevelEditorBlockTypeSelector>() : nullptr;
  // The callback holds a bare this, so the selector must not call it once the panel is gone.
  if (selector) selector->Configure(BlockType::none, label, [this] { dropdownDidChange(); });
  return selector;
}

// The flag is set first, so a second move in adds no second set of controls.
void LevelEditorSpecialInfoPanel::bootstrap() {
  bootstrapped = true;
  const auto section = [this](Section which) -> Transform* {
    switch (which) {
      case Section::common:
        return commonInfoParent.get();
      case Section::healing:
        return healingInfoParent.get();
      case Section::transformation:
        return transformationInfoParent.get();
      case Section::addBlocks:
        return addBlocksInfoParent.get();
    }
    return nullptr;
  };
  // Each section's kinds come before its numbers.
  healPreferredBlockType =
      Ref<LevelEditorBlockTypeSelector>(makeSelector(section(Section::healing), "Block Type To Prefer"));
  // Slots are counted from 0 but labelled from 1: slot 0 reads "Block Transformation (1)".
  for (std::size_t i = 0; i < kKindSlots; ++i) {
    const std::string n = " (" + std::to_string(i + 1) + ")";
    transformationBlocks[i] =
        Ref<LevelEditorBlockTypeSelector>(makeSelector(section(Section::transformation), "Block Transformation" + n));
  }
  for (std::size_t i = 0; i < kKindSlots; ++i) {
    const std::string n = " (" + std::to_string(i + 1) + ")";
    addBlocks[i] = Ref<LevelEditorBlockTypeSelector>(makeSelector(section(Section::addBlocks), "Block To Add" + n));
  }
  // An item that could not be made is still added, as an empty reference. That keeps
  // detailItems[i] in step with kDocValues[i] for the items after it.
  for (const DocValue& value : kDocValues) {
    detailItems.emplace_back(
        makeItem(section(value.section), value.title, value.description, value.increment, value.whole != nullptr));
  }
}

// Reads the working copy, not the level's text, so writeValues must have run before this is called
// after an edit.
void LevelEditorSpecialInfoPanel::showValues() {
  const DocBlockMeta& meta = LevelDocBlockMeta;
  for (std::size_t i = 0; i < detailItems.size() && i < std::size(kDocValues); ++i) {
    if (LevelEditorRowDetailItem* item = detailItems[i].get()) item->setCurrent(valueOf(meta, kDocValues[i]));
  }
  if (LevelEditorBlockTypeSelector* preferred = healPreferredBlockType.get()) {
    preferred->SetSelectedBlockType(meta.preferredBlock);
  }
  for (std::size_t i = 0; i < kKindSlots; ++i) {
    if (auto* slot = transformationBlocks[i].get()) slot->SetSelectedBlockType(slotKind(meta.blocksToChangeTo, i));
    if (auto* slot = addBlocks[i].get()) slot->SetSelectedBlockType(slotKind(meta.blocksToAdd, i));
  }
  const std::string id = LevelMeta_ ? LevelMeta_->levelID : "";
  const bool enabled = meta.IsEnabled();
  setHeader(headerElement.get(), "DOC BLOCK LEVEL #" + id + (enabled ? ". (ENABLED)" : ". (DISABLED)"),
            enabled ? enabledColor : disabledColor);
  // An effect is marked enabled only if the whole doc block is and its own weighting is above 0.
  // With the block enabled, healing at 10 and transformation at 0, HEALING shows ENABLED and
  // TRANSFORMATION shows DISABLED.
  const auto section = [this, enabled](Text* header, const char* name, std::int32_t weighting) {
    const bool on = enabled && weighting > 0;
    setHeader(header, std::string(name) + (on ? " EFFECT (ENABLED)" : " EFFECT (DISABLED)"),
              on ? enabledColor : disabledColor);
  };
  section(healingInfoHeader.get(), "HEALING", meta.healingEffectWeighting);
  section(transformationInfoHeader.get(), "TRANSFORMATION", meta.transformEffectWeighting);
  section(addBlocksInfoHeader.get(), "ADD BLOCKS", meta.addBlocksEffectWeighting);
}

// A missing item or preferred selector leaves its setting as it was, but the two kind lists are
// built anew each time, so a missing slot counts as none. Without a level the changes reach the
// working copy and go no further.
void LevelEditorSpecialInfoPanel::writeValues() {
  DocBlockMeta& meta = LevelDocBlockMeta;
  for (std::size_t i = 0; i < detailItems.size() && i < std::size(kDocValues); ++i) {
    if (const LevelEditorRowDetailItem* item = detailItems[i].get()) setValue(meta, kDocValues[i], item->currentValue);
  }
  if (const LevelEditorBlockTypeSelector* preferred = healPreferredBlockType.get()) {
    meta.preferredBlock = preferred->CurrentValue();
  }
  meta.blocksToChangeTo = kindsOf(transformationBlocks);
  meta.blocksToAdd = kindsOf(addBlocks);
  if (LevelMeta_) LevelMeta_->docBlockSettings = meta.exportText();
}

// The builder is looked up on first need and kept. If none is found, the edit still goes on to
// writeValues.
void LevelEditorSpecialInfoPanel::showSave() {
  if (!buildPanel) buildPanel = Ref<LevelEditorBuildPanel>(findObjectOfType<LevelEditorBuildPanel>(true));
  if (LevelEditorBuildPanel* panel = buildPanel.get()) panel->showSave(true);
}

// Writing comes before showing, since showing first would put the old settings back over the new
// number. The showing is needed because the headers depend on the weightings just edited.
void LevelEditorSpecialInfoPanel::LevelEditorRowDetailItemDidChange(LevelEditorRowDetailItem*) {
  showSave();
  writeValues();
  showValues();
}

// Does not show the values again, so a kind stays in the slot where it was chosen although the
// stored list has closed up. It also keeps SetSelectedBlockType from being called on a selector in
// the middle of its own callback.
void LevelEditorSpecialInfoPanel::dropdownDidChange() {
  showSave();
  writeValues();
}

}  // namespace carom
