#pragma once

namespace carom {

class Game;

// Adds the physics, audio and controller services the game runs on, in frame order.
void installGameSystems(Game& game);

}  // namespace carom
