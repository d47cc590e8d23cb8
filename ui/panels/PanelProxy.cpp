#include "ui/panels/PanelProxy.h"

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Ref.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "ui/panels/PanelMover.h"

namespace carom {

std::string PanelProxy::panelKey() const {
  if (panelTemplate.empty()) {
    KDebug::LogError("[PanelProxy] " + gameObject()->name() + " has an empty panel key: no panel template is assigned",
                     gameObject());
    return {};
  }
  return AsciiCase::toLower(panelTemplate);
}

PanelMover* PanelProxy::createPanel() {
  const std::string& templateName = getPanelTemplateProxy();
  if (templateName.empty() || !Templates::contains(templateName)) {
    KDebug::LogError("[PanelProxy] " + gameObject()->name() + " has no panel template assigned ('" + templateName + "')",
                     gameObject());
    return nullptr;
  }
  Transform* parent = transform()->parent();
  GameObject* built = instantiate(templateName, parent);
  if (!built) return nullptr;
  auto* panel = built->getComponent<PanelMover>();
  if (!panel) {
    KDebug::LogError("[PanelProxy] the template '" + templateName + "' builds no PanelMover", gameObject());
    destroyImmediate(built);
    return nullptr;
  }
  built->setName(templateName);
  built->transform()->setSiblingIndex(transform()->siblingIndex());
  gameObject()->setActive(false);
  destroy(gameObject());
  NotificationServer::instance().postNotification("PanelProxyDidCreatePanel", panel);
  panel->bootstrap();
  return panel;
}

void PanelProxy::createPanelAsync(Component& host, Callback callback) {
  if (getPanelTemplateProxy().empty()) {
    KDebug::LogError("[PanelProxy] " + gameObject()->name() + " has no panel template assigned", gameObject());
    callback(nullptr);
    return;
  }
  const Ref<PanelProxy> self(this);
  AnimationHelper::playOnNextFrame(&host, [self, callback = std::move(callback)] {
    PanelProxy* proxy = self.get();
    callback(proxy ? proxy->createPanel() : nullptr);
  });
}

}  // namespace carom
