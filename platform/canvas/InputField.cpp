/*
 * Filters text into text_ and mirrors it to the text component. Setting and typing both go through
 * append, so the same filter and limit apply, and each edit ends in show. A click selects the
 * field, and update then takes keys only while it stays selected and interactable.
 */
#include "platform/canvas/InputField.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/text/Utf8.h"

namespace carom {
namespace {

bool isContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";

}  // namespace

void InputField::setText(const std::string& text) {
  text_.clear();
  append(text);
}

void InputField::append(const std::string& typed) {
  const std::string_view bytes = typed;
  for (std::size_t at = 0; at < bytes.size();) {
    const Utf8::Decoded next = Utf8::decode(bytes, at);
    // Malformed bytes are dropped; only a typed U+FFFD stands for itself.
    const bool malformed =
        next.codePoint == Utf8::kReplacement && bytes.substr(at, next.length) != kReplacementBytes;
    const bool control = next.codePoint < 0x20 || next.codePoint == 0x7F;
    // Recounted for each character, in code points, so a two-byte letter uses one place.
    const bool full =
        characterLimit > 0 && Utf8::countCodePoints(text_) >= static_cast<std::size_t>(characterLimit);
    if (!malformed && !control && !full) text_.append(bytes.substr(at, next.length));
    at += next.length;
  }
  show();
}

// Strips trailing continuation bytes, then the lead byte: C3 A9 loses A9 first and C3 second.
// Empty text stays empty.
void InputField::removeLastCharacter() {
  while (!text_.empty() && isContinuationByte(static_cast<unsigned char>(text_.back()))) text_.pop_back();
  if (!text_.empty()) text_.pop_back();
  show();
}

void InputField::onPointerClick(PointerEventData& data) {
  // Marked used even when the field is not interactable, unlike a button's click.
  data.used = true;
  if (!isInteractable()) return;
  if (InputSystem* input = InputSystem::current()) input->setSelectedGameObject(gameObject());
}

void InputField::update() {
  const InputSystem* input = InputSystem::current();
  if (!input || input->currentSelectedGameObject() != gameObject() || !isInteractable()) return;
  // Backspace comes first, so it removes older text and not characters typed in the same frame.
  if (input->getKeyDown(Key::Backspace)) removeLastCharacter();
  if (!input->typedText().empty()) append(input->typedText());
}

void InputField::show() {
  if (Text* shown = textComponent.get()) shown->text = text_;
}

}  // namespace carom
