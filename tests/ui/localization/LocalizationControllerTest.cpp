/*
 * Drives the localization controller through lookups, language switches, text patches and startup,
 * using a small library built in memory. The fixture prepares a controller and a library but keeps
 * them apart. Most cases then call arrive(), which hands the library over and makes the controller
 * choose a language and fill its text table. From then on the static lookups answer from that
 * current table, so a case that changes the supported languages or the system language does so
 * before arrive(). The two startup cases leave arrive() out and go through bootstrap calls
 * instead, and the last test needs no fixture.
 */
#include <gtest/gtest.h>

#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemInfo.h"
#include "tests/support/TestGame.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizationLibrary.h"

namespace carom {
namespace {

class LocalizationControllerTest : public ::testing::Test {
 protected:
  LocalizationControllerTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    SystemFacts facts;
    // With the system language at "en" and English supported, the first choice made by arrive() is
    // English, which the cases build on.
    facts.systemLanguage = "en";
    SystemInfo::setOverrides(facts);
    controller = GameObject::create("LocalizationController")->addComponent<LocalizationController>();
    // The list and the library differ on purpose. Hebrew is supported but has no file, which
    // exercises the fallback to the first file, and Korean is in neither, which exercises a switch
    // to an unsupported language.
    controller->supportedLanguages = {Language::English,           Language::German, Language::Japanese,
                                      Language::ChineseSimplified, Language::Arabic, Language::Hebrew};
    library = GameObject::create("LocalizationLibrary")->addComponent<LocalizationLibrary>();
    // English comes first because the fallback takes the first entry. Its file also holds the
    // awkward inputs: two keys that differ only in case, a number instead of a text, a <br> tag
    // and emoji tokens under two kinds of key.
    library->jsonFiles = {
        {Language::English,
         R"({"Greeting": "Hello", "greeting": "Hi there", "two_lines": "One<br>Two", "only_english": "E",
             "local_notification_gift": "A :watch: for :nobody: you", "plain_emoji": ":watch:", "count": 3})"},
        {Language::German, R"({"greeting": "Hallo", "two_lines": "Eins<br>Zwei"})"},
        {Language::Japanese, R"({"greeting": "やった！すごい<br>-次へ"})"},
        {Language::ChineseSimplified, R"({"greeting": "太棒了！好。"})"},
        {Language::Arabic, R"({"greeting": "مرحبا"})"},
    };
    library->fontsForLanguages = {{Language::Japanese, "ja"}};
    library->fallbackFont = "en";
  }
  ~LocalizationControllerTest() override { SystemInfo::clearOverrides(); }

  // Languages are chosen at this moment, not in the constructor, so languageHasBeenSet() is still
  // false until a test calls this.
  void arrive() { controller->useLibrary(library); }

  static Command line(const std::string& text) { return Command(text, true, true, true); }

  TestGame game;
  LocalizationController* controller = nullptr;
  LocalizationLibrary* library = nullptr;
};

TEST_F(LocalizationControllerTest, LooksKeysUpIgnoringCaseAndAppliesTheLanguagesReplacements) {
  EXPECT_FALSE(controller->languageHasBeenSet());
  arrive();
  EXPECT_TRUE(controller->languageHasBeenSet());
  EXPECT_EQ(LocalizationController::stringForKey("GREETING"), "Hi there");  // the later of the two spellings
  EXPECT_EQ(LocalizationController::stringForKey("two_lines"), "One\nTwo");
  EXPECT_EQ(LocalizationController::stringForKey(std::nullopt), "NULL KEY");
  EXPECT_FALSE(controller->keyExists("count"));  // not text: left out
  EXPECT_EQ(LocalizationController::currentFont(), "en");

  controller->setLanguage(Language::Japanese, false);
  // The Japanese text shows three replacements at once: the full-width exclamation mark becomes "!
  // ", <br> becomes a line break and the leading hyphen gains a space.
  EXPECT_EQ(LocalizationController::stringForKey("greeting"), "やった! すごい\n- 次へ");
  EXPECT_EQ(LocalizationController::currentFont(), "ja");
  controller->setLanguage(Language::ChineseSimplified, false);
  // Chinese follows other rules than Japanese: the full-width mark stays and gains a space after
  // it, while the closing full stop is left as it is.
  EXPECT_EQ(LocalizationController::stringForKey("greeting"), "太棒了！ 好。");
  EXPECT_TRUE(controller->isCurrentLanguageChinese());
  // No file of its own: the first file stands in.
  controller->setLanguage(Language::Hebrew, false);
  EXPECT_TRUE(game.log().contains("CANNOT FIND A FILE FOR LANGUAGE 'Hebrew', FALLING BACK TO FIRST LANGUAGE IN LIST"));
  EXPECT_EQ(LocalizationController::stringForKey("greeting"), "Hi there");
}

