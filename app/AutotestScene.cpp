#include "app/AutotestScene.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devtools/autoplay/AutoplaySession.h"
#include "devtools/bot/AutotestController.h"
#include "devtools/bot/AutotestControllerBooter.h"
#include "devtools/capture/AutotestGifCapture.h"
#include "devtools/capture/BigScreenshot.h"
#include "devtools/bot/AutotestPanelModeChanger.h"
#include "devtools/bot/StartAutotestButton.h"
#include "devtools/play/AutotestAimHelper.h"
#include "devtools/play/AutotestInteractionPanel.h"
#include "devtools/play/AutotestPlayGame.h"
#include "devtools/proof/AutotestProofBot.h"
#include "devtools/script/AutotestScriptController.h"
#include "devtools/script/ScriptedSession.h"
#include "devtools/script/ShippedScriptedTests.h"
#include "devtools/screencap/AutotestScreenCapture.h"
#include "devtools/screentests/ScreenReadingTests.h"
#include "devtools/tasks/AutotestHeroesJourneyPanel.h"
#include "devtools/tasks/AutotestHighlightPanel.h"
#include "devtools/tasks/AutotestJustClose.h"
#include "devtools/tasks/AutotestJustWait.h"
#include "devtools/tasks/AutotestLevelDetailPanel.h"
#include "devtools/tasks/AutotestLootButton.h"
#include "devtools/tasks/AutotestMapPanel.h"
#include "devtools/tasks/AutotestTapSelf.h"
#include "engine/text/AsciiCase.h"
#include "meta/heroes/HeroesJourneyPanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/core/Templates.h"
#include "playfield/balls/BallLauncher.h"
#include "screens/options/OptionsPanel.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// The aiming component presses above the launcher, where the finger shows on the field, and pulls
// its marker this far (world units) down and round. A turn of ±90 degrees then sweeps the launch
// angle over the launcher's whole range.
constexpr float kPressAbove = 7.0f;
constexpr float kAimReach = 6.0f;
constexpr float kSweepDegrees = 90.0f;
constexpr float kFingerSize = 120.0f;

// Levels a requested soak run plays; 0 when none was asked for.
int autoplayLevels = 0;
bool scriptedRun = false;

using Entries = std::vector<LootEntry>;

template <class Task>
Task* loot(PanelMover& panel, Entries entries) {
  auto* task = panel.gameObject()->addComponent<Task>();
  task->lootTableEntries = std::move(entries);
  return task;
}

// The aiming component stands beside the launcher, not under it: the launcher turns as it aims.
void buildAimHelper() {
  if (findObjectOfType<AutotestAimHelper>(true) != nullptr) return;
  BallLauncher* launcher = findObjectOfType<BallLauncher>(true);
  if (launcher == nullptr) return;
  GameObject* helperObject = GameObject::create("AutotestAimHelper", launcher->transform()->parent());
  helperObject->transform()->setPosition(launcher->transform()->position());
  auto* helper = helperObject->addComponent<AutotestAimHelper>();
  GameObject* marker = GameObject::create("aimPoint", helperObject->transform());
  marker->transform()->setLocalPosition({0.0f, -kAimReach, 0.0f});
  helper->aimPoint = Ref<GameObject>(marker);
  helper->rotStart = -kSweepDegrees;
  helper->rotEnd = kSweepDegrees;
  helper->launchPoint = [launcher = Ref<BallLauncher>(launcher)]() -> std::optional<Vector3> {
    if (!launcher) return std::nullopt;
    return launcher->transform()->position() + Vector3{0.0f, kPressAbove, 0.0f};
  };
}

// Every screen but the level's own hands control back to the scripted runner after its
// "Autoplay til panel Change".
bool playsTheLevel(std::string_view name) {
  for (const char* level : {"GameViewDelegate", "OnboardingV3Panel", "InteractionPanel", "pausePanel"}) {
    if (AsciiCase::equal(name, level)) return true;
  }
  return false;
}

