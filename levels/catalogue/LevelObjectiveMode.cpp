/*
 * Maps each objective mode to its fixed name through a switch; a stored number outside the enum,
 * such as 9, falls past it to "clearAll".
 */
#include "levels/catalogue/LevelObjectiveMode.h"

namespace carom {

std::string_view levelObjectiveModeName(LevelObjectiveMode mode) {
  switch (mode) {
    case LevelObjectiveMode::clearAll: return "clearAll";
    case LevelObjectiveMode::gems: return "gems";
    case LevelObjectiveMode::pinatas: return "pinatas";
    case LevelObjectiveMode::pineapples: return "pineapples";
    case LevelObjectiveMode::oozes: return "oozes";
    case LevelObjectiveMode::painting: return "painting";
  }
  return "clearAll";
}

}  // namespace carom
