#pragma once

#include "platform/core/Vector.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {

// The board's default geometry: column 0 of playfield row 0 sits at kZero, cells are kSpacing apart,
// columns grow to the right and rows downwards.
struct BlockGeometry {
  static constexpr float kSpacing = PlayfieldPhysics::kColumnWidth;
  static constexpr Vector3 kZero{0.0f, 10.2f, 0.0f};

  static constexpr Vector3 cellPosition(int column, int rowInPlayfield, float spacing = kSpacing,
                                        Vector3 zero = kZero) {
    return {zero.x + static_cast<float>(column) * spacing, zero.y - static_cast<float>(rowInPlayfield) * spacing,
            zero.z};
  }
};

}  // namespace carom
