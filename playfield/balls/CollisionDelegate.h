#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "levels/kinds/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Rgba.h"

namespace carom {

class BlockController;
class Physics2DBall;
class SpriteRenderer;

// The collision behaviour on a block's collider object. It filters the contacts (ignored block,
// no ball, captured ball), applies its kind's rule and hands the contact to the block through one
// callback (ball, take ball damage, take bomb damage). Messages up the hierarchy carry the ball as
// a BlockBall pointer. A ball resting against the block is handed
// over again every 0.5 s and taken out of play at the tenth repeat.
class CollisionDelegate : public Component {
 public:
  using Callback = std::function<void(Physics2DBall* ball, bool takeBallDamage, bool takeBombDamage)>;
  static constexpr float kStayRepeatSeconds = 0.5f;
  static constexpr int kStayRepeatsBeforeReturn = 10;

  BlockType blockType = BlockType::none;
  bool takeDamageFromBalls = true;
  bool takeDamageFromBombs = true;
  bool ignoreCollisions = false;
  // The block's main sprite; found on this object or under the block's visuals when not set.
  Ref<SpriteRenderer> theSVG;
  // The behaviour redraws the sprite with the current tileset's art for its kind.
  bool handleHitMaterialSwapping = true;
  // From the tileset: the outline colour left out of the colour list, and the death effect.
  Rgba cullColor;
  std::string blockDeathName;
  std::vector<Rgba> blockColors;

  // The block's materials: the default one on the sprite, the hit one for its animations.
  std::shared_ptr<Material> originalMaterial;
  std::shared_ptr<Material> swapMaterial;

  void Setup(Callback collisionCallback) { collisionCallback_ = std::move(collisionCallback); }
  void Setup(Callback collisionCallback, std::shared_ptr<Material> hitMaterial,
             std::shared_ptr<Material> defaultMaterial);
  void updateSVGRenderer(const std::shared_ptr<Material>& material);

  virtual void resetBlock();
  virtual void handleTrigger(Collider2D* collider);
  virtual bool handleCollision(const Collision2D* contact);

  // Puts the current tileset's art for the kind on the sprite.
  void paletteSwap();
  // The colours of the kind's art for the block's destruction particles: computed by the first
  // block of a kind and kept for every later one for the life of the process.
  const std::vector<Rgba>& getBlockColors();
  static float colorCheck(Rgba colour);
  static bool cullOutlineColours(Rgba colour, float cullValue);

  int collisionStayCount() const { return collisionStayCount_; }

 protected:
  // A collider part below answers through the messages "handleCollision" and "handleTrigger".
  void awake() override;
  void onCollisionEnter2D(const Collision2D& collision) override;
  void onCollisionStay2D(const Collision2D& collision) override;
  void onCollisionExit2D(const Collision2D& collision) override;
  void onTriggerEnter2D(Collider2D& other) override;

  // The free ball behind a contact or collider, or none when the contact is to be ignored.
  Physics2DBall* contactBall(const Collision2D* contact) const;
  Physics2DBall* triggerBall(Collider2D* collider) const;
  void callBack(Physics2DBall* ball, bool takeBallDamage, bool takeBombDamage) const;
  bool hasCallback() const { return static_cast<bool>(collisionCallback_); }
  SpriteRenderer* sprite();
  BlockController* block() const;

 private:
  static std::map<BlockType, std::vector<Rgba>>& colorMap();

  Callback collisionCallback_;
  double collisionEnterTime_ = -1.0;
  int collisionStayCount_ = 0;
};

}  // namespace carom
