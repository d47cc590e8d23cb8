/*
 * Serves two introductions with one panel, told apart by a bool that travels as the panel's
 * context. setPanelContext turns it into isComingSoonMode, which then decides the texts, the
 * header and what the button does, so it has to run before panelWillMoveIn.
 */
#include "meta/events/EventModeIntroductionPanel.h"

#include <string>

#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {

void EventModeIntroductionPanel::ShowIntroPanel(bool comingSoon) { MenuController::showUI(kPanelName, comingSoon); }

void EventModeIntroductionPanel::setPanelContext(const std::any& context) {
  const bool* comingSoon = contextAs<bool>(context);
  // Without a bool in the context the mode stays as it was, coming soon on a fresh panel, and no
  // lock is touched.
  if (comingSoon == nullptr) return;
  // Set before the unlock below, which picks its lock by this flag.
  isComingSoonMode = *comingSoon;
  // Each introduction shows once.
  GameStateController::unlockItem(isComingSoonMode ? GameStateLocks::eventsModeUnlockSoon
                                                   : GameStateLocks::eventsModeNowActive);
}

void EventModeIntroductionPanel::panelWillMoveIn() {
  std::string banner;
  std::string info;
  if (isComingSoonMode) {
    // The level only goes into the text here; 24 serves when the configuration lacks the key.
    const int unlockLevel = EnvironmentController::instance().intForKey("unlock map events at level", 24);
    banner = LocalizedTextLookup::stringForKey("events_intro_comingsoon_header");
    info = LocalizedTextLookup::format("events_intro_comingsoon_description", std::to_string(unlockLevel));
  } else {
    banner = LocalizedTextLookup::stringForKey("events_intro_unlocked_header");
    info = LocalizedTextLookup::stringForKey("events_intro_unlocked_description");
  }
  if (Text* label = bannerLabel.get()) label->text = banner;
  if (Text* label = infoLabel.get()) label->text = info;
  // Both headers are set each time, in opposite senses, so a panel used again does not keep the
  // header of the other mode.
  if (GameObject* soon = comingSoonHeaderParent.get()) soon->setActive(isComingSoonMode);
  if (GameObject* open = unlockedHeaderParent.get()) open->setActive(!isComingSoonMode);
}

void EventModeIntroductionPanel::mapButtonWasPressed() {
  // Only the unlocked introduction arms the lesson, and it does so before the panels clear, so the
  // flag is already stored when the map screen comes forward.
  if (!isComingSoonMode) Preferences::device().setInt(kEventButtonLesson, 1);
  MenuController::clearToMain();
}

}  // namespace carom
