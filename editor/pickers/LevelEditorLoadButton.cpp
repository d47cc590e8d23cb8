/*
 * Shows one level set as a card and reports a press on it. setLevel may be called again and again
 * on the same card, which is how the picker reuses its buttons.
 */
#include "editor/pickers/LevelEditorLoadButton.h"

#include <string>

#include "editor/snapshots/LevelEditorSnapTextureLibrary.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"

namespace carom {

void LevelEditorLoadButton::setLevel(std::string_view levelSetID) {
  // The snapshot the button showed is let go before the next, so paging keeps no textures.
  shown_.reset();
  RawImage* image = snapshot.get();
  if (image) {
    image->texture = nullptr;
    image->setEnabled(false);
  }
  Text* label = levelName.get();
  if (levelSetID.empty()) {
    if (label) label->text.clear();
    return;
  }
  if (label) label->text = std::string(levelSetID);
  if (image == nullptr) return;
  const float height = static_cast<float>(LevelEditorSnapTextureLibrary::instance().setTextureOnImage(
      *image, levelSetID, static_cast<int>(maxSnapWidth), shown_));
  // Without a texture the image stays off instead of showing a blank rectangle.
  if (!shown_) image->setEnabled(false);
  RectTransform* rect = snapRect ? snapRect.get() : image->rectTransform();
  if (rect == nullptr) return;
  // The height is the one that goes with the full width. At 100 the box is 200 x 100; at 400 it
  // exceeds 160, so the width shrinks to 160 * 200 / 400 = 80.
  if (height <= maxSnapHeight) {
    rect->sizeDelta = {maxSnapWidth, height};
  } else {
    rect->sizeDelta = {maxSnapHeight * maxSnapWidth / height, maxSnapHeight};
  }
}

void LevelEditorLoadButton::buttonWasPressed() {
  const Text* label = levelName.get();
  // The label doubles as the stored id, so its text must stay unlocalised.
  if (label == nullptr || label->text.empty()) return;
  sendMessageUpwards(kWasSelected, std::any(label->text), SendMessageOptions::DontRequireReceiver);
}

}  // namespace carom
