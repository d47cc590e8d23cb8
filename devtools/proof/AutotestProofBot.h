#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devtools/script/IScriptableAutotest.h"
#include "devtools/script/PanelTestAction.h"

namespace carom {

class BottomBar;
enum class Language;

// The localisation proof bot, scripted test "proof_bot": one fixed list of steps per language
// (a reference pass first, then every shipped language) that opens a fixed set of panels and
// photographs each, so that every screen exists once per language; at the end it writes the
// proof-sheet script and switches the bot off. It presses nothing itself: the runner takes its
// steps one at a time. The list is built when the test starts, from the catalogues as they are.
//
// Options (command line "-key value" or configuration): "proofLanguages" names the languages to
// pass through instead of the shipped list (comma-separated member names, "none" for the
// reference pass only); "proofTimeScale" runs the game clock faster while the test runs.
class AutotestProofBot : public IScriptableAutotest {
 public:
  static constexpr const char* kTestID = "proof_bot";
  static constexpr const char* ThreeStageMapForTest = "discomeadow";
  static constexpr const char* ThreeStageEventForTest = "disco01";
  static constexpr int kPicsPerImage = 6;
  // Game seconds one language pass may take before the runner fails the test.
  static constexpr double kPassTimeLimit = 1800.0;

  bool testComplete = false;
  std::string statusString;
  float standardDelay = 1.0f;
  std::vector<PanelTestAction> testActions;
  std::size_t testActionIndex = 0;

  void resetTest() override;
  void processNextStep() override;
  bool testIsComplete() override { return testComplete; }
  std::string testStatus() override { return statusString; }
  std::optional<double> timeLimit() const override;

  // List builders.
  void addAction(std::string start, std::string action, float time, bool optional);
  void addAction(std::string start, float time, std::function<void()> action);
  void setupTest();
  void loadPanelLocScreenshotTestForLanguage(Language lang, bool keyOnly, float indexStart);
  void setupState(Language lang, bool keyOnly, float indexStart);
  // Opens a panel, photographs it and pops it.
  void loadBasicPanel(std::string panelKey, std::function<void()> loadAction);

  // The groups of each pass, in pass order.
  void loadMap();
  void loadEventMaps();
  void loadBootUI();
  void loadLowLevelNotices();
  void loadMisc();
  void loadInterstitials();
  void loadChest();
  void loadPatterns();
  void loadGameOver();
  void loadFreeGift();
  void loadDailies();
  void loadErrorPanels();
  void loadBoosts();
  void loadNarrativePanels();
  void loadLevelStart();
  void loadShop();
  void loadSpecialOffers();
  void loadV3Tutes();
  void loadCompass();
  void loadSelfies();
  void loadAchievements();
  void loadEvents();
  void loadCrafting();
  void loadHeroesJourney();
  void loadOfferCalendar();

  // Shared builders.
  void loadAreYouSure(std::string key);
  void loadGameOverBoostOffer(std::string itemID);

  // The standard delay times a multiple.
  float D(float multiple) const { return standardDelay * multiple; }
  // The bot's screenshot of the screen, named after the task in charge and the context.
  static void capture(std::optional<std::string> context = std::nullopt);
  // The first step of every group: logs its start and clears the panel stack to the main screen.
  static void logStart(const char* builder);
  // Holds the runner on the current step (false) or lets it go on (true).
  static void holdRunner(bool hold);
  // A press of the bottom bar's button, for screens that cover the bar.
  static void pressBottomBar(void (BottomBar::*press)());
  // The languages the passes go through after the reference pass.
  static std::vector<Language> passLanguages();

 private:
  std::size_t passes_ = 1;
};

}  // namespace carom