TEST_F(LocalizationControllerTest, AMissingKeyAnswersItselfLowerCasedAndIsReportedOnce) {
  arrive();
  // Loading may have logged already, so the log is emptied to make the count below cover these
  // lookups alone.
  game.log().clear();
  EXPECT_EQ(LocalizationController::stringForKey("Missing_One"), "missing_one");
  // Both spellings fold to "missing_one", so the second lookup finds the key already reported and
  // adds no second report.
  EXPECT_EQ(LocalizationController::stringForKey("MISSING_ONE"), "missing_one");
  EXPECT_EQ(game.log().count("Unfound keys"), 1u);
  EXPECT_TRUE(game.log().contains("[LocalizationController] Unfound keys in language 'English': "));
  LocalizationController::stringForKey("missing_two");
  EXPECT_TRUE(game.log().contains("\"missing_one\",\"missing_two\"]"));  // each report lists all so far

  controller->unfoundReturnsKey = false;
  // The flag applies even to a key that was reported before: the answer changes from the key
  // itself to no value.
  EXPECT_EQ(LocalizationController::stringForKey("missing_two"), std::nullopt);
}

TEST_F(LocalizationControllerTest, SwitchingStoresTheLanguagesAndTheDirectionAndAnnouncesIt) {
  int updates = 0;
  GameObject* watcher = GameObject::create("watcher");
  NotificationServer::instance().addObserver(watcher, LocalizationController::kLanguageDidUpdate,
                                             NotificationServer::SimpleAction([&updates] { ++updates; }));
  arrive();
  controller->setLanguage(Language::German, true);
  // The stored names are checked right after the switch made with true. The previous language is
  // English because arrive() had chosen it.
  EXPECT_EQ(Preferences::device().getString(LocalizationController::PreviousLanguageKey), "English");
  EXPECT_EQ(Preferences::device().getString(LocalizationController::CurrentLanguageKey), "German");
  EXPECT_EQ(LocalizationController::stringForKey("greeting"), "Hallo");
  EXPECT_EQ(LocalizationController::layoutDirection(), LocalizedLanguageDirection::LeftToRight);
  controller->setLanguage(Language::Arabic, false);
  EXPECT_EQ(LocalizationController::layoutDirection(), LocalizedLanguageDirection::RightToLeft);
  controller->setLanguage(Language::Hebrew, false);
  EXPECT_EQ(LocalizationController::layoutDirection(), LocalizedLanguageDirection::LeftToRight);
  // Unsupported: the language is set and announced, the table keeps the previous texts.
  controller->setLanguage(Language::German, false);
  // arrive() and the earlier switches have raised the counter too, so the Korean switch is
  // measured as a difference from here.
  const int before = updates;
  controller->setLanguage(Language::Korean, false);
  EXPECT_EQ(controller->currentLanguage, Language::Korean);
  EXPECT_EQ(updates, before + 1);
  EXPECT_EQ(LocalizationController::stringForKey("greeting"), "Hallo");
}

TEST_F(LocalizationControllerTest, LanguagePatchesParseTheirArgumentsAndSurviveSwitches) {
  arrive();
  // Fields are separated by tabs: the key, then one Language:text entry per field. "word" has no
  // colon and ":lost" has no language name, yet the German entry after them is still applied. That
  // entry is split at its first colon, so "german:Hallo:Welt" gives German the text "Hallo:Welt".
  Command patch = line("defineLanguagePatch\tgreeting\tEnglish:Hello\tword\t:lost\tgerman:Hallo:Welt\tKlingon:x");
  controller->defineLanguagePatch(patch);
  EXPECT_EQ(LocalizationController::stringForKey("greeting"), "Hello");  // straight into the current table
  EXPECT_EQ(controller->stringInLanguage("greeting", Language::German), "Hallo:Welt");
  EXPECT_TRUE(game.log().contains("no language called \"Klingon\""));
  // Switching loads German, whose own file says "Hallo"; the patch has to be laid over it again
  // for the next line to hold.
  controller->setLanguage(Language::German, false);
  EXPECT_EQ(LocalizationController::stringForKey("Greeting"), "Hallo:Welt");
  Command added = line("defineLanguagePatch\tnew_key\tGerman:Neu");
  controller->defineLanguagePatch(added);
  // Leaving German and coming back rebuilds the table, so "Neu" can only come from the remembered
  // patch, as the German file has no such key.
  controller->setLanguage(Language::English, false);
  controller->setLanguage(Language::German, false);
  EXPECT_EQ(LocalizationController::stringForKey("new_key"), "Neu");
  // The raw text of another language: no replacements, the current table untouched.
  EXPECT_EQ(controller->stringInLanguage("two_lines", Language::English), "One<br>Two");
  EXPECT_EQ(controller->stringInLanguage("greeting", Language::Korean), std::nullopt);
  EXPECT_EQ(LocalizationController::stringForKey("greeting"), "Hallo:Welt");
}

