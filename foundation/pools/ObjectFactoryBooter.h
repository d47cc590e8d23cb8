#pragma once

#include "engine/boot/ControllerBooter.h"
#include "foundation/pools/ObjectFactory.h"

namespace carom {

// Boots the object factory in the first pass of the boot chain; asks for no second pass.
class ObjectFactoryBooter : public ControllerBooter<ObjectFactory> {};

}  // namespace carom
