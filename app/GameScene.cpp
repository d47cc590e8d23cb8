#include "app/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/AutotestScene.h"
#include "app/BackendLevelLeaderboards.h"
#include "app/DirectorLevelNeighbours.h"
#include "app/PlayfieldScene.h"
#include "app/SceneParts.h"
#include "app/flow/FirstPlaythrough.h"
#include "app/flow/InstalledServices.h"
#include "app/flow/SocialLinks.h"
#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementControllerBooter.h"
#include "economy/achievements/AchievementHandlerTemplates.h"
#include "economy/adverts/CatalogueAdvertPurchases.h"
#include "economy/catalogue/BuyerSegmentFollowUps.h"
#include "economy/catalogue/EconomyBooter.h"
#include "editor/play/LevelEditorTestPlay.h"
#include "economy/hearts/DirectorHearts.h"
#include "economy/crafting/CraftingController.h"
#include "economy/crafting/CraftingControllerBooter.h"
#include "economy/hearts/LifeController.h"
#include "economy/hearts/LifeControllerBooter.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/offers/SpecialOfferControllerBooter.h"
#include "economy/rewards/ControllerPowerupCatalogue.h"
#include "engine/boot/BootController.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "engine/config/EnvironmentController.h"
#include "engine/remoteconfig/RemoteConfigController.h"
#include "engine/remoteconfig/RemoteConfigControllerBooter.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "engine/time/CloudTime.h"
#include "foundation/clock/TimeController.h"
#include "foundation/fonts/FontBooter.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/pools/ObjectFactory.h"
#include "foundation/pools/ObjectFactoryBooter.h"
#include "playfield/blocks/BlockEffectTemplates.h"
#include "foundation/sound/SoundBooter.h"
#include "foundation/spinners/GlobalSimpleSpinner.h"
#include "foundation/startup/GameFlowController.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateControllerBooter.h"
#include "levels/board/ProceduralLevelFactoryBooter.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelControllerBooter.h"
#include "levels/difficulty/DifficultyController.h"
#include "meta/events/EventsControllerBooter.h"
#include "meta/events/EventsScene.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/map/MapSceneBuilder.h"
#include "meta/narrative/NarrativeController.h"
#include "meta/narrative/NarrativeControllerBooter.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "playfield/powerups/PowerupControllerBooter.h"
#include "playfield/powerups/PowerupIconSet.h"
#include "playfield/sound/PlayfieldAudio.h"
#include "screens/hints/HintsController.h"
#include "screens/hints/HintsControllerBooter.h"
#include "screens/tutorials/TutorialController.h"
#include "screens/neighbours/ControllerLevelStartBoosts.h"
#include "services/abtests/ABTestController.h"
#include "services/adverts/AdNetworkBooter.h"
#include "services/analytics/DirectorAnalytics.h"
#include "economy/analytics/EconomyAnalyticsBridge.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "services/attribution/TenjinController.h"
#include "services/backend/GameSparksController.h"
#include "services/backend/GameSparksControllerBooter.h"
#include "services/segments/SegmentBootReporter.h"
#include "services/segments/SegmentControllerBooter.h"
#include "services/social/FacebookWrapper.h"
#include "ui/audio/SoundController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/particles/ParticleController.h"
#include "ui/particles/ParticleControllerBooter.h"
#include "ui/particles/UIParticleCamera.h"
#include "platform/core/Objects.h"
#include "platform/render/Camera.h"
#include "engine/assets/AssetProxy.h"
#include "ui/layout/ResolutionController.h"
#include "ui/localization/LocalizationBooter.h"
#include "ui/localization/LocalizationController.h"
#include "screens/options/PowerSavingBoot.h"
#include "services/notifications/LocalNotificationController.h"
#include "services/notifications/LocalNotificationControllerBooter.h"
#include "services/prompts/RateMeController.h"
#include "services/prompts/RateMeControllerBooter.h"
#include "services/redeem/CodeRedeemController.h"
#include "services/redeem/DeepLinkController.h"

