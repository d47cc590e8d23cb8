#pragma once

#include "platform/core/Vector.h"

namespace carom {

class ProceduralLevelFactory;

// Where the playfield's fixed pieces stand, in world units: seven columns between the side walls,
// the top wall over row 1, the lower edge under the player's row, the launcher just above it.
struct PlayfieldFrame {
  static constexpr float kTop = 8.925f;
  static constexpr float kBottom = -10.75f;
  static constexpr float kLauncherY = -10.0f;
  // A 9:16 screen sees 18 x 32 units: the seven columns and the walls, the field centred a little
  // low; the camera adjuster sizes the view for other shapes.
  static constexpr float kCameraSize = 16.0f;
  static constexpr Vector3 kCameraPosition{0.0f, -1.0f, -10.0f};
  // Tablets, square and landscape windows see 30 units up: the field from the top row to the
  // character's feet with room above and below it for the bars of the heads-up display.
  static constexpr float kMinimumViewHeight = 30.0f;
  static constexpr float kWideScreenCameraSize = kMinimumViewHeight * 0.5f;
  // The walls' art stands just outside the outer columns' blocks (2.45 wide in 2.55 cells).
  static constexpr float kWallArtInnerX = 8.9f;
  static constexpr float kWallArtWidth = 2.0f;
  static constexpr float kWallArtTop = 24.0f;
};

// The playfield's scene objects in the game scene: the gameplay camera, the walls and the lower
// edge, the character holder with the launcher and the bomb thrower, the aim input, the theme
// backdrop, and the playfield object with the board and the level director. Answers the board,
// which the boot chain boots.
ProceduralLevelFactory* buildPlayfieldScene();

}  // namespace carom
