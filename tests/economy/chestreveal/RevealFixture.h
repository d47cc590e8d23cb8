/*
 * Builds a running game around one chest reveal panel and takes the place of the powerup, crafting
 * and sticker owners that the panel grants to. The owners are installed while the fixture's
 * members are constructed, before the constructor body creates the panel, and they write what they
 * are given into lists. A test starts a reveal through ChestOpenPanel, calls openToClaim to open
 * the chest and wait, and then calls claim. That order matters, because claim presses its button
 * without waiting for it to appear.
 */
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/chestreveal/ChestOpenPanel.h"
#include "economy/chestreveal/ChestRevealTemplates.h"
#include "economy/crafting/CraftingRewards.h"
#include "economy/rewards/PowerupCatalogue.h"
#include "economy/rewards/StickerBook.h"
#include "engine/boot/BootCompletion.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/render/RenderSystem.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/support/ShippedTexts.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/audio/SoundController.h"
#include "ui/audio/SoundLibrary.h"
#include "ui/panels/PanelStyle.h"

namespace carom::testing {

// Powerups "bomb" and "mallet", the boosts, stickers "moon" (missing) and "star" (owned), the
// pattern "stripes"; every grant is written to one list, coins go to the director's wallet.
class RecordingOwners : public PowerupCatalogue, public CraftingRewards, public StickerBook {
 public:
  // The slots are filled before the lists declared further down are constructed, so installing an
  // owner must not lead to an award call.
  SlotHandle powerupsSlot{PowerupCatalogue::install(*this)};
  SlotHandle craftingSlot{CraftingRewards::install(*this)};
  SlotHandle stickersSlot{StickerBook::install(*this)};

  bool isPowerup(std::string_view id) override { return id == "bomb" || id == "mallet"; }
  bool powerupIsUnlocked(std::string_view) override { return true; }
  void awardPowerup(std::string_view id, int amount, std::string_view, int) override {
    grants.push_back(std::string(id) + ":" + std::to_string(amount));
  }
  // Lower-cases the id, unlike awardPowerup, so a test expects "bouncevision:3" whatever case the
  // panel passes.
  void awardBoost(std::string_view id, int amount, std::string_view, int) override {
    grants.push_back(AsciiCase::toLower(id) + ":" + std::to_string(amount));
  }
  // Answering with the caller's fallback takes chance out of rewards that turn into a draw.
  std::string chestLootDrop(bool, bool, std::string_view fallback) override { return std::string(fallback); }
  bool isPattern(std::string_view id) override { return id == "stripes"; }
  void tryCraftPatternFully(std::string_view id) override { grants.push_back("crafted " + std::string(id)); }
  std::string ingredientLootDrop(CraftingRarity, std::string_view) override { return "feather"; }
  bool isIngredient(std::string_view id) override { return id == "feather"; }
  void awardIngredient(std::string_view id, int count) override {
    grants.push_back(std::string(id) + ":" + std::to_string(count));
  }
  // Stores the completion without calling it, and a second celebration would replace the one held.
  // The test ends the celebration itself by calling pendingCelebration.
  void showPatternGainedAnimation(std::string_view id, std::function<void()> completion) override {
    celebrated.push_back(std::string(id));
    pendingCelebration = std::move(completion);
  }
  bool isSticker(std::string_view id) override { return id == "moon" || id == "star"; }
  // With moon locked and star unlocked, a test has one sticker that can be granted and one that
  // has to be replaced.
  bool isStickerUnlocked(std::string_view id) override { return id == "star"; }
  void unlockSticker(std::string_view id) override { grants.push_back("sticker " + std::string(id)); }

  std::vector<std::string> grants;
  std::vector<std::string> celebrated;
  std::function<void()> pendingCelebration;
};

// A headless interface at a ninth of the reference size with the chest reveal parked in it, the
// shipped texts, a director whose wallet takes coins, and a sound controller whose empty library
// notes every key asked of it.
class RevealFixture : public PanelFixture {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  RevealFixture()
      : PanelFixture(1.0 / 60.0),
        render(game.game().addSystem<RenderSystem>(
            RenderSurfaceOptions{.headless = true, .width = kWidth, .height = kHeight})) {
    game.game().addSystem<AudioSystem>(true, AudioDevice::Output::Virtual);
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    GameObject::create("GameStateController")
        ->addComponent<GameStateController>()
        ->bootstrap(BootCompletion("GameStateController", [] {}));
    director = GameObject::create("Playfield")->addComponent<PlaytimeOverseer>();
    // The wallet loads its state only after the state store above has been bootstrapped.
    director->wallet().loadState();
    useShippedTexts();
    sound = GameObject::create("SoundController")->addComponent<SoundController>();
    // The template is cleared before the bootstrap and an empty library is put in after it, so a
    // requested sound is noted as missing and can be read back through soundAsked.
    sound->soundLibraryTemplate = AssetProxy();
    sound->bootstrap(BootCompletion("SoundController", [] {}));
    sound->useLibrary(GameObject::create("SoundLibrary")->addComponent<SoundLibrary>());
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    PanelStyle::fullScreen("Game View", root->transform())->gameObject()->addComponent<Image>()->color =
        PanelStyle::kNight;
    // The panel is put under root, which already has its canvas, before the menu is bootstrapped.
    panel = ChestRevealTemplates::buildPanel(root->transform())->getComponent<ChestOpenPanel>();
    menu->bootstrap();
  }

  bool showing() const { return MenuController::panelIsShowing(ChestOpenPanel::kPanelName); }
  // The noted keys are searched in lower case, so a caller can pass "UI_Whoosh_Reward" as it is
  // spelled elsewhere.
  bool soundAsked(const std::string& key) const { return sound->keysWithoutSound().contains(AsciiCase::toLower(key)); }

  // Presses a button of the reveal by its object's name.
  void press(const char* name) {
    // A missing button makes ASSERT_NE return from press alone. The helper that called it carries
    // on, so openToClaim would still run its wait afterwards.
    Transform* found = panel->transform()->find(name);
    ASSERT_NE(found, nullptr) << name;
    // The click is emitted directly, without pointer input, so the caller must first wait until
    // the button may be pressed.
    found->gameObject()->getComponent<Button>()->onClick().emit();
  }
  // Opens the chest on show and steps until the claim button is there.
  bool openToClaim() {
    // An active open button is not enough, as the panel may still be moving in. If both conditions
    // fail to hold within 300 steps the result is false, which is why tests wrap the call in
    // ASSERT_TRUE.
    if (!game.stepUntil([&] { return panel->openButton->activeSelf() && !menu->panelIsMoving(); }, 300)) return false;
    press("OpenButton");
    return game.stepUntil([&] { return panel->isWaitingForClaim(); }, 900);
  }
  // Claims and lets the panel move out.
  void claim() {
    press("ClaimButton");
    // The result of this wait is not reported. The two steps after it run before the test reads
    // what the claim caused.
    game.stepUntil([&] { return !showing(); }, 300);
    game.step(2);
  }
  std::vector<std::string> shownIds() const {
    std::vector<std::string> ids;
    for (ChestOpenItem* slot : panel->slots()) {
      // itemID is dereferenced only for a slot that has an item. The ids come out in slot order,
      // which tests compare directly.
      if (slot->hasItem()) ids.push_back(*slot->itemID);
    }
    return ids;
  }

  RenderSystem& render;
  RecordingOwners owners;
  PlaytimeOverseer* director = nullptr;
  SoundController* sound = nullptr;
  ChestOpenPanel* panel = nullptr;
};

}  // namespace carom::testing
