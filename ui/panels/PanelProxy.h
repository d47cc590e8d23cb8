#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace carom {

class PanelMover;

// A placeholder in the interface scene for a panel built on first use from its template: a
// recipe registered by name. Creating the panel puts it in the placeholder's place in the drawing
// order and destroys the placeholder. Main thread.
class PanelProxy : public Component {
 public:
  using Callback = std::function<void(PanelMover*)>;

  // Template names; the widescreen one is used only on wide screens, which this build never has.
  std::string panelTemplate;
  std::string panelTemplateWidescreen;

  // The template's name in lower case; empty (logged) when no template is assigned.
  std::string panelKey() const;
  const std::string& getPanelTemplateProxy() const { return panelTemplate; }
  // The booted, parked panel; none (logged) when the template is missing or builds no panel.
  PanelMover* createPanel();
  // The same on the next frame, hosted on `host` (a placeholder is usually inactive).
  void createPanelAsync(Component& host, Callback callback);
};

}  // namespace carom
