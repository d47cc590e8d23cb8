/*
 * Builds the whole proof run as one flat list of steps and then hands the steps out one at a time.
 * resetTest empties the list and calls setupTest, which appends an opening step, one pass per
 * language and a closing step; processNextStep gives the next entry to the script runner until
 * none is left. The lambdas run when their step comes up, while the code around them runs as the
 * list is built. A step therefore carries what it needs from build time in its captures and looks
 * up panels and controllers itself.
 */
#include "devtools/proof/AutotestProofBot.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "devtools/bot/AutotestController.h"
#include "devtools/proof/ProofBotSweeps.h"
#include "devtools/screencap/AutotestScreenCapture.h"
#include "devtools/script/AutotestScriptController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/config/MathExtensions.h"
#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "screens/hud/BottomBar.h"
#include "ui/localization/Language.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

AutotestScreenCapture* screenCapture() { return findObjectOfType<AutotestScreenCapture>(); }

// The clock runs this much faster while the test runs (option "proofTimeScale"; 1 by default).
float proofTimeScale() {
  const float scale =
      MathExtensions::parseFloat(std::string_view(AutotestController::findCommandArg("proofTimeScale", "1")), 1.0f);
  // An option of 50 runs at 20, and 0 runs at 1 instead of stopping the clock.
  return std::clamp(scale, 1.0f, 20.0f);
}

}  // namespace

std::vector<Language> AutotestProofBot::passLanguages() {
  const std::string named = AutotestController::findCommandArg("proofLanguages", "");
  if (named.empty()) {
    const LocalizationController* texts = LocalizationController::instance();
    return texts ? texts->supportedLanguages : std::vector<Language>{};
  }
  std::vector<Language> languages;
  std::size_t from = 0;
  while (from <= named.size()) {
    // A missing comma counts as the end of the text, so the last name needs none after it. For
    // "A,B" the second round takes "B" with comma at 3, and from becomes 4, which ends the loop.
    const std::size_t comma = std::min(named.find(',', from), named.size());
    const std::string name = named.substr(from, comma - from);
    if (const std::optional<Language> language = Languages::parse(name)) {
      languages.push_back(*language);
    } else if (name != "none") {
      KDebug::LogError("[AutotestProofBot] No language is called " + name);
    }
    from = comma + 1;
  }
  return languages;
}

void AutotestProofBot::resetTest() {
  testComplete = false;
  testActionIndex = 0;
  // setupTest only appends, so steps left from an earlier run would be played again.
  testActions.clear();
  setupTest();
}

void AutotestProofBot::processNextStep() {
  // The test completes on the call after the last step was handed out, not together with that
  // step.
  if (testActionIndex >= testActions.size()) {
    testComplete = true;
    return;
  }
  // This is a reference into the list, so the list must not grow or be cleared while the step is
  // in use.
  const PanelTestAction& step = testActions[testActionIndex++];
  statusString = step.action;
  AutotestScriptController* runner = AutotestScriptController::instance();
  if (runner == nullptr) return;
  if (step.isRaw()) {
    runner->tryRawAction(step);
  } else {
    runner->tryAction(step);
  }
}

std::optional<double> AutotestProofBot::timeLimit() const {
  // Two languages make three passes with the reference pass, which gives 3 * 1800 = 5400 seconds.
  return kPassTimeLimit * static_cast<double>(passes_);
}

void AutotestProofBot::addAction(std::string start, std::string action, float time, bool optional) {
  testActions.push_back(PanelTestAction::button(std::move(start), std::move(action), time, optional));
}

// A function makes a raw step for tryRawAction, while the overload with a string such as
// "[Options]" makes a button step for tryAction.
void AutotestProofBot::addAction(std::string start, float time, std::function<void()> action) {
  testActions.push_back(PanelTestAction::raw(std::move(start), time, std::move(action)));
}

void AutotestProofBot::capture(std::optional<std::string> context) {
  if (AutotestController* bot = AutotestController::instance()) bot->screenCapture(std::move(context));
}

void AutotestProofBot::logStart(const char* builder) {
  KDebug::LogSeaFoam(std::string("start ") + builder);
  // A panel the game queued on its own during the last group would stand over this one's.
  MenuController::clearToMain();
}

void AutotestProofBot::holdRunner(bool hold) {
  if (AutotestController* bot = AutotestController::instance()) bot->shouldProcessTestScripts = !hold;
}