namespace carom {
namespace {

// The shipped languages, with each change of language reported to analytics.
LocalizationController* localization() {
  LocalizationController* texts = shippedLocalization();
  LocalizationController::setLanguageReporter([](std::string_view language) {
    if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
      analytics->logEventLanguageUpdated(language);
  });
  return texts;
}

// The particle controller with its library, the scene's particle camera and the template its
// interface cameras are copied from.
ParticleController* particles() {
  auto* controller = GameObject::create("ParticleController")->addComponent<ParticleController>();
  controller->particleLibraryTemplate = AssetProxy("particle-library", "particle library");
  GameObject* camera = GameObject::create("ParticleCamera");
  camera->setTag("ParticleCamera");
  camera->addComponent<Camera>();
  UIParticleCamera::registerTemplate();
  if (GameObject* cameraTemplate = instantiate(UIParticleCamera::kTemplateName)) {
    cameraTemplate->setActive(false);
    controller->uiParticleCamTemplate = Ref<UIParticleCamera>(cameraTemplate->getComponent<UIParticleCamera>());
  }
  return controller;
}

}  // namespace

void buildGameScene(Scene) {
  // The configuration script: the "bootstrap" block and the level data it runs.
  loadConfigurationScript(*controller<ConfigurationController>("ConfigurationController"), gameConfigurationFiles(),
                          "GameScene");
  controller<GameStateController>("GameStateController");
  // The backend client is one of the state store's cloud-save providers, so it stands before the store boots.
  controller<GameSparksController>("GameSparksController");
  // The social network's wrapper, booted by its analytics provider, and what joins the social
  // network and the store's game services to the backend and the screens.
  controller<FacebookWrapper>("FacebookWrapper");
  SocialLinks::installOn(*GameObject::create("SocialLinks")->addComponent<InstalledServices>());
  controller<ApplicationPauseController>("ApplicationPauseController");
  BlockEffectTemplates::addTo(*controller<ObjectFactory>("ObjectFactory"));
  // The frame scheduler hosts the asset loads: block templates, tilesets and themes.
  controller<AnimationHelper>("AnimationHelper");
  // One spin angle for every uniform spinner and block spinner.
  controller<GlobalSimpleSpinner>("GlobalSimpleSpinner");
  controller<RemoteConfigController>("RemoteConfigController");
  GameObject* levels = GameObject::create("LevelController");
  levels->addComponent<DifficultyController>();
  levels->addComponent<LevelController>();
  ProceduralLevelFactory* board = buildPlayfieldScene();
  GameObject* soundObject = GameObject::create("SoundController");
  SoundController* sound = soundObject->addComponent<SoundController>();
  soundObject->addComponent<PlayfieldAudio>();
  // The catalogue asks the director for its stars (the star chest).
  GameObject::create("InstalledServices")
      ->addComponent<InstalledServices>()
      ->install<LevelNeighbours>(std::make_unique<DirectorLevelNeighbours>());
  // The level detail's strip and the success screen read and post the backend's level boards.
  GameObject::create("LevelLeaderboards")
      ->addComponent<InstalledServices>()
      ->install<LevelLeaderboards>(std::make_unique<BackendLevelLeaderboards>());

  // Each controller boots before the configuration booter runs the "bootstrap" block that uses
  // its commands; the clock reads its stamps from the state store.
  std::vector<Ref<BootableComponent>> chain;
  const auto member = [&chain](BootableComponent* bootable, bool needsCompletion = false) {
    bootable->needsCompletion = bootable->needsCompletion || needsCompletion;
    chain.push_back(Ref<BootableComponent>(bootable));
  };
  member(controller<ResolutionController>("ResolutionController"));
  member(controller<GameStateControllerBooter>("GameStateControllerBooter"));
  member(controller<TimeController>("TimeController"));
  member(controller<ObjectFactoryBooter>("ObjectFactoryBooter"));
  // The language patches run from the configuration, so the text commands stand before it runs.
  auto* localizationBooter = controller<LocalizationBooter>("LocalizationBooter");
  localizationBooter->itemToBoot = Ref<LocalizationController>(localization());
  member(localizationBooter);
  auto* fonts = controller<FontBooter>("FontBooter");
  fonts->FontsToCache.push_back(
      {.TheFont = "en", .MinSizeToCache = 48, .MaxSizeToCache = 48, .AlsoCacheBoldStyle = true});
  member(fonts);
  // The particle library loads after the boot has gone on; events asked for before it arrives
  // play nothing.
  auto* particleBooter = controller<ParticleControllerBooter>("ParticleControllerBooter");
  particleBooter->itemToBoot = Ref<ParticleController>(particles());
  member(particleBooter);
  auto* soundBooter = controller<SoundBooter>("SoundBooter");
  soundBooter->itemToBoot = Ref<SoundController>(sound);
  member(soundBooter);
  member(controller<LevelControllerBooter>("LevelControllerBooter"), true);
  // The powerups' definition commands; the reward dispatcher grants them through the catalogue.
  auto* powerups = controller<PowerupController>("PowerupController");
  powerups->iconSvgs = PowerupIconSet::fromLibrary();
  powerups->gameObject()->addComponent<ControllerPowerupCatalogue>();
  powerups->gameObject()->addComponent<ControllerLevelStartBoosts>();
  member(controller<PowerupControllerBooter>("PowerupControllerBooter"));
  member(controller<RemoteConfigControllerBooter>("RemoteConfigControllerBooter"));
  // The catalogue registers its item lines before the "bootstrap" block defines the items; its
  // biller starts in the second pass.
  auto* economyBooter = controller<EconomyBooter>("EconomyBooter");
  auto* economy = controller<EconomyController>("EconomyController");
  // The advert rules ask the catalogue for the no-adverts item and the player's spend.
  economy->gameObject()->addComponent<CatalogueAdvertPurchases>();
  economyBooter->itemToBoot = Ref<EconomyController>(economy);
  member(economyBooter);
  // Crafting's pattern and ingredient lines come with the "bootstrap" block; its saved selection and
  // graphics follow in the second pass.
  auto* craftingBooter = controller<CraftingControllerBooter>("CraftingControllerBooter");
  craftingBooter->itemToBoot = Ref<CraftingController>(controller<CraftingController>("CraftingController"));
  member(craftingBooter);
  // The player segments load their counters; the purchases put the player among the buyers and the
  // final boot step counts the boot.
  GameObject* segments = GameObject::create("SegmentController");
  auto* segmentsBooter = controller<SegmentControllerBooter>("SegmentControllerBooter");
  segmentsBooter->itemToBoot = Ref<SegmentController>(segments->addComponent<SegmentController>());
  segments->addComponent<SegmentBootReporter>();
  segments->addComponent<BuyerSegmentFollowUps>();
  member(segmentsBooter);
  // "joinTest" stands before the "bootstrap" block declares tests; remote lines declare more.
  member(controller<ABTestController>("ABTestController"));
  // The failure screen's hints register "defineHint" before the "bootstrap" block defines them.
  auto* hintsBooter = controller<HintsControllerBooter>("HintsControllerBooter");
  hintsBooter->hintController = Ref<HintsController>(controller<HintsController>("HintsController"));
  member(hintsBooter);
  // The event commands stand before the "bootstrap" block schedules the events; the saved current
  // event is read back once the catalogue knows the player's levels.
  member(EventsScene::booter());
  // "defineAdPlacement" stands before the "bootstrap" block defines the placements; the network is
  // chosen in the second pass and starts 10 s later.
  member(controller<AdNetworkBooter>("AdNetworkBooter"));
  // The level catalogue's boot step boots the heroes journey.
  controller<HeroesJourneyController>("HeroesJourneyController");
  // The map chests' "defineMapChest" stands before the "bootstrap" block defines the chests.
  auto* narrativeBooter = controller<NarrativeControllerBooter>("NarrativeControllerBooter");
  auto* narrative = controller<NarrativeController>("NarrativeController");
  narrative->chatNarrativesProxy = AssetProxy("narrative-chats", "main chats");
  narrativeBooter->itemToBoot = Ref<NarrativeController>(narrative);
  // Its chats load in the second pass, without holding the boot up.
  member(narrativeBooter, true);
  // The achievements register "defineAchievement" before the "bootstrap" block defines them, and
  // start in the second pass, once every definition and the saved state are in.
  auto* achievements = controller<AchievementController>("AchievementController");
  AchievementHandlerTemplates::addTo(*achievements);
  auto* achievementsBooter = controller<AchievementControllerBooter>("AchievementControllerBooter");
  achievementsBooter->itemToBoot = Ref<AchievementController>(achievements);
  member(achievementsBooter);
  member(controller<ConfigurationControllerBooter>("ConfigurationControllerBooter"));
  // Trusted time reads its servers from the "bootstrap" block, so it boots once that has run; the
  // clock's stamps are read in the second pass, after it.
  member(controller<CloudTime>("CloudTime"));
  // The backend reconnects with the last login kind once its address and switches are read; the
  // boot does not wait for it.
  member(controller<GameSparksControllerBooter>("GameSparksControllerBooter"));
  // The rate-me prompt reads its answers once the state has loaded.
  controller<RateMeController>("RateMeController");
  member(controller<RateMeControllerBooter>("RateMeControllerBooter"));
  // The reminders read the player's answer and reschedule at every pause after a yes.
  controller<LocalNotificationController>("LocalNotificationController");
  member(controller<LocalNotificationControllerBooter>("LocalNotificationControllerBooter"));
  // The board's row commands and the "rows" block, once the shared commands stand; the director
  // builds the first level only after the boot.
  auto* boardBooter = controller<ProceduralLevelFactoryBooter>("ProceduralLevelFactoryBooter");
  boardBooter->itemToBoot = Ref<ProceduralLevelFactory>(board);
  member(boardBooter);
  // The hearts read their configuration, so they boot after the "bootstrap" block has run; the
  // director spends and returns its hearts through them.
  auto* hearts = controller<LifeController>("LifeController");
  hearts->gameObject()->addComponent<DirectorHearts>();
  auto* heartsBooter = controller<LifeControllerBooter>("LifeControllerBooter");
  heartsBooter->itemToBoot = Ref<LifeController>(hearts);
  member(heartsBooter);
  // The offers read their periods from the "bootstrap" block and their state from the store.
  auto* offersBooter = controller<SpecialOfferControllerBooter>("SpecialOfferControllerBooter");
  offersBooter->itemToBoot = Ref<SpecialOfferController>(controller<SpecialOfferController>("SpecialOfferController"));
  member(offersBooter);

  // Analytics reads its switches from the "bootstrap" block; the director and the wallet report
  // through it once the bridge has installed itself.
  GameObject* analytics = GameObject::create("WumbleAnalyticsController");
  member(analytics->addComponent<WumbleAnalyticsController>());
  analytics->addComponent<DirectorAnalytics>();
  analytics->addComponent<EconomyAnalyticsBridge>();
  // Attribution connects in the second pass, once the configuration has every switch.
  member(controller<TenjinController>("TenjinController"), true);

  // Support-code links are read each time the map shows; the redeem controller is found by a search.
  controller<CodeRedeemController>("CodeRedeemController");
  member(controller<DeepLinkController>("DeepLinkController"));

  // The test bot stays idle after the boot unless something starts it.
  member(AutotestScene::booter());

  // The final boot step boots the map; it stays hidden until the map screen shows it.
  MapSceneBuilder::build(MapSectionList::shipped());

  // The in-level lessons read their configurations as the scene is built.
  controller<TutorialController>("TutorialController");
  // A new player's first launch, at the end of the boot.
  controller<FirstPlaythrough>("FirstPlaythrough");
  // The power-saving frame rate, applied by the final boot step.
  controller<PowerSavingBoot>("PowerSavingBoot");
  // A level set the editor asked to play starts once the boot is done.
  controller<LevelEditorTestPlay>("LevelEditorTestPlay");

  auto* flow = controller<GameFlowController>("GameFlowController");
  auto* boot = controller<BootController>("BootController");
  boot->bootChain = std::move(chain);
  boot->loadTimeLogLevel = 1;
  // The boot's total load time in the log; each member's step only in verbose logging.
  boot->loadTimeVerbose = AsciiCase::equal(EnvironmentController::instance().stringForKey("verboselogging"), "yes");
  boot->preBootEvent.addPersistentHandler(flow, &GameFlowController::preBoot);
  boot->gameStartEvent.addPersistentHandler(flow, &GameFlowController::gameStartAfterLoad);
}

}  // namespace carom
