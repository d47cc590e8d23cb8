#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace carom {

// A store popup that closes on a tap: its context is a dictionary {"action": the completion or
// none}. A tap acts once until the next context: it pops the top panel, then runs the completion
// and forgets it.
class StorePopup : public Component {
 public:
  using Action = std::function<void()>;
  using Context = std::map<std::string, std::any>;

  Action completion;
  bool debounce = false;

  void setPanelContext(const std::any& context);
  void panelDidTap();

 protected:
  static void open(const char* panelName, Action completion);
  void awake() override;
  virtual void didTakeContext() {}
};

}  // namespace carom
