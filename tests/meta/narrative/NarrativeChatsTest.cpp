/*
 * Checks how chat lists are read, how a chat is found for a level or an event, and how seen marks
 * and shown introductions are saved. Each test starts with a controller holding two main-map chats
 * and one event chat, loaded from the JSON texts below. Progress lives in player state, so some
 * tests restart the game and read it again, and the level catalogue uses the seen mark to hold
 * back the next level.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/state/GameStateController.h"
#include "meta/map/MapController.h"
#include "meta/map/MapEvents.h"
#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeChatList.h"
#include "meta/narrative/NarrativeController.h"
#include "tests/levels/LevelTestScene.h"
#include "tests/meta/narrative/NarrativeTestNeighbours.h"

namespace carom {
namespace {

// A chat list of two main-map chats and one that opens the spring fair.
constexpr const char* kChats = R"({"chats": [
  {"name": "Chat_Meadow_4", "levelNumber": 4, "characterLocPrefix": "friend_a",
   "messages": [{"type": "friendText", "messageLocKey": "chat_meadow_4_1", "typingDelaySecs": 1.5},
                {"type": "wumble", "emojis": ["chat-art/emoji_smile", "chat-art/emoji_star"]}]},
  {"name": "Chat_Meadow_14", "levelNumber": 14, "characterLocPrefix": "friend_b", "useAlternativeTitleKeys": true,
   "altCharacterLocPrefix": "friend_c", "messages": []}
]})";
// This chat sits at level 0 and is looked up by its name, which a running event supplies.
constexpr const char* kEventChats = R"({"chats": [{"name": "Chat_Fair_Start", "levelNumber": 0, "messages": []}]})";

// Both values start empty, and a test can change them between lookups to start an event or switch
// its opening chat.
class StartingEvent : public MapEvents {
 public:
  std::optional<std::string> currentEventId() override { return eventId; }
  std::optional<std::string> currentEventStartNarrativeName() override { return startName; }
  std::optional<std::string> eventId;
  std::optional<std::string> startName;
};

NarrativeChatList chats(const char* text) {
  std::string error;
  auto list = NarrativeChatList::fromJson(text, error);
  // A list that fails to parse fails the test with the reason, but the helper still returns an
  // empty list so that the caller can go on.
  EXPECT_TRUE(list) << error;
  return list.value_or(NarrativeChatList{});
}

class NarrativeChatsTest : public LevelTestScene {
 protected:
  void SetUp() override {
    LevelTestScene::SetUp();
    narrative = bootNarrative();
  }
  void TearDown() override {
    // The flag is static and would outlive the fixture, so it is reset even though only one test
    // turns it on.
    NarrativeController::developmentBuild = false;
    LevelTestScene::TearDown();
  }
  // This is separate from SetUp so that a test can boot a second controller after a restart. The
  // flag passed to addChats() tells event chats from main-map chats.
  NarrativeController* bootNarrative() {
    auto* controller = GameObject::create("NarrativeController")->addComponent<NarrativeController>();
    controller->bootstrap();
    controller->addChats(chats(kChats), false);
    controller->addChats(chats(kEventChats), true);
    return controller;
  }

  NarrativeController* narrative = nullptr;
};

TEST_F(NarrativeChatsTest, AChatListReadsItsChatsInOrderAndRefusesWhatItCannotBuild) {
  const NarrativeChatList list = chats(kChats);
  ASSERT_EQ(list.chats.size(), 2u);
  EXPECT_EQ(list.chats[0].messages.size(), 2u);
  EXPECT_EQ(list.chats[0].messages[1].messageType, NarrativeChatType::Wumble);
  EXPECT_EQ(list.chats[0].messages[1].emojis.size(), 2u);
  EXPECT_FLOAT_EQ(list.chats[0].messages[0].typingDelaySecs, 1.5f);
  // Each bad text is paired with a word its error must contain, which shows that it was refused
  // for the expected reason. Level -1 is refused while 0 is allowed, and 1e300 is a valid JSON
  // number that no int can hold. Nine emojis are too many, although two passed above.
  const std::pair<const char*, const char*> refused[] = {
      {R"({"chats": [{"name": "A", "levelNumber": 1, "messages": [{"type": "shout"}]}]})", "shout"},
      {R"({"chats": [{"name": "A", "levelNumber": -1}]})", "level"},
      {R"({"chats": [{"levelNumber": 1}]})", "no name"},
      {R"({"chats": [{"name": "A", "levelNumber": 1e300}]})", "levelNumber"},
      {R"({"chats": [{"name": "A", "levelNumber": 1, "messages": [{"type": "friendText"}]}]})", "names no text"},
      {R"({"chats": [{"name": "A", "levelNumber": 1, "messages": [{"type": "wumble", "typingDelaySecs": 99}]}]})",
       "typing delay"},
      {R"({"chats": [{"name": "A", "levelNumber": 1, "messages": [{"type": "wumble", "emojis": ["a","a","a","a","a","a","a","a","a"]}]}]})",
       "emojis"},
  };
  for (const auto& [text, reason] : refused) {
    std::string error;
    EXPECT_FALSE(NarrativeChatList::fromJson(text, error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

TEST_F(NarrativeChatsTest, AChatsKeysComeFromItsPrefixesAndItsLevel) {
  const NarrativeChatHolder* first = narrative->narrativeChatAtIndex(0);
  const NarrativeChatHolder* alternative = narrative->narrativeChatAtIndex(1);
  ASSERT_TRUE(first && alternative);
  EXPECT_EQ(first->TitleLocKey(), "friend_a_chat_title");
  EXPECT_EQ(first->FriendSoundKey(), "UI_Chat_Message_friend_a");
  // The first chat has no alternative prefix, so its alternative sound key is empty rather than a
  // bare stem.
  EXPECT_EQ(first->FriendSoundKeyAlt(), "");
  // The seen mark is keyed by the level and not by the chat's name, so changing levelNumber would
  // leave an old mark behind.
  EXPECT_EQ(first->GetSaveKey(), "narrativeChat-level-4");
  // The second chat asks for alternative title keys, so friend_c is used in place of its ordinary
  // prefix friend_b.
  EXPECT_EQ(alternative->TitleLocKey(), "friend_c_chat_title");
  EXPECT_EQ(alternative->SubtitleLocKey(), "friend_c_chat_subtitle");
  // Valid indexes are 0 and 1. The event chat is counted apart and does not become index 2, and an
  // index outside the range gives null.
  EXPECT_EQ(narrative->narrativeChatAtIndex(2), nullptr);
  EXPECT_EQ(narrative->narrativeChatAtIndex(-1), nullptr);
  EXPECT_EQ(narrative->narrativeChatForEventCount(), 1);
}

TEST_F(NarrativeChatsTest, TheLevelAfterAnUnseenChatWaitsForItAndTheSeenMarkSurvivesARestart) {
  NarrativeTestNeighbours neighbours;
  const SlotHandle neighboursSlot = LevelNeighbours::install(neighbours);
  LevelController* catalogue = bootCatalogue();
  for (const char* id : {"3", "4", "5"})
    run("_dlv3\t" + std::string(id) + "\tmain\tclearall\t100\t200\t20\t300\t0\t0\t0\t0\t3\t3\t1\t0\t0\tdefault\tw1_basic");
  catalogue->bootstrapDidComplete();
  catalogue->levelWasCompleted(catalogue->levelWithName("4"), 100);
  // Level 4 is complete, yet level 5 stays locked because the chat at level 4 has not been seen.
  EXPECT_FALSE(catalogue->levelIsUnlocked(5, std::nullopt));
  EXPECT_FALSE(NarrativeController::hasNarrativeBeenSeen(4));

  narrative->narrativeChatForLevel(4, std::nullopt)->markNarrativeAsSeen();
  // Marking the chat is enough to open level 5; level 4 does not have to be completed again.
  EXPECT_TRUE(catalogue->levelIsUnlocked(5, std::nullopt));
  catalogue = restart();
  EXPECT_TRUE(NarrativeController::hasNarrativeBeenSeen(4));
  EXPECT_FALSE(NarrativeController::hasNarrativeBeenSeen(3)) << "no chat, nothing seen";
}

TEST_F(NarrativeChatsTest, AnEventMapOpensWithTheChatItsEventNamesWhateverTheLetterCase) {
  StartingEvent event;
  const SlotHandle eventSlot = MapEvents::install(event);
  // Naming the event map is not enough: without a running event there is no opening chat.
  EXPECT_EQ(narrative->narrativeChatForLevel(0, std::string("springfair")), nullptr) << "no event";
  event.eventId = "springfair";
  event.startName = "chat_fair_start";
  const NarrativeChatHolder* opening = narrative->narrativeChatForLevel(0, std::string("springfair"));
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(opening->gameObject()->name(), "Chat_Fair_Start");
  event.startName = "Chat_Other";
  // A name that matches no chat gives null, and the lookup does not fall back to the event chat
  // that does exist.
  EXPECT_EQ(narrative->narrativeChatForLevel(0, std::string("springfair")), nullptr);
  EXPECT_EQ(narrative->narrativeChatForLevel(4, std::nullopt)->levelNumber, 4) << "the main map keeps its own";
}

TEST_F(NarrativeChatsTest, TheIntroductionsShownAreBitsOfOneSavedWordThatClearStateWipes) {
  EXPECT_FALSE(narrative->calloutUnlocked(6));
  narrative->unlockCallout(6);
  narrative->unlockCallout(13);
  // Each introduction is one bit of the saved number: 64 for 6 and 8192 for 13, together 8256.
  // Locking 13 again leaves 64.
  EXPECT_EQ(GameStateController::playerIntForKey(NarrativeController::kCalloutsKey, 0), (1 << 6) | (1 << 13));
  narrative->lockCallout(13);
  restart();
  NarrativeController* again = bootNarrative();
  EXPECT_TRUE(again->calloutUnlocked(6));
  EXPECT_FALSE(again->calloutUnlocked(13));
  // Number 40 lies beyond the bits of a 32-bit int, where a plain shift would be undefined in C++,
  // and the answer has to be false.
  EXPECT_FALSE(again->calloutUnlocked(40));

  again->narrativeChatAtIndex(0)->markNarrativeAsSeen();
  again->clearState();
  EXPECT_FALSE(again->calloutUnlocked(6));
  // clearState() removes the key itself instead of storing 0, and it also wipes the seen marks of
  // the chats.
  EXPECT_FALSE(GameStateController::playerKeyExists(NarrativeController::kCalloutsKey));
  EXPECT_FALSE(again->narrativeChatAtIndex(0)->hasNarrativeBeenSeen());
}

TEST_F(NarrativeChatsTest, TheDeveloperMarkingNeedsADevelopmentBuildAsWellAsTheDebugButtons) {
  run("defineMapChest\tchest_4\t4\t10");
  setKey(NarrativeController::kDebugButtonsKey, "true");
  // Only the configuration switch is on at this point, so the call must change nothing.
  NarrativeController::debugTryMarkNarrativeItemsAsDone(4);
  EXPECT_FALSE(NarrativeController::hasNarrativeBeenSeen(4)) << "a release build ignores the configuration switch";
  NarrativeController::developmentBuild = true;
  // With both conditions met, one call marks the chat and the chest of level 4 as done.
  NarrativeController::debugTryMarkNarrativeItemsAsDone(4);
  EXPECT_TRUE(NarrativeController::hasNarrativeBeenSeen(4));
  EXPECT_TRUE(GameStateController::playerKeyExists("chest_4"));
}

}  // namespace
}  // namespace carom
