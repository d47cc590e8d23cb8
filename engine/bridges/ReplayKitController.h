#pragma once

#include "engine/boot/SingletonComponent.h"

namespace carom {

// The scene's one ReplayKit controller; it has no operations of its own.
class ReplayKitController : public SingletonComponent<ReplayKitController> {};

}  // namespace carom
