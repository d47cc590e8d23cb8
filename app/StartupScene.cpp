/*
 * Puts together the objects that are on screen and at work while the game boots: a reporter that
 * logs progress, a camera that only clears, the loader with its build flags, and the canvas with
 * the logos and zipper. Each builder makes its own root object, and they pass nothing to one
 * another. Within a builder, components are created first and then joined through Ref fields, so
 * the loader finds its flags and the panel finds its fade, logos and zipper halves. The panel is
 * also told which root to destroy.
 */
#include "app/StartupScene.h"

#include <fmt/format.h>

#include <chrono>

#include "app/GameSceneNames.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/startup/BootFadeTrack.h"
#include "foundation/startup/BootLoadingPanel.h"
#include "foundation/startup/BootSceneLoader.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
#include "foundation/startup/GameFlowController.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/Animator.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr float kFadeSeconds = 0.4f;
// Canvases with a sorting order below 100 are drawn under the loading panel.
constexpr int kLoadingPanelSortOrder = 100;

// Reports the start-up and the end of the boot in the engine log, whatever the log level.
// Taken while the program's statics are set up, just before main.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

class StartupReporter : public Component {
 protected:
  void start() override {
    Log::info("[Startup] start-up scene running");
    // The handler captures nothing and reads only the file's start time and static calls, so it
    // doesn't depend on this component's fields.
    didBoot_ = NotificationServer::instance().subscribe(gameObject(), GameFlowController::kDidBootNotification, [] {
      // Both readings come from the steady clock, so a change of the system time during the boot
      // can't distort the figure.
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - kProcessStart;
      Log::info(fmt::format("[Startup] GameFlowControllerDidBoot at frame {} after {:.3f}s", Time::frameCount(),
                            wall.count()));
    });
  }

 private:
  NotificationSubscription didBoot_;
};

void buildStartupCamera() {
  // Clears the screen under the loading panel and draws nothing of the world: the game scene's
  // gameplay camera is the main camera once it has loaded.
  GameObject* eye = GameObject::create("Boot Camera");
  auto* camera = eye->addComponent<Camera>();
  camera->depth = -1.0f;
  // A mask of zero has no layer bit set, so no layer is drawn.
  camera->cullingMask = 0;
  camera->orthographicSize = 9.6f;
  camera->clearsBackground = true;
  camera->backgroundColor = PanelStyle::kNight;
}

// Both components sit on one object, and the flag loader is made first because the boot loader
// needs a reference to it.
void buildLoader() {
  GameObject* object = GameObject::create("BootSceneLoader");
  auto* flags = object->addComponent<BuildTimeFlagLoader>();
  // The address of the configuration is kept, not a copy, so the object build() returns has to
  // outlive this component.
  flags->buildTimeConfigTemplate = &BuildTimeConfig::build();
  auto* loader = object->addComponent<BootSceneLoader>();
  loader->scenesToBoot = {GameSceneNames::kGame, GameSceneNames::kInterface};
  // The default active scene has to stay one of the names in scenesToBoot above.
  loader->defaultActiveScene = GameSceneNames::kGame;
  loader->buildTimeFlagLoader = Ref<BuildTimeFlagLoader>(flags);
  loader->loadTimeLogLevel = 1;
}

std::shared_ptr<AnimatorController> logoAnimation() {
  return AnimationJson::loadController(Files::contentFolder() / "animation" / "boot_logo.json");
}

// One logo: a turning parent holding the artwork and its animator.
Transform* buildLogo(BootLoadingPanel& panel, Transform* group, const char* name, const char* artName, float x) {
  // The parent carries the position and the turn while the animator sits on the child artwork, so
  // the panel's rotation and the logo's own animation work on different objects.
  RectTransform* parent = RectTransform::create(name, group);
  parent->sizeDelta = {256, 256};
  parent->setAnchoredPosition({x, 0});
  Image* art = PanelStyle::art(std::string(name) + " Art", parent->transform(), artName, {256, 256}, {0, 0});
  auto* animator = art->gameObject()->addComponent<Animator>();
  animator->setController(logoAnimation());
  // The list follows the order of the buildLogo() calls: Zorvane first, then Kuldra.
  panel.logoAnimations.push_back(Ref<Animator>(animator));
  return parent->transform();
}

// Everything hangs under one root, so destroying that root takes the canvas, logos and zipper with
// it. The panel component comes last on the root, and its references are filled in as the parts
// below it are made.
void buildLoadingPanel() {
  GameObject* root = GameObject::create("Boot Loading Canvas");
  root->addComponent<RectTransform>();
  root->addComponent<Canvas>()->sortingOrder = kLoadingPanelSortOrder;
  root->addComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  root->addComponent<CanvasGroup>();
  auto* fade = root->addComponent<SimpleAnimator>();
  fade->duration = kFadeSeconds;
  root->addComponent<BootFadeTrack>();
  auto* panel = root->addComponent<BootLoadingPanel>();
  panel->fadeAnimation = Ref<SimpleAnimator>(fade);
  panel->rootUIObjectToDestroy = Ref<GameObject>(root);

  Transform* canvas = root->transform();
  RectTransform* mask = RectTransform::create("Zipper Mask", canvas);
  mask->sizeDelta = {1080, 1920};
  Image* top = PanelStyle::art("Zipper Top", canvas, "boot_zipper_top", {1080, 1200}, {0, 600});
  Image* bottom = PanelStyle::art("Zipper Bottom", canvas, "boot_zipper_bottom", {1080, 1200}, {0, -600});
  // A pivot y of 0 is the lower edge and 1 the upper, so each half is placed by the edge that
  // faces the other half.
  top->gameObject()->getComponent<RectTransform>()->pivot = {0.5f, 0.0f};
  bottom->gameObject()->getComponent<RectTransform>()->pivot = {0.5f, 1.0f};
  panel->zipperMask = Ref<RectTransform>(mask);
  panel->zipperTop = Ref<RectTransform>(top->gameObject()->getComponent<RectTransform>());
  panel->zipperBottom = Ref<RectTransform>(bottom->gameObject()->getComponent<RectTransform>());

  RectTransform* logos = RectTransform::create("Company Logos", canvas);
  logos->sizeDelta = {700, 300};
  panel->companyLogos = Ref<RectTransform>(logos);
  // Centres at -180 and 180 with 256 wide logos leave a gap of 104 between them (-52 to 52), and
  // the outer edges at 308 stay within the group's half width of 350.
  panel->zorvaneParent = Ref<Transform>(buildLogo(*panel, logos->transform(), "Zorvane", "boot_logo_zorvane", -180));
  panel->kuldraParent = Ref<Transform>(buildLogo(*panel, logos->transform(), "Kuldra", "boot_logo_kuldra", 180));
  // The logos turn in opposite directions, and a full 360 degrees brings each back upright.
  panel->zorvaneTargetRotation = {0, 0, -360};
  panel->kuldraTargetRotation = {0, 0, 360};
  // Flat at both ends: the logos ease into their turn and settle.
  panel->rotationCurve = AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
}

}  // namespace

// The scene handle isn't read, as the builders make their objects through GameObject::create().
void buildStartupScene(Scene) {
  GameObject::create("Startup")->addComponent<StartupReporter>();
  buildStartupCamera();
  buildLoader();
  buildLoadingPanel();
}

}  // namespace carom
