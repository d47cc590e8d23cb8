#include "app/InterfaceScene.h"

#include <memory>
#include <string>

#include "app/AutotestScene.h"
#include "app/PlayfieldScene.h"
#include "app/flow/CraftingLinks.h"
#include "app/flow/DailyLinks.h"
#include "app/flow/GamePostLevelPrompts.h"
#include "app/flow/SupportCodeLinks.h"
#include "app/flow/GameScreensRouter.h"
#include "app/flow/InstalledServices.h"
#include "app/flow/MapScreenLinks.h"
#include "app/flow/PanelCloseButtons.h"
#include "devtools/panels/DeveloperPanels.h"
#include "devtools/widgets/DemoPanelTemplates.h"
#include "economy/achievements/AchievementPanelTemplate.h"
#include "economy/awards/AwardPanelTemplates.h"
#include "economy/crafting/panels/CraftingPanelTemplates.h"
#include "economy/chestreveal/ChestRevealTemplates.h"
#include "economy/freegift/FreeGiftPanel.h"
#include "economy/freegift/FreeGiftTemplates.h"
#include "economy/hearts/HeartPanelTemplates.h"
#include "economy/hearts/RefillAwardPanel.h"
#include "economy/hearts/RefillPanel.h"
#include "economy/offers/PatternOfferTemplates.h"
#include "economy/offers/PatternPurchasePanel.h"
#include "economy/offers/SpecialOfferPanel.h"
#include "economy/offers/TimeLimitedOfferPanel.h"
#include "economy/offers/TimeLimitedOfferTemplates.h"
#include "economy/shop/MiniShopPanel.h"
#include "economy/shop/ShopPanel.h"
#include "economy/shop/ShopTemplates.h"
#include "economy/store/PurchaseErrorPanel.h"
#include "economy/store/RestoreCompletePanel.h"
#include "economy/store/StorePanelTemplates.h"
#include "engine/assets/AssetProxy.h"
#include "engine/text/AsciiCase.h"
#include "foundation/cloudsave/CloudSavePanel.h"
#include "foundation/cloudsave/CloudSavePanelTemplates.h"
#include "foundation/cloudsave/SignIntoGooglePanel.h"
#include "foundation/startup/GameFlowController.h"
#include "meta/compass/CompassPanelBuilder.h"
#include "meta/calendar/CalendarScreenBuilder.h"
#include "meta/events/EventsScreensBuilder.h"
#include "meta/events/StartBoostArea.h"
#include "meta/events/ThreeStageEventStart.h"
#include "meta/heroes/HeroesJourneyScreensBuilder.h"
#include "meta/events/ThreeStageScreensBuilder.h"
#include "meta/map/WorldSelfieAward.h"
#include "meta/narrative/NarrativeChatPanelBuilder.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapPanelBuilder.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/UIInputModule.h"
#include "screens/leveldetail/BoostToggleArea.h"
#include "screens/selfies/PanelSelfieAwards.h"
#include "screens/selfies/SelfieScreensBuilder.h"
#include "screens/social/SocialPanelTemplates.h"
#include "ui/controller/FocusRing.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "playfield/character/CharacterTemplate.h"
#include "playfield/powerups/BuyPowerupPanelTemplate.h"
#include "playfield/powerups/InteractionPanelTemplate.h"
#include "screens/LevelScreens.h"
#include "screens/adverts/AdvertScreenTemplates.h"
#include "screens/adverts/LastLifeAdPanel.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/dailies/DailyScreensBuilder.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/failure/GameOverScreens.h"
#include "screens/failure/GameOverSkipSequence.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/hud/HudBars.h"
#include "screens/hud/HudTemplate.h"
#include "screens/notices/CreditsPanel.h"
#include "screens/notices/FreeStorageSpaceWarningPanel.h"
#include "screens/notices/NoticeTemplates.h"
#include "screens/notices/UpdateNeededPanel.h"
#include "screens/options/OptionsPanel.h"
#include "screens/options/OptionsTemplates.h"
#include "screens/options/OptionsVideoPanel.h"
#include "screens/pause/PausePanel.h"
#include "screens/onboarding/OnboardingMapLessons.h"
#include "screens/onboarding/OnboardingTemplate.h"
#include "screens/progress/ProgressPanel.h"
#include "screens/progress/ProgressPanelTemplate.h"
#include "screens/tutorials/PlayfieldHighlightTemplate.h"
#include "services/adverts/AdNetworkController.h"
#include "services/adverts/AdSkippedErrorPanel.h"
#include "services/adverts/AdUnavailableErrorPanel.h"
#include "services/adverts/AdvertPanelTemplates.h"
#include "services/adverts/InterstitialPresentation.h"
#include "services/adverts/LocalAdvertPanel.h"
#include "services/notifications/LocalNotificationController.h"
#include "services/notifications/LocalNotificationPermission.h"
#include "services/prompts/RateMeController.h"
#include "services/prompts/RateOurGamePanel.h"
#include "services/sharing/HighScorePanel.h"
#include "services/sharing/ShareCamera.h"
#include "services/sharing/ShareController.h"
#include "services/redeem/SupportRedeemPanel.h"
#include "ui/controller/ControllerSupportManager.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/PleaseWaitPanel.h"
#include "ui/layout/ScreenSafeController.h"
#include "ui/overlays/FrameRateCounter.h"
#include "ui/panels/BackButtonHandler.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelProxy.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"

