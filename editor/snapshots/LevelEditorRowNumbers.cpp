/*
 * Fills a column with row numbers and recycles their texts. reset hides the active numbers and
 * queues them; showRows then counts up to the capacity, and addOutOfRangeRows carries on from
 * there. Both draw from nextText, so the size of activeNumbers is also the last number shown.
 */
#include "editor/snapshots/LevelEditorRowNumbers.h"

#include <string>

#include "editor/snapshots/LevelEditorSetSnapPreview.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"

namespace carom {

void LevelEditorRowNumbers::showMarker(Text& number, bool shown) {
  Transform* at = number.transform();
  if (at->childCount() > 0) at->child(0)->gameObject()->setActive(shown);
}

void LevelEditorRowNumbers::reset() {
  for (const Ref<Text>& number : activeNumbers) {
    Text* text = number.get();
    if (text == nullptr) continue;
    text->gameObject()->setActive(false);
    showMarker(*text, false);
    // Queued at the back and taken from the front, so the texts are reused in the order they were
    // given back.
    poolQueue.push_back(number);
  }
  activeNumbers.clear();
}

Text* LevelEditorRowNumbers::nextText() {
  Text* text = nullptr;
  // Pooled texts may have been destroyed meanwhile; dead entries are dropped until a live one
  // turns up or the queue is empty.
  while (text == nullptr && !poolQueue.empty()) {
    text = poolQueue.front().get();
    poolQueue.pop_front();
  }
  if (text == nullptr) {
    GameObject* made = instantiate(template_, holder.get());
    text = made ? made->getComponent<Text>() : nullptr;
    if (text == nullptr) return nullptr;
  }
  text->gameObject()->setActive(true);
  // Each new number goes first, so 1 ends at the bottom.
  text->transform()->setAsFirstSibling();
  activeNumbers.emplace_back(text);
  return text;
}

void LevelEditorRowNumbers::showRows(int count, int rowAdvance) {
  for (int row = 1; row <= count; ++row) {
    Text* number = nextText();
    if (number == nullptr) return;
    number->text = std::to_string(row);
    number->color = normalColor;
    showMarker(*number, row <= rowAdvance);
  }
}

void LevelEditorRowNumbers::addOutOfRangeRows(int count) {
  for (int i = 0; i < count; ++i) {
    Text* number = nextText();
    if (number == nullptr) return;
    // nextText has already added this number, so after 20 rows the first one here reads 21.
    number->text = std::to_string(activeNumbers.size());
    number->color = badColor;
    showMarker(*number, false);
  }
}

void LevelEditorRowNumbers::buttonWasPressed() {
  sendMessageUpwards(LevelEditorSetSnapPreview::kWasDeselected, {}, SendMessageOptions::DontRequireReceiver);
}

}  // namespace carom
