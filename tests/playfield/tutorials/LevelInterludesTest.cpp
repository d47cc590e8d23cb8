/*
 * Plays the interludes that come between a level's start and its first throw, and those that
 * interrupt a turn, against a real director in a built playfield. SetUp installs two recorders in
 * global slots: one hands out scripted lessons and holds their completions, the other counts how
 * often a throw is readied. A test queues boosts, a lesson or a callout, starts the level and
 * checks that the throw is held. It then ends the interlude by hand and checks that play goes on.
 * Queuing has to come before the start, because the director takes up what is waiting as the level
 * begins.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/state/GameStateFlags.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "playfield/director/PlayfieldBlockWorld.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/BuyPowerupPanelTemplate.h"
#include "playfield/treasures/TreasureDropper.h"
#include "playfield/treasures/TreasureItem.h"
#include "playfield/treasures/TreasureTemplates.h"
#include "playfield/tutorials/LevelTutorials.h"
#include "tests/playfield/director/ServiceRecorders.h"
#include "tests/playfield/powerups/PowerupFixture.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"

namespace carom::testing {
namespace {

// Every lesson aims at squares, the one kind of block this fixture builds, so tests differ only in
// trigger and text. The text is also what showHighlight records, which makes it the lesson's
// identity in the checks.
AnimatedTutorialEvent lesson(AnimatedTutorialTrigger trigger, const char* text) {
  AnimatedTutorialEvent event;
  event.configName = "squares";
  event.targetBlock = BlockType::square;
  event.triggerType = trigger;
  event.infoLocKey = text;
  return event;
}

// The onboarding's lessons as the tutorial controller hands them out: each once, to the first
// block of its kind that asks with its trigger. Overlays are kept open until the test ends them.
class ScriptedTutorials : public LevelTutorials {
 public:
  bool hasTutorials() override { return !lessons.empty(); }
  // Matches on the trigger alone and returns nullopt when none fits. The asking block is written
  // into the returned copy, so the highlight points at whichever block asked first.
  std::optional<AnimatedTutorialEvent> findTutorial(BlockController& block, AnimatedTutorialTrigger trigger) override {
    for (auto lesson = lessons.begin(); lesson != lessons.end(); ++lesson) {
      if (lesson->triggerType != trigger) continue;
      AnimatedTutorialEvent found = *lesson;
      found.blockToHighlight = Ref<BlockController>(&block);
      // The copy above has to be taken first, since erase destroys the element and invalidates the
      // iterator. Returning straight away keeps the loop from advancing it. The erase is also what
      // makes each lesson a single showing.
      lessons.erase(lesson);
      return found;
    }
    return std::nullopt;
  }
  // Only parks the completion, so whatever the director does after a lesson waits for endOverlay.
  // There is room for one: a second highlight before then would replace the first completion.
  void showHighlight(const AnimatedTutorialEvent& tutorial, Action completion) override {
    shown.push_back(tutorial.infoLocKey);
    pending = std::move(completion);
  }
  // Takes no completion, so pointing at a button holds nothing up; it is recorded as id and text
  // joined by a colon, such as bomb:tutorialv3_press_bomb.
  void highlightPowerupButton(std::string_view powerupId, const std::string& text) override {
    pointedAt.push_back(std::string(powerupId) + ":" + text);
  }
  // Empties pending before running the completion. If the completion opens another lesson, that
  // lesson's own completion lands in pending and is not wiped afterwards. With no overlay open the
  // call does nothing.
  void endOverlay() {
    const Action completion = std::move(pending);
    pending = nullptr;
    if (completion) completion();
  }

  std::vector<AnimatedTutorialEvent> lessons;
  std::vector<std::string> shown, pointedAt;
  Action pending;
};

// Marks each readying of a throw.
class ReadyScreens : public GameScreens {
 public:
  // Counts only the calls that switch the pause control on; switching it off leaves the count
  // alone. The tests read a rise of one as one throw offered.
  void setPauseInteractiveState(bool interactable) override {
    if (interactable) ++readied;
  }
  int readied = 0;
};

// Scene blocks, a treasure dropper with its templates and five drop points, the scripted lessons
// and the claim panel under an interface root.
class LevelInterludesTest : public PowerupTest {
 protected:
  std::shared_ptr<BlockTemplate> makeBlockTemplate() override {
    return std::make_shared<SceneBlockTemplate>(playfield->transform(), BlockType::square);
  }

  void SetUp() override {
    PowerupTest::SetUp();
    // The handles are kept in members so that both recorders stay installed for the whole test,
    // until TearDown resets them.
    lessonsSlot = LevelTutorials::install(lessons);
    screensSlot = GameScreens::install(screens);
    playfield->addComponent<PlayfieldBlockWorld>();
    dropper = GameObject::create("TreasureDropper")->addComponent<TreasureDropper>();
    TreasureTemplates::addTo(*dropper);
    LevelInterludes& interludes = overseer->interludes();
    // The five points differ only in x, so the x a treasure is first seen at tells which point it
    // fell from. The height of 5 is provisional: the director is expected to replace it when
    // boosts drop.
    for (const auto& [name, x] : std::map<std::string, float>{
             {"farLeft", -3.0f}, {"left", -1.5f}, {"middle", 0.0f}, {"right", 1.5f}, {"farRight", 3.0f}}) {
      Transform* point = GameObject::create(name + "Drop")->transform();
      point->setPosition({x, 5.0f, 0.0f});
      drops[name] = point;
    }
    interludes.farLeftDrop = Ref<Transform>(drops["farLeft"]);
    interludes.leftDrop = Ref<Transform>(drops["left"]);
    interludes.middleDrop = Ref<Transform>(drops["middle"]);
    interludes.rightDrop = Ref<Transform>(drops["right"]);
    interludes.farRightDrop = Ref<Transform>(drops["farRight"]);
    bootPowerups();
    // Keeps the time of the first activation only. Later boosts of the same level find activatedAt
    // no longer negative and leave it, so all drops are measured from one zero. Setting it back to
    // -1 arms it for another level.
    NotificationServer::instance().addObserver(powerupObject, "BoostWasActivated",
                                               NotificationServer::SimpleAction([this] {
                                                 if (activatedAt < 0.0) activatedAt = Time::time();
                                               }));
    levels.unlocked = 30;
    defineLevel(1, 12, 2, 1);
  }

  void TearDown() override {
    // The slots are released in the reverse order of SetUp, ahead of the base fixture's own
    // teardown.
    screensSlot.reset();
    lessonsSlot.reset();
    PowerupTest::TearDown();
  }

  // Called only by the test that needs a panel to open; elsewhere menu stays null.
  void buildClaimPanel() {
    menu = MenuController::createInterfaceRoot();
    GameObject* root = menu->gameObject();
    BuyPowerupPanelTemplate::buildPanels(root->transform());
    menu->bootstrap();
  }

  // Each treasure that appears, with the seconds since the boosts activated and where it fell from.
  struct Drop {
    BlockTreasureType type;
    float seconds;
    float x;
  };
  // Steps the game one frame at a time, 60 to the second, so 4.0 seconds make 240 steps, and looks
  // for treasures after each. An item is recorded in the first frame it is seen, while its x is
  // still that of its drop point. The times mean something only once a boost has activated, as
  // they are taken from activatedAt.
  std::vector<Drop> recordDropsFor(double seconds) {
    std::vector<Drop> seen;
    // Object ids are remembered instead of pointers, so the list stays usable even if a treasure
    // is destroyed while recording goes on.
    std::vector<ObjectId> known;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      game.step(1);
      for (TreasureItem* item : findObjectsOfType<TreasureItem>()) {
        if (std::find(known.begin(), known.end(), item->gameObject()->objectId()) != known.end()) continue;
        known.push_back(item->gameObject()->objectId());
        seen.push_back({item->treasureType, static_cast<float>(Time::time() - activatedAt), item->transform()->position().x});
      }
    }
    return seen;
  }

  // When the first boost of the level activated.
  double activatedAt = -1.0;
  ScriptedTutorials lessons;
  SlotHandle lessonsSlot;
  ReadyScreens screens;
  SlotHandle screensSlot;
  TreasureDropper* dropper = nullptr;
  std::map<std::string, Transform*> drops;
  MenuController* menu = nullptr;
};

TEST_F(LevelInterludesTest, StartBoostsDropAtTheirTimesAndPlacesAndThenTheThrowWaitsForTheTreasure) {
  // The expected times follow one pattern. The first boost drops at 0.35 s and each further one
  // 0.25 s later, in queue order. The can drops its magic ball in its turn, then three standard
  // balls, the first 0.85 s after the magic one and the others 0.3 s apart. As third boost it
  // gives 0.85, then 1.7, 2.0 and 2.3.
  const struct {
    std::vector<BoostType> boosts;
    // Places depend on how many boosts are queued: one falls in the middle, two at left and right,
    // three at far left, middle and far right. The can's standard balls fall from the same point
    // as its magic ball.
    std::vector<Drop> drops;
  } cases[] = {
      {{BoostType::canOfWumbles},
       {{BlockTreasureType::ball_magic, 0.35f, 0.0f},
        {BlockTreasureType::ball_standard, 1.2f, 0.0f},
        {BlockTreasureType::ball_standard, 1.5f, 0.0f},
        {BlockTreasureType::ball_standard, 1.8f, 0.0f}}},
      {{BoostType::bounceVision, BoostType::canOfWumbles},
       {{BlockTreasureType::megaScope, 0.35f, -1.5f},
        {BlockTreasureType::ball_magic, 0.6f, 1.5f},
        {BlockTreasureType::ball_standard, 1.45f, 1.5f},
        {BlockTreasureType::ball_standard, 1.75f, 1.5f},
        {BlockTreasureType::ball_standard, 2.05f, 1.5f}}},
      {{BoostType::superWumble, BoostType::bounceVision, BoostType::canOfWumbles},
       {{BlockTreasureType::ball_gold, 0.35f, -3.0f},
        {BlockTreasureType::megaScope, 0.6f, 0.0f},
        {BlockTreasureType::ball_magic, 0.85f, 3.0f},
        {BlockTreasureType::ball_standard, 1.7f, 3.0f},
        {BlockTreasureType::ball_standard, 2.0f, 3.0f},
        {BlockTreasureType::ball_standard, 2.3f, 3.0f}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.boosts.size());
    // The cases share one world. A treasure left from the case before would be unknown to the next
    // recording and be counted as a new drop.
    for (TreasureItem* item : findObjectsOfType<TreasureItem>()) destroyImmediate(item->gameObject());
    // Exactly one of each is held, so the zero checked after the drops shows that starting with a
    // boost spends it.
    for (BoostType boost : test.boosts) powerups->boostWithType(boost)->currentCount = 1;
    for (BoostType boost : test.boosts) overseer->addStartBoost(boost);
    // An entry of none must be ignored: the treasures seen and the count of powerups used are both
    // compared with the real boosts only.
    overseer->addStartBoost(BoostType::none);
    activatedAt = -1.0;
    screens.readied = 0;
    ASSERT_TRUE(overseer->gameShouldClear(1, "", "main"));
    overseer->gameShouldStart();
    // Four seconds run well past the last expected drop at 2.3 s, so a treasure too many would
    // show up in the size check.
    const std::vector<Drop> seen = recordDropsFor(4.0);
    ASSERT_EQ(seen.size(), test.drops.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].type, test.drops[i].type) << i;
      // A drop is noticed at the end of a frame, which lasts about 0.0167 s; the tolerance is just
      // wider than that.
      EXPECT_NEAR(seen[i].seconds, test.drops[i].seconds, 0.02f) << i;
      EXPECT_FLOAT_EQ(seen[i].x, test.drops[i].x) << i;
    }
    for (BoostType boost : test.boosts) EXPECT_EQ(powerups->boostWithType(boost)->currentCount, 0);
    // Checked for the middle point in every case, including the one with two boosts, where nothing
    // falls from it. The points are therefore all expected to be raised, used or not.
    EXPECT_EQ(drops["middle"]->position().y, overseer->defaultDropSourceYOffset) << "drops from the director's height";
    EXPECT_EQ(powerups->powerupsUsedThisLevel, static_cast<int>(test.boosts.size()));
    EXPECT_TRUE(overseer->interludes().startingBoosts().empty());

    EXPECT_EQ(screens.readied, 0) << "no throw while the treasure falls";
    // Awards the treasures by hand in place of a catch. Until then the count of readied throws
    // must stay at zero, however long the balls have been out.
    for (TreasureItem* item : findObjectsOfType<TreasureItem>()) item->awardTreasure();
    settle(0.5);
    EXPECT_EQ(screens.readied, 1) << "the throw is offered once the treasure is in";
  }
}

TEST_F(LevelInterludesTest, MoreThanThreeStartBoostsAreAnErrorAndDropNothing) {
  for (BoostType boost : {BoostType::canOfWumbles, BoostType::bounceVision, BoostType::superWumble,
                          BoostType::canOfWumbles}) {
    // The can is queued twice, so two are held. Its count still standing at 2 below shows that
    // neither was spent.
    powerups->boostWithType(boost)->currentCount = 2;
    overseer->addStartBoost(boost);
  }
  startLevel(1);
  settle(3.0);
  // The message lists the boosts in queue order and keeps the duplicate. The queue is emptied all
  // the same, so the refused boosts do not carry over to the next level.
  EXPECT_TRUE(game.log().contains("[PlaytimeOverseer] Received a weird number of starting boosts = 4. Starting "
                                  "boosts list: canOfWumbles, bounceVision, superWumble, canOfWumbles"));
  EXPECT_TRUE(findObjectsOfType<TreasureItem>().empty());
  EXPECT_EQ(powerups->boostWithType(BoostType::canOfWumbles)->currentCount, 2);
  EXPECT_TRUE(overseer->interludes().startingBoosts().empty());
  EXPECT_EQ(screens.readied, 1) << "the level goes on";
}

TEST_F(LevelInterludesTest, AnOnscreenLessonShowsBeforeTheFirstThrowAndNeverAgain) {
  lessons.lessons.push_back(lesson(AnimatedTutorialTrigger::onscreen, "tut_squares"));
  startLevel(1);
  settle(1.0);
  ASSERT_EQ(lessons.shown, std::vector<std::string>{"tut_squares"});
  EXPECT_EQ(screens.readied, 0) << "the lesson holds the throw";
  lessons.endOverlay();
  // No frame is stepped after endOverlay, so the lesson's completion has to ready the throw
  // directly and not on a later update.
  EXPECT_EQ(screens.readied, 1);
  // The second throw asks again, but the scripted lesson is used up: the list of shown lessons
  // stays at one while the readied count rises to two.
  throwAndReturn();
  EXPECT_EQ(lessons.shown.size(), 1u);
  EXPECT_EQ(screens.readied, 2);
}

TEST_F(LevelInterludesTest, ADamageLessonPausesTheThrowAndItsEndLetsItGoOn) {
  lessons.lessons.push_back(lesson(AnimatedTutorialTrigger::damaged, "tut_damage"));
  startLevel(1);
  settle(1.0);
  EXPECT_TRUE(lessons.shown.empty()) << "a damage lesson waits for a hit";
  // Starts watching only after the level has settled, so pause notifications sent during the start
  // are not counted.
  NotificationCounter pauses;
  pauses.watch("GameplayShouldPause");
  auto* survivor = factory->allActiveBlocks().front();
  overseer->turnDidBegin(3);
  // The lesson is expected within this very call; nothing is stepped before the checks.
  overseer->blockWasHit(1, survivor);
  ASSERT_EQ(lessons.shown, std::vector<std::string>{"tut_damage"});
  EXPECT_TRUE(overseer->IsGameplayPaused());
  lessons.endOverlay();
  EXPECT_FALSE(overseer->IsGameplayPaused()) << "the lesson's end lifts its pause";
  // The same notification accompanies both the pause and its lifting, hence two by now.
  EXPECT_EQ(pauses.count("GameplayShouldPause"), 2);
  // The first hit took the lesson out of the script, so this one finds nothing to show.
  overseer->blockWasHit(1, survivor);
  EXPECT_EQ(lessons.shown.size(), 1u) << "once a level";
}

TEST_F(LevelInterludesTest, ADestroyLessonAlsoShowsForABlockThatVanishes) {
  lessons.lessons.push_back(lesson(AnimatedTutorialTrigger::destroy, "tut_destroy"));
  startLevel(1);
  settle(1.0);
  ASSERT_TRUE(lessons.shown.empty());
  overseer->turnDidBegin(3);
  // A block that vanishes without being hit to pieces must still ask with the destroy trigger, or
  // its lesson would be missed. As with damage, the lesson pauses play until its end.
  overseer->blockDidVanish(*factory->allActiveBlocks().front());
  EXPECT_EQ(lessons.shown, std::vector<std::string>{"tut_destroy"});
  EXPECT_TRUE(overseer->IsGameplayPaused());
  lessons.endOverlay();
  EXPECT_FALSE(overseer->IsGameplayPaused());
}

TEST_F(LevelInterludesTest, APowerupIntroductionHandsItOutAndPointsAtItsButtonOnce) {
  buildClaimPanel();
  // Starts with the flags cleared, so that flag 6 found set further down comes from this
  // introduction.
  GameStateFlags("ncco").clear(0);
  // The number queued here is also the flag that is set once the introduction has been claimed.
  overseer->queueCallout(6);
  startLevel(1);
  settle(1.0);
  ASSERT_NE(menu->topPanel(), nullptr);
  EXPECT_EQ(menu->topPanel()->gameObject()->name(), BuyPowerupPanel::kClaimPanelName);
  // An open claim panel holds the throw just as a lesson does.
  EXPECT_EQ(screens.readied, 0);
  auto* claim = menu->topPanel()->gameObject()->getComponent<BuyPowerupPanel>();
  EXPECT_EQ(claim->source, "tutorial");
  EXPECT_EQ(claim->count, 2) << "the powerup's initial count";
  // Claiming is what credits the powerup: the 2 offered by the panel become the count held. After
  // that its button is pointed at and the throw readied, without any overlay to end.
  claim->claimButtonWasPressed();
  settle(1.0);
  EXPECT_EQ(powerups->getPowerup("bomb")->currentCount, 2);
  EXPECT_TRUE(powerups->getPowerup("bomb")->hasSeenTutorial);
  EXPECT_TRUE(GameStateFlags("ncco").flagIsSet(6));
  EXPECT_EQ(lessons.pointedAt, std::vector<std::string>{"bomb:tutorialv3_press_bomb"});
  EXPECT_EQ(screens.readied, 1);

  // Setting up callouts after the claim must leave the queue empty, or the same introduction would
  // open again at the next start.
  powerups->setupCallouts("BOMB");
  EXPECT_FALSE(overseer->interludes().hasQueuedCallout()) << "an introduction shown is not queued again";
  powerups->setupCallouts("rocket");
  EXPECT_FALSE(overseer->interludes().hasQueuedCallout());
}

}  // namespace
}  // namespace carom::testing
