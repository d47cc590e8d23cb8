/*
 * Forwards both requests of the WorldSelfieAward interface to the static openers of the two selfie
 * panels, moving the completion along; it keeps no state, so each call stands by itself.
 */
#include "screens/selfies/PanelSelfieAwards.h"

#include "screens/selfies/SelfieAwardPanel.h"
#include "screens/selfies/SelfiePanel.h"

namespace carom {

void PanelSelfieAwards::awardSelfie(const std::string& worldID, std::function<void()> completion) {
  SelfieAwardPanel::awardSelfie(worldID, std::move(completion));
}

void PanelSelfieAwards::showSelfiePanel(const std::string& worldName, const std::string& selfieSvg,
                                        std::function<void()> completion) {
  SelfiePanel::showSelfiePanel(worldName, selfieSvg, std::move(completion));
}

}  // namespace carom
