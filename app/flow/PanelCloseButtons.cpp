#include "app/flow/PanelCloseButtons.h"

#include <algorithm>
#include <any>
#include <string_view>

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/PanelMover.h"

namespace carom {
namespace {

constexpr const char* kPanelCreated = "PanelProxyDidCreatePanel";
constexpr std::string_view kClosable[] = {LevelDetailPanel::kPanelName, GameSuccessPanel::kPanelName,
                                          ContinuePanel::kPanelName, GameOverPanel::kPanelName};

}  // namespace

void PanelCloseButtons::awake() {
  panelCreated_ = NotificationServer::instance().subscribe(
      gameObject(), kPanelCreated, NotificationServer::Action([](const std::any& payload) {
        PanelMover* const* panel = NotificationServer::payloadAs<PanelMover*>(payload, "[PanelCloseButtons]");
        if (panel == nullptr || *panel == nullptr) return;
        GameObject* object = (*panel)->gameObject();
        if (std::find(std::begin(kClosable), std::end(kClosable), object->name()) == std::end(kClosable)) return;
        if (object->getComponent<CloseButtonPanelControl>() == nullptr) object->addComponent<CloseButtonPanelControl>();
      }));
}

}  // namespace carom
