#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "economy/crafting/CraftingArt.h"
#include "economy/crafting/CraftingIngredient.h"
#include "economy/crafting/CraftingLootDrops.h"
#include "economy/crafting/CraftingPattern.h"
#include "economy/crafting/CraftingRarity.h"
#include "engine/boot/SingletonComponent.h"
#include "engine/collections/MappedList.h"
#include "engine/notifications/NotificationSubscription.h"
#include "engine/slots/ServiceSlot.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace carom {

class Command;
class ControllerBallPatternLooks;
class ControllerCraftingRewards;
class ControllerEquippedBall;
class ControllerOfferNeighbours;
class LevelMeta;

// The ball patterns and crafting ingredients: their records from configuration lines, the per-map
// and per-level pattern unlocks, the queue of dropped patterns waiting for their reveal, the selected
// pattern with its graphics and sound type, the crafting itself, the drops, the saved state and the
// cloud merge. Its own state is "crftng": the selected id, then the counted queue. Booted by
// CraftingControllerBooter; installs itself as the rewards' CraftingRewards, the playfield's
// BallPatternLooks and the backend's EquippedBallSource, and tells the backend each selection.
// Main thread only.
class CraftingController : public SingletonComponent<CraftingController> {
 public:
  using PatternRef = std::shared_ptr<CraftingPattern>;
  using IngredientRef = std::shared_ptr<CraftingIngredient>;

  static constexpr const char* patternUnlockID = "pattern_unlock";
  static constexpr const char* kStateKey = "crftng";
  static constexpr const char* kStandardPattern = "standard_wumble";
  static constexpr const char* kPatternUpdated = "PatternUpdated";
  static constexpr const char* kIngredientAwarded = "IngredientAwarded";
  static constexpr const char* kWumbleBallSelected = "WumbleBallSelected";

  MappedList<PatternRef> patternMap{8};
  MappedList<IngredientRef> ingredientMap{8};
  std::unordered_map<std::string, std::string, AsciiCaseHash, AsciiCaseEqual> mapNarrativePatternUnlocks;
  std::unordered_map<std::string, std::string, AsciiCaseHash, AsciiCaseEqual> mapLevelPatternUnlocks;
  std::vector<std::string> lootDropPatternsToAward;
  PatternRef currentActivePattern;
  // Scene data: where the crafting graphics come from, the graphic the reward reveal shows for any
  // pattern reward.
  CraftingArt::Source craftingSvgsProxy = CraftingArt::shippedSource();
  CraftingArt craftingSVGs;
  Sprite patternUnlockSVG;

  CraftingController();
  ~CraftingController() override;

  // First pass: registers the commands and clears the selection.
  void bootstrap();
  // Second pass: reads "crftng", loads the graphics on the next frame and restores purchased
  // patterns once the purchase service is ready.
  void bootstrapDidComplete();

  // --- Lookups, without regard to case; none for none or an undefined id.
  PatternRef patternWithID(std::optional<std::string_view> id) const;
  IngredientRef ingredientWithID(std::optional<std::string_view> id) const;
  std::vector<std::string> allPatternIDs() const;
  std::vector<std::string> allIngredientIDs() const;
  std::vector<std::string> allLockedPatternIDs() const;
  // Locked, of rarity common to legendary.
  std::vector<std::string> allPatternsAvailableToDrop() const;
  bool patternIsAvailableToUnlock() const;
  // Display order, leaving out iapUnlock patterns not crafted.
  std::vector<PatternRef> allCraftingPatternsSortedForDisplay() const;
  static bool isGenericPatternUnlock(std::string_view id);
  bool isPattern(std::string_view id) const;
  bool isIngredient(std::string_view id) const;
  bool isPatternRewardToFullyCraft(std::string_view reward) const;
  bool patternIsUnlocked(std::string_view id) const;
  bool patternIsCrafted(std::string_view id) const;
  int unlockedPatternCount() const;
  int craftedPatternCount() const;
  // Every recipe ingredient defined and held in the amount needed; an empty recipe passes.
  static bool hasIngredientsFor(CraftingPattern& pattern);
  bool areAnyPatternsAvailableForCrafting() const;
  static bool canShowCrafting();
  static bool areCraftingItemsAvailable();
  static bool canShowCraftingIAPs();
  std::string patternUnlockForMapKey(std::string_view key) const;
  std::string patternUnlockForLevel(const LevelMeta* level) const;
  bool hasPatternToUnlock() const { return !lootDropPatternsToAward.empty(); }
  static void showPatternUnlock();
  static std::string firstPattern();
  static std::string firstIngredient();
  Sprite svgWithID(std::string_view name) const { return craftingSVGs.svgWithID(name); }
  // Rarity badges are never shown.
  Sprite getRarityBadge(CraftingRarity) const { return {}; }
  // "bou,3,fea,0": each ingredient's first three letters and its count.
  static std::string inventorySummaryAbbreviated();

