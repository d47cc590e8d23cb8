/*
 * Shows one number and lets it be stepped, dragged, reset to its default or typed. User changes go
 * through changeTo, which updates the label and then tells the parents; setCurrent and reset
 * update silently, so a panel can load values without hearing its own writes. The label and the
 * text field take turns being visible.
 */
#include "editor/details/LevelEditorRowDetailItem.h"

#include <any>

#include "editor/details/EditorNumbers.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"

namespace carom {

void LevelEditorRowDetailItem::reset(float defaultNumber, float current, const std::string& title,
                                     const std::string& description, float step) {
  defaultValue = defaultNumber;
  setCurrent(current);
  if (Text* label = titleLabel.get()) label->text = title;
  if (Text* label = descriptionLabel.get()) label->text = description;
  increment = step;
  // An item reused while its field was open returns to showing the label.
  hideValueEditor();
}

void LevelEditorRowDetailItem::setCurrent(float value) {
  currentValue = value;
  if (Text* label = valueLabel.get()) label->text = EditorNumbers::format(value, numberPattern);
}

void LevelEditorRowDetailItem::setOnlyIntegers(bool flag) {
  onlyInts = flag;
  numberPattern = std::string(flag ? EditorNumbers::kIntegerPattern : EditorNumbers::kDecimalPattern);
  // Writes the label again, as the pattern has changed though the value has not.
  setCurrent(currentValue);
}

void LevelEditorRowDetailItem::setImageBackground(Rgba colour) {
  Image* image = backgroundImage.get();
  // Without an assigned image, the one on the item's own object is coloured.
  if (image == nullptr) image = gameObject()->getComponent<Image>();
  if (image) image->color = colour;
}

void LevelEditorRowDetailItem::changeTo(float value) {
  setCurrent(value);
  // Sent after the value is set, so a receiver reads the new number from the item. An item with no
  // listening parent is allowed.
  gameObject()->sendMessageUpwards(kDidChange, std::any(this), SendMessageOptions::DontRequireReceiver);
}

void LevelEditorRowDetailItem::incrementWasPressed() { changeTo(currentValue + increment); }
void LevelEditorRowDetailItem::decrementWasPressed() { changeTo(currentValue - increment); }
void LevelEditorRowDetailItem::defaultWasPressed() { changeTo(defaultValue); }
void LevelEditorRowDetailItem::dragIncrement(float steps) { changeTo(currentValue + increment * steps); }

void LevelEditorRowDetailItem::popValueEditor() {
  InputField* editor = valueEditor.get();
  if (editor == nullptr) return;
  Text* label = valueLabel.get();
  editor->setText(label ? label->text : "");
  editor->gameObject()->setActive(true);
  if (label) label->gameObject()->setActive(false);
}

void LevelEditorRowDetailItem::valueEditorDidComplete() {
  InputField* editor = valueEditor.get();
  if (editor == nullptr) return;
  // Narrowed to float before the comparison: a typed 0.1 equals a stored 0.1f, while as a double
  // it would differ and count as a change.
  const auto typed = static_cast<float>(EditorNumbers::parse(editor->text(), onlyInts));
  // An unchanged value sends no message, but the field closes either way.
  if (typed != currentValue) changeTo(typed);
  hideValueEditor();
}

void LevelEditorRowDetailItem::hideValueEditor() {
  if (InputField* editor = valueEditor.get()) editor->gameObject()->setActive(false);
  if (Text* label = valueLabel.get()) label->gameObject()->setActive(true);
}

}  // namespace carom
