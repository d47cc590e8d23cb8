/*
 * Lets the user pick a block type from a labelled dropdown and tells its owner when the choice
 * changes. Configure fills the options on first use, selects the given type and only then connects
 * the callback. The callback carries no value, so the owner reads the new type through
 * CurrentValue.
 */
#include "editor/info/LevelEditorBlockTypeSelector.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "editor/panels/EditorDropdown.h"
#include "engine/text/AsciiCase.h"
#include "levels/kinds/BlockKinds.h"
#include "platform/canvas/Text.h"

namespace carom {
namespace {

std::vector<std::pair<BlockType, std::string>> kindsInValueOrder() {
  std::vector<std::pair<BlockType, std::string>> kinds;
  // The type goes first in the pair so that the sort follows its value; names only decide between
  // equal types.
  for (const auto& [name, type] : BlockKinds::blockTypeMap()) kinds.emplace_back(type, name);
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

}  // namespace

void LevelEditorBlockTypeSelector::bootstrap() {
  EditorDropdown* dropdown = selectorDropdown.get();
  // The flag is set only once a dropdown exists, so a call made without one can be repeated later.
  if (hasBootstrapped || dropdown == nullptr) return;
  hasBootstrapped = true;
  std::vector<std::string> options;
  for (const auto& kind : kindsInValueOrder()) options.push_back(kind.second);
  dropdown->setOptions(std::move(options));
}

void LevelEditorBlockTypeSelector::Configure(BlockType blockType, const std::string& label, Callback callback) {
  bootstrap();
  EditorDropdown* dropdown = selectorDropdown.get();
  // The old handler is taken off first, so selecting the initial type cannot reach a callback from
  // an earlier Configure.
  if (dropdown) dropdown->onValueChanged = nullptr;
  SetSelectedBlockType(blockType);
  if (Text* text = labelElement.get()) text->text = label;
  dropdownCallback = std::move(callback);
  if (dropdown) dropdown->onValueChanged = [this](int) { selectionChanged(); };
}

void LevelEditorBlockTypeSelector::SetSelectedBlockType(BlockType blockType) {
  EditorDropdown* dropdown = selectorDropdown.get();
  if (dropdown == nullptr) return;
  ignoreCallback = true;
  // The search compares exactly, so the name is lowered to match the option texts. A type that is
  // not among the options leaves the selection as it was.
  const std::string name = AsciiCase::toLower(BlockKinds::memberName(blockType));
  const auto at = std::find(dropdown->options.begin(), dropdown->options.end(), name);
  if (at != dropdown->options.end()) dropdown->setValueWithoutNotify(static_cast<int>(at - dropdown->options.begin()));
  ignoreCallback = false;
}

BlockType LevelEditorBlockTypeSelector::CurrentValue() const {
  const EditorDropdown* dropdown = selectorDropdown.get();
  return dropdown ? BlockKinds::fastParseBlockType(dropdown->currentText(), BlockType::none, false) : BlockType::none;
}

void LevelEditorBlockTypeSelector::selectionChanged() {
  if (!ignoreCallback && dropdownCallback) dropdownCallback();
}

}  // namespace carom
