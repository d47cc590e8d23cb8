#pragma once

namespace carom {

class BallLauncher;
class DottedArrowPointer;
class GameObject;

// The aim path preview's objects under the launcher: the pointer and its chain of path segments,
// each a dotted line with an arrowhead, in the normal and the bounce-vision look.
struct AimPathTemplate {
  static constexpr int kSegments = 5;
  static constexpr int kSortingOrder = 22;
  static constexpr const char* kNormalArrowHead = "playfield_aim_arrowhead";
  static constexpr const char* kBounceVisionArrowHead = "playfield_aim_arrowhead_bounce";

  // floorY is the lower edge's height: a contact there ends the path. The pointer hides
  // previousArrow (may be null) and becomes the launcher's preview.
  static DottedArrowPointer* build(BallLauncher& launcher, float floorY, GameObject* previousArrow);
};

}  // namespace carom
