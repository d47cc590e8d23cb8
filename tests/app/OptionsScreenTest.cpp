/*
 * Opens the options from the map's top bar and checks what its rows change: the bot's start
 * button, the language and the music. Each test boots its own game at phone size and works through
 * taps on named elements, with texts and settings read back afterwards. Language checks compare
 * the bound labels on screen with the current language's strings, not just the options panel. The
 * music test copies the saved data and boots a second game on it, to show that the setting
 * outlives the first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "economy/hearts/LifeDisplayBar.h"
#include "platform/canvas/Text.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/device/Preferences.h"
#include "platform/files/FileWriter.h"
#include "platform/render/RenderSystem.h"
#include "screens/notices/CreditsPanel.h"
#include "screens/notices/FreeStorageSpaceWarningPanel.h"
#include "screens/options/OptionsPanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ConfiguredValues.h"
#include "tests/support/ScreenTaps.h"
#include "ui/audio/AudioSourceController.h"
#include "ui/audio/SoundController.h"
#include "ui/localization/LocalizationController.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The pictures go into a sibling of the configured folder: with /out/shots they land in
// /out/options. Creating a folder that already exists is no error.
fs::path screenshotFolder() {
  const fs::path folder = fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "options";
  fs::create_directories(folder);
  return folder;
}

// The game at the phone's full size, its options opened the way a player opens them.
class OptionsSession : public PlayableGame {
 public:
  explicit OptionsSession(const fs::path& dataFolder = {}) : PlayableGame(dataFolder) {
    RenderSystem::current()->resize(kWidth, kHeight);
  }
  // Lets the session be created as a local object inside a plain TEST, as often as a test needs.
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;
  using PlayableGame::topPanel;

  bool tap(const char* panel, const char* element) {
    // A second of frames passes first, so that a panel just opened can settle before its element
    // is tapped.
    test.step(kFramesPerSecond);
    return ScreenTaps::tap(panel, element);
  }
  bool openOptions() {
    // The steps are chained, so the button is not tapped until the map shows, and a failed step
    // skips the rest.
    return stepSeconds([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }, 10) &&
           tap("TopBar", "Options") &&
           stepSeconds([] { return MenuController::panelIsShowing(OptionsPanel::kPanelName); }, 5);
  }
  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond);
    RenderSystem* render = RenderSystem::current();
    // A frame is requested and two steps run before the capture, so that the picture shows the
    // present state of the screen.
    render->requestFrame();
    test.step(2);
    const PixelBuffer frame = render->capture();
    EXPECT_EQ(frame.width, kWidth);
    EXPECT_EQ(frame.height, kHeight);
    EXPECT_TRUE(FrameCapture::savePng(frame, screenshotFolder() / (name + ".png"))) << name;
  }
  // Every key-bound text on the screen that does not show its key's text in the current language.
  static std::vector<std::string> textsNotInTheCurrentLanguage() {
    std::vector<std::string> stale;
    for (LocalizedUIText* bound : findObjectsOfType<LocalizedUIText>()) {
      const Text* text = bound->gameObject()->getComponent<Text>();
      // A key with no string in the current language is expected to show as the key itself.
      const std::string expected = LocalizationController::stringForKey(bound->key).value_or(bound->key);
      // A label passes with either the plain string or the string after the standard replacements;
      // it is stale only when it matches neither. Bound objects without a Text are passed over.
      if (text != nullptr && text->text != LocalizationController::standardReplacements(expected) &&
          text->text != expected)
        stale.push_back(bound->key + " shows \"" + text->text + "\"");
    }
    return stale;
  }
  static std::string shown(const char* element) {
    const RectTransform* rect = ScreenTaps::element(OptionsPanel::kPanelName, element);
    const Text* text = rect ? rect->gameObject()->getComponentInChildren<Text>() : nullptr;
    // A missing element and one without text both give an empty string, so a comparison with a
    // real caption fails instead of crashing.
    return text ? text->text : "";
  }
};

TEST(OptionsScreen, TheBotsStartButtonShowsOnlyWhereTheConfigurationAsksForItAndStartsSoakPlay) {
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "asked for" : "not asked for");
    // Declared before the game, so the value is set when the game boots and outlasts it, as locals
    // are destroyed in reverse order.
    const ConfiguredValues asked{{"showAutoplayerButton", shown ? "yes" : "no"}};
    OptionsSession game;
    ASSERT_TRUE(game.bootToTheEnd());
    ASSERT_TRUE(game.openOptions());
    game.test.step(2);
    // One comparison covers both rounds: the button must be absent when not asked for and present
    // when it is.
    EXPECT_EQ(ScreenTaps::element(OptionsPanel::kPanelName, "autoplayerButton") != nullptr, shown);
    if (!shown) continue;
    EXPECT_EQ(OptionsSession::shown("autoplayerButton"), "Autoplay");
    game.screenshot("options_autoplay_button");
    ASSERT_TRUE(game.tap(OptionsPanel::kPanelName, "autoplayerButton"));
    game.test.step(2);
    EXPECT_EQ(AutotestController::instance()->mode, AutotestMode::autoplay);
  }
}

float musicVolume() {
  const SoundController* sound = SoundController::instance();
  const AudioSourceController* music = sound ? sound->musicController() : nullptr;
  // No controller, no music source and a source that is not playing all read as 0, so the tests
  // can treat each kind of silence alike.
  return music && music->isPlaying() ? music->volume() : 0.0f;
}

TEST(OptionsScreen, TheTopBarOpensItAndTheLanguageRowSwitchesEveryShownTextAtOnce) {
  OptionsSession game;
  ASSERT_TRUE(game.bootToTheEnd());
  ASSERT_TRUE(game.openOptions());
  EXPECT_EQ(LocalizationController::instance()->currentLanguage, Language::English);
  EXPECT_EQ(OptionsSession::shown("Title"), "Options");
  EXPECT_EQ(OptionsSession::shown("compassButton"), "Compass");
  EXPECT_FALSE(ScreenTaps::element(OptionsPanel::kPanelName, "restoreButton")) << "not on the Google Play store";
  // Only the first line is compared: the seven characters of "No Ads" and its line break. What
  // follows is left unchecked. The German check below does the same with fourteen.
  EXPECT_EQ(OptionsSession::shown("noAdsButton").substr(0, 7), "No Ads\n");
  EXPECT_TRUE(OptionsSession::textsNotInTheCurrentLanguage().empty());
  game.screenshot("options_english");

  // Forward from English: Simplified Chinese, Japanese, Korean, then German.
  for (int press = 0; press < 4; ++press) ASSERT_TRUE(game.tap(OptionsPanel::kPanelName, "LanguageNext"));
  game.test.step(2);
  EXPECT_EQ(LocalizationController::instance()->currentLanguage, Language::German);
  EXPECT_EQ(OptionsSession::shown("Title"), "Optionen");
  EXPECT_EQ(OptionsSession::shown("Language"), "Deutsch");
  EXPECT_EQ(OptionsSession::shown("compassButton"), "Kompass");
  EXPECT_EQ(OptionsSession::shown("noAdsButton").substr(0, 14), "Keine Werbung\n");
  // The lookup gives an optional, and an empty one equals no string, so a missing translation
  // fails here too.
  EXPECT_EQ(OptionsSession::shown("controlButton"), LocalizationController::stringForKey("menu_reverse_control"));
  const std::vector<std::string> stale = OptionsSession::textsNotInTheCurrentLanguage();
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(stale.empty()) << stale.front();
  const LifeDisplayBar* hearts = findObjectOfType<LifeDisplayBar>();
  ASSERT_NE(hearts, nullptr);
  EXPECT_EQ(hearts->nextLifeLabel->text, LocalizationController::stringForKey("life_full"))
      << "the bar under the options changed with them";
  game.screenshot("options_german");
  // The choice must also be stored, not only shown.
  EXPECT_EQ(Preferences::device().getString(LocalizationController::CurrentLanguageKey), "German");

  ASSERT_TRUE(game.tap(OptionsPanel::kPanelName, "credits"));
  ASSERT_TRUE(game.stepSeconds([] { return MenuController::panelIsShowing(CreditsPanel::kPanelName); }, 5));
  game.screenshot("credits_german");
  ASSERT_TRUE(game.tap("UI Root", "CloseButton"));
  // Checks the topmost panel, as the options have to be back in front and not merely still open.
  EXPECT_TRUE(game.stepSeconds([] { return OptionsSession::topPanel() == OptionsPanel::kPanelName; }, 5))
      << "the close button goes back to the options, not " << OptionsSession::topPanel();
  FreeStorageSpaceWarningPanel::showFreeStorageSpaceWarningPanel(nullptr);
  ASSERT_TRUE(game.stepSeconds([] { return OptionsSession::topPanel() == FreeStorageSpaceWarningPanel::kPanelName; }, 5));
  game.screenshot("storage_warning_german");
}

TEST(OptionsScreen, MusicOffSilencesTheMusicAndStaysOffAfterARestart) {
  std::string pattern = (fs::temp_directory_path() / "carom-options-XXXXXX").string();
  // The X characters are replaced in the string itself, so the path is built from it only after
  // this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path kept = pattern;
  {
    OptionsSession game;
    ASSERT_TRUE(game.bootToTheEnd());
    // The music must first be heard, or the silence checked later would prove nothing about the
    // button.
    ASSERT_TRUE(game.stepSeconds([] { return musicVolume() > 0.5f; }, 10)) << "the map plays its music";
    ASSERT_TRUE(game.openOptions());
    ASSERT_TRUE(game.tap(OptionsPanel::kPanelName, "musicButton"));
    // Up to three seconds are allowed, so the volume may fade out rather than drop at once.
    EXPECT_TRUE(game.stepSeconds([] { return musicVolume() == 0.0f; }, 3));
    EXPECT_FALSE(SoundController::isMusicOn());
    EXPECT_FALSE(ScreenTaps::element(OptionsPanel::kPanelName, "musicButton")->transform()->find("On")->gameObject()->activeSelf());
    game.test.step(OptionsSession::kFramesPerSecond * 2);
    EXPECT_EQ(musicVolume(), 0.0f) << "nothing brings it back on its own";
    Preferences::device().save();
    // The order matters: preferences are saved, the writer is drained, and only then is the folder
    // copied, so that the music setting is in the copy.
    FileWriter::shared().drain();
    fs::copy(game.test.dataFolder(), kept, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  OptionsSession again(kept);
  ASSERT_TRUE(again.bootToTheEnd());
  // Three seconds give the music time to start if the setting had been lost; a check straight
  // after the boot could pass too early.
  again.test.step(OptionsSession::kFramesPerSecond * 3);
  EXPECT_FALSE(SoundController::isMusicOn());
  EXPECT_EQ(musicVolume(), 0.0f);
  ASSERT_TRUE(again.openOptions());
  ASSERT_TRUE(again.tap(OptionsPanel::kPanelName, "musicButton"));
  // Turning it on again shows that the silence came from the setting and not from music that
  // cannot play in the second game.
  EXPECT_TRUE(again.stepSeconds([] { return musicVolume() > 0.5f; }, 5)) << "and back on with the next press";
}

}  // namespace
}  // namespace carom
