#pragma once

namespace carom {

// Opens the level editor inside the running game, over the game's own board and panel stack: built
// the first time, shown again after that. Its title bar's back button returns to the game.
void openEmbeddedLevelEditor();

}  // namespace carom
