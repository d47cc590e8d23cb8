#pragma once

#include <functional>
#include <string>

#include "engine/assets/AssetProxy.h"
#include "platform/core/Component.h"

namespace carom {

class PanelMover;
class TemplateAsset;

// A placeholder in the interface scene for a panel built on first use from its template, an
// asset naming the recipe that builds the panel. Creating the panel puts it in the placeholder's
// place in the drawing order and destroys the placeholder. Main thread.
class PanelProxy : public Component {
 public:
  using Callback = std::function<void(PanelMover*)>;

  AssetProxy panelTemplate;
  // Used only on wide screens, which this build never has.
  AssetProxy panelTemplateWidescreen;

  // The template asset's name in lower case; empty (logged) when no template is assigned.
  std::string panelKey() const;
  const AssetProxy& getPanelTemplateProxy() const { return panelTemplate; }
  // The booted, parked panel; none (logged) when the template is missing, fails to load or builds
  // no panel.
  PanelMover* createPanel();
  // The same with the template loaded in the background; the callback runs once, from a later frame.
  void createPanelAsync(Callback callback);

 private:
  bool hasTemplate() const;
  PanelMover* placePanel(const TemplateAsset& asset);
};

}  // namespace carom
