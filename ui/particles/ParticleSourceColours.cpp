#include "ui/particles/ParticleSourceColours.h"

#include "engine/logging/KDebug.h"

namespace carom {
namespace {

ParticleSourceColours::Lookup& installed() {
  static ParticleSourceColours::Lookup lookup;
  return lookup;
}

}  // namespace

void ParticleSourceColours::install(Lookup lookup) { installed() = std::move(lookup); }

std::vector<Rgba> ParticleSourceColours::coloursAt(const Transform& source) {
  if (installed()) return installed()(source);
  static bool reported = false;
  if (!reported) {
    reported = true;
    KDebug::Log("[ParticleSourceColours] No block colours installed; debris keeps its own colours");
  }
  return {};
}

}  // namespace carom
