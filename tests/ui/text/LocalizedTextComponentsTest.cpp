/*
 * Runs the text components against a controller and a library inside a TestGame, and reads the
 * outcome from the Text beside each of them. The fixture fills the library but leaves it
 * unconnected: a test that needs texts calls useLibrary itself, so it can build labels before or
 * after a language is set. A language switch then has to reach the labels through the controller,
 * since the tests do not refresh them after one.
 */
#include <gtest/gtest.h>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/fonts/FontBooter.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemInfo.h"
#include "tests/support/TestGame.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizationLibrary.h"
#include "ui/text/ChangeLanguageTrigger.h"
#include "ui/text/ConfigText.h"
#include "ui/text/LocalizationAssetActivation.h"
#include "ui/text/LocalizedUICurrency.h"
#include "ui/text/LocalizedUIDynamicText.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

class LocalizedTextComponentsTest : public ::testing::Test {
 protected:
  // The game and the canvas have initializers and already exist when this body runs, so objects
  // can be created here.
  LocalizedTextComponentsTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    SystemFacts facts;
    facts.systemLanguage = "en";
    SystemInfo::setOverrides(facts);
    controller = GameObject::create("LocalizationController")->addComponent<LocalizationController>();
    controller->supportedLanguages = {Language::English, Language::Arabic, Language::Japanese};
    library = GameObject::create("LocalizationLibrary")->addComponent<LocalizationLibrary>();
    library->jsonFiles = {
        {Language::English,
         R"({"title": "Carom", "score": "  Score <1>  ", "plain": "No places", "words": "A1 B2 C3"})"},
        {Language::Arabic, R"({"title": "\u0643\u0627\u0631\u0648\u0645"})"},
        {Language::Japanese, R"({"title": "\u30AB\u30ED\u30E0"})"},
    };
    // English has no entry of its own, so an English label is expected to end up with the
    // fallback, which the tests see as "en".
    library->fontsForLanguages = {{Language::Arabic, "ar"}, {Language::Japanese, "ja"}};
    library->fallbackFont = "en";
  }
  // The overrides are static and would otherwise carry over into the next test in the process.
  ~LocalizedTextComponentsTest() override { SystemInfo::clearOverrides(); }

  // A label of the given width on a canvas, with a component of type T bound to `key`.
  template <class T>
  T* label(const std::string& key, float width = 2000) {
    GameObject* object = GameObject::create("Label", canvas->transform());
    object->addComponent<RectTransform>()->sizeDelta = {width, 400};
    object->addComponent<Text>()->fontSize = 40;
    T* component = object->addComponent<T>();
    // The key can only be set once the component exists, so whatever addComponent runs at once
    // still finds it empty. The frame stepped afterwards is the first one with the key in place.
    component->key = key;
    game.step();
    return component;
  }
  static Text& textOf(Component* component) { return *component->getComponent<Text>(); }

  TestGame game;
  GameObject* canvas = [] {
    GameObject* root = GameObject::create("Canvas");
    root->addComponent<RectTransform>();
    root->addComponent<Canvas>();
    return root;
  }();
  LocalizationController* controller = nullptr;
  LocalizationLibrary* library = nullptr;
};

TEST_F(LocalizedTextComponentsTest, ALabelFillsInWhenTheFirstLanguageIsSetAndFollowsSwitches) {
  auto* title = label<LocalizedUIText>("title");
  EXPECT_EQ(textOf(title).text, "");  // enabled before the library: nothing new
  // The label was made before any language was set, so its text now comes from the controller's
  // first update, not from the label's own start.
  controller->useLibrary(library);
  EXPECT_EQ(textOf(title).text, "Carom");
  EXPECT_EQ(textOf(title).language, "en");
  controller->setLanguage(Language::Japanese, true);
  EXPECT_EQ(textOf(title).text, "\u30AB\u30ED\u30E0");
  EXPECT_EQ(textOf(title).language, "ja");

  controller->unfoundReturnsKey = false;
  title->key = "nowhere";
  title->updateText();
  EXPECT_EQ(textOf(title).text, "NOT FOUND: nowhere");
  // A label left without a key (a name shown only when there is one) is empty, not a missing text.
  title->key.clear();
  title->updateText();
  EXPECT_EQ(textOf(title).text, "");
}

TEST_F(LocalizedTextComponentsTest, PlaceholdersTakeTheValuesAfterTheLookupAndTheResultIsTrimmed) {
  controller->useLibrary(library);
  auto* score = label<LocalizedUIDynamicText>("score");
  // The text "  Score <1>  " has one place: <1> becomes 3, giving "  Score 3  ", and trimming
  // leaves "Score 3". The two empty values have no place to go.
  score->updateReplacements("3", "", "");
  EXPECT_EQ(textOf(score).text, "Score 3");
  // Each call starts again from the library's text; had it worked on the shown "Score 3", there
  // would be no <1> left to replace.
  score->updateReplacements("<br>", "", "");
  EXPECT_EQ(textOf(score).text, "Score <br>");  // inserted after the replacements, shown as given
  auto* plain = label<LocalizedUIDynamicText>("plain");
  plain->updateReplacements("1", "2", "3");
  EXPECT_EQ(textOf(plain).text, "No places");
  plain->clearText();
  EXPECT_EQ(textOf(plain).text, "");
}

