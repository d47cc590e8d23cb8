/*
 * Switches a list of objects on or off to match their timed palettes, as one pass over the list at
 * each enable. Without entries or a catalogue, objects keep the state they had.
 */
#include "levels/palette/ObjectActivationPaletteSwap.h"

#include <fmt/format.h>

#include "engine/logging/KDebug.h"
#include "levels/palette/ActivePalettes.h"
#include "platform/core/GameObject.h"

namespace carom {

void ObjectActivationPaletteSwap::applySwaps() {
  if (paletteSwaps.empty() || !ActivePalettes::catalogueExists()) {
    KDebug::LogError("[ObjectActivationPaletteSwap] No palette swaps or no level catalogue on " + gameObject()->name(),
                     gameObject());
    return;
  }
  for (std::size_t i = 0; i < paletteSwaps.size(); ++i) {
    GameObject* shown = paletteSwaps[i].objectToActivate.get();
    // An unset object ends the pass: earlier entries are already switched, later ones stay
    // untouched.
    if (shown == nullptr) {
      KDebug::LogError(fmt::format("[ObjectActivationPaletteSwap] {} has no object at swap {}", gameObject()->name(), i),
                       gameObject());
      return;
    }
    shown->setActive(ActivePalettes::isActive(paletteSwaps[i].paletteId));
  }
}

}  // namespace carom
