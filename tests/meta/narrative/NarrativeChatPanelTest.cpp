/*
 * Plays shipped chats through the chat screen, by taps and by waiting, and checks which rows and
 * bubbles show at each point. The fixture loads the shipped texts, levels and chats before it
 * builds the panel and starts the menu. Tests open a chat by level and then tap or step frames,
 * while a counter records how often the completion callback ran. New chats play message by
 * message, whereas chats already seen appear whole.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeChatList.h"
#include "meta/narrative/NarrativeChatMessage.h"
#include "meta/narrative/NarrativeChatPanel.h"
#include "meta/narrative/NarrativeChatPanelBuilder.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "levels/catalogue/WorldMeta.h"
#include "platform/canvas/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "tests/levels/LevelTestScene.h"
#include "tests/support/ShippedTexts.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {
namespace {

// The chat screen over the shipped chats, texts and worlds in a 1080x1920 frame.
class NarrativeChatPanelTest : public LevelTestScene {
 protected:
  void SetUp() override {
    LevelTestScene::SetUp();
    // The content folder is set before the texts, levels and chats are loaded from the shipped
    // assets.
    Files::setContentFolder(std::filesystem::path(CAROM_ASSETS));
    render = &game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    texts = useShippedTexts();
    // A key without a text gives an empty string instead of an error. The source is set through a
    // static call, so TearDown clears it again.
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string()); });
    catalogue = bootCatalogue();
    run(Files::readText(std::filesystem::path(CAROM_ASSETS) / "config/levels.txt").value_or(""));
    catalogue->bootstrapDidComplete();
    narrative = GameObject::create("NarrativeController")->addComponent<NarrativeController>();
    std::string error;
    const auto shipped = NarrativeChatList::fromJson(
        Files::readText(std::filesystem::path(CAROM_ASSETS) / "AssetBundles/asset-proxy-narrative-chats/chats.json").value_or(""),
        error);
    // A list that cannot be read ends SetUp here with the parser's reason, and the test body is
    // then skipped.
    ASSERT_TRUE(shipped) << error;
    narrative->addChats(*shipped, false);
    GameObject* root = GameObject::create("UI Root");
    root->addComponent<RectTransform>();
    root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    auto* helper = root->addComponent<PanelHelper>();
    auto* menu = root->addComponent<MenuController>();
    menu->panelHelper = Ref<PanelHelper>(helper);
    panel = NarrativeChatPanelBuilder::build(root->transform());
    menu->bootstrap();
  }

  void TearDown() override {
    LocalizedTextLookup::setSource(nullptr);
    LevelTestScene::TearDown();
  }

  // Opening waits 30 frames, and timing checks in the tests must count those frames too.
  void open(int level) {
    NarrativeChatPanel::showNarrative(narrative->narrativeChatForLevel(level, std::nullopt), [this] { ++completions; });
    game.step(30);
  }
  void tap() {
    panel->panelWasTapped();
    game.step(1);
  }
  int shownRows() const {
    int shown = 0;
    // Rows exist for all messages from the start and are switched on as the chat goes along, so
    // the list's size says nothing about progress. Only active rows count.
    for (const auto& message : panel->chatMessages) shown += message->gameObject()->activeSelf() ? 1 : 0;
    return shown;
  }
  void capture(const std::string& name) {
    // The extra frames let the screen settle before the picture is taken, and they also move a
    // running chat forward.
    game.step(40);
    EXPECT_TRUE(render->saveCapture(game.dataFolder() / name));
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / name);
  }

  RenderSystem* render = nullptr;
  LocalizationController* texts = nullptr;
  LevelController* catalogue = nullptr;
  NarrativeController* narrative = nullptr;
  NarrativeChatPanel* panel = nullptr;
  int completions = 0;
};

TEST_F(NarrativeChatPanelTest, TappingThroughANewChatTakesTwoTapsAMessageAndOneToClose) {
  open(4);
  ASSERT_TRUE(MenuController::panelIsShowing(NarrativeChatPanel::kPanelName));
  // The mark is set when the chat opens, not when it closes, so a chat abandoned halfway still
  // counts as seen.
  EXPECT_TRUE(narrative->narrativeChatForLevel(4, std::nullopt)->hasNarrativeBeenSeen()) << "seen as it starts";
  EXPECT_EQ(panel->messageTitle->text, "Pip");
  const int messages = static_cast<int>(panel->chatMessages.size());
  ASSERT_EQ(messages, 4);
  // The first tap of each pair brings in the row and the second shows its content. Four messages
  // take eight taps, and the ninth closes the chat.
  for (int i = 0; i < messages; ++i) {
    tap();
    EXPECT_EQ(shownRows(), i + 1);
    // The i == 0 term limits this check to the first message; for later ones the test makes no
    // claim about typing.
    EXPECT_FALSE(panel->chatMessages[static_cast<std::size_t>(i)]->contentMessageParent->activeSelf() && i == 0)
        << "the first message types before it shows";
    tap();
    EXPECT_TRUE(panel->chatMessages[static_cast<std::size_t>(i)]->contentMessageParent->activeSelf()) << i;
  }
  EXPECT_TRUE(panel->isWaitingToClose());
  // Reaching the last message does not complete the chat. The callback runs only after the closing
  // tap.
  EXPECT_EQ(completions, 0);
  tap();
  game.step(30);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(MenuController::panelIsShowing(NarrativeChatPanel::kPanelName));
}

TEST_F(NarrativeChatPanelTest, LeftAloneAChatPausesTypesAndShowsEachMessageInTurn) {
  open(4);
  NarrativeChatMessage* first = panel->chatMessages[0].get();
  EXPECT_EQ(shownRows(), 0);
  // With the 30 frames from open(), this is 70 frames into the chat: the pause is over and the
  // first row is in its typing state.
  game.step(40);
  EXPECT_EQ(shownRows(), 1) << "after the second between messages";
  EXPECT_TRUE(first->typingMessageParent->activeSelf());
  EXPECT_FALSE(first->contentMessageParent->activeSelf());
  // The two parts add up to 1.45 seconds, so the 90 frames that follow are enough for the text to
  // replace the typing bubble.
  EXPECT_NEAR(first->AppearTime(), 1.2f + 0.25f, 0.001f);
  game.step(90);
  EXPECT_FALSE(first->typingMessageParent->activeSelf());
  EXPECT_TRUE(first->textMessage->gameObject()->activeSelf());
  EXPECT_EQ(first->textMessage->text, "Hi there! I'm Pip. I watch the roads from up in the sky.");
  capture("chat_new_english.png");
}

TEST_F(NarrativeChatPanelTest, ASeenChatShowsWholeWithItsWorldsSelfieAndOneTapCloses) {
  // Marking the chat before it opens selects the whole display, and the language is also changed
  // first so that the chat opens in Japanese.
  narrative->narrativeChatForLevel(54, std::nullopt)->markNarrativeAsSeen();
  texts->setLanguage(Language::Japanese, false);
  open(54);
  ASSERT_EQ(panel->chatMessages.size(), 4u) << "three messages and the selfie";
  EXPECT_EQ(shownRows(), 4);
  // The selfie is an extra row after the three messages, and it carries the world it shows.
  EXPECT_TRUE(panel->chatMessages.back()->selfieMessage->gameObject()->activeSelf());
  EXPECT_EQ(panel->chatMessages.back()->theWorld->worldID, "world_glacier");
  const NarrativeChatMessage* emoji = panel->chatMessages[2].get();
  // The bubble fits its emojis with a gap before, between and after them, so three emojis need
  // four gaps.
  EXPECT_FLOAT_EQ(emoji->speechBubble->sizeDelta.x,
                  3 * NarrativeChatMessage::kEmojiSize + 4 * NarrativeChatMessage::kEmojiSpacing);
  EXPECT_EQ(panel->messageTitle->text, "ピップ");
  capture("chat_seen_japanese.png");
  tap();
  game.step(30);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace carom
