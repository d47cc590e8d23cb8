#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "engine/slots/ServiceSlot.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateList.h"
#include "levels/kinds/BlockTreasureType.h"
#include "playfield/boosts/BoostActivation.h"
#include "playfield/director/services/PowerupTurnHooks.h"
#include "playfield/powerups/BoostMeta.h"
#include "playfield/powerups/PowerupActivation.h"
#include "playfield/powerups/PowerupIcon.h"
#include "playfield/powerups/PowerupMeta.h"

namespace carom {

class BlockLayout;
class Command;
class Transform;

// The player's powerups and boosts: their definitions from "definePowerup" and "defineBoost", the
// stock and introduction flags kept under "pc" and "bst_" + id, grants and uses, the introductions
// due, and the loot draws that hand them out. Powerups are used through its activation part; the
// turn cycle asks it, through its row-advance hooks, whether a freeze or a waiting bomb holds the rows.
// Booted by PowerupControllerBooter ahead of the configuration. Main thread only.
class PowerupController : public SingletonComponent<PowerupController>, public PowerupTurnHooks {
 public:
  // Every icon the definitions may name; a scene without icons looks none up.
  std::vector<PowerupIcon> iconSvgs;
  float baseBoostDropDelay = 0.35f;
  float multiplieActivationTimingOffset = 0.25f;
  // Powerups and boosts activated in the current level.
  int powerupsUsedThisLevel = 0;

  // Boot: the two definition commands and the icon names, then (once the configuration ran) the
  // sorted ids, the stored stocks and the observers.
  void bootstrap();
  void bootstrapDidComplete();
  void definePowerup(Command& line);
  void defineBoost(Command& line);

  // Lookups. Ids compare without regard to case.
  PowerupMeta* getPowerup(std::string_view id, bool idAlreadyToLowered = false) const;
  bool isPowerup(std::optional<std::string_view> id) const;
  static bool isBoost(std::string_view id);
  BoostMeta* boostWithID(std::string_view id) const;
  BoostMeta* boostWithType(BoostType type) const;
  // 100 when no boost of the type is defined.
  int boostCost(BoostType type) const;
  std::vector<std::string> getAllPowerupIds() const { return allPowerupIds_; }
  std::vector<PowerupMeta*> currentlyAvailablePowerups() const;
  std::vector<BoostMeta*> currentlyAvailableBoosts() const;
  // Powerups, then boosts, whose unlock level is `level`.
  std::vector<std::string> powerupsUnlockedAtLevel(int level) const;
  int getTotalCurrentPowerupCount() const;
  // Boosts then powerups, each as the id's first three characters and the stock:
  // "can,1,bou,0,sup,2,bom,3,fre,0". Empty without a controller or definitions.
  static std::string inventorySummaryAbbreviated();
  const Sprite* getSvgIcon(std::string_view name) const;
  const std::vector<std::unique_ptr<PowerupMeta>>& allPowerupMetasList() const { return allPowerupMetasList_; }
  const std::vector<std::unique_ptr<BoostMeta>>& boosts() const { return boosts_; }

  // Grants and uses; each change saves at once and posts "LoadoutCountDidChange".
  void awardPowerup(PowerupMeta* powerup, int amount, std::string_view source, int coinCost);
  void awardPowerup(std::string_view id, int amount, std::string_view source, int coinCost);
  void awardBoost(BoostMeta* boost, int amount, std::string_view source, int coinCost);
  void awardBoost(std::string_view boostId, int amount, std::string_view source, int coinCost);
  void awardBoost(BoostType type, int amount, std::string_view source, int coinCost);
  void substractPowerup(PowerupMeta* powerup);
  bool hasPowerupToUse(const PowerupMeta* powerup) const { return powerup && powerup->currentCount != 0; }
  // Availability follows from progress and stock; these only tell the buttons to look again.
  void unlockPowerup(std::string_view id, bool idAlreadyToLowered = false);
  void lockPowerup(std::string_view id, bool idAlreadyToLowered = false);

  // Introductions. Maps other than the main map have none.
  PowerupMeta* getPowerupForCallout(int level, std::optional<std::string_view> map) const;
  // The callout of a powerup id (bomb 6, shuffler 10, mallet 13, freeze 14), and back; 0 and "" otherwise.
  static int calloutTypeForPowerup(std::string_view id);
  static std::string powerupIDForCallout(int calloutType);
  void powerupCalloutSeen(std::string_view id);
  // Queues the director's introduction of the powerup; nothing for an id without a callout.
  void setupCallouts(std::string_view powerupId, bool idAlreadyToLowered = false);
  void unlockPowerupsIfRequired(int level, std::optional<std::string_view> map);
  BoostType getBoostTypeForCallout(int level, std::optional<std::string_view> map) const;
  void boostCalloutSeen(BoostType type);
  bool hasAnyBoostBeenCalledOut() const;
  bool isBoostUnlocked(BoostType type) const;
  void debugUnlockAllCallouts();
  void debugTryForceUnlockBoost(int level);

