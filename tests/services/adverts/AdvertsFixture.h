/*
 * Sets up the advert controller against a network whose answers the test gives by hand. SetUp
 * boots the stored state first, then creates the scene objects and panels, and last boots the
 * controller and hands it a ScriptedNetwork. A show call parks its completion in the network until
 * the test plays it. The purchases and highest-level fakes reach the code through slots, so a test
 * changes what is owned or unlocked by writing a plain field. TearDown clears the process-wide
 * settings a test may have changed.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/commands/Command.h"
#include "engine/config/EnvironmentController.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/HighestLevels.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "services/adverts/AdNetworkController.h"
#include "services/adverts/AdNetworkWrapper.h"
#include "services/adverts/AdvertPanelTemplates.h"
#include "services/adverts/AdvertPurchases.h"
#include "services/segments/SegmentController.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/foundation/support/BootedStateStore.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/panels/PanelMover.h"

namespace carom::testing {

// An advert network the test answers by hand.
class ScriptedNetwork : public AdNetworkWrapper {
 public:
  void startAdNetwork(bool) override { ++starts; }
  void setApplicationPause(bool) override {}
  bool isInterstitialAvailable() override { return interstitialReady; }
  void loadInterstitial() override { ++interstitialLoads; }
  void showInterstitial(const AdPlacementMeta*, InterstitialCompletion completion) override {
    pendingInterstitial = std::move(completion);
  }
  // A video counts as showing for as long as its completion is unanswered, so showVideoAd turns
  // this on and finishVideo turns it off.
  bool videoAdIsShowing() override { return static_cast<bool>(pendingVideo); }
  void forceVideoAdCompletion() override {}
  void loadVideoAd() override { ++videoLoads; }
  bool isVideoAdAvailable() override { return videoReady; }
  void showVideoAd(const AdPlacementMeta*, VideoCompletion completion) override { pendingVideo = std::move(completion); }

  // The exchange empties the slot before the completion runs, so code inside the completion sees
  // no video showing and can start another without it being wiped afterwards. Call this only while
  // a video is pending.
  void finishVideo(int amount) { std::exchange(pendingVideo, nullptr)(amount); }

  int starts = 0;
  bool interstitialReady = false;
  bool videoReady = false;
  int interstitialLoads = 0;
  int videoLoads = 0;
  InterstitialCompletion pendingInterstitial;
  VideoCompletion pendingVideo;
};

class OwnedPurchases : public AdvertPurchases {
 public:
  bool durableIsOwned(std::string_view itemID) override { return noAds && itemID == AdNetworkController::noAdsIAP; }
  double totalSpendInLocalizedPrice() override { return spend; }
  void unlockDurableItem(std::string_view) override { noAds = true; }
  bool noAds = false;
  double spend = 0.0;
};

class SetHighestLevel : public HighestLevels {
 public:
  int highestLevelUnlocked() override { return level; }
  int level = 1;
};

// The advert controller over a scripted network, with the state store, the clock, the segments,
// the frame scheduler and a panel stack holding the please-wait and advert panels. Trusted time is
// ready; each test starts as a fresh process would.
class AdvertsTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  void SetUp() override {
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(state.boot());
    AdNetworkController::resetForNewRun();
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    clock = GameObject::create("TimeController")->addComponent<TimeController>();
    segments = GameObject::create("SegmentController")->addComponent<SegmentController>();
    segments->bootstrap();

    menu = MenuController::createInterfaceRoot();
    root = menu->gameObject();
    GameObject::create("CloseButton", root->transform())->addComponent<CloseButton>()
        ->timeToWaitBeforeAllowingCloseButton = 0.0f;
    // Templates are registered before the loop below, which instantiates panels by name. Each
    // panel is then renamed to that same name, because top() reports the object's name and tests
    // compare against it.
    DialogTemplates::registerAll();
    AdvertPanelTemplates::registerAll();
    for (const char* name : {"PleaseWait", "AdSkippedError", "AdUnavailableError", "LocalAdvert"})
      instantiate(name, root->transform())->setName(name);
    menu->bootstrap();

    controller().bootstrap();
    // The controller takes ownership of the network. The raw pointer kept below is a borrowed view
    // for the test, and the cast holds because a ScriptedNetwork was just installed.
    controller().setAdNetwork(std::make_unique<ScriptedNetwork>());
    network = static_cast<ScriptedNetwork*>(controller().adNetwork());
  }

  void TearDown() override {
    AdNetworkController::developmentBuild = false;
    AdNetworkController::resetForNewRun();
    // Setting a key twice lists it twice, which merely repeats the clearing here.
    for (const std::string& key : keys) EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
  }

  static AdNetworkController& controller() { return AdNetworkController::instance(); }
  void setKey(const std::string& key, const std::string& value) {
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
    keys.push_back(key);
  }
  static void define(const std::string& line) {
    Command command(line, false, false, false);
    controller().defineAdPlacement(command);
  }
  std::string top() const {
    const PanelMover* panel = menu->topPanel();
    return panel ? panel->gameObject()->name() : "";
  }
  // Adding 0.5 rounds to the nearest frame, so 0.25 seconds gives 15 steps even if the division
  // lands just under 15.
  void stepSeconds(double seconds) { state.game.step(static_cast<int>(seconds / kStep + 0.5)); }
  Log::Capture& log() { return state.game.log(); }

  BootedStateStore state;
  FakeTrustedTime trustedTime;
  SegmentController* segments = nullptr;
  TimeController* clock = nullptr;
  GameObject* root = nullptr;
  MenuController* menu = nullptr;
  ScriptedNetwork* network = nullptr;
  OwnedPurchases purchases;
  SetHighestLevel highest;
  // The slot handles are declared after the fakes they install. Members are destroyed in reverse
  // order, so the handles go before the objects they refer to.
  SlotHandle purchasesSlot = AdvertPurchases::install(purchases);
  SlotHandle highestSlot = HighestLevels::install(highest);
  std::vector<std::string> keys;
};

}  // namespace carom::testing
