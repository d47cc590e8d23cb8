#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/crafting/CraftingController.h"
#include "engine/boot/BootCompletion.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/vector/SvgDocument.h"
#include "tests/support/TestGame.h"

namespace carom::testing {

// A headless game with a loaded state store, the frame scheduler and the crafting controller booted
// over the configuration the test sets; records come from the lines the test runs. Crafting is
// shown unless the test says otherwise. Graphics come from small documents the fixture makes for
// the names it is told.
class CraftingTest : public ::testing::Test {
 protected:
  CraftingTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    store = GameObject::create("GameStateController")->addComponent<GameStateController>();
    store->bootstrap(BootCompletion("GameStateController", [] {}));
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    configure("show crafting in release", "true");
  }
  ~CraftingTest() override {
    for (const std::string& key : configured)
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  void configure(const std::string& key, const std::string& value) {
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
    configured.push_back(key);
  }
  static void run(const std::string& line) { CommandDispatch::dispatcher().runCommand(line); }

  // The controller's first pass; `lines` then define the records.
  CraftingController& bootCrafting(const std::vector<std::string>& lines = {}) {
    crafting = GameObject::create("CraftingController")->addComponent<CraftingController>();
    crafting->craftingSvgsProxy = [this](const std::vector<std::string>& names) {
      std::vector<Sprite> made;
      for (const std::string& name : names) {
        if (std::find(artNames.begin(), artNames.end(), name) == artNames.end()) continue;
        documents.push_back(SvgDocument::fromText(name,
                                                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" "
                                                  "height=\"8\"><rect width=\"8\" height=\"8\"/></svg>"));
        made.push_back(Sprite::fromVector(documents.back().get()));
      }
      return made;
    };
    crafting->bootstrap();
    for (const std::string& line : lines) run(line);
    return *crafting;
  }
  // The second pass, and the frame on which the graphics arrive.
  void completeBoot() {
    crafting->bootstrapDidComplete();
    test.step(2);
  }

  int count(const std::string& ingredient) const {
    const auto found = crafting->ingredientWithID(ingredient);
    return found ? found->count() : -1;
  }
  static bool unlocked(GameStateLocks flag) { return GameStateController::itemIsUnlocked(flag); }

  TestGame test{0.1};
  GameStateController* store = nullptr;
  CraftingController* crafting = nullptr;
  std::vector<std::string> configured;
  std::vector<std::string> artNames;
  std::vector<std::unique_ptr<SvgDocument>> documents;
};

// Two common ingredients, an uncommon and a rare one, a default pattern and patterns of several
// rarities.
inline const std::vector<std::string> kSampleLines{
    "defineIngredient\tfeather\tingredient_feather\tcommon\tname_feather",
    "defineIngredient\tbolt\tingredient_bolt\tcommon\tname_bolt",
    "defineIngredient\tgear\tingredient_gear\tuncommon\tname_gear",
    "defineIngredient\tcrystal\tingredient_crystal\trare\tname_crystal",
    "definePattern\tstandard_wumble\tpattern_standard\tdefault\tname_standard\tna\tstandard",
    "definePattern\tbeach\tpattern_beach\tcommon\tname_beach\tfeather:2 bolt:1\tbeach",
    "definePattern\tplanet\tpattern_planet\trare\tname_planet\tcrystal:2 gear:1\tplanet",
    "definePattern\tpumpkin\tpattern_pumpkin\tmap\tname_pumpkin\tgear:3\tpumpkin",
    "definePattern\tgolden\tpattern_golden\tiapunlock\tname_golden\tna\tgolden",
};

}  // namespace carom::testing
