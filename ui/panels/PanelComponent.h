#pragma once

#include <any>
#include <string_view>

#include "engine/core/ClassName.h"
#include "platform/core/Component.h"

namespace carom {

// A component of a panel that answers the panel messages (PanelMessages) through these hooks: a
// subclass overrides the ones it needs and the others do nothing. The messages still arrive by name,
// so whatever sends one by name (the panel's mover, a test, the test bot) reaches the hook.
class PanelComponent : public Component {
 public:
  PanelComponent();

  // Only for a panel opened with a context, before panelWillMoveIn.
  virtual void setPanelContext(const std::any& /*context*/) {}
  virtual void panelWillMoveIn() {}
  virtual void panelDidMoveIn() {}
  virtual void panelWillMoveOut() {}
  virtual void panelDidMoveOut() {}
  virtual void panelAlreadyIn() {}
  virtual void panelWillReShow() {}

 protected:
  // The context as a Context; any other type is logged and answers none, so the panel keeps what it
  // had instead of reading a context it does not understand.
  template <class Context>
  const Context* contextAs(const std::any& context) const {
    if (const auto* typed = std::any_cast<Context>(&context)) return typed;
    reportWrongContext(context, className<Context>());
    return nullptr;
  }

 private:
  void reportWrongContext(const std::any& context, std::string_view expected) const;
};

}  // namespace carom
