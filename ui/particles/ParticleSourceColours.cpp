/*
 * Neutral fallback that ignores the transform and answers an empty list; one flag for the whole
 * process limits the log to the first call.
 */
#include "ui/particles/ParticleSourceColours.h"

#include "engine/logging/KDebug.h"

namespace carom {

std::vector<Rgba> ParticleSourceColours::coloursAt(const Transform&) {
  static bool reported = false;
  if (!reported) {
    reported = true;
    KDebug::Log("[ParticleSourceColours] No block colours installed; debris keeps its own colours");
  }
  return {};
}

}  // namespace carom
