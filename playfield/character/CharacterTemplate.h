#pragma once

namespace carom {

class BallLauncher;
class CharacterAnimator;
class FollowBall;
class Transform;

// The player character's object tree under its holder: the graphic with its state machine, eyes
// and blink, the lean, the entrance tween, the anchors of the waiting balls and their template;
// connected to the launcher in place of its neutral character.
class CharacterTemplate {
 public:
  // The character's feet below its holder, in world units.
  static constexpr float kFeetY = -2.75f;

  static CharacterAnimator* build(Transform& holder, BallLauncher* launcher);
  // One waiting ball under the character: its graphics, hops and firework end point. Built inactive.
  static FollowBall* buildFollowBall(Transform& parent);
};

}  // namespace carom
