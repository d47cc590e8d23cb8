/*
 * Finds panels by name and creates the missing ones from their placeholders. bootstrap fills two
 * maps from the objects below this one: panels that exist and proxies that can create them.
 * getOrLoadPanel tries the panels first, then the proxies, and hands the result to a callback.
 * Whether a proxy loads at once or later depends on whether asset bundles must be downloaded.
 * Loaded panels are registered, so later requests find them directly.
 */
#include "ui/panels/PanelHelper.h"

#include <algorithm>
#include <utility>

#include "engine/assets/AssetProxy.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ui/dialogs/PleaseWaitPanel.h"

namespace carom {

// Panels that bootstrap loads ahead when bundles need a download. They are compared letter for
// letter with the proxy's key, so case matters here.
const std::vector<std::string>& PanelHelper::corePanelKeys() {
  static const std::vector<std::string> keys{
      "areyousure", "continuepanel", "gamefailpanel", "gameoverskipsequence", "gamesuccesspanel", "leveldetailpanel",
      "mappanel",   "pausepanel",    "pleasewait"};
  return keys;
}

void PanelHelper::bootstrap() {
  for (PanelMover* panel : allPanels(*transform())) {
    // Registered before its own bootstrap, so the panel can already be found by name while that
    // runs.
    registerPanel(*panel);
    panel->bootstrap();
  }
  for (PanelProxy* proxy : gameObject()->getComponentsInChildren<PanelProxy>(true)) {
    const std::string key = proxy->panelKey();
    if (!key.empty()) myProxies.Add(Ref<PanelProxy>(proxy), key);
  }
  // Without downloads nothing is loaded ahead, as loadFromProxy can create a panel on the spot.
  if (!AssetProxy::AssetBundlesRequireDownload()) return;
  for (const Ref<PanelProxy>& entry : myProxies.mappedValues()) {
    PanelProxy* proxy = entry.get();
    if (!proxy) continue;
    const std::string key = proxy->panelKey();
    if (std::find(corePanelKeys().begin(), corePanelKeys().end(), key) == corePanelKeys().end()) continue;
    if (getLoadedPanel(key)) continue;
    const Ref<PanelHelper> self(this);
    proxy->createPanelAsync([self](PanelMover* panel) {
      if (PanelHelper* helper = self.get(); helper && panel) helper->registerPanel(*panel);
    });
  }
}

PanelMover* PanelHelper::getLoadedPanel(std::string_view name) const { return myPanels.itemWithKey(name).get(); }

// Copies the entries only; the panel objects keep their place in the hierarchy.
void PanelHelper::loadPanelsFrom(const PanelHelper& other) {
  for (const std::string& key : other.myPanels.keys()) myPanels.Add(other.myPanels.itemWithKey(key), key);
  for (const std::string& key : other.myProxies.keys()) myProxies.Add(other.myProxies.itemWithKey(key), key);
}

// The callback may run before this returns, and it gets null when the name is unknown or the load
// fails, so callers must handle both.
void PanelHelper::getOrLoadPanel(std::string_view name, Callback callback) {
  if (PanelMover* loaded = getLoadedPanel(name)) {
    callback(loaded);
    return;
  }
  if (PanelProxy* proxy = myProxies.itemWithKey(name).get()) {
    loadFromProxy(*proxy, std::move(callback));
    return;
  }
  KDebug::LogError("[PanelHelper] Cannot find PanelProxy '" + std::string(name) +
                   "'. Do you have UIScene changes? Have you forgotten to add a PanelProxy for a new Panel you're "
                   "creating?");
  callback(nullptr);
}

void PanelHelper::loadFromProxy(PanelProxy& proxy, Callback callback) {
  if (!AssetProxy::AssetBundlesRequireDownload()) {
    PanelMover* panel = proxy.createPanel();
    if (panel) registerPanel(*panel);
    callback(panel);
    return;
  }
  // The please-wait panel loads uncovered, since covering its own load would ask for the very
  // panel being loaded.
  const bool coverWithPleaseWait = !AsciiCase::equal(proxy.panelKey(), PleaseWaitPanel::kPanelName);
  if (coverWithPleaseWait) {
    ++loadsBehindPleaseWait_;
    PleaseWaitPanel::show();
  }
  const Ref<PanelHelper> self(this);
  proxy.createPanelAsync([self, coverWithPleaseWait, callback = std::move(callback)](PanelMover* panel) {
    PanelHelper* helper = self.get();
    // The cover is released before the callback, so the panel the callback opens is not shown
    // ahead of that request.
    if (helper && coverWithPleaseWait) helper->loadsEnded();
    // A failed load registers nothing, so the next request tries the placeholder again.
    if (helper && panel) helper->registerPanel(*panel);
    // Runs even when the helper is gone, so the requester still gets its answer.
    callback(panel);
  });
}

// Must be called once for each increment in loadFromProxy. With two loads the count goes from 2 to
// 1, where the cover stays, and then to 0, where it is hidden.
void PanelHelper::loadsEnded() {
  // Two loads may overlap: the please-wait panel stays until the last one is done.
  if (--loadsBehindPleaseWait_ == 0) PleaseWaitPanel::hide();
}

void PanelHelper::registerPanel(PanelMover& panel) { myPanels.Add(Ref<PanelMover>(&panel), panel.panelKey()); }

void PanelHelper::showPanelWithContext(PanelMover& panel, std::any context) {
  // Stored before the move so the panel has its data when it comes in; an empty context replaces
  // the one from the last opening.
  panel.panelContext = std::move(context);
  panel.movePanelIn(nullptr);
}

void PanelHelper::hideUI(std::string_view name, PanelMover::Completion completion) {
  // For a panel that is not loaded the completion is dropped without being called.
  if (PanelMover* panel = getLoadedPanel(name)) panel->movePanelOut(std::move(completion));
}

bool PanelHelper::panelIsShowing(std::string_view name) const {
  const PanelMover* panel = getLoadedPanel(name);
  return panel && panel->isShowing();
}

// Reads the hierarchy rather than the maps, so it does not depend on bootstrap; a key appears
// twice when both a proxy and its panel are present.
std::vector<std::string> PanelHelper::allPanelKeys() const {
  std::vector<std::string> keys;
  for (PanelProxy* proxy : gameObject()->getComponentsInChildren<PanelProxy>(true)) keys.push_back(proxy->panelKey());
  for (PanelMover* panel : allPanels(*transform())) keys.push_back(panel->panelKey());
  return keys;
}

// Walks depth first, each object before its descendants, and leaves out panels on the root itself.
// Active state is not checked, so inactive panels are found too.
std::vector<PanelMover*> PanelHelper::allPanels(const Transform& root) {
  std::vector<PanelMover*> found;
  for (Transform* child : root.children()) {
    for (PanelMover* panel : child->gameObject()->getComponents<PanelMover>()) found.push_back(panel);
    for (PanelMover* below : allPanels(*child)) found.push_back(below);
  }
  return found;
}

// Acts on the panels below this object, not on the registered ones, and leaves MenuController's
// stack unchanged.
void PanelHelper::parkAll() {
  for (PanelMover* panel : allPanels(*transform())) panel->forcePark();
}

void PanelHelper::showAll() {
  for (PanelMover* panel : allPanels(*transform())) panel->unpark();
}

}  // namespace carom