// The screens the bot leaves by one of a few buttons, with their weights.
const std::vector<std::pair<std::string_view, Entries>>& buttonScreens() {
  static const std::vector<std::pair<std::string_view, Entries>> screens{
      {"GameSuccessPanel", {{"Continue", 1}}},
      {"GameFailPanel", {{"TryAgain", 3}, {"Map", 2}}},
      {"ContinuePanel", {{"NoThanks", 3}, {"Continue", 1}}},
      // The aiming style stays as the options set it: the aiming component pulls like a slingshot.
      {"pausePanel", {{"Resume", 1}}},
      {"RefillPanel", {{"Free", 3}, {"Refill", 3}, {"AdvertHeart", 2}, {"CloseButton", 2}}},
      // The question that reaches the bot is the back key's "leave the game?": it stays.
      {"AreYouSure", {{"No", 1}}},
      {"ChestOpenPanel", {{"OpenButton", 1}, {"ClaimButton", 1}}},
      {"ClaimPowerupPanel", {{"Claim", 1}}},
      {"BuyPowerupPanel", {{"Buy", 1}, {"CloseButton", 3}}},
      // The ball-pattern offer is put off: its popup has only the maybe-later, the button's panel
      // the close button, and the last chance its farewell.
      {"PatternPurchasePanel", {{"MaybeLaterButton", 1}, {"CloseButton", 1}}},
      {"PatternLastChancePanel", {{"OfferGone", 1}}},
      {"EventModeIntroductionPanel", {{"OkButton", 1}}},
      {"EventCalloutPanel", {{"EventsButton", 1}}},
      {"RefillAwardPanel", {{"OK", 1}}},
      // Taps hurry a chat along and close it.
      {"narrativeChatPanel", {{"TapTarget", 1}}},
      {"SelfiePanel", {{"CloseButton", 1}}},
      {"HeroesJourneyInfoPanel", {{"PlayModeButton", 1}}},
      {"CraftingPatternUnlockPanel", {{"Claim", 1}}},
      {"CraftingIntroPanel", {{"Continue", 1}}},
      // The crafting screen goes back through the bottom bar's map button.
      {"CraftingPanel", {{"Map", 1}}},
      // The main menu's notice for a screen this build lacks has no close button.
      {"DemoIntroPanel", {{"ContinueButton", 1}}},
  };
  return screens;
}

void installTask(PanelMover& panel) {
  if (!playsTheLevel(panel.gameObject()->name())) panel.gameObject()->addComponent<AutotestPanelModeChanger>();
  const std::string name = panel.gameObject()->name();
  const auto is = [&name](std::string_view panelName) { return AsciiCase::equal(name, panelName); };
  for (const auto& [screen, buttons] : buttonScreens()) {
    if (!is(screen)) continue;
    loot<AutotestLootButton>(panel, buttons);
    return;
  }
  if (is("MapPanel")) {
    // The map's other buttons lead to screens still to come: the map only chooses levels.
    auto* map = loot<AutotestMapPanel>(panel, {});
    map->levelButtonChance = 1.0f;
  } else if (is("LevelDetailPanel")) {
    auto* task = loot<AutotestLevelDetailPanel>(panel, {{"Play", 12}, {"CloseButton", 1}});
    task->boostOnlyButtons = {{"Play", 1}};
  } else if (is("GameViewDelegate")) {
    // The powerups, each button named by its powerup, and now and then the pause screen.
    loot<AutotestPlayGame>(panel, {{"bomb", 3}, {"mallet", 3}, {"shuffler", 2}, {"freeze", 2}, {"pauseButton", 1}});
    buildAimHelper();
  } else if (is("OnboardingV3Panel")) {
    // The first level's lessons stand over the game view: the bot plays on as in a level and
    // presses "try it" when the aim lesson shows it.
    auto* play = loot<AutotestPlayGame>(panel, {{"TryItButton", 1}});
    play->isOnboarding = true;
    buildAimHelper();
  } else if (is("PlayfieldHighlightPanel")) {
    // A tap to go on, or the lifted button an arrow points at.
    panel.gameObject()->addComponent<AutotestHighlightPanel>();
  } else if (is("InteractionPanel")) {
    panel.gameObject()->addComponent<AutotestInteractionPanel>();
  } else if (is("OpeningAnimaticPanel") || is("GenericAwardPanel") || is("LoadoutAwardPanel") ||
             is("SelfieAwardPanel")) {
    panel.gameObject()->addComponent<AutotestTapSelf>();
  } else if (is("HeroesJourneyPanel")) {
    auto* journey = panel.gameObject()->addComponent<AutotestHeroesJourneyPanel>();
    if (const auto* screen = panel.gameObject()->getComponent<HeroesJourneyPanel>()) journey->scrollRect = screen->scrollRect;
  } else if (is("PatternCreatePanel") || is("PleaseWait") || is("GameOverSkipSequence")) {
    panel.gameObject()->addComponent<AutotestJustWait>();
  } else {
    panel.gameObject()->addComponent<AutotestJustClose>();
  }
}

