/*
 * Gives the name of a boost type; a number outside the enumeration, cast to it, gives "none".
 */
#include "playfield/powerups/BoostType.h"

namespace carom {

std::string_view boostTypeName(BoostType type) {
  switch (type) {
    case BoostType::none: return "none";
    case BoostType::canOfWumbles: return "canOfWumbles";
    case BoostType::bounceVision: return "bounceVision";
    case BoostType::superWumble: return "superWumble";
  }
  return "none";
}

}  // namespace carom
