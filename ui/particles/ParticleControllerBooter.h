#pragma once

#include "engine/boot/ControllerBooter.h"
#include "ui/particles/ParticleController.h"

namespace carom {

// Starts the particle library's load in the first boot pass and completes at once, without
// waiting for the library.
class ParticleControllerBooter : public ControllerBooter<ParticleController> {};

}  // namespace carom
