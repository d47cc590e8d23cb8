#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class Animator;
class MeshRenderer;
class SpriteRenderer;

// Turns its object at the game's speed; still while the game is paused or it is switched off.
class SimpleSpinner : public Component {
 public:
  float speed = -10.0f;  // degrees per second, negative clockwise
  Vector3 axis{0, 0, 1};
  bool randomAxis = false;
  bool randomSpeed = false;
  bool randomStart = true;
  bool spaceSelf = true;
  bool active = true;

  void activate(bool isActive) { active = isActive; }
  // On this object, else the first among its children; looked up once.
  SpriteRenderer* svgRenderer();
  MeshRenderer* meshRenderer();
  Animator* getAnimator();

 protected:
  void start() override;
  void update() override;

 private:
  template <class T>
  T* findOnceAndCache(Ref<T>& cached, bool& looked);

  Ref<SpriteRenderer> mySvgRenderer_;
  Ref<MeshRenderer> theMeshRenderer_;
  Ref<Animator> theAnimator_;
  bool svgLooked_ = false;
  bool meshLooked_ = false;
  bool animatorLooked_ = false;
};

}  // namespace carom
