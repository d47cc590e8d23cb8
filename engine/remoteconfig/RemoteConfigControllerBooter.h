#pragma once

#include "engine/boot/ControllerBooter.h"
#include "engine/remoteconfig/RemoteConfigController.h"

namespace carom {

// Boots the remote configuration controller: its itemToBoot setting, or the first one in the scene.
class RemoteConfigControllerBooter : public ControllerBooter<RemoteConfigController> {};

}  // namespace carom
