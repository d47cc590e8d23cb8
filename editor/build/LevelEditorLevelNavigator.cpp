/*
 * Links the builder's level label to the catalogue panel in both directions. Each level-changed
 * notification that carries a level writes its id on the label, while a button press only asks the
 * panel to move by an amount; the label then changes when the notification comes back, not in the
 * press itself.
 */
#include "editor/build/LevelEditorLevelNavigator.h"

#include <memory>

#include "editor/build/LevelEditorBuildPanel.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Objects.h"

namespace carom {

void LevelEditorLevelNavigator::awake() {
  levelChanged_ = NotificationServer::instance().subscribe(gameObject(), LevelEditorBuildPanel::kLevelDidChange,
                                                           [this](const std::any& level) { levelDidChange(level); });
}

void LevelEditorLevelNavigator::onDestroy() { levelChanged_ = {}; }

void LevelEditorLevelNavigator::levelDidChange(const std::any& level) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a payload
  // has to be exactly a shared_ptr<LevelMeta>; otherwise the label keeps its old text.
  const auto* shown = std::any_cast<std::shared_ptr<LevelMeta>>(&level);
  if (shown == nullptr || !*shown) return;
  Text* label = levelLabel.get();
  if (label == nullptr) {
    KDebug::LogWarning("[LevelEditorLevelNavigator] the levelLabel was null when trying to change its text to " +
                       (*shown)->levelID);
    return;
  }
  label->text = (*shown)->levelID;
}

void LevelEditorLevelNavigator::changeLevelWasPressed(int amount) {
  // Searched for only while the reference is empty, then kept for later presses.
  if (!buildPanel) buildPanel = Ref<LevelEditorBuildPanel>(findObjectOfType<LevelEditorBuildPanel>());
  if (LevelEditorBuildPanel* panel = buildPanel.get()) panel->navigateToNextLevel(amount);
}

void LevelEditorLevelNavigator::setLevelLabelColor(Rgba color) {
  if (Image* backdrop = labelBackdrop.get()) backdrop->color = color;
}

}  // namespace carom
