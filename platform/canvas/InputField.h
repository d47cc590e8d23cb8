#pragma once

#include <string>

#include "platform/canvas/Selectable.h"
#include "platform/canvas/Text.h"
#include "platform/core/Ref.h"

namespace carom {

// A single line of plain text the player types into while the field is selected (a press on it
// selects it). Control characters and line breaks are dropped; Backspace removes the last
// character; characterLimit caps the length in characters (0: no cap).
class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  int characterLimit = 0;

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  // Adds typed text as the field takes it.
  void append(const std::string& typed);
  void removeLastCharacter();

  unsigned pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
  void onPointerClick(PointerEventData& data) override;

 protected:
  void update() override;

 private:
  void show();
  std::string text_;
};

}  // namespace carom
