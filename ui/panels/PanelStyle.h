#pragma once

#include <string>

#include "platform/canvas/RectTransform.h"
#include "platform/core/Vector.h"
#include "platform/render/Rgba.h"
#include "platform/render/Sprite.h"

namespace carom {

class Button;
class Image;
class Text;

// The look every panel shares: the palette, type sizes and the pieces panels are built from
// (a dimmed backdrop, a rounded card, pill buttons, labels). Sizes are canvas units of the
// 1080 x 1920 reference layout.
class PanelStyle {
 public:
  static constexpr Rgba kNight = Rgba::fromHex(0x1B2A49FF);
  static constexpr Rgba kBackdrop = Rgba::fromHex(0x0E1830B0);
  static constexpr Rgba kCream = Rgba::fromHex(0xFFF6E8FF);
  static constexpr Rgba kInk = Rgba::fromHex(0x1B2A49FF);
  static constexpr Rgba kCoral = Rgba::fromHex(0xE8553DFF);
  static constexpr Rgba kTeal = Rgba::fromHex(0x2BB3A3FF);
  static constexpr Rgba kGold = Rgba::fromHex(0xFFD54FFF);
  static constexpr Rgba kWhite = Rgba::fromHex(0xFFFFFFFF);
  static constexpr int kTitleSize = 72;
  static constexpr int kBodySize = 60;
  static constexpr int kButtonLabelSize = 56;
  static constexpr float kCardWidth = 900.0f;

  // A full-screen element stretched over its parent.
  static RectTransform* fullScreen(const std::string& name, Transform* parent);
  // The tinted backdrop behind a card that also catches taps aimed past the card.
  static Image* backdrop(Transform* parent);
  // A rounded card centred on its parent.
  static RectTransform* card(Transform* parent, Vector2 size);
  static Text* label(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize,
                     Rgba colour);
  // A button whose label shows the text of the localisation key `caption`.
  static Button* button(const std::string& name, Transform* parent, const std::string& caption, Rgba colour,
                        Vector2 position);
  // An image of a named piece of vector art, or a plain rectangle when the art is missing (logged)
  // or not named (set by code later).
  static Image* art(const std::string& name, Transform* parent, const std::string& artName, Vector2 size,
                    Vector2 position);
  // The named piece of vector art; empty when it is missing, not named or nothing draws.
  static Sprite vectorSprite(const std::string& artName);
};

}  // namespace carom
