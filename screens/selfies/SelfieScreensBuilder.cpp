/*
 * Builds the two selfie panels in code and places one of each under the interface root. Both
 * recipes follow the same plan: a modal card, the panel's component, then the framed selfie and
 * the buttons, with each part stored in the component's fields as it is made. They differ in when
 * the selfie pops in and in how the panel is closed.
 */
#include "screens/selfies/SelfieScreensBuilder.h"

#include <string>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "screens/selfies/SelfieAwardPanel.h"
#include "screens/selfies/SelfiePanel.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/animation/StarPopTrack.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Keys, not finished texts. Both panels get a copy as tweetKeys, and SelfieShareText::pick
// receives them with the world's title when share is pressed.
const std::vector<std::string> kShareTexts{"selfie_share_1", "selfie_share_2", "selfie_share_3"};

Text* keyed(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, Rgba colour,
            const std::string& key) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, colour);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

// The selfie in its frame, popping in when its animator plays.
Image* framedSelfie(Transform* parent, Vector2 at, SimpleAnimator** pop) {
  Image* frame = PanelStyle::art("SelfieFrame", parent, "prog_selfie_frame", {700, 640}, at);
  frame->raycastTarget = false;
  Image* selfie = PanelStyle::art("Selfie", frame->transform(), "", {620, 560}, {0, 0});
  selfie->raycastTarget = false;
  // The animator and its track sit on the frame, so the picture inside moves with it. The frame
  // leaves a border of 40 units all round: 700 by 640 against 620 by 560.
  auto* animator = frame->gameObject()->addComponent<SimpleAnimator>();
  animator->duration = 0.6f;
  frame->gameObject()->addComponent<StarPopTrack>()->overshoot = 1.12f;
  *pop = animator;
  return selfie;
}

void buildSelfieAwardPanel(GameObject& root) {
  // Positions count from the card's centre, so its edges are at 630 and -630. The banner spans 450
  // to 590 and the frame -230 to 410, which leaves the lower part for the button and the hint.
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1260});
  auto* panel = root.addComponent<SelfieAwardPanel>();
  Transform* at = card->transform();
  Text* banner = ScreenCards::boldLabel("Banner", at, {840, 140}, {0, 520}, PanelStyle::kTitleSize, "");
  banner->color = PanelStyle::kCoral;
  panel->bannerLabel = Ref<Text>(banner);
  SimpleAnimator* pop = nullptr;
  panel->selfieImage = Ref<Image>(framedSelfie(at, {0, 90}, &pop));
  // Here the pop is the award's move-in animation; on the other panel it goes into animator and is
  // played only after the capture.
  panel->moveInAnimation = Ref<SimpleAnimator>(pop);
  panel->tweetKeys = kShareTexts;
  Button* share = PanelStyle::button("ShareButton", at, "selfie_share_button", PanelStyle::kTeal, {0, -370});
  ScreenCards::bind<SelfieAwardPanel>(share, panel, &SelfieAwardPanel::shareButtonWasPressed);
  panel->shareButton = Ref<GameObject>(share->gameObject());
  // Starts hidden, because panelDidMoveIn shows it only once a capture has succeeded.
  share->gameObject()->setActive(false);
  keyed("TapToContinue", at, {800, 70}, {0, -520}, 44, PanelStyle::kInk, "award_tap_to_continue");
  // The Button is on the root so that a tap is not limited to the hint text. panelDidTap belongs
  // to the base class, so the type argument names that class.
  ScreenCards::bind<AwardPanelBase>(root.addComponent<Button>(), panel, &AwardPanelBase::panelDidTap);
}

void buildSelfiePanel(GameObject& root) {
  RectTransform* card = DialogTemplates::modalCard(root, {PanelStyle::kCardWidth, 1260});
  auto* panel = root.addComponent<SelfiePanel>();
  Transform* at = card->transform();
  Text* header = ScreenCards::boldLabel("Header", at, {840, 140}, {0, 520}, PanelStyle::kTitleSize, "");
  header->color = PanelStyle::kTeal;
  panel->headerText = Ref<Text>(header);
  SimpleAnimator* pop = nullptr;
  panel->shareImage = Ref<Image>(framedSelfie(at, {0, 90}, &pop));
  panel->animator = Ref<SimpleAnimator>(pop);
  // Created after the header and the selfie so that it covers them, and before the buttons so that
  // they stay in front. Its size repeats the card's; change both together.
  Image* flash = PanelStyle::art("WhiteFlash", at, "", {PanelStyle::kCardWidth, 1260}, {0, 0});
  flash->color = PanelStyle::kWhite;
  flash->raycastTarget = false;
  panel->whiteThing = Ref<GameObject>(flash->gameObject());
  flash->gameObject()->setActive(false);
  panel->tweetKeys = kShareTexts;
  // The share button has a container of its own, which the panel switches together with it; the
  // close button stays outside and remains when sharing is off.
  GameObject* shareRow = ScreenCards::group("ShareButtonContainer", at, {800, 160}, {-200, -420});
  panel->shareButtonContainer = Ref<GameObject>(shareRow);
  Button* share =
      PanelStyle::button("ShareButton", shareRow->transform(), "selfie_share_button", PanelStyle::kTeal, {0, 0});
  ScreenCards::bind<SelfiePanel>(share, panel, &SelfiePanel::shareButtonWasPressed);
  panel->shareButton = Ref<GameObject>(share->gameObject());
  Button* close = PanelStyle::button("CloseButton", at, "selfie_close_button", PanelStyle::kNight, {220, -420});
  ScreenCards::bind<SelfiePanel>(close, panel, &SelfiePanel::closeButtonWasPressed);
}

}  // namespace

void SelfieScreensBuilder::build(Transform* interfaceRoot) {
  if (!Templates::contains(SelfieAwardPanel::kPanelName))
    Templates::add(SelfieAwardPanel::kPanelName, buildSelfieAwardPanel);
  if (!Templates::contains(SelfiePanel::kPanelName)) Templates::add(SelfiePanel::kPanelName, buildSelfiePanel);
  // The contains checks guard only the recipes. This loop makes new instances on every call, so
  // build is meant to run once for a root. Each instance is given the plain panel name, the same
  // one that the openers pass to MenuController::showUI.
  for (const char* name : {SelfieAwardPanel::kPanelName, SelfiePanel::kPanelName}) {
    if (GameObject* panel = instantiate(name, interfaceRoot)) panel->setName(name);
  }
}

}  // namespace carom
