/*
 * Switches a prompt's parent and text object together, skipping a reference that is unset;
 * promptContent is copied into the text only on enabling.
 */
#include "screens/onboarding/OnboardingPrompt.h"

#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"

namespace carom {

void OnboardingPrompt::onEnable() {
  SetActiveState(false);
  if (Text* text = promptText.get()) text->text = promptContent;
}

void OnboardingPrompt::SetActiveState(bool isActive) {
  if (GameObject* parent = promptContentParent.get()) parent->setActive(isActive);
  if (Text* text = promptText.get()) text->gameObject()->setActive(isActive);
}

}  // namespace carom
