/*
 * Turns a treasure type into either a dropped item or a bonus. Items are built by drop from
 * treasureTemplates, at once or through dropDelay; score and damage bonuses raise a multiplier on
 * the director and pop a title instead. Both ways end in a drop sound timed by delay, and a bonus
 * may add a voice-over.
 */
#include "playfield/treasures/TreasureDropper.h"

#include "engine/logging/KDebug.h"
#include "engine/random/CosmeticRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/kinds/BlockTreasure.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/PlayfieldSound.h"

namespace carom {

void TreasureDropper::dropTreasure(BlockTreasureType treasureType, Transform* source, float delay,
                                   bool isBoost) {
  // defaultDropSource may be unset too; drop and popBonus then fall back to this object's
  // transform.
  if (source == nullptr) source = defaultDropSource.get();
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  bool bonus = false;
  switch (treasureType) {
    case BlockTreasureType::ball_standard:
    case BlockTreasureType::extra_life:
    case BlockTreasureType::bomb:
    case BlockTreasureType::life:
    case BlockTreasureType::key:
    case BlockTreasureType::gem:
    case BlockTreasureType::pineapple:
      // These types ignore both delay and isBoost: the item drops at once with the block
      // animation, while the sound further down still waits for delay.
      dropDelay(treasureType, source, 0.0f, false);
      break;
    case BlockTreasureType::ball_gold:
    case BlockTreasureType::ball_magic:
    case BlockTreasureType::megaScope:
      dropDelay(treasureType, source, delay, isBoost);
      break;
    case BlockTreasureType::score_x2:
      // Bonuses take effect now and do not wait for delay. Without a director the title still pops
      // but no multiplier is added.
      if (director) director->addBonusMultiplier(2);
      popBonus("bonus_score", "bonus_score_amount", 2, source);
      bonus = true;
      break;
    case BlockTreasureType::score_x4:
      popBonus("bonus_score", "bonus_score_amount", 4, source);
      if (director) director->addBonusMultiplier(4);
      bonus = true;
      break;
    case BlockTreasureType::damage_x2:
    case BlockTreasureType::damage_x4: {
      const int amount = treasureType == BlockTreasureType::damage_x2 ? 2 : 4;
      popBonus("bonus_damage", "bonus_damage_amount", amount, source);
      if (director) director->scoring().addDamageMultiplier(amount);
      bonus = true;
      break;
    }
    default:
      break;
  }
  const std::string sound = "EVENT_Treasure_Drop_" + BlockTreasure::memberName(treasureType);
  // Scheduled for types the switch skips as well. The lambda holds its own copy of the key, as the
  // local is gone when it fires.
  AnimationHelper::playAfterDelay(this, delay, [sound] { PlayfieldSound::current().playSoundEvent(sound); });
  // While hasPlayedVoiceOver is false a bonus always speaks; after that, about half of them do.
  if (bonus && (!hasPlayedVoiceOver || CosmeticRandom::range(0.0f, 1.0f) > 0.5f)) playBonusVoiceOver();
}

void TreasureDropper::playBonusVoiceOver() {
  hasPlayedVoiceOver = true;
  AnimationHelper::playAfterDelay(this, kVoiceOverDelay, [] { PlayfieldSound::current().playSoundEvent(kVoiceOver); });
}

void TreasureDropper::dropDelay(BlockTreasureType treasureType, Transform* source, float delay, bool isBoost) {
  // The raw pointer could dangle during the wait, so the lambda holds this Ref and tests it on
  // firing. The animation name is captured as a bare pointer, which works because both names are
  // string literals.
  const Ref<Transform> from(source);
  const bool hadSource = source != nullptr;
  const char* animation = isBoost ? "TreasureItem_DropFromBoost" : "TreasureItem_DropFromBlock";
  if (delay <= AnimationHelper::kImmediateDelay) {
    drop(treasureType, source, animation);
    return;
  }
  // A source gone by then (a boost's object) drops from the default source.
  AnimationHelper::playAfterDelay(this, delay, [this, treasureType, from, hadSource, animation] {
    drop(treasureType, hadSource && from ? from.get() : defaultDropSource.get(), animation);
  });
}

void TreasureDropper::dropBallsFromCan(Transform* source) {
  // Drops one ball per call, without the sound that dropTreasure schedules.
  drop(BlockTreasureType::ball_standard, source ? source : defaultDropSource.get(), "TreasureItem_DropFromCan");
}

GameObject* TreasureDropper::drop(BlockTreasureType treasureType, Transform* source, const char* animation) {
  const auto found = treasureTemplates.find(treasureType);
  if (found == treasureTemplates.end() || !Templates::contains(found->second)) {
    KDebug::LogError("[TreasureDropper] No template for the treasure " + BlockTreasure::memberName(treasureType),
                     gameObject());
    return nullptr;
  }
  const Vector3 at = source != nullptr ? source->position() : transform()->position();
  // z is forced to 0, whatever the source's depth.
  GameObject* item = instantiate(found->second, Vector3{at.x, at.y, 0.0f}, 0.0f);
  if (auto* animator = item->getComponent<Animator>()) {
    // The reset state is played first, so the drop animation blends in from it over 0.01 seconds.
    animator->play("TreasureItem_Reset");
    animator->crossFadeInFixedTime(animation, 0.01f);
  }
  return item;
}

void TreasureDropper::popBonus(const char* titleKey, const char* amountKey, int amount, Transform* source) {
  Transform* at = source != nullptr ? source : transform();
  BlockNumberParent::popBigBonus(titleKey, amountKey, amount, *at);
}

}  // namespace carom
