/*
 * Builds a panel from its template asset and swaps it in for the placeholder. The blocking and the
 * background path both check for a template, load the asset and meet in placePanel(), which
 * retires the placeholder only once a usable panel exists. A failure before that leaves the
 * placeholder standing.
 */
#include "ui/panels/PanelProxy.h"

#include "engine/assets/TemplateAsset.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/panels/PanelMover.h"

namespace carom {

std::string PanelProxy::panelKey() const {
  if (panelTemplate.GetName().empty()) {
    KDebug::LogError("[PanelProxy] " + gameObject()->name() + " has an empty panel key: no panel template is assigned",
                     gameObject());
    return {};
  }
  return AsciiCase::toLower(panelTemplate.GetName());
}

bool PanelProxy::hasTemplate() const {
  if (getPanelTemplateProxy().HasAsset()) return true;
  KDebug::LogError("[PanelProxy] " + gameObject()->name() + " has no panel template assigned", gameObject());
  return false;
}

PanelMover* PanelProxy::createPanel() {
  if (!hasTemplate()) return nullptr;
  const std::shared_ptr<TemplateAsset> asset = getPanelTemplateProxy().LoadAsset<TemplateAsset>(true);
  return asset ? placePanel(*asset) : nullptr;
}

void PanelProxy::createPanelAsync(Callback callback) {
  if (!hasTemplate()) {
    callback(nullptr);
    return;
  }
  // The placeholder may be gone when the load ends, for instance replaced by a createPanel() call
  // in between; the callback then gets null.
  const Ref<PanelProxy> self(this);
  getPanelTemplateProxy().LoadAssetAsync<TemplateAsset>(
      false, [self, callback = std::move(callback)](std::shared_ptr<TemplateAsset> asset) {
        PanelProxy* proxy = self.get();
        callback(proxy && asset ? proxy->placePanel(*asset) : nullptr);
      });
}

PanelMover* PanelProxy::placePanel(const TemplateAsset& asset) {
  GameObject* built = instantiate(asset.templateName, transform()->parent());
  if (!built) return nullptr;
  auto* panel = built->getComponent<PanelMover>();
  if (!panel) {
    KDebug::LogError("[PanelProxy] the template '" + asset.templateName + "' builds no PanelMover", gameObject());
    destroyImmediate(built);
    return nullptr;
  }
  // Must come before the first panelKey() call on the panel, which keeps the name it finds. A
  // template named ShopPanel then gives shoppanel both here and in PanelProxy::panelKey().
  built->setName(getPanelTemplateProxy().GetName());
  // Read while the placeholder still stands, since its index is the place to take over.
  built->transform()->setSiblingIndex(transform()->siblingIndex());
  gameObject()->setActive(false);
  destroy(gameObject());
  NotificationServer::instance().postNotification("PanelProxyDidCreatePanel", panel);
  panel->bootstrap();
  return panel;
}

}  // namespace carom
