#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/collections/MappedList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelProxy.h"

namespace carom {

// The panel registry under the interface root: the panels standing in the scene and the
// placeholders of the others, by lower-cased key. A placeholder becomes its panel on the first
// request and the panel then stays for the run. Main thread.
class PanelHelper : public Component {
 public:
  using Callback = std::function<void(PanelMover*)>;

  static const std::vector<std::string>& corePanelKeys();

  // Registers and parks the panels below; when content comes over the network the core panels
  // start loading too.
  void bootstrap();
  PanelMover* getLoadedPanel(std::string_view name) const;
  // The callback runs exactly once: in the call for a loaded panel or local content, later for
  // content from the network (behind the please-wait panel); with none for an unknown name or a
  // failed load.
  void getOrLoadPanel(std::string_view name, Callback callback);
  void showPanelWithContext(PanelMover& panel, std::any context);
  // Moves a loaded panel out; nothing (and no completion) for a name that is not loaded.
  void hideUI(std::string_view name, PanelMover::Completion completion);
  bool panelIsShowing(std::string_view name) const;
  std::vector<std::string> allPanelKeys() const;
  // Takes in every panel and placeholder the other registry holds, under their keys.
  void loadPanelsFrom(const PanelHelper& other);
  static std::vector<PanelMover*> allPanels(const Transform& root);
  void parkAll();
  void showAll();

 private:
  void registerPanel(PanelMover& panel);
  void loadFromProxy(PanelProxy& proxy, Callback callback);
  void loadsEnded();

  MappedList<Ref<PanelMover>> myPanels{8};
  MappedList<Ref<PanelProxy>> myProxies{8};
  int loadsBehindPleaseWait_ = 0;
};

}  // namespace carom