TEST_F(LocalizedTextComponentsTest, ACurrencyLabelFollowsTheLanguagesFont) {
  controller->useLibrary(library);
  GameObject* object = GameObject::create("Price", canvas->transform());
  object->addComponent<RectTransform>();
  object->addComponent<Text>();
  auto* price = object->addComponent<LocalizedUICurrency>();
  game.step();
  price->setCurrencyValue(-1250);
  EXPECT_EQ(object->getComponent<Text>()->text, "-1250");
  controller->setLanguage(Language::Arabic, false);
  EXPECT_EQ(object->getComponent<Text>()->language, "ar");
}

TEST_F(LocalizedTextComponentsTest, TwoLabelsOnOneObjectShareOneRegistration) {
  controller->useLibrary(library);
  auto* first = label<LocalizedUIText>("title");
  auto* second = first->gameObject()->addComponent<LocalizedUIDynamicText>();
  second->key = "plain";
  game.step();
  EXPECT_TRUE(game.log().contains("LanguageDidUpdateNotification"));
  // Both components sit on one object, and the count of one shows that the second did not add an
  // observer of its own.
  EXPECT_EQ(NotificationServer::instance().observersFor(LocalizationController::kLanguageDidUpdate).size(), 1u);
}

TEST_F(LocalizedTextComponentsTest, OnlyTheFirstPairForTheLanguageIsShown) {
  GameObject* english = GameObject::create("Default");
  GameObject* first = GameObject::create("Japanese 1");
  GameObject* second = GameObject::create("Japanese 2");
  GameObject* arabic = GameObject::create("Arabic");
  GameObject* host = GameObject::create("Host");
  // Kept inactive while its fields are filled, so the component is not enabled with an empty list
  // of pairs.
  host->setActive(false);
  auto* activation = host->addComponent<LocalizationAssetActivation>();
  activation->defaultObject = Ref<GameObject>(english);
  activation->localizedPairings = {{"Japanese", Language::Japanese, Ref<GameObject>(first)},
                                   {"Arabic", Language::Arabic, Ref<GameObject>(arabic)},
                                   {"Japanese", Language::Japanese, Ref<GameObject>(second)}};
  host->setActive(true);
  controller->useLibrary(library);
  // The first and third pairs both name Japanese. The earlier one in the list wins, so the third
  // stays hidden along with the Arabic object and the default.
  controller->setLanguage(Language::Japanese, false);
  EXPECT_FALSE(english->activeSelf());
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_FALSE(arabic->activeSelf());
  // No pair names English, so the default comes back.
  controller->setLanguage(Language::English, false);
  EXPECT_TRUE(english->activeSelf());
  EXPECT_FALSE(first->activeSelf());
}

TEST_F(LocalizedTextComponentsTest, AConfigTextShowsTheValueOfItsLowerCasedKeyAndAButtonSwitchesLanguage) {
  controller->useLibrary(library);
  // The value comes first and the key second. The key is registered in lower case, and the label
  // asks for "Shown Version", which matches only after lower-casing.
  EnvironmentController::instance().addEnvironmentValueForKey("Carom 1.4", "shown version");
  auto* version = label<ConfigText>("Shown Version");
  EXPECT_EQ(textOf(version).text, "Carom 1.4");
  EXPECT_EQ(textOf(version).language, "en");
  auto* missing = label<ConfigText>("no such key");
  EXPECT_EQ(textOf(missing).text, "NOT FOUND: no such key");

  auto* trigger = GameObject::create("Japanese Button")->addComponent<ChangeLanguageTrigger>();
  trigger->language = Language::Japanese;
  trigger->changeMyLanguage();
  EXPECT_EQ(controller->currentLanguage, Language::Japanese);
  EXPECT_EQ(Preferences::device().getString(LocalizationController::CurrentLanguageKey), "Japanese");
}

TEST_F(LocalizedTextComponentsTest, TheFontBooterPreparesEverySizeAndStyle) {
  auto* booter = GameObject::create("FontBooter")->addComponent<FontBooter>();
  booter->FontsToCache = {{.TheFont = "en",
                           .FontGlyphsToCache = "abc",
                           .MinSizeToCache = 98,
                           .MaxSizeToCache = 100,
                           .AlsoCacheBoldStyle = true},
                          {.TheFont = std::nullopt}};
  bool done = false;
  booter->bootstrap(BootCompletion("test", [&done] { done = true; }));
  // No frame is stepped in between, so the booter must complete inside bootstrap.
  EXPECT_TRUE(done);
  // Sizes 98, 99 and 100 in normal and bold give 3 x 2 = 6 sets; the second entry has no font and
  // adds none.
  EXPECT_EQ(booter->preparedSets(), 6);
  booter->appDidReturnFromPause();
  // The count is a running total: the return from pause adds nothing at once, and the 6 sets
  // prepared again later bring it to 12.
  EXPECT_EQ(booter->preparedSets(), 6);
  game.step(2);
  EXPECT_EQ(booter->preparedSets(), 12);  // again, one frame later
}

}  // namespace
}  // namespace carom
