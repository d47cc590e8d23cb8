#pragma once

#include <string>

#include "platform/core/Routine.h"

namespace carom {

// The animal sound of a ball pattern, now and then: "EVENT_Ball_Animal_" + its sound type, then
// most often a pause of 4 to 7 seconds and sometimes a quick repeat after half a second. The pauses
// come from the engine's own random source, not the seedable one. Run it on the panel that shows it.
Routine animalSoundLoop(std::string soundType);

}  // namespace carom
