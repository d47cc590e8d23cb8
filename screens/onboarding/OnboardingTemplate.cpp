/*
 * Builds two full-screen panels in code and leaves both inactive under the interface root. Each
 * builder creates the objects, adds the components and then stores references to them in the panel
 * component, which drives them later. Buttons reach their panel through a Ref that is tested at
 * the press. The onboarding panel gets its fade first and its aim demonstration second, because
 * later children draw on top.
 */
#include "screens/onboarding/OnboardingTemplate.h"

#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/onboarding/OnboardingAimDemo.h"
#include "screens/onboarding/OnboardingFade.h"
#include "screens/onboarding/OnboardingV3Panel.h"
#include "screens/onboarding/OpeningAnimaticPanel.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Where the demonstration presses and how far it pulls, in interface units from the centre: over
// the playfield above the character.
constexpr Vector2 kPressAt{0.0f, -300.0f};
// A point, not an offset: the finger travels from -300 to -560, 260 units down. For forward aiming
// the panel swaps the two points, and the same path runs upwards.
constexpr Vector2 kPullTo{0.0f, -560.0f};

// Art that is only looked at. With raycastTarget off it lets presses through, which matters for
// the finger and arrows, since they lie over the fade and its button.
Image* plainArt(const char* name, Transform* parent, const char* art, Vector2 size, Vector2 at) {
  Image* image = PanelStyle::art(name, parent, art, size, at);
  image->raycastTarget = false;
  return image;
}

// Fills in the demonstration but leaves its object active and both arrows on. The panel's
// prepareAimDemonstration later hides the object, picks one arrow and swaps the points if needed.
void buildAimDemo(OnboardingV3Panel& panel, Transform* at) {
  RectTransform* holder = PanelStyle::fullScreen("AimAnimator", at);
  auto* demo = holder->gameObject()->addComponent<OnboardingAimDemo>();
  demo->startPoint = kPressAt;
  demo->endPoint = kPullTo;
  // The arrow shows the pull: down for the slingshot pull, up for forward aiming.
  Image* down = plainArt("DownArrow", holder->transform(), "tutorial_arrow", {110.0f, 140.0f}, {150.0f, -400.0f});
  Image* up = plainArt("UpArrow", holder->transform(), "tutorial_arrow", {110.0f, 140.0f}, {150.0f, -400.0f});
  // Both arrows use the same art at the same place, so half a turn is what makes this one point
  // the other way.
  up->transform()->setLocalRotation(180.0f);
  demo->downArrow = Ref<GameObject>(down->gameObject());
  demo->upArrow = Ref<GameObject>(up->gameObject());
  RectTransform* finger = RectTransform::create("Finger", holder->transform());
  finger->sizeDelta = {150.0f, 200.0f};
  demo->finger = Ref<RectTransform>(finger);
  // The fingertip is at the top of the art, so the art hangs below the point it presses.
  demo->fingerUp = Ref<GameObject>(
      plainArt("FingerUp", finger->transform(), "tutorial_finger_up", {150, 200}, {40, -90})->gameObject());
  demo->fingerDown = Ref<GameObject>(
      plainArt("FingerDown", finger->transform(), "tutorial_finger_down", {150, 200}, {40, -90})->gameObject());
  panel.aimAnimator = Ref<OnboardingAimDemo>(demo);
}

// The canvas group sits on the root, so its alpha fades the dimming image, the bubble and the
// button as one. The dimming image is also the blocker whose touches the panel turns on and off.
void buildAimFade(OnboardingV3Panel& panel, Transform* at) {
  RectTransform* rect = PanelStyle::fullScreen("AimFade", at);
  GameObject* root = rect->gameObject();
  auto* group = root->addComponent<CanvasGroup>();
  Image* blocker = root->addComponent<Image>();
  blocker->color = Rgba{0.03f, 0.05f, 0.12f, 0.55f};
  auto* fade = root->addComponent<OnboardingFade>();
  fade->group = Ref<CanvasGroup>(group);
  fade->blocker = Ref<Image>(blocker);
  Image* bubble = plainArt("AimBubble", rect->transform(), "tutorial_bubble", {860.0f, 300.0f}, {0.0f, 200.0f});
  Text* label = PanelStyle::label("AimText", bubble->transform(), {740.0f, 230.0f}, {10.0f, 4.0f},
                                  PanelStyle::kBodySize, PanelStyle::kInk);
  label->gameObject()->addComponent<LocalizedUIText>()->key = "tutorialv3_teach_aim";
  // Made with PanelStyle::art and not plainArt, because a button whose image ignores raycasts
  // would get no presses.
  Image* face = PanelStyle::art("TryItButton", rect->transform(), "tutorial_try_it", {520.0f, 180.0f}, {0.0f, -60.0f});
  Text* caption = PanelStyle::label("TryItLabel", face->transform(), {440.0f, 120.0f}, {0.0f, 6.0f},
                                    PanelStyle::kTitleSize, PanelStyle::kWhite);
  caption->fontStyle = kFontBold;
  caption->gameObject()->addComponent<LocalizedUIText>()->key = "tutorialv3_try_it";
  // The handler holds a Ref and not the panel reference itself, so a press after the panel is gone
  // does nothing.
  face->gameObject()->addComponent<Button>()->onClick().connect([target = Ref<OnboardingV3Panel>(&panel)] {
    if (OnboardingV3Panel* it = target.get()) it->tryItButtonWasPressed();
  });
  // Starts hidden; playForward activates the object again when the aim lesson begins.
  root->setActive(false);
  panel.aimFadeAnimator = Ref<OnboardingFade>(fade);
}

