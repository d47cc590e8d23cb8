/*
 * Builds the advert panels in code. registerAll ties each panel name to a build function, which
 * adds the components, artwork and labels to the root object it is given. The two error panels
 * come from one template, and the three full-screen adverts start from the same sliding cover.
 * Button handlers keep a Ref to the component they call and test it on each press, so a press does
 * nothing once the Ref gives null.
 */
#include "services/adverts/AdvertPanelTemplates.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Templates.h"
#include "services/adverts/AdNetworkController.h"
#include "services/adverts/AdSkippedErrorPanel.h"
#include "services/adverts/AdUnavailableErrorPanel.h"
#include "services/adverts/LocalAdvertPanel.h"
#include "services/adverts/MenuFakeInterstitial.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Leaves 60 units free on each side of a label centred on the card.
constexpr float kTextWidth = PanelStyle::kCardWidth - 120;

// Sets no text itself: the label only gets a text key, held by the LocalizedUIText beside it. The
// Text is returned so that a caller can style it further or keep a Ref to it.
Text* keyedLabel(const char* name, Transform* parent, const char* key, Vector2 size, Vector2 position, int fontSize,
                 Rgba colour) {
  Text* text = PanelStyle::label(name, parent, size, position, fontSize, colour);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// A full-screen panel that covers everything under it and slides in like the others.
RectTransform* fullScreenPanel(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->stretchToParent();
  // The mover is modal and slides by the tween below, which runs for the same time as the dialogs'
  // slide.
  auto* mover = root.addComponent<PanelMover>();
  mover->panelIsModal = true;
  auto* tween = root.addComponent<SimpleAnimator>();
  tween->duration = DialogTemplates::kSlideSeconds;
  mover->panelMover = Ref<SimpleAnimator>(tween);
  // Made before the callers add anything, so the cover comes ahead of their labels and buttons
  // among the root's children.
  Image* cover = PanelStyle::fullScreen("Cover", root.transform())->gameObject()->addComponent<Image>();
  cover->color = PanelStyle::kNight;
  return rect;
}

// Panel must be a component with a panelDidTap method. The error panels differ only in that type,
// the picture and the two text keys.
template <class Panel>
void buildErrorPanel(GameObject& root, const char* art, const char* title, const char* body) {
  // This has to come first: the card is the parent of everything below, and the backdrop lookup
  // expects a child named "Backdrop" on the root. Only the Image on that child may be absent.
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 900});
  auto* panel = root.addComponent<Panel>();
  const Ref<Panel> target(panel);
  // One handler serves both the backdrop and the button. It captures the Ref by value, because it
  // outlives this function.
  const auto tap = [target] {
    if (Panel* p = target.get()) p->panelDidTap();
  };
  // A tap anywhere on the panel closes it, as the OK button does.
  if (Image* backdrop = root.transform()->find("Backdrop")->gameObject()->getComponent<Image>())
    backdrop->gameObject()->addComponent<Button>()->onClick().connect(tap);
  // The picture takes no raycasts, so it does not catch a tap meant for what lies behind it.
  PanelStyle::art("Picture", card->transform(), art, {300, 300}, {0, 230})->raycastTarget = false;
  keyedLabel("Title", card->transform(), title, {kTextWidth, 110}, {0, 20}, PanelStyle::kTitleSize, PanelStyle::kCoral)
      ->fontStyle = kFontBold;
  keyedLabel("Message", card->transform(), body, {kTextWidth, 220}, {0, -150}, PanelStyle::kBodySize - 8,
             PanelStyle::kInk);
  PanelStyle::button("OK", card->transform(), "OK", PanelStyle::kTeal, {0, -340})->onClick().connect(tap);
}

void buildAdSkipped(GameObject& root) {
  buildErrorPanel<AdSkippedErrorPanel>(root, "adverts_skipped", "advert_skipped_title", "advert_skipped_body");
}