  // One id from "dailychallenge_powerup_drop" and/or "dailychallenge_boost_drop" among the entries
  // the player has unlocked; `fallbackDrop` when neither kind is asked for or none is left.
  static std::string dailyChallengeLootDrop(bool includePowerups, bool includeBoosts, std::string_view fallbackDrop);
  static std::string chestLootDrop(bool includePowerups, bool includeBoosts, std::string_view fallbackDrop) {
    return dailyChallengeLootDrop(includePowerups, includeBoosts, fallbackDrop);
  }

  void loadState();
  void saveState();
  void clearState();

  // Activation (PowerupActivation).
  bool canActivatePowerups() const { return activation_.canActivatePowerups(); }
  bool isPowerupAllowed(const PowerupMeta* powerup) const { return activation_.isPowerupAllowed(powerup); }
  // False without the powerup, its stock or its permission; otherwise activates it, paying at once
  // for what is spent at once (freeze, shuffler), and answers true.
  bool usePowerup(PowerupMeta* powerup, bool isFirstTimeShowing);
  bool usePowerup(std::string_view id, bool isFirstTimeShowing) { return usePowerup(getPowerup(id), isFirstTimeShowing); }
  bool activatePowerup(std::string_view id, bool isFirstTimeShowing) {
    return activation_.activatePowerup(id, isFirstTimeShowing);
  }
  bool confirmMallet(BlockLayout* layout) { return activation_.confirmMallet(layout); }
  void cancelPowerup() { activation_.cancelPowerup(); }
  void cancelMallet() { activation_.cancelMallet(); }
  void cancelBombMode() { activation_.cancelBombMode(); }
  void resetBombState() { activation_.resetBombState(); }
  bool arePowerupsPausingRowAdvance(int count) { return activation_.arePowerupsPausingRowAdvance(count); }
  bool isFreezePowerupActive() const { return activation_.isFreezePowerupActive(); }
  bool malletIsActive() const { return activation_.malletIsActive; }
  bool bombIsActive() const { return activation_.bombIsActive; }
  PowerupActivation& activation() { return activation_; }

  // Start boosts (BoostActivation), activated by the director in queue order from index 0.
  bool activateBoost(BoostType type, Transform* dropTarget, int activationIndex) {
    return boostActivation_.activateBoost(type, dropTarget, activationIndex);
  }
  bool activateCanOfBalls(Transform* dropTarget, float extraDelay) {
    return boostActivation_.activateCanOfBalls(dropTarget, extraDelay);
  }
  bool activateBounceVision(Transform* dropTarget, float extraDelay) {
    return boostActivation_.activateBounceVision(dropTarget, extraDelay);
  }
  bool activateSuperWumble(Transform* dropTarget, float extraDelay) {
    return boostActivation_.activateSuperWumble(dropTarget, extraDelay);
  }
  void dropTreasure(BlockTreasureType type, Transform* dropTarget, float extraDelay) {
    boostActivation_.dropTreasure(type, dropTarget, extraDelay);
  }

  // The turn cycle's hooks.
  bool holdsRowAdvance(int count) override { return arePowerupsPausingRowAdvance(count); }
  void bombThrowDidComplete() override { resetBombState(); }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  template <class V>
  using IdMap = std::unordered_map<std::string, V, AsciiCaseHash, AsciiCaseEqual>;

  void registerCommands();
  void observeNotifications();
  static bool isMainMap(std::optional<std::string_view> map);
  // Whether the reward dispatcher would hand the id out now: unlocked powerups and boosts, and
  // anything that is neither.
  bool lootIsAvailable(std::string_view id) const;
  void didChangeStock();

  std::vector<std::string> iconSvgNames_;
  std::vector<std::unique_ptr<PowerupMeta>> allPowerupMetasList_;
  IdMap<PowerupMeta*> allPowerupMetasDictionary_;
  std::vector<std::string> allPowerupIds_;
  std::size_t powerupCount_ = 0;
  std::vector<std::unique_ptr<BoostMeta>> boosts_;
  GameStateList stateList_{"pc"};
  PowerupActivation activation_{*this};
  BoostActivation boostActivation_{*this};
  SlotHandle turnHooksSlot_;
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
