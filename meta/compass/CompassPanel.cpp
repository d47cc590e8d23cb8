/*
 * Makes a button per fully released world and refreshes the buttons by broadcast. They are built
 * once, on the first move-in, and kept in allButtons; later move-ins just scroll the list to its
 * top and update them. deactivateTopButtons pages through the list by hiding buttons, and
 * resetButtons brings them back.
 */
#include "meta/compass/CompassPanel.h"

#include <string>

#include "engine/scheduling/AnimationHelper.h"
#include "levels/catalogue/LevelController.h"
#include "meta/compass/CompassPanelButton.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace carom {

void CompassPanel::bootstrap() {
  LevelController* catalogue = LevelController::instance();
  CompassPanelButton* first = FirstMapArea.get();
  // Returning here leaves hasBootstrapped false, so the next move-in tries again.
  if (catalogue == nullptr || first == nullptr) return;
  const int highest = catalogue->highestAvailableLevel(std::nullopt);
  const std::vector<std::string> worldIDs = catalogue->allWorldIDs();
  for (std::size_t i = 0; i < worldIDs.size(); ++i) {
    auto world = catalogue->worldWithID(worldIDs[i]);
    // A world must be released up to its last level: with 40 as the highest, levels 31 to 50 give
    // no button, while 21 to 40 do.
    if (!world || highest < world->startLevel || highest < world->endLevel) continue;
    CompassPanelButton* button =
        i == 0 ? first : instantiate(*first, first->transform()->parent());
    if (button == nullptr) continue;
    GameObject* object = button->gameObject();
    allButtons.emplace_back(object);
    button->setWorld(world);
    if (i != 0) {
      std::string name = object->name();
      // i is the world's place in the list, so a copy named "Row(Clone)" for i = 3 becomes "Row3";
      // 7 is the length of "(Clone)".
      if (const auto at = name.find("(Clone)"); at != std::string::npos) name.replace(at, 7, std::to_string(i));
      object->setName(name);
    }
    if (Button* pressable = object->getComponentInChildren<Button>(true)) {
      pressable->gameObject()->setName(pressable->gameObject()->name() + std::to_string(i));
    }
  }
  hasBootstrapped = true;
}

void CompassPanel::panelWillMoveIn() {
  if (!hasBootstrapped) bootstrap();
  const Ref<RectTransform> content = ScrollContentRect;
  // The Ref is checked a frame later, as the content may be gone by then. With a height of 1100, y
  // becomes -550.
  AnimationHelper::playOnNextFrame(this, [content] {
    RectTransform* rect = content.get();
    if (rect == nullptr) return;
    // The top of the list.
    rect->setAnchoredPosition({rect->anchoredPosition().x, -0.5f * rect->rect().height});
  });
  updateButtons();
}

void CompassPanel::resetButtons() {
  for (const auto& button : allButtons) {
    if (GameObject* object = button.get()) object->setActive(true);
  }
  updateButtons();
}

// With 12 active buttons, the first call hides 5 and returns true, the second does the same, and
// the third hides the last 2 and returns false.
bool CompassPanel::deactivateTopButtons() {
  int hidden = 0;
  for (const auto& button : allButtons) {
    GameObject* object = button.get();
    if (object == nullptr || !object->activeSelf()) continue;
    if (hidden == kButtonsPerPage) return true;
    object->setActive(false);
    ++hidden;
  }
  return false;
}

void CompassPanel::updateButtons() {
  gameObject()->broadcastMessage(CompassPanelButton::kUpdateDisplay, {}, SendMessageOptions::DontRequireReceiver);
}

}  // namespace carom
