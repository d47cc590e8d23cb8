/*
 * Runs the proof bot over the whole game and inspects the pictures it leaves behind. ProofBotRun
 * sets the arguments, seeds and screen size, boots, starts the bot and steps until it is idle
 * again. The test then reads the output folders: the reference pass and the German pass must match
 * picture for picture, cover a list of expected screens, and show no raw key or cut text in the
 * layout reports. The combining script is checked last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "devtools/proof/AutotestProofBot.h"
#include "devtools/screencap/AutotestScreenCapture.h"
#include "devtools/screencap/LayoutReport.h"
#include "devtools/script/AutotestScriptController.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/files/SystemHelper.h"
#include "platform/core/Objects.h"
#include "platform/core/PlatformRandom.h"
#include "platform/core/Time.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/render/RenderSystem.h"
#include "tests/app/DeveloperBuildKind.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// A ceiling and not a fixed wait: the stepping stops as soon as the run has ended.
constexpr int kRunSeconds = 900;

// The reduced proof run: the reference pass and German, the clock four times as fast, on a small
// screen, in a developer build (the forced events are developer-only),
// started as the command line's --scripted --test proof_bot starts it.
class ProofBotRun : private BuildKind, public PlayableGame {
 public:
  // BuildKind is the first base, so the developer build is in force before PlayableGame is
  // constructed and BuildKind is destroyed only after it.
  ProofBotRun() : BuildKind(true) {
    // The proof bot opens lessons and offers itself; nobody else may answer them.
    goThroughLessons = false;
    declineContinueOffers = false;
    RenderSystem::current()->resize(540, 960);
    BuildTimeConfig::setRunTimeArgs(std::vector<std::string>{"-test", AutotestProofBot::kTestID, "-proofLanguages",
                                                              "German", "-proofTimeScale", "4",
                                                              "-autoTestingScreenCapEnabled", "YES"});
    // Both random sources get a fixed seed, so that repeated runs meet the same game.
    PlatformRandom::seed(7);
    KuldraRandom::seedUnseeded(7);
  }
  ~ProofBotRun() override {
    // The arguments and the time scale are global and would otherwise carry over into the next
    // test of the process.
    BuildTimeConfig::setRunTimeArgs(std::nullopt);
    Time::setTimeScale(1.0f);
  }
  void TestBody() override {}

  // Returns false when the boot fails, when the bot or its runner is not in the scene, or when the
  // time runs out; the tests that ended are left in `ended`.
  bool run() {
    if (!bootToTheEnd()) return false;
    AutotestController* bot = findObjectOfType<AutotestController>();
    AutotestScriptController* runner = findObjectOfType<AutotestScriptController>();
    if (bot == nullptr || runner == nullptr) return false;
    Preferences::device().setString(AutotestScriptController::kLastTestPreference, AutotestScriptController::kGetToMap);
    runner->bootstrap();
    // Taken from the bag after bootstrap, one less than it holds: a bag of two tests gives a limit
    // of one.
    runner->maxTestCount = static_cast<std::int32_t>(runner->testBag.Count()) - 1;
    // Set before the bot starts, so no ending can be missed.
    runner->testDidEnd = [this](const ScriptedTest& test) { ended.push_back(test); };
    bot->tryStart();
    // An ended test alone is not enough: the runner must have stopped stepping and the bot must
    // have left its mode, or the pictures might be read while the run is still going on.
    return stepSeconds([&] { return !ended.empty() && !runner->isStepping() && bot->mode == AutotestMode::none; },
                       kRunSeconds);
  }

  static std::vector<std::string> picturesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::path& file : Files::listFiles(folder)) {
      if (file.extension() == ".png") names.push_back(file.filename().string());
    }
    // A directory listing has no promised order. The names begin with their index, so sorting them
    // puts the pictures in the order they were taken.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<ScriptedTest> ended;
};

// The part of a picture's name after its index and language: the task in charge and the context.
std::string screenOf(const std::string& picture) {
  const std::size_t first = picture.find('_');
  const std::size_t second = picture.find('_', first + 1);
  // The name must hold two underscores and end in a four-character extension. For
  // 00001_DE_MapPanel_MAP.png the underscores are at 5 and 8, so 25 - 8 - 1 - 4 = 12 characters
  // are taken from position 9: MapPanel_MAP. Later underscores stay part of the result.
  return picture.substr(second + 1, picture.size() - second - 1 - 4);
}

TEST(ProofBotRunTest, TheReducedRunPhotographsEveryGroupInBothPassesWithNoRawKeyOrCutText) {
  ProofBotRun run;
  ASSERT_TRUE(run.run()) << "the run never ended";
  // Other tests, such as the return to the map, may end in the same run, so the proof is looked up
  // by its id.
  const auto proof = std::find_if(run.ended.begin(), run.ended.end(),
                                  [](const ScriptedTest& test) { return test.testID == AutotestProofBot::kTestID; });
  ASSERT_NE(proof, run.ended.end());
  ASSERT_TRUE(proof->passed()) << proof->error;

  const fs::path root = fs::path(*SystemHelper::documentsDirectory()) / AutotestScreenCapture::kRootFolder;
  // The pictures, for a person to look through.
  const fs::path kept = fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "proof";
  // Pictures kept from an earlier run are removed first, so the folder shows this run alone. The
  // copy is made before the pictures are checked, so they are there to look at when a check fails.
  fs::remove_all(kept);
  fs::create_directories(kept);
  fs::copy(root, kept, fs::copy_options::recursive);
  const std::vector<std::string> reference = ProofBotRun::picturesIn(root / "N");
  const std::vector<std::string> german = ProofBotRun::picturesIn(root / "DE");
  ASSERT_FALSE(german.empty());
  EXPECT_EQ(reference.size(), german.size()) << "every screen once per language";
  for (std::size_t i = 0; i < std::min(reference.size(), german.size()); ++i) {
    // Stops at the first mismatch, since one missing picture would shift every pair after it.
    ASSERT_EQ(screenOf(reference[i]), screenOf(german[i])) << "picture " << i << " shows another screen";
    // The two passes share one numbering. The German pictures have the whole numbers and the
    // reference the halves before them: for i = 0 that is 1.0 and 0.5, for i = 1 it is 2.0 and
    // 1.5. The index text fills the first five characters of the name.
    EXPECT_EQ(german[i].substr(0, 5), AutotestScreenCapture::indexText(static_cast<float>(i) + 1.0f));
    EXPECT_EQ(reference[i].substr(0, 5), AutotestScreenCapture::indexText(static_cast<float>(i) + 0.5f));
  }

  std::set<std::string> screens;
  std::string shown;
  for (const std::string& picture : german) {
    // A screen may be photographed more than once; insert reports true only the first time, so the
    // failure message names each screen once.
    if (screens.insert(screenOf(picture)).second) shown += " " + screenOf(picture);
  }
  // These must be present, and further screens do no harm. MapPanel and MapPanel_MAP are separate
  // entries because the context is part of the name.
  for (const char* expected :
       {"OptionsMenu", "MapPanel", "MapPanel_MAP", "CraftingPanel", "EventsListPanel", "LocalNotificationPermission",
        "MiniShopPanel", "pausePanel", "RateOurGamePanel", "RefillAwardPanel", "RefillPanel", "PurchaseError",
        "RestoreCompletePanel", "UpdateNeededPanel", "InterstitialPresentationPanel", "LastLifeAdPanel", "ChestOpenPanel",
        "CraftingPatternUnlockPanel", "CraftingIntroPanel", "PatternPurchasePanel", "GameFailPanel", "ContinuePanel",
        "GameSuccessPanel", "ThreeStageEventLostProgress", "FreeGiftPanel", "DailyChallengeInfoPanel", "DailySeededSuccessPanel",
        "AdSkippedError", "AdUnavailableError", "AreYouSure", "SupportRedeemPanel", "ClaimPowerupPanel",
        "BuyPowerupPanel", "InteractionPanel", "narrativeChatPanel", "LevelDetailPanel", "ShopPanel",
        "SpecialOfferPanel", "PlayfieldHighlightPanel", "CompassPanel", "ProgressPanel", "CalendarPanel",
        "SaveGamePanel", "GPGSCloudSaveNote", "DailySeededInfoPanel", "ThreeStageEventStart", "ThreeStageEventProgress",
        "ThreeStageEventSuccess", "ThreeStageEventBuyIn", "SelfieAwardPanel", "HeroesJourneyInfoPanel",
        "HeroesJourneyPanel"}) {
    EXPECT_TRUE(screens.contains(expected)) << expected << " is not among" << shown;
  }

  for (const char* language : {"N", "DE"}) {
    for (const std::string& picture : ProofBotRun::picturesIn(root / language)) {
      fs::path report = root / language / picture;
      // The layout report lies beside its picture under the same stem, so a picture without a
      // report fails here.
      report.replace_extension(AutotestScreenCapture::kLayoutSuffix);
      const std::optional<std::string> text = Files::readText(report);
      ASSERT_TRUE(text) << report;
      const std::optional<std::vector<ShownText>> labels = LayoutReport::fromJson(*text);
      ASSERT_TRUE(labels) << report;
      for (const ShownText& label : *labels) {
        // Expectations and not assertions, so one run names all the labels that need attention.
        EXPECT_FALSE(label.rawKey) << picture << ": " << label.object << " shows the key " << label.text;
        EXPECT_FALSE(label.cutOff()) << picture << ": " << label.object << " cuts off \"" << label.text << "\"";
      }
    }
  }

  const std::optional<std::string> script = Files::readText(root / AutotestScreenCapture::kScriptName);
  ASSERT_TRUE(script);
  // In ImageMagick, -append stacks images from top to bottom, so the reference lands above its
  // German counterpart.
  EXPECT_NE(script->find("convert 'N/N_0.png' 'DE/DE_0.png' -append proof_0.png"), std::string::npos);
  EXPECT_TRUE(Files::exists(root / AutotestScreenCapture::kBuildNumberName));
}

}  // namespace
}  // namespace carom
