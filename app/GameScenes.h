#pragma once

namespace carom {

// Registers every scene of the game in build order; the first is the start-up scene.
void registerGameScenes();

}  // namespace carom