TEST_F(LocalizationControllerTest, AddingALanguageChoosesTheSystemLanguageAgain) {
  SystemFacts facts;
  facts.systemLanguage = "zh";
  SystemInfo::setOverrides(facts);
  // The system asks for Chinese but English alone is supported, so the first choice has to settle
  // for English.
  controller->supportedLanguages = {Language::English};
  arrive();
  EXPECT_EQ(controller->currentLanguage, Language::English);
  Command bad = line("addLanguageSupport\tElvish");
  controller->addLanguageSupport(bad);
  EXPECT_TRUE(game.log().contains("[LocalizationController] command failed to add language. Command = "));
  // The language name is matched without regard to case. Once Chinese is supported, the choice is
  // made afresh and "zh" now leads to ChineseSimplified, with its table loaded.
  Command chinese = line("addLanguageSupport\tchinesesimplified");
  controller->addLanguageSupport(chinese);
  EXPECT_EQ(controller->currentLanguage, Language::ChineseSimplified);  // the system's Chinese
  EXPECT_EQ(LocalizationController::stringForKey("greeting"), "太棒了！ 好。");
}

TEST_F(LocalizationControllerTest, EmojiTokensAreReplacedInNotificationTextsOnly) {
  arrive();
  // The three bytes are the UTF-8 form of the watch character U+231A. A token with no known emoji,
  // such as :nobody:, stays in the text as written.
  EXPECT_EQ(LocalizationController::stringForKey("local_notification_gift"), "A \xE2\x8C\x9A for :nobody: you");
  EXPECT_EQ(LocalizationController::stringForKey("plain_emoji"), ":watch:");
}

TEST_F(LocalizationControllerTest, TheBootsSecondPassWaitsForTheLibraryAtMostTwoSeconds) {
  controller->localizationLibraryTemplate = AssetProxy();  // nothing arrives
  bool done = false;
  controller->bootstrapDidComplete(BootCompletion("test", [&done] { done = true; }));
  // Completion has to fall after these sixty steps and within the eighty that follow, which
  // brackets the time limit from both sides.
  game.step(60);
  EXPECT_FALSE(done);
  EXPECT_TRUE(game.stepUntil([&done] { return done; }, 80));
  EXPECT_FALSE(controller->languageHasBeenSet());
  // With no table loaded, a lookup still answers with the key instead of failing.
  EXPECT_EQ(LocalizationController::stringForKey("greeting"), "greeting");
}

TEST_F(LocalizationControllerTest, TheShippedLibraryArrivesFromItsBundleAndRunsThePatchBlock) {
  GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  int loaded = 0;
  GameObject* watcher = GameObject::create("watcher");
  NotificationServer::instance().addObserver(watcher, LocalizationController::kLibraryLoadComplete,
                                             NotificationServer::SimpleAction([&loaded] { ++loaded; }));
  controller->supportedLanguages = {Language::English, Language::German};
  SystemFacts facts;
  // The region part has to be ignored for "de-AT" to select German.
  facts.systemLanguage = "de-AT";
  SystemInfo::setOverrides(facts);
  bool first = false, second = false;
  // The first pass completes within the call, before the game takes a step, and has registered the
  // commands by then. Waiting for the library belongs to the second pass.
  controller->bootstrap(BootCompletion("test", [&first] { first = true; }));
  EXPECT_TRUE(first);
  EXPECT_TRUE(CommandDispatch::dispatcher().isRegistered("definelanguagepatch"));
  controller->bootstrapDidComplete(BootCompletion("test", [&second] { second = true; }));
  // An assertion stops the case here on a timeout, since every check below needs the loaded
  // library.
  ASSERT_TRUE(game.stepUntil([&second] { return second; }, 100));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(controller->currentLanguage, Language::German);
  // The fixture's own files have no such key, so this text proves that the table came from the
  // bundle.
  EXPECT_EQ(LocalizationController::stringForKey("please_wait"), "Bitte warten");
}

TEST(LocalizationPrecache, LaysOutOnlyTheStartOfAHugeTextCutBetweenCodePoints) {
  // One hundred mebibytes of one-byte characters: bytes and code points are equal here, so the
  // size of the part is the limit itself.
  const std::string huge(100u << 20, 'x');
  EXPECT_EQ(LocalizationController::precachedPart(huge).size(), LocalizationController::kPrecacheCodePoints);
  std::string wide;
  // Each character takes three bytes and there are ten more than the limit. A cut that counted
  // bytes would give a third of the expected size and could split a character.
  for (std::size_t i = 0; i < LocalizationController::kPrecacheCodePoints + 10; ++i) wide += "\xE4\xBD\xA0";
  EXPECT_EQ(LocalizationController::precachedPart(wide).size(), 3 * LocalizationController::kPrecacheCodePoints);
  EXPECT_EQ(LocalizationController::precachedPart("short"), "short");
}

}  // namespace
}  // namespace carom