void buildOnboardingPanel(Transform* interfaceRoot) {
  RectTransform* rect = PanelStyle::fullScreen(OnboardingV3Panel::kPanelName, interfaceRoot);
  GameObject* root = rect->gameObject();
  root->addComponent<PanelMover>()->panelIsModal = true;
  // The level's bars stay as the game view has them.
  auto* bars = root->addComponent<PanelUIButtonTwiddler>();
  bars->showGameCamera = bars->showPause = bars->showScore = bars->showBottomGameButtons = true;
  bars->showTopBarBackdrop = false;
  // The component must exist before the two builders run, as they store the fade and the
  // demonstration in it.
  auto* panel = root->addComponent<OnboardingV3Panel>();
  // The finger shows over the fade.
  buildAimFade(*panel, rect->transform());
  buildAimDemo(*panel, rect->transform());
  root->setActive(false);
}

// The background image and the button share the root, so the whole screen is the tap target, and
// the figures in front are plain art that does not get in the way.
void buildAnimaticPanel(Transform* interfaceRoot) {
  using State = OpeningAnimaticSVGSwap::characterState;
  RectTransform* rect = PanelStyle::fullScreen(OpeningAnimaticPanel::kPanelName, interfaceRoot);
  GameObject* root = rect->gameObject();
  root->addComponent<PanelMover>()->panelIsModal = true;
  root->addComponent<PanelUIButtonTwiddler>();
  Image* sky = root->addComponent<Image>();
  sky->color = PanelStyle::kNight;
  auto* panel = root->addComponent<OpeningAnimaticPanel>();
  auto* swap = root->addComponent<OpeningAnimaticSVGSwap>();
  Transform* at = rect->transform();
  swap->wumble = Ref<Image>(plainArt("Wumble", at, "animatic_wumble_standard", {520.0f, 520.0f}, {0.0f, 120.0f}));
  swap->wumbleBall = Ref<Image>(plainArt("WumbleBall", at, "animatic_ball", {180.0f, 180.0f}, {300.0f, 420.0f}));
  // Adds one entry to each list per mood, so both end with four and an index means the same mood
  // in both. The ball has the same drawing for every mood. The order matches that of the states in
  // the story below.
  for (const char* mood : {"standard", "shocked", "frazzled", "determined"}) {
    swap->wumbleSVGAssets.push_back(PanelStyle::vectorSprite(std::string("animatic_wumble_") + mood));
    swap->wumbleBallSVGAssets.push_back(PanelStyle::vectorSprite("animatic_ball"));
  }
  panel->svgSwap = Ref<OpeningAnimaticSVGSwap>(swap);
  panel->caption = Ref<Text>(
      PanelStyle::label("Caption", at, {900.0f, 260.0f}, {0.0f, -380.0f}, PanelStyle::kTitleSize, PanelStyle::kCream));
  panel->story = {{State::standard, "animatic_story_1", 2.5f},
                  {State::shocked, "animatic_story_2", 2.5f},
                  {State::frazzled, "animatic_story_3", 2.5f},
                  {State::determined, "animatic_story_4", 2.5f}};
  Text* prompt = PanelStyle::label("ContinueBits", at, {900.0f, 120.0f}, {0.0f, -720.0f}, PanelStyle::kBodySize,
                                   PanelStyle::kGold);
  prompt->gameObject()->addComponent<LocalizedUIText>()->key = "tutorial_tap_to_continue";
  panel->continueBits = Ref<GameObject>(prompt->gameObject());
  root->addComponent<Button>()->onClick().connect([target = Ref<OpeningAnimaticPanel>(panel)] {
    if (OpeningAnimaticPanel* it = target.get()) it->OnPointerClick();
  });
  root->setActive(false);
}

}  // namespace

// No check is made for panels that already exist, so call this once for an interface root.
void OnboardingTemplate::build(Transform* interfaceRoot) {
  buildOnboardingPanel(interfaceRoot);
  buildAnimaticPanel(interfaceRoot);
}

}  // namespace carom
