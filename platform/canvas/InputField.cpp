#include "platform/canvas/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"

namespace carom {
namespace {

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length in bytes of the UTF-8 sequence a lead byte starts; 0 for a stray byte.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  for (const char byte : text) count += isContinuationByte(static_cast<unsigned char>(byte)) ? 0 : 1;
  return count;
}

}  // namespace

void InputField::setText(const std::string& text) {
  text_.clear();
  append(text);
}

void InputField::append(const std::string& typed) {
  for (std::size_t at = 0; at < typed.size();) {
    const auto lead = static_cast<unsigned char>(typed[at]);
    const std::size_t length = sequenceLength(lead);
    bool whole = length > 0 && at + length <= typed.size();
    for (std::size_t i = 1; whole && i < length; ++i) whole = isContinuationByte(static_cast<unsigned char>(typed[at + i]));
    if (!whole) {
      ++at;
      continue;
    }
    const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
    const bool full = characterLimit > 0 && characterCount(text_) >= static_cast<std::size_t>(characterLimit);
    if (!control && !full) text_.append(typed, at, length);
    at += length;
  }
  show();
}

void InputField::removeLastCharacter() {
  while (!text_.empty() && isContinuationByte(static_cast<unsigned char>(text_.back()))) text_.pop_back();
  if (!text_.empty()) text_.pop_back();
  show();
}

void InputField::onPointerClick(PointerEventData& data) {
  data.used = true;
  if (!isInteractable()) return;
  if (InputSystem* input = InputSystem::current()) input->setSelectedGameObject(gameObject());
}

void InputField::update() {
  const InputSystem* input = InputSystem::current();
  if (!input || input->currentSelectedGameObject() != gameObject() || !isInteractable()) return;
  if (input->getKeyDown(Key::Backspace)) removeLastCharacter();
  if (!input->typedText().empty()) append(input->typedText());
}

void InputField::show() {
  if (Text* shown = textComponent.get()) shown->text = text_;
}

}  // namespace carom