  // --- The selected pattern's looks.
  PatternRef getCurrentActivePattern() const { return currentActivePattern; }
  bool isPatternSelected(const CraftingPattern* pattern) const;
  Sprite currentWumbleSVG() const;
  Sprite currentWumbleSVGCrate() const;
  Sprite currentWumblePreparedSVG() const;
  Sprite currentWumbleThrownSVG() const;
  Sprite currentWumbleHitSVG() const;
  std::string currentWumbleSoundType() const;

  // --- Changes.
  void selectPattern(const PatternRef& pattern);
  void awardIngredient(std::string_view id, int count);
  void useIngredient(std::string_view id, int amount);
  void revokePattern(std::string_view id);
  void namedPatternDidDrop(std::string_view id);
  PatternRef awardDroppedPattern();
  PatternRef awardPatternByName(std::string_view id);
  bool tryCraftPattern(CraftingPattern& pattern);
  void tryCraftPatternFully(CraftingPattern& pattern);
  void tryCraftPatternFully(std::string_view id);
  void tryCraftIAPPattern(CraftingPattern& pattern);
  void checkWumbleBallIaps();
  void clearState();
  void saveState() const;

  // --- The drops.
  CraftingLootDrops& drops() { return drops_; }
  std::string patternLootDrop() { return drops_.patternLootDrop(); }
  std::string ingredientLootDrop(CraftingRarity rarity, std::string_view fallback) {
    return drops_.ingredientLootDrop(rarity, fallback);
  }
  void beginIngredientLootBag() { drops_.beginIngredientLootBag(); }
  void endIngredientLootBag() { drops_.endIngredientLootBag(); }
  void forceAwardTutorialPatternIngredients() { drops_.forceAwardTutorialPatternIngredients(); }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  // The live controller without the lookup's log line; none when there is none.
  static CraftingController* sharedInstance() { return live_.get(); }
  void registerCommands();
  void definePattern(Command& line);
  void defineIngredient(Command& line);
  // A configuration id may not take another owner's state key nor the other kind's id.
  bool idIsFree(std::string_view id, bool isPattern) const;
  void loadState();
  void loadCraftingArt();
  std::vector<std::string> craftingArtNames() const;

  CraftingLootDrops drops_{*this};
  bool stateLoaded_ = false;
  std::unique_ptr<ControllerCraftingRewards> rewards_;
  std::unique_ptr<ControllerBallPatternLooks> looks_;
  std::unique_ptr<ControllerEquippedBall> equipped_;
  std::unique_ptr<ControllerOfferNeighbours> offers_;
  std::unordered_set<std::string> mergeKeys_;
  SlotHandle rewardsSlot_;
  SlotHandle looksSlot_;
  SlotHandle equippedSlot_;
  SlotHandle offersSlot_;
  NotificationSubscription billerObserver_;
  static inline Ref<CraftingController> live_;
};

}  // namespace carom
