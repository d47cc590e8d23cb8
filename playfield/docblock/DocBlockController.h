#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/boot/SingletonComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "levels/kinds/BlockType.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "playfield/docblock/DocBlockMeta.h"

namespace carom {

class DocBlockEndOfLevel;
class DocBlockWarning;
class GameObject;
class SimpleAnimator;
class LevelMeta;
class PlaytimeOverseer;
class PooledBlock;
class ProceduralLevelFactory;
class Transform;

// The visiting doc of a level with doc block settings. Every few turns, once the board is ready
// for the next throw, it darkens the playfield, flies in, heals, transforms or adds blocks, and
// flies out; then the director goes on to the throw. The turn before, its warning pops in.
class DocBlockController : public SingletonComponent<DocBlockController> {
 public:
  enum class ShootingEffect { AddBlock = 0, TransformBlock = 1 };

  // Scene data.
  Ref<GameObject> docLevelParent;
  Ref<Transform> movementParent;
  Ref<DocBlockWarning> visitWarning;
  Ref<DocBlockEndOfLevel> endOfLevelAnimation;
  Ref<Transform> flyInPoint;
  Ref<Transform> attackStartPoint;
  Ref<Transform> attackEndPoint;
  Ref<Transform> flyOutPoint;
  Ref<Transform> fireTransform;
  Ref<Transform> docPivotTransform;
  Ref<Transform> gunTransform;
  Ref<GameObject> normalArmsParent;
  Ref<GameObject> sadArmsParent;
  Ref<SimpleAnimator> sadAnimator;
  Ref<SimpleAnimator> setUpAttackAnimator;
  Ref<SimpleAnimator> fireAnimation;
  Ref<SimpleAnimator> healAnimation;
  AnimationCurve flyInCurve = AnimationCurve::linear();
  AnimationCurve flyAcrossCurve = AnimationCurve::linear();
  AnimationCurve flyOutCurve = AnimationCurve::linear();
  AnimationCurve rotateArmCurve = AnimationCurve::linear();
  float screenshakeTime = 0.5f;
  float flyInTime = 1.0f;
  float flyOutTime = 1.0f;
  float holdBeforeGameplayEffect = 1.25f;
  float pauseBeforeFlyingOut = 0.5f;
  float healingEffectDuration = 1.5f;
  float transformationEffectOffset = 0.5f;
  float addBlockEffectOffset = 0.3f;
  // Particle events played at the muzzle: a flash with every shot, and while healing a glow at
  // the gun and the spray, which lasts the healing's duration.
  std::string addGunMuzzleFlash = "DOC_AddGun_MuzzleFlash";
  std::string healGunMuzzleFlash = "DOC_HealGun_MuzzleFlash";
  std::string healingSpray = "DOC_Healing_Spray";

  // Run-time state.
  std::optional<DocBlockMeta> docBlockMeta;
  int turnsLeftUntilVisit = 0;
  bool IsVisitingLevel = false;

  // The director's level reset: the settings of the level and the first countdown.
  void PrepareVisits(const LevelMeta* level);
  // The board is ready for a throw. True when a visit started; the completion then runs once the
  // doc has left. False: the director goes on at once.
  bool tryVisit(bool boardHasSolidBlocks, std::function<void()> completion);
  static bool isRandomRotatedBlock(BlockType kind);

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void drawCountdown();
  void setSceneForDocBlock(DocBlockEffect effect);
  void flyIntoLevel(DocBlockEffect effect);
  void runEffect(DocBlockEffect effect);
  void healBlocksEffect();
  void transformationEffect();
  void addBlocksEffect();
  void fireEffectProjectile(ShootingEffect effect, Vector3 target, std::function<void()> onHit);
  void flyAcrossLevel(float time);
  void flyOut();
  void cleanup();
  void fly(const Ref<Transform>& from, const Ref<Transform>& to, float time, const AnimationCurve& path,
           std::function<void()> arrival);
  void aimGunAt(Vector3 target, float time);
  void restPose();
  // A looping event at the muzzle; its handle, or none.
  std::optional<std::string> playAtMuzzle(const std::string& key, float rotation = 0.0f);
  void stopLooping(std::optional<std::string>& handle);
  PlaytimeOverseer* director() const;
  ProceduralLevelFactory* board() const;

  std::function<void()> onVisitCompletion;
  NotificationSubscription levelContinued_;
  // The gun's turn when the controller started.
  float gunLocalRotation_ = 0.0f;
  // Bumped by every level reset, so a shot of an earlier level's visit does nothing.
  int visitGeneration_ = 0;
  bool cleanedUpOnce_ = false;
  std::optional<std::string> healGlow_;
  std::optional<std::string> spray_;
};

}  // namespace carom