namespace carom {
namespace {

// The interface group of a level in play: see-through, so the playfield shows under the bars.
void buildGameView(Transform* root) {
  RectTransform* rect = PanelStyle::fullScreen(MapPanel::kGameViewGroup, root);
  rect->gameObject()->addComponent<PanelMover>();
  auto* bars = rect->gameObject()->addComponent<PanelUIButtonTwiddler>();
  bars->showGameCamera = true;
  bars->showPause = true;
  bars->showScore = true;
  // The score brings the game's own backdrop behind the top bar; the menus' one stays off.
  bars->showTopBarBackdrop = false;
  bars->showBottomGameButtons = true;
}

// A panel built from its recipe when it first opens, once the boot has loaded the player's
// language for its texts.
void buildPlaceholder(Transform* root, const char* panelName) {
  GameObject* placeholder = GameObject::create(std::string(panelName) + " Placeholder", root);
  placeholder->setActive(false);
  // Each panel's bundle names its recipe.
  placeholder->addComponent<PanelProxy>()->panelTemplate =
      AssetProxy("panel-" + AsciiCase::toLower(panelName), panelName);
}

// The screens between levels and around play, drawn over the bars in this order: the game view and
// the map under everything, then the compass, the level screens, the screens of a lost or paused level
// and the heart panels, then the questions and waits over them all.
void buildScreens(Transform* root) {
  auto* services = root->gameObject()->addComponent<InstalledServices>();
  services->install<PanelBars>(std::make_unique<HudBars>());
  buildGameView(root);
  MapPanelBuilder::build(root);
  CompassPanelBuilder::build(root);
  EventsScreensBuilder::build(root);
  HeroesJourneyScreensBuilder::build(root);
  SelfieScreensBuilder::build(root);
  CalendarScreenBuilder::build(root);
  NarrativeChatPanelBuilder::build(root);
  DailyScreensBuilder::build(root);
  LevelScreens::registerAll();
  GameOverScreens::registerTemplates();
  HeartPanelTemplates::registerAll();
  DialogTemplates::registerAll();
  ProgressPanelTemplate::registerTemplates();
  AchievementPanelTemplate::registerTemplate();
  // The save choice and the cloud sign-in invitation, under the please-wait panel the sign-in shows.
  CloudSavePanelTemplates::registerAll();
  for (const char* name : {CloudSavePanel::kPanelName, SignIntoGooglePanel::kPanelName}) buildPlaceholder(root, name);
  for (const char* name : {LevelDetailPanel::kPanelName, GameSuccessPanel::kPanelName, GameOverPanel::kPanelName,
                           GameOverSkipSequence::kPanelName, ContinuePanel::kPanelName, PausePanel::kPanelName,
                           RefillPanel::kPanelName, RefillAwardPanel::kPanelName, AreYouSurePopup::kPanelName,
                           PleaseWaitPanel::kPanelName, ProgressPanel::kPanelName,
                           AchievementPanelTemplate::kPanelName}) {
    buildPlaceholder(root, name);
  }
  // The shop, the mini shop of a player short of coins and the special offer, under the questions
  // and waits a purchase shows over them.
  ShopTemplates::registerAll();
  FreeGiftTemplates::registerAll();
  ThreeStageScreensBuilder::build(root);
  // The three-stage start screen takes the level screens' boost toggles.
  if (auto* start = root->gameObject()->getComponentInChildren<ThreeStageEventStart>(true)) {
    if (GameObject* boosts = start->startWithBoostParent.get()) BoostToggleArea::addToggles(boosts->transform(), 260.0f);
  }
  TimeLimitedOfferTemplates::registerAll();
  PatternOfferTemplates::registerAll();
  for (const char* name : {ShopPanel::kPanelName, MiniShopPanel::kPanelName, SpecialOfferPanel::kPanelName,
                           FreeGiftPanel::kPanelName, TimeLimitedOfferPanel::kPanelName, PatternPurchasePanel::kPanelName,
                           PatternLastChancePanel::kPanelName}) {
    buildPlaceholder(root, name);
  }
  // The advert panels: the upsell and last-heart offers, the rewarded flow's errors and, over them
  // all, the adverts themselves.
  AdvertScreenTemplates::registerAll();
  AdvertPanelTemplates::registerAll();
  for (const char* name : {InterstitialPresentation::kPanelName, LastLifeAdPanel::kPanelName,
                           AdSkippedErrorPanel::kPanelName, AdUnavailableErrorPanel::kPanelName,
                           AdNetworkController::kFakeAdPanel, AdNetworkController::kFakeInterstitialPanel,
                           LocalAdvertPanel::kPanelName}) {
    buildPlaceholder(root, name);
  }
  // The options with the panels they lead to, and the notices.
  OptionsTemplates::registerAll();
  NoticeTemplates::registerAll();
  StorePanelTemplates::registerAll();
  for (const char* name : {OptionsPanel::kPanelName, OptionsVideoPanel::kPanelName, CreditsPanel::kPanelName,
                           UpdateNeededPanel::kPanelName, FreeStorageSpaceWarningPanel::kPanelName,
                           RestoreCompletePanel::kPanelName, PurchaseErrorPanel::kPanelName}) {
    buildPlaceholder(root, name);
  }
  CraftingPanelTemplates::registerAll();
  for (const char* name : CraftingPanelTemplates::kPanelNames) buildPlaceholder(root, name);
  // The login chooser, the social network's error notice and the local game services' leaderboard.
  SocialPanelTemplates::registerAll();
  for (const char* name : SocialPanelTemplates::kPanelNames) buildPlaceholder(root, name);
  CraftingLinks::installOn(*services);
  services->install<GameScreens>(std::make_unique<GameScreensRouter>());
  MapScreenLinks::installOn(*services);
  GamePostLevelPrompts::installOn(*services);
  RateOurGamePanel::registerTemplate();
  buildPlaceholder(root, RateMeController::kPanelName);
  LocalNotificationPermission::registerTemplate();
  buildPlaceholder(root, LocalNotificationController::kPanelName);
  services->install<MapLessons>(std::make_unique<OnboardingMapLessons>());
  services->install<WorldSelfieAward>(std::make_unique<PanelSelfieAwards>());
  services->install<StartBoostArea>(std::make_unique<BoostToggleArea>());
  DailyLinks::installOn(*services);
  SupportCodeLinks::installOn(*services);
  SupportRedeemPanel::registerTemplate();
  buildPlaceholder(root, SupportRedeemPanel::kPanelName);
  HighScorePanel::registerTemplate();
  buildPlaceholder(root, HighScorePanel::kPanelName);
}

// The shared close and pause buttons, over every panel, hidden until a panel
// or the game view asks for them, and the back key (Escape, a controller's menu button) that
// presses whichever shows.
void buildCloseButton(GameObject* root) {
  auto* close = root->addComponent<CloseButton>();
  // Both stand at the top right corner: no panel shows both.
  const auto corner = [root](const char* name, const char* art, float side, Vector2 at) {
    Image* image = PanelStyle::art(name, root->transform(), art, {side, side}, {0, 0});
    auto* rect = image->gameObject()->getComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {1.0f, 1.0f};
    rect->setAnchoredPosition(at);
    image->gameObject()->setActive(false);
    return image->gameObject()->addComponent<Button>();
  };
  Button* closeButton = corner("CloseButton", "ui_close", 150.0f, {-110.0f, -110.0f});
  closeButton->onClick().connect([close] { close->closeButtonWasPressed(); });
  close->closeButton = Ref<GameObject>(closeButton->gameObject());
  // The pause button is the top bar's, at its right end, right of the coins; the bottom bar's
  // right end is the magnet's.
  Button* pauseButton = corner("PauseButton", "ui_pause", 130.0f, {-85.0f, -100.0f});
  pauseButton->onClick().connect([close] { close->pauseWasPressed(); });
  close->pauseButton = Ref<GameObject>(pauseButton->gameObject());
  root->addComponent<PanelCloseButtons>();
  root->addComponent<BackButtonHandler>()->gameHasBooted = [] { return GameFlowController::BootstrapHasCompleted; };
}

// The frame-rate counter in the top-left corner, off until the configuration turns it on.
void buildFrameRateCounter(Transform* root) {
  RectTransform* rect = RectTransform::create("FrameRateCounter", root);
  rect->anchorMin = {0.0f, 1.0f};
  rect->anchorMax = {0.0f, 1.0f};
  rect->pivot = {0.0f, 1.0f};
  rect->sizeDelta = {240.0f, 76.0f};
  rect->setAnchoredPosition({24.0f, -24.0f});
  // A dark plate keeps the figure readable over any theme's sky.
  rect->gameObject()->addComponent<Image>()->color = Rgba{0.0f, 0.0f, 0.0f, 0.55f};
  RectTransform* text = RectTransform::create("Label", rect->transform());
  text->stretchToParent();
  auto* label = text->gameObject()->addComponent<Text>();
  label->fontSize = 44;
  label->color = Rgba::white();
  label->alignment = TextAnchor::MiddleCenter;
  rect->gameObject()->addComponent<FrameRateCounter>()->label = label;
  rect->gameObject()->setActive(false);
}

}  // namespace

void buildInterfaceScene(Scene) {
  MenuController* menu = MenuController::createInterfaceRoot();
  GameObject* root = menu->gameObject();
  // A portrait layout: a landscape or small window shows all of it, not a slice.
  root->getComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  RectTransform* safeArea = RectTransform::create("SafeArea", root->transform());
  safeArea->stretchToParent();
  menu->screenSafeController = Ref<ScreenSafeController>(safeArea->gameObject()->addComponent<ScreenSafeController>());
  auto* controllerSupport = root->addComponent<ControllerSupportManager>();
  controllerSupport->InputModule = Ref<UIInputModule>(root->addComponent<UIInputModule>());
  FocusRing::addTo(*root);
  // The bars keep clear of the field from the character's feet up to the top row.
  HudTemplate::build(safeArea->transform(),
                     {PlayfieldFrame::kLauncherY + CharacterTemplate::kFeetY, PlayfieldFrame::kTop});
  buildScreens(root->transform());
  // Givers' rewards come out of the chest reveal once it stands here; award panels open by name.
  ChestRevealTemplates::buildPanel(root->transform());
  AwardPanelTemplates::buildPanels(root->transform());
  // The powerup buttons open the buy and claim panels by name; the mallet and bomb pick through the
  // interaction layer.
  BuyPowerupPanelTemplate::buildPanels(root->transform());
  InteractionPanelTemplate::buildPanel(root->transform());
  // The first-level lessons, then the highlight that dims everything above for every lesson.
  OnboardingTemplate::build(root->transform());
  PlayfieldHighlightTemplate::build(root->transform());
  buildCloseButton(root);
  buildFrameRateCounter(root->transform());
  AutotestScene::buildController(root->transform());
  // The main menu's notice for the screens this build does not have.
  DemoPanelTemplates::build(root->transform());
  DeveloperPanels::build(root->transform());
  // The share picture's view stands over everything, shown only in the frame it is captured in.
  root->addComponent<ShareController>();
  ShareCamera::build();
}

}  // namespace carom
