#pragma once

#include "platform/core/Component.h"

namespace carom {

// Marks an object that only a demonstration build shows: it never survives in this game.
class DemoItem : public Component {
 protected:
  void awake() override { removeSelf(); }
  void start() override { removeSelf(); }
  void onEnable() override { removeSelf(); }

 private:
  void removeSelf();
};

}  // namespace carom
