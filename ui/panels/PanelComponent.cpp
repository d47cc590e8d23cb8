/*
 * Connects the named panel messages to virtual hooks. The constructor registers one handler per
 * message; when a message arrives, its handler calls the hook, and the subclass's override runs.
 */
#include "ui/panels/PanelComponent.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "ui/panels/PanelMessages.h"

namespace carom {

PanelComponent::PanelComponent() {
  // Registering in the base constructor still reaches overrides, because the virtual call happens
  // on arrival, not here. This is the one message whose payload is passed on.
  addMessageHandler(PanelMessages::setPanelContext, [this](const std::any& context) { setPanelContext(context); });
  addMessageHandler(PanelMessages::panelWillMoveIn, [this](const std::any&) { panelWillMoveIn(); });
  addMessageHandler(PanelMessages::panelDidMoveIn, [this](const std::any&) { panelDidMoveIn(); });
  addMessageHandler(PanelMessages::panelWillMoveOut, [this](const std::any&) { panelWillMoveOut(); });
  addMessageHandler(PanelMessages::panelDidMoveOut, [this](const std::any&) { panelDidMoveOut(); });
  addMessageHandler(PanelMessages::panelAlreadyIn, [this](const std::any&) { panelAlreadyIn(); });
  addMessageHandler(PanelMessages::panelWillReShow, [this](const std::any&) { panelWillReShow(); });
}

void PanelComponent::reportWrongContext(const std::any& context, std::string_view expected) const {
  // An empty context holds no type to name, so it is reported as "nothing".
  const std::string given = context.has_value() ? className(context.type()) : std::string("nothing");
  KDebug::LogError("[" + typeName() + "] the panel context is a " + given + " where a " + std::string(expected) +
                       " is expected; it is ignored",
                   gameObject());
}

}  // namespace carom