// The options list's last button, shown only where the configuration asks for it, in the look of
// the list's other buttons.
void addStartButton(GameObject& options) {
  auto* list = options.getComponentInChildren<VerticalLayoutGroup>(true);
  if (list == nullptr || list->transform()->childCount() == 0) return;
  Transform* rows = list->transform();
  const GameObject* model = rows->child(rows->childCount() - 1)->gameObject();
  Button* button = PanelStyle::button("autoplayerButton", rows, "options_autoplay", PanelStyle::kGold, {0, 0});
  button->gameObject()->getComponent<RectTransform>()->sizeDelta = model->getComponent<RectTransform>()->sizeDelta;
  button->gameObject()->getComponent<Image>()->sprite = model->getComponent<Image>()->sprite;
  const Text* modelLabel = model->getComponentInChildren<Text>(true);
  Text* label = button->gameObject()->getComponentInChildren<Text>(true);
  label->gameObject()->getComponent<RectTransform>()->sizeDelta =
      modelLabel->gameObject()->getComponent<RectTransform>()->sizeDelta;
  label->resizeTextForBestFit = modelLabel->resizeTextForBestFit;
  label->resizeTextMaxSize = modelLabel->resizeTextMaxSize;
  label->resizeTextMinSize = modelLabel->resizeTextMinSize;
  auto* start = options.addComponent<StartAutotestButton>();
  start->autoplayerButton = Ref<GameObject>(button->gameObject());
  button->onClick().connect([start = Ref<StartAutotestButton>(start)] {
    if (StartAutotestButton* owner = start.get()) owner->buttonWasPressed();
  });
}

GameObject* fingerLook(const char* name, const char* art, Transform* mover) {
  Image* image = PanelStyle::art(name, mover, art, {kFingerSize, kFingerSize * 4.0f / 3.0f}, {0.0f, -kFingerSize * 0.4f});
  image->raycastTarget = false;
  return image->gameObject();
}

}  // namespace

void AutotestScene::buildController(Transform* interfaceRoot) {
  RectTransform* layer = RectTransform::create("AutotestController", interfaceRoot);
  layer->stretchToParent();
  auto* controller = layer->gameObject()->addComponent<AutotestController>();
  RectTransform* mover = RectTransform::create("Finger", layer->transform());
  mover->anchorMin = mover->anchorMax = {0.5f, 0.5f};
  controller->fingerMover = Ref<GameObject>(mover->gameObject());
  controller->fingerUp = Ref<GameObject>(fingerLook("FingerUp", "bot_finger_up", mover->transform()));
  controller->fingerDown = Ref<GameObject>(fingerLook("FingerDown", "bot_finger_down", mover->transform()));
  controller->taskInstaller = installTask;
  mover->gameObject()->setActive(false);
  auto* runner = layer->gameObject()->addComponent<AutotestScriptController>();
  runner->catalogueBuilder = [](AutotestScriptController& into) {
    addScreenReadingTests(into);
    addShippedScriptedTests(into);
  };
  runner->namedOnlyBuilder = [](AutotestScriptController& into) {
    into.addTest(AutotestProofBot::kTestID, std::make_shared<AutotestProofBot>(), ScriptedTestCategory::ui);
  };
  layer->gameObject()->addComponent<AutotestGifCapture>();
  layer->gameObject()->addComponent<BigScreenshot>();
  Templates::extend(OptionsPanel::kPanelName, addStartButton);
  if (autoplayLevels > 0) layer->gameObject()->addComponent<AutoplaySession>()->levelsToPlay = autoplayLevels;
  if (scriptedRun) layer->gameObject()->addComponent<ScriptedSession>();
  layer->gameObject()->addComponent<AutotestScreenCapture>();
}

void AutotestScene::requestAutoplay(int levels) { autoplayLevels = levels; }

void AutotestScene::requestScriptedRun(bool on) { scriptedRun = on; }

BootableComponent* AutotestScene::booter() {
  return GameObject::create("AutotestControllerBooter")->addComponent<AutotestControllerBooter>();
}

}  // namespace carom
