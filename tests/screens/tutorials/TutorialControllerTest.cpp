/*
 * Checks how lesson steps are picked for a level, handed out during play and read from JSON. The
 * fixture loads four small configurations into a fresh controller; prepareTutorials puts the steps
 * of the matching one into currentLevelEvents, and findTutorial takes a step out of that list when
 * a block and a trigger fit it. A test therefore prepares a level before it asks for a step, and
 * preparing again refills the list. The loading tests look at the parsed configurations instead,
 * and the last one reads the shipped lessons and language files from the content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "playfield/blocks/BlockController.h"
#include "screens/tutorials/TutorialController.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Two configurations for level 4 of the main map (the first wins), one for an event's level 4 that
// is also main-map level 2, and one for level 9 of map "MAIN" written in capitals.
constexpr const char* kConfigurations = R"({
  "configurations": [
    {"configName": "Angles first", "targetLevels": [{"levelNumber": 4, "mapId": "main"}],
     "events": [{"targetBlock": "angle", "triggerType": "onscreen", "infoLocKey": "first"},
                {"targetBlock": "square", "triggerType": "destroy", "infoLocKey": "first_destroy"}]},
    {"configName": "Angles second", "targetLevels": [{"levelNumber": 4, "mapId": "main"}],
     "events": [{"targetBlock": "angle", "triggerType": "onscreen", "infoLocKey": "second"}]},
    {"configName": "Spring", "targetLevels": [{"levelNumber": 2, "mapId": "main"},
                                             {"levelNumber": 4, "mapId": "", "eventId": "springfair"}],
     "events": [{"targetBlock": "gem", "triggerType": "damaged", "infoLocKey": "spring"}]},
    {"configName": "Capitals", "targetLevels": [{"levelNumber": 9, "mapId": "MAIN"}],
     "events": [{"targetBlock": "square", "triggerType": "survive", "infoLocKey": "capitals"}]}
  ]
})";

class TutorialControllerTest : public ::testing::Test {
 protected:
  TutorialControllerTest() {
    // The loading test searches game.log() for the controller's messages, so logging is opened up
    // before the controller exists.
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    tutorials = GameObject::create("TutorialController")->addComponent<TutorialController>();
    EXPECT_TRUE(tutorials->loadConfigurations(kConfigurations));
  }

  // Each call makes its own GameObject, so two blocks of one kind remain distinguishable when a
  // step remembers the block that set it off.
  BlockController* block(BlockType type) {
    auto* controller = GameObject::create("Block")->addComponent<BlockController>();
    controller->blockType = type;
    return controller;
  }

  // Reads the live list in its order, so a step already handed out by findTutorial is missing from
  // the result.
  std::vector<std::string> pendingKeys() const {
    std::vector<std::string> keys;
    for (const AnimatedTutorialEvent& step : tutorials->currentLevelEvents) keys.push_back(step.infoLocKey);
    return keys;
  }

  // Declared before the controller pointer and built before the constructor body runs, which
  // creates its objects inside this game.
  TestGame game;
  TutorialController* tutorials = nullptr;
};

TEST_F(TutorialControllerTest, ALevelTakesTheStepsOfTheFirstMatchingConfigurationOnly) {
  struct Case {
    const char* what;
    int level;
    const char* map;
    const char* event;
    bool mapEvent;
    int highestMainLevel;
    std::vector<std::string> keys;
  };
  // The "Spring" configuration stands for event level 4 and also main-map level 2. With a highest
  // main level of 1, level 2 still lies ahead and the step stays; with 3 it has been passed, and
  // the list is empty if a map event is running.
  const std::vector<Case> cases{
      {"two match: the first in list order", 4, "main", "", false, 1, {"first", "first_destroy"}},
      {"an empty map id is the main map", 4, "", "", false, 1, {"first", "first_destroy"}},
      {"an event's level by its event id", 4, "springfair", "SpringFair", true, 1, {"spring"}},
      {"passed on the main map: skipped during a map event", 4, "springfair", "springfair", true, 3, {}},
      {"passed on the main map counts only during a map event", 4, "springfair", "springfair", false, 3, {"spring"}},
      {"a target's map id \"MAIN\" matches the main map", 9, "main", "", false, 1, {"capitals"}},
      {"\"MAIN\" is not exactly \"main\": never passed", 9, "main", "", true, 50, {"capitals"}},
      {"no configuration", 5, "main", "", false, 1, {}},
  };
  // One controller serves all the cases, so each prepareTutorials must replace the previous list.
  // The last case would show a leftover "capitals" if it did not.
  for (const Case& c : cases) {
    tutorials->prepareTutorials(c.level, c.map, c.event, c.mapEvent, c.highestMainLevel);
    EXPECT_EQ(pendingKeys(), c.keys) << c.what;
    EXPECT_EQ(tutorials->hasTutorials(), !c.keys.empty()) << c.what;
  }
  // These queries take the level as an argument and do not depend on the prepared one: level 5 was
  // prepared last and has no steps, yet level 9 is found.
  EXPECT_TRUE(tutorials->hasTutorialsInLevel(9, "main"));
  EXPECT_TRUE(tutorials->hasTutorialsInLevel(4, "", "springfair"));
  EXPECT_FALSE(tutorials->hasTutorialsInLevel(5, "main"));
  // Counts steps across the configurations, 2 + 1 + 1 + 1 = 5, including the one in "Angles
  // second" that loses level 4 to the first.
  EXPECT_EQ(tutorials->allTutorials().size(), 5u);
}

TEST_F(TutorialControllerTest, AStepFiresOnceForTheFirstBlockOfItsKindAndTriggerAndRemembersThatBlock) {
  tutorials->prepareTutorials(4, "main", "", false, 1);
  BlockController* angle = block(BlockType::angle);
  BlockController* square = block(BlockType::square);
  BlockController* secondSquare = block(BlockType::square);

  // Level 4 holds angle with onscreen and square with destroy. Each of the next two calls matches
  // one half of each step, which is not enough, and a miss must leave the list as it was for the
  // calls below.
  EXPECT_FALSE(tutorials->findTutorial(angle, AnimatedTutorialTrigger::destroy)) << "another trigger";
  EXPECT_FALSE(tutorials->findTutorial(square, AnimatedTutorialTrigger::onscreen)) << "another kind";
  EXPECT_FALSE(tutorials->findTutorial(nullptr, AnimatedTutorialTrigger::onscreen));

  const std::optional<AnimatedTutorialEvent> destroyed =
      tutorials->findTutorial(*square, AnimatedTutorialTrigger::destroy);
  ASSERT_TRUE(destroyed);
  EXPECT_EQ(destroyed->infoLocKey, "first_destroy");
  // The configuration names only a kind of block; the actual block is filled in when the step is
  // handed out.
  EXPECT_EQ(destroyed->blockToHighlight.get(), square);
  EXPECT_FALSE(tutorials->findTutorial(*secondSquare, AnimatedTutorialTrigger::destroy)) << "once per level";
  EXPECT_EQ(pendingKeys(), (std::vector<std::string>{"first"}));

  // Preparing the same level again brings back the step used above, so using it up changed only
  // the level's list and not the loaded configuration.
  tutorials->prepareTutorials(4, "main", "", false, 1);
  EXPECT_TRUE(tutorials->findTutorial(*secondSquare, AnimatedTutorialTrigger::destroy)) << "a new level starts over";
}

TEST_F(TutorialControllerTest, ABrokenDocumentKeepsTheConfigurationsAndAnUnknownKindLeavesOnlyItsStepOut) {
  // Three ways to fail: a number where a list belongs, text that is not JSON, and a valid JSON
  // number far too large for an integer level. Each must return false and leave the four earlier
  // configurations in place.
  EXPECT_FALSE(tutorials->loadConfigurations("{\"configurations\": [{\"targetLevels\": 3}]}"));
  EXPECT_FALSE(tutorials->loadConfigurations("not json"));
  EXPECT_FALSE(tutorials->loadConfigurations(R"({"configurations": [{"targetLevels": [{"levelNumber": 1e300}],
      "events": []}]})"));
  EXPECT_EQ(tutorials->animatedTutorialConfig.size(), 4u);
  EXPECT_TRUE(game.log().contains("[TutorialController] The lesson configurations are broken"));

  // A load that succeeds replaces the old configurations, so four become one. Of its three steps,
  // the unknown kind and the unknown trigger are dropped, while "SURVIVE" is accepted because case
  // is ignored.
  EXPECT_TRUE(tutorials->loadConfigurations(R"({"configurations": [{"targetLevels": [{"levelNumber": 1}],
      "events": [{"targetBlock": "dragon", "triggerType": "onscreen", "infoLocKey": "a"},
                 {"targetBlock": "square", "triggerType": "sometimes", "infoLocKey": "b"},
                 {"targetBlock": "square", "triggerType": "SURVIVE", "infoLocKey": "c"}]}]})"));
  ASSERT_EQ(tutorials->animatedTutorialConfig.size(), 1u);
  ASSERT_EQ(tutorials->animatedTutorialConfig[0].events.size(), 1u);
  const AnimatedTutorialEvent& kept = tutorials->animatedTutorialConfig[0].events[0];
  EXPECT_EQ(kept.infoLocKey, "c");
  EXPECT_EQ(kept.triggerType, AnimatedTutorialTrigger::survive);
  // The JSON gives neither of these two fields, so they show the defaults of a step.
  EXPECT_TRUE(kept.frameLocksToBlockXPosition);
  EXPECT_EQ(kept.frameSizeRows, 1);
  EXPECT_TRUE(game.log().contains("unknown block kind \"dragon\""));
  EXPECT_TRUE(game.log().contains("trigger \"sometimes\""));
}

TEST_F(TutorialControllerTest, TheShippedLessonsLoadAndEveryTextIsInEveryShippedLanguage) {
  const auto shipped =
      Files::readText(Files::contentFolder() / "AssetBundles" / "asset-proxy-tutorials" / "tutorials.json");
  ASSERT_TRUE(shipped);
  ASSERT_TRUE(tutorials->loadConfigurations(*shipped));
  const std::vector<AnimatedTutorialEvent> steps = tutorials->allTutorials();
  ASSERT_FALSE(steps.empty());
  for (const char* language : {"English", "ChineseSimplified", "Japanese", "Korean", "German", "French", "Spanish",
                               "Portuguese", "Russian", "Arabic"}) {
    // A language file is one flat JSON object keyed by the lesson's infoLocKey, so a new step in
    // tutorials.json needs its key added to each language listed above.
    const auto text = Files::readText(Files::contentFolder() / "localization" / (std::string(language) + ".json"));
    ASSERT_TRUE(text) << language;
    const auto table = nlohmann::json::parse(*text);
    for (const AnimatedTutorialEvent& step : steps) {
      EXPECT_TRUE(table.contains(step.infoLocKey)) << language << ": " << step.infoLocKey;
    }
  }
  for (const AnimatedTutorialConfig& config : tutorials->animatedTutorialConfig) {
    // A configuration without a target could not be matched to a level, and level numbers here
    // start at 1.
    EXPECT_FALSE(config.targetLevels.empty()) << config.configName;
    for (const TutorialTarget& target : config.targetLevels) EXPECT_GT(target.levelNumber, 0) << config.configName;
  }
}

}  // namespace
}  // namespace carom
