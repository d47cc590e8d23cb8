/*
 * Builds a button showing the chosen text and a hidden grid with a button for each option. A press
 * on the main button runs toggleList, and a press on an entry runs choose, which hides the grid,
 * stores the index and tells the listener. The shown text follows options and value, so whatever
 * changes them ends in showLabel.
 */
#include "editor/panels/EditorDropdown.h"

#include <algorithm>

#include "editor/panels/EditorPanelParts.h"
#include "editor/panels/EditorStyle.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// currentText returns a reference, so its fallback must outlive the call.
const std::string kNoOption;

}  // namespace

EditorDropdown* EditorDropdown::create(const std::string& name, Transform* parent, Vector2 size, Vector2 at,
                                       Vector2 entry, int listColumns) {
  // No press is given here because the dropdown it must call does not exist yet; it is connected
  // below.
  Button* button = EditorPanelParts::symbol(name, parent, "", PanelStyle::kWhite, size, at, {});
  GameObject* object = button->gameObject();
  auto* dropdown = object->addComponent<EditorDropdown>();
  button->onClick().connect([dropdown] { dropdown->toggleList(); });
  dropdown->face = Ref<Image>(object->getComponent<Image>());
  Text* text = object->getComponentInChildren<Text>(true);
  text->color = PanelStyle::kInk;
  text->resizeTextForBestFit = true;
  text->resizeTextMaxSize = static_cast<int>(size.y * 0.5f);
  text->horizontalOverflowWrap = false;
  dropdown->label = Ref<Text>(text);
  dropdown->entrySize = entry;
  // At least 1, because setOptions divides by it.
  dropdown->columns = std::max(listColumns, 1);
  Transform* entries =
      EditorPanelParts::grid(name + " List", object->transform(), entry, {0, 0}, entry, dropdown->columns);
  entries->gameObject()->addComponent<Image>()->color = PanelStyle::kNight;
  entries->gameObject()->setActive(false);
  dropdown->list = Ref<Transform>(entries);
  return dropdown;
}

void EditorDropdown::setOptions(std::vector<std::string> texts) {
  options = std::move(texts);
  if (Transform* entries = list.get()) {
    // A copy, since destroying the children changes the list being walked.
    const std::vector<Transform*> old = entries->children();
    for (Transform* child : old) destroyImmediate(child->gameObject());
    for (std::size_t i = 0; i < options.size(); ++i) {
      const int index = static_cast<int>(i);
      EditorPanelParts::symbol("Option " + options[i], entries, options[i], PanelStyle::kCream, entrySize, {0, 0},
                               [this, index] { choose(index); })
          ->gameObject()
          ->getComponentInChildren<Text>(true)
          ->color = PanelStyle::kInk;
    }
  }
  // Rounds up, so 7 options in 2 columns need (7 + 1) / 2 = 4 rows.
  const auto rows = (static_cast<int>(options.size()) + columns - 1) / columns;
  if (auto* rect = list.get() ? list->gameObject()->getComponent<RectTransform>() : nullptr) {
    // The 4 is the spacing EditorPanelParts::grid sets and must change with it. Three columns of
    // 300 are 900 + 8 = 908 wide. An empty list keeps the height of one row.
    rect->sizeDelta = {entrySize.x * static_cast<float>(columns) + 4.0f * static_cast<float>(columns - 1),
                       (entrySize.y + 4.0f) * static_cast<float>(std::max(rows, 1))};
  }
  // A choice beyond the new list falls back to the first entry, without telling the listener.
  if (value >= static_cast<int>(options.size())) value = 0;
  showLabel();
}

// An index out of range leaves the present choice alone.
void EditorDropdown::setValueWithoutNotify(int index) {
  if (index < 0 || index >= static_cast<int>(options.size())) return;
  value = index;
  showLabel();
}

const std::string& EditorDropdown::currentText() const {
  return value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value)] : kNoOption;
}

void EditorDropdown::setColour(Rgba colour) {
  if (Image* image = face.get()) image->color = colour;
}

void EditorDropdown::toggleList() {
  Transform* entries = list.get();
  if (entries == nullptr) return;
  const bool open = !entries->gameObject()->activeSelf();
  if (open) {
    // Over the whole interface, whatever panel the button stands in.
    entries->setParent(transform()->root(), false);
    if (auto* rect = entries->gameObject()->getComponent<RectTransform>()) rect->setAnchoredPosition({0, 0});
    entries->setAsLastSibling();
  }
  entries->gameObject()->setActive(open);
}

// The list closes even for a bad index. The value and label are set before the listener runs, so
// it can read currentText. Choosing the same entry again tells the listener again.
void EditorDropdown::choose(int index) {
  if (Transform* entries = list.get()) entries->gameObject()->setActive(false);
  if (index < 0 || index >= static_cast<int>(options.size())) return;
  value = index;
  showLabel();
  if (onValueChanged) onValueChanged(index);
}

void EditorDropdown::onDestroy() {
  Transform* entries = list.get();
  // A list that was once opened stays under the root and would outlive the button. One never
  // opened is still a child and goes with it.
  if (entries && entries->parent() != transform()) destroy(entries->gameObject());
}

void EditorDropdown::showLabel() {
  if (Text* text = label.get()) text->text = currentText();
}

}  // namespace carom