void AutotestProofBot::pressBottomBar(void (BottomBar::*press)()) {
  if (BottomBar* bar = BottomBar::bar()) (bar->*press)();
}

void AutotestProofBot::setupTest() {
  // D multiplies while the list is built, so this must stand before the first addAction: D(0.25f)
  // is 0.5 from here on.
  standardDelay = 2.0f;
  EnvironmentController::instance().addEnvironmentValueForKey("NO", "enable GameSparks");
  const std::vector<Language> languages = passLanguages();
  passes_ = languages.size() + 1;
  const float timeScale = proofTimeScale();
  addAction("mapPanel", D(0.25f), [timeScale] {
    if (AutotestController* bot = AutotestController::instance()) bot->showFinger = false;
    if (AutotestScriptController* runner = AutotestScriptController::instance()) runner->showGUI = false;
    Time::setTimeScale(timeScale);
    ProofBotSweeps::forgetMapSweepLength();
    if (AutotestScreenCapture* capture = screenCapture()) {
      // Cleared once, ahead of the passes, so that the pictures of all languages are there
      // together for the closing step.
      capture->clearCaptureDirectory();
    } else {
      KDebug::LogError("[AutotestProofBot] Screen capture is off: the passes take no pictures");
    }
  });
  // The last argument becomes the screenshot index in setupState: 0.5 for the reference pass, 1
  // for each language.
  loadPanelLocScreenshotTestForLanguage(Language::Unknown, true, 0.5f);
  for (const Language language : languages) loadPanelLocScreenshotTestForLanguage(language, false, 1.0f);
  addAction("mapPanel", 0.25f, [] {
    if (AutotestScreenCapture* capture = screenCapture()) capture->generateBashScripts(kPicsPerImage);
    // Without this the game would keep the test's speed after the bot is switched off.
    Time::setTimeScale(1.0f);
    if (AutotestController* bot = AutotestController::instance()) bot->changeMode(AutotestMode::none);
  });
}

void AutotestProofBot::loadPanelLocScreenshotTestForLanguage(Language lang, bool keyOnly, float indexStart) {
  // The language is switched here, so this has to come before the groups that photograph texts.
  setupState(lang, keyOnly, indexStart);
  loadMap();
  loadEventMaps();
  loadBootUI();
  loadLowLevelNotices();
  loadMisc();
  loadInterstitials();
  loadChest();
  loadPatterns();
  loadGameOver();
  loadFreeGift();
  loadDailies();
  loadErrorPanels();
  loadBoosts();
  loadNarrativePanels();
  loadLevelStart();
  loadShop();
  loadSpecialOffers();
  loadV3Tutes();
  loadCompass();
  loadSelfies();
  loadAchievements();
  loadEvents();
  loadCrafting();
  loadHeroesJourney();
  loadOfferCalendar();
  addAction("mapPanel", D(0.2f), [] { KDebug::LogGreen("END TEST"); });
}

void AutotestProofBot::setupState(Language lang, bool keyOnly, float indexStart) {
  (void)keyOnly;
  addAction("mapPanel", D(0.25f), [lang, indexStart] {
    KDebug::LogGreen("START TEST");
    if (LocalizationController* texts = LocalizationController::instance()) texts->setLanguage(lang, true);
    AutotestScreenCapture::screenCaptureIndex = indexStart;
    GameStateController::unlockItem(GameStateLocks::firstIngredient);
  });
  addAction("mapPanel", "[Options]", D(1.0f), false);
  addAction("optionsMenu", D(0.25f), [] {
    // The pass begins at level 3; loadDailies, loadLevelStart and loadSpecialOffers later set
    // other levels for their own panels.
    AutotestScriptController::setTheStateToLevel(3, 500);
    capture();
  });
  addAction("optionsMenu", "[CloseButton]", D(1.0f), false);
  addAction("mapPanel", D(0.25f), [] { capture(); });
}

void AutotestProofBot::loadBasicPanel(std::string panelKey, std::function<void()> loadAction) {
  // The action has to open the panel named by panelKey, because the next two steps start on it.
  // The key is copied into the capture step and moved only into the last one.
  addAction("mapPanel", D(0.75f), std::move(loadAction));
  addAction(panelKey, D(0.1f), [] { capture(); });
  addAction(std::move(panelKey), D(0.25f), [] { MenuController::popUI(); });
}

}  // namespace carom
