/*
 * Boots the shipped achievement lines through a real boot chain and checks them against the
 * handler templates, the art folder and the English texts. The raw configuration is loaded first,
 * the chain runs it into the controller, and the test then walks the resulting definitions. A
 * failed line shows in the log, a missing asset or reward in the walk, and an unused handler kind
 * in the comparison of two sets at the end.
 */
#include <gtest/gtest.h>

#include "app/SceneParts.h"

#include <filesystem>
#include <set>
#include <string>

#include "economy/achievements/AchievementControllerBooter.h"
#include "engine/boot/BootController.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "platform/files/Files.h"
#include "tests/economy/achievements/AchievementsFixture.h"

namespace carom::testing {
namespace {

namespace fs = std::filesystem;

// The shipped lines boot with the shipped templates: every achievement gets a handler, every
// handler kind is used, and each one's badge, texts and reward are there.
TEST_F(AchievementsTest, TheShippedAchievementsCoverEveryHandlerKindWithTheirArtTextsAndRewards) {
  GameObject::create("ConfigurationController")
      ->addComponent<ConfigurationController>()
      ->loadRawConfig(configurationScript(gameConfigurationFiles(), "test"));
  controller = GameObject::create("AchievementController")->addComponent<AchievementController>();
  AchievementHandlerTemplates::addTo(*controller);
  auto* booter = GameObject::create("AchievementControllerBooter")->addComponent<AchievementControllerBooter>();
  auto* configBooter =
      GameObject::create("ConfigurationControllerBooter")->addComponent<ConfigurationControllerBooter>();
  auto* boot = GameObject::create("Boot")->addComponent<BootController>();
  // The achievement booter stands ahead of the configuration booter, matching the fixture's
  // boot(), which bootstraps the controller before it runs any definition line.
  boot->bootChain = {Ref<BootableComponent>(booter), Ref<BootableComponent>(configBooter)};
  boot->bootLoadDidComplete();
  ASSERT_TRUE(test.stepUntil([&] { return boot->chainControl && boot->chainControl->finished(); }, 20));
  EXPECT_FALSE(test.log().contains("Command Failed"));
  EXPECT_FALSE(test.log().contains("CANNOT FIND HANDLER PREFAB"));

  const auto english = Files::readText(fs::path(CAROM_ASSETS) / "localization/English.json");
  ASSERT_TRUE(english);
  std::set<std::string> kinds;
  for (const Ref<AchievementHandler>& prefab : controller->handlerPrefabs) kinds.insert(prefab->behaviourKey());
  std::set<std::string> used;
  // Has to hold before the loop, which dereferences handlerWithID() without a null check.
  ASSERT_EQ(controller->orderedAchievements().size(), controller->achievementsInOrder.size());
  for (const AchievementDefinition& definition : controller->achievementsInOrder) {
    SCOPED_TRACE(definition.achievementID);
    used.insert(controller->handlerWithID(definition.achievementID)->behaviourKey());
    EXPECT_TRUE(fs::exists(fs::path(CAROM_ASSETS) / "art/achievements" / (definition.iconName + ".svg")));
    // The achievement ID is itself a text key. The search includes the quotes, so a key that is
    // merely part of a longer one does not match.
    for (const std::string& key : {definition.achievementID, definition.flavorLocKey})
      EXPECT_NE(english->find("\"" + key + "\""), std::string::npos) << key;
    EXPECT_GT(definition.goalCount, 0);
    // Cleared for each definition, so the single reveal expected below belongs to this reward
    // alone.
    reveal.reveals.clear();
    AchievementController::processReward(definition.reward);
    EXPECT_EQ(reveal.reveals.size(), 1u);
    if (definition.chainNumber == 1) {
      EXPECT_TRUE(controller->handlerWithID(definition.achievementID)->isStarted);
    }
  }
  // Checked after the loop so that it also covers what processReward() logs.
  EXPECT_FALSE(test.log().contains("invalid format"));
  // The set keeps one entry per key, so two prefabs sharing a behaviour key would count once.
  EXPECT_EQ(kinds.size(), 26u) << "every kind, the configurable ones with their shipped keys";
  for (const std::string& kind : kinds) EXPECT_TRUE(used.contains(kind)) << kind << " has no shipped achievement";
}

}  // namespace
}  // namespace carom::testing