void buildAdUnavailable(GameObject& root) {
  buildErrorPanel<AdUnavailableErrorPanel>(root, "adverts_unavailable", "advert_unavailable_title",
                                           "advert_unavailable_body");
}

// The panel component is added before its children, because the handlers need a Ref to it; its own
// links to the badge and the countdown are filled in as those are made.
void buildLocalAdvert(GameObject& root) {
  RectTransform* rect = fullScreenPanel(root);
  auto* panel = root.addComponent<LocalAdvertPanel>();
  const Ref<LocalAdvertPanel> target(panel);
  keyedLabel("Label", rect->transform(), "advert_label", {300, 70}, {-330, 830}, 44, PanelStyle::kCream);
  Image* content = PanelStyle::art("Content", rect->transform(), "adverts_house", {900, 1100}, {0, 60});
  content->gameObject()->addComponent<Button>()->onClick().connect([target] {
    if (LocalAdvertPanel* p = target.get()) p->contentWasPressed();
  });
  keyedLabel("Title", rect->transform(), "advert_house_title", {960, 130}, {0, 700}, 96, PanelStyle::kGold)
      ->fontStyle = kFontBold;
  keyedLabel("Body", rect->transform(), "advert_house_body", {960, 150}, {0, -560}, PanelStyle::kBodySize,
             PanelStyle::kCream);
  Text* badge = keyedLabel("Rewarded", rect->transform(), "advert_reward_badge", {960, 90}, {0, -680}, 44,
                           PanelStyle::kTeal);
  panel->rewardedBadge = Ref<GameObject>(badge->gameObject());
  // A plain label without a text key, unlike the others here, so no LocalizedUIText is attached to
  // it.
  panel->countdown = Ref<Text>(
      PanelStyle::label("Countdown", rect->transform(), {700, 100}, {0, -820}, PanelStyle::kBodySize, PanelStyle::kWhite));
  Image* close = PanelStyle::art("Close", rect->transform(), "ui_close", {130, 130}, {430, 830});
  close->gameObject()->addComponent<Button>()->onClick().connect([target] {
    if (LocalAdvertPanel* p = target.get()) p->closeWasPressed();
  });
}

// Has no button, unlike the fake interstitial, so nothing built here lets the player close it.
void buildFakeAd(GameObject& root) {
  RectTransform* rect = fullScreenPanel(root);
  keyedLabel("Title", rect->transform(), "advert_fake_title", {960, 200}, {0, 100}, PanelStyle::kTitleSize,
             PanelStyle::kGold);
  PanelStyle::art("Dots", rect->transform(), "ui_wait_dots", {240, 80}, {0, -100})->raycastTarget = false;
}

void buildFakeInterstitial(GameObject& root) {
  RectTransform* rect = fullScreenPanel(root);
  keyedLabel("Title", rect->transform(), "advert_fake_title", {960, 200}, {0, 100}, PanelStyle::kTitleSize,
             PanelStyle::kGold);
  Button* done = PanelStyle::button("Done", rect->transform(), "OK", PanelStyle::kTeal, {0, -200});
  // This component sits on the button object, not on the panel's root as in the other recipes.
  auto* fake = done->gameObject()->addComponent<MenuFakeInterstitial>();
  const Ref<MenuFakeInterstitial> target(fake);
  done->onClick().connect([target] {
    if (MenuFakeInterstitial* f = target.get()) f->wasPressed();
  });
}

}  // namespace

// Must run before one of these panels is opened by name. The error panels open themselves with the
// same constants, so the names on both sides agree.
void AdvertPanelTemplates::registerAll() {
  Templates::add(AdSkippedErrorPanel::kPanelName, buildAdSkipped);
  Templates::add(AdUnavailableErrorPanel::kPanelName, buildAdUnavailable);
  Templates::add(LocalAdvertPanel::kPanelName, buildLocalAdvert);
  Templates::add(AdNetworkController::kFakeAdPanel, buildFakeAd);
  Templates::add(AdNetworkController::kFakeInterstitialPanel, buildFakeInterstitial);
}

}  // namespace carom
