#pragma once

#include <string>
#include <unordered_map>

#include "engine/boot/SingletonComponent.h"
#include "levels/kinds/BlockTreasureType.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Transform;

// Turns a treasure into its effect: the score and damage bonuses apply at once with their pop-up,
// every other dropped kind becomes a falling object built from its template at the source, which
// the lower edge collects. One on the playfield; main thread only.
class TreasureDropper : public SingletonComponent<TreasureDropper> {
 public:
  static constexpr const char* kVoiceOver = "VO_General_Positive";
  static constexpr float kVoiceOverDelay = 0.5f;

  // Scene data: the template of each dropped kind, and where a drop without a source falls from.
  std::unordered_map<BlockTreasureType, std::string> treasureTemplates;
  Ref<Transform> defaultDropSource;

  // Blocks drop at once; start boosts after a delay, from a boost's animation.
  void dropTreasure(BlockTreasureType treasureType, Transform* source, float delay, bool isBoost);
  // One standard ball out of a can of balls.
  void dropBallsFromCan(Transform* source);
  void reset() { hasPlayedVoiceOver = false; }
  bool hasPlayedVoiceOver = false;

 private:
  void dropDelay(BlockTreasureType treasureType, Transform* source, float delay, bool isBoost);
  GameObject* drop(BlockTreasureType treasureType, Transform* source, const char* animation);
  void popBonus(const char* titleKey, const char* amountKey, int amount, Transform* source);
  void playBonusVoiceOver();
};

}  // namespace carom
