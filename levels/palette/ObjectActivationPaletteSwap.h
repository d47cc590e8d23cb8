#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

struct PaletteSwapActivationPair {
  std::string paletteId;
  Ref<GameObject> objectToActivate;
};

// Shows each listed object exactly while its timed palette is on, checked each time it is enabled.
class ObjectActivationPaletteSwap : public Component {
 public:
  std::vector<PaletteSwapActivationPair> paletteSwaps;

  void applySwaps();

 protected:
  void onEnable() override { applySwaps(); }
};

}  // namespace carom
