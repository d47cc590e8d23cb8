/*
 * Checks how hints are defined by command lines and drawn for a level. The fixture boots the
 * controller's booter, which registers the defineHint command, so lines can be run as soon as a
 * test begins. A draw may turn up a hint above the player's level; such a hint is passed over, and
 * the result is an empty text when no valid one is found.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/commands/CommandDispatch.h"
#include "engine/random/KuldraRandom.h"
#include "platform/core/GameObject.h"
#include "screens/hints/HintsController.h"
#include "screens/hints/HintsControllerBooter.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class HintsTest : public ::testing::Test {
 protected:
  HintsTest() {
    hints = GameObject::create("HintsController")->addComponent<HintsController>();
    auto* booter = GameObject::create("HintsControllerBooter")->addComponent<HintsControllerBooter>();
    booter->bootstrap(BootCompletion("HintsControllerBooter", [this] { booted = true; }));
  }
  // The dispatcher is shared by the whole process, so the registered command is removed before the
  // next test registers its own.
  ~HintsTest() override { CommandDispatch::dispatcher().clearCommandRegistry(); }

  void define(const std::string& lines) { CommandDispatch::dispatcher().splitAndExecute(lines); }

  TestGame game;
  HintsController* hints = nullptr;
  bool booted = false;
};

TEST_F(HintsTest, TheBooterRegistersTheLineAndALineWithoutALevelIsValidEverywhere) {
  EXPECT_TRUE(booted);
  define("defineHint\t4\thint_aim_corners\ndefineHint\n");
  ASSERT_EQ(hints->gameHints.size(), 2u);
  EXPECT_EQ(hints->gameHints[0]->minimumLevel, 4);
  EXPECT_EQ(hints->gameHints[0]->contentLocKey, "hint_aim_corners");
  // The second line names neither level nor text, and its hint accepts even a negative level.
  EXPECT_TRUE(hints->gameHints[1]->IsValid(-5));
  EXPECT_FALSE(hints->gameHints[0]->IsValid(3));
}

TEST_F(HintsTest, AHintAboveThePlayersLevelNeverShows) {
  // A fixed seed makes the 60 requests draw the same hints on each run.
  KuldraRandom::Init("hints");
  define("defineHint\t5\thint_late\ndefineHint\t1\thint_early\ndefineHint\t7\thint_later\n");
  for (int request = 0; request < 60; ++request) {
    const std::string hint = hints->nextHintForLevel(3);
    // An empty text is accepted too, as a request may run out of draws before it meets the one
    // valid hint.
    EXPECT_TRUE(hint == "hint_early" || hint.empty()) << hint;
  }
  // Level 0 lies below the lowest minimum of 1, so no hint is valid.
  EXPECT_EQ(hints->nextHintForLevel(0), "");
  KuldraRandom::Init("");
}

// Two hints come out of the bag as invalid, valid, valid, invalid, invalid, valid, ...: the third
// request draws its valid hint on its last draw, and still shows it.
TEST_F(HintsTest, TheValidHintFoundOnTheLastDrawIsShown) {
  define("defineHint\t5\thint_late\ndefineHint\t1\thint_early\n");
  // By the order above, the first request uses draws 1 and 2, the second draw 3 and the third
  // draws 4 to 6. Giving up after two draws, or dropping the result of the last, would return an
  // empty text there.
  for (int request = 0; request < 6; ++request) EXPECT_EQ(hints->nextHintForLevel(3), "hint_early") << request;
}

TEST_F(HintsTest, WithoutHintsTheTextIsEmpty) { EXPECT_EQ(hints->nextHintForLevel(10), ""); }

}  // namespace
}  // namespace carom
