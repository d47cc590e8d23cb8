#pragma once

namespace carom {

class GameObject;

// The recipe of "GameSuccessPanel": a full-screen night sky with the result card, the star
// thermometer, the character and the continue button, and the confetti and fireworks over it.
class GameSuccessTemplate {
 public:
  static void build(GameObject& root);
};

}  // namespace carom
