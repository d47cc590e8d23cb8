#pragma once

#include <any>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;

// The rows presented so far, plain digits ("1" before the first count). Observes
// "RowCountDidChange".
class RowCountDisplay : public Component {
 public:
  Ref<Text> label;

  void updateCount(const std::any& payload);

 protected:
  void start() override;

 private:
  NotificationSubscription rowCountChanged_;
};

}  // namespace carom
