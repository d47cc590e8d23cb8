#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas/Rect.h"
#include "platform/core/Ref.h"
#include "playfield/tutorials/AnimatedTutorialEvent.h"

namespace carom {

class RectTransform;
class Transform;

// How the highlight overlay draws the eye: an in-level lesson's block, a framed target with a tap to
// go on, a lifted element with a tap to go on, or a lifted element that must itself be pressed.
enum class HighlightMode : std::int32_t { tutorial = 0, continueFrame = 1, continueRaise = 2, arrowRaise = 3 };

// Where the bubble stands beside the highlighted thing.
enum class HighlightInfoPlacement : std::int32_t { unknown = 0, above = 1, below = 2, right = 3, left = 4 };

// What "PlayfieldHighlightPanel" is opened with. A frame's size is an offset (x, y) and a width and
// height: interface units for an interface target, world units for a world target (the offset is
// always in interface units).
struct HighlightRequest {
  HighlightMode mode = HighlightMode::continueFrame;
  // The bars and cameras behind the overlay are the map's rather than the level's.
  bool map = false;
  // Runs once, after the overlay has moved out; may be empty.
  std::function<void()> completion;
  AnimatedTutorialEvent tutorial;
  Ref<Transform> target;
  Rect size;
  // Already localised.
  std::string content;
  HighlightInfoPlacement placement = HighlightInfoPlacement::unknown;
  Ref<RectTransform> element;
};

}  // namespace carom
