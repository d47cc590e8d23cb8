/*
 * Gives a fixed set of panels their close button control, whichever way the panel comes into
 * being. A notification covers panels created later, and one sweep at the start covers those
 * already there. Both paths end in the same helper, which picks panels by object name and can be
 * run twice on a panel without harm.
 */
#include "app/flow/PanelCloseButtons.h"

#include <algorithm>
#include <any>
#include <string_view>

#include "economy/hearts/RefillPanel.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "screens/adverts/LastLifeAdPanel.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/PanelMover.h"

namespace carom {
namespace {

constexpr const char* kPanelCreated = "PanelProxyDidCreatePanel";
// The out-of-hearts and buy offers have no way back of their own: a player short of coins leaves
// them by the close button.
constexpr std::string_view kClosable[] = {LevelDetailPanel::kPanelName, GameSuccessPanel::kPanelName,
                                          ContinuePanel::kPanelName,    GameOverPanel::kPanelName,
                                          RefillPanel::kPanelName,      BuyPowerupPanel::kBuyPanelName,
                                          LastLifeAdPanel::kPanelName};

void addControlWhenClosable(PanelMover& panel) {
  GameObject* object = panel.gameObject();
  // The match is on the game object's exact name, so a panel renamed without its kPanelName
  // following would be passed over silently.
  if (std::find(std::begin(kClosable), std::end(kClosable), object->name()) == std::end(kClosable)) return;
  // A panel can be met twice, once through the notification and again in the sweep; this check
  // keeps it to one control.
  if (object->getComponent<CloseButtonPanelControl>() == nullptr) object->addComponent<CloseButtonPanelControl>();
}

}  // namespace

void PanelCloseButtons::awake() {
  panelCreated_ = NotificationServer::instance().subscribe(
      gameObject(), kPanelCreated, NotificationServer::Action([](const std::any& payload) {
        // payloadAs gives a pointer to the stored PanelMover pointer. The outer one is null when
        // there is no such payload and the inner one when the sender posted null, so both are
        // tested before use.
        PanelMover* const* panel = NotificationServer::payloadAs<PanelMover*>(payload, "[PanelCloseButtons]");
        if (panel != nullptr && *panel != nullptr) addControlWhenClosable(**panel);
      }));
}

void PanelCloseButtons::start() {
  for (PanelMover* panel : findObjectsOfType<PanelMover>(true)) addControlWhenClosable(*panel);
}

}  // namespace carom
