/*
 * Assembles the chat screen's object tree in code and hands its parts to NarrativeChatPanel
 * through Refs. The panel also receives buildMessage as its row template and calls it once for
 * each message or selfie it adds, so rows are made on demand, not here. Sizes, sprites and colours
 * given to a row's parts are mostly starting values that the row's Bootstrap calls replace.
 */
#include "meta/narrative/NarrativeChatPanelBuilder.h"

#include "meta/narrative/NarrativeChatMessage.h"
#include "meta/narrative/NarrativeChatPanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectMask2D.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/animation/SimpleAnimationScale.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

constexpr Vector2 kCardSize{980.0f, 1720.0f};
// Also the smallest size the message list takes, since layOutRows never makes it shorter than the
// viewport.
constexpr Vector2 kListSize{940.0f, 1240.0f};
constexpr float kAvatarSize = 120.0f;
constexpr Rgba kPanelFriendBubble = Rgba::fromHex(0xFFFFFFFF);
constexpr Rgba kListBackground = Rgba::fromHex(0xE9F4F2FF);

RectTransform* node(const char* name, Transform* parent, Vector2 size) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->sizeDelta = size;
  return rect;
}

// Builds one hidden row with every kind of content in place; NarrativeChatMessage later picks
// which to show.
NarrativeChatMessage* buildMessage(Transform* parent) {
  RectTransform* row = node("Message", parent, {NarrativeChatMessage::kRowWidth, 200});
  // Anchored to the top centre of the list, so the negative offsets from layOutRows count down
  // from the top even as the list grows.
  row->anchorMin = row->anchorMax = {0.5f, 1.0f};
  GameObject* object = row->gameObject();
  // Switched off before the message component is added, so that onEnable first runs when the panel
  // activates a row it has already filled.
  object->setActive(false);
  auto* message = object->addComponent<NarrativeChatMessage>();
  message->messageTransform = Ref<RectTransform>(row);
  // Both sides are built and setUpSide shows one of them. At 385 with a size of 120, an avatar
  // covers 325 to 445, which clears the bubble edge at 310 and stays inside the row's half width
  // of 450.
  for (const bool right : {false, true}) {
    Image* avatar = PanelStyle::art(right ? "RightAvatar" : "LeftAvatar", row->transform(), "", {kAvatarSize, kAvatarSize},
                                    {right ? 385.0f : -385.0f, 0});
    avatar->raycastTarget = false;
    (right ? message->rightAvatarParent : message->leftAvatarParent) = Ref<GameObject>(avatar->gameObject());
    (right ? message->rightAvatarImage : message->leftAvatarImage) = Ref<Image>(avatar);
  }
  // setUpSide and setBubbleSize overwrite this size, position and colour when the row is filled.
  Image* bubble = PanelStyle::art("SpeechBubble", row->transform(), "ui_card", {600, 200}, {0, 0});
  bubble->color = kPanelFriendBubble;
  bubble->raycastTarget = false;
  message->speechBubble = Ref<RectTransform>(bubble->gameObject()->getComponent<RectTransform>());
  Transform* inside = bubble->transform();
  // The typing picture and the content are siblings inside the bubble, so one can be switched off
  // while the other shows.
  Image* typing = PanelStyle::art("Typing", inside, "narrative_typing", {150, 64}, {0, 0});
  typing->raycastTarget = false;
  message->typingMessageParent = Ref<GameObject>(typing->gameObject());
  RectTransform* content = node("Content", inside, {0, 0});
  // Stretched so that the content area follows the bubble whenever setBubbleSize changes it.
  content->stretchToParent();
  message->contentMessageParent = Ref<GameObject>(content->gameObject());
  Text* text = PanelStyle::label("Text", content->transform(), {560, 160}, {0, 0}, 46, PanelStyle::kInk);
  text->raycastTarget = false;
  message->textMessage = Ref<Text>(text);
  // Starts empty and without a size; BootstrapMessage sets the width and adds one picture per
  // emoji.
  message->emojiParent = Ref<RectTransform>(node("Emoji", content->transform(), {0, 0}));
  Image* selfie = PanelStyle::art("Selfie", content->transform(), "", {560, 520}, {0, 0});
  message->selfieMessage = Ref<Image>(selfie);
  selfie->gameObject()->addComponent<Button>()->onClick().connect([target = Ref<NarrativeChatMessage>(message)] {
    if (NarrativeChatMessage* pressed = target.get()) pressed->SelfiePressed();
  });
  // Each row pops in.
  auto* appear = object->addComponent<SimpleAnimator>();
  // This duration also feeds AppearTime, so lengthening it delays the reveal and the panel's wait.
  // The scale curve's last key sits at the same 0.25 seconds: the row grows from 0.6, overshoots
  // to 1.06 at 0.18 and settles at 1.
  appear->duration = 0.25f;
  object->addComponent<SimpleAnimationScale>()->scaleAll = AnimationCurve({{0.0f, 0.6f}, {0.18f, 1.06f}, {0.25f, 1.0f}});
  message->appearAnimation = Ref<SimpleAnimator>(appear);
  return message;
}

}  // namespace

NarrativeChatPanel* NarrativeChatPanelBuilder::build(Transform* interfaceRoot) {
  RectTransform* rect = PanelStyle::fullScreen(NarrativeChatPanel::kPanelName, interfaceRoot);
  rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
  PanelStyle::backdrop(rect->transform());
  RectTransform* card = PanelStyle::card(rect->transform(), kCardSize);
  auto* panel = rect->gameObject()->addComponent<NarrativeChatPanel>();
  Transform* at = card->transform();
  // The sprite stays empty until setPanelContext sets the holder's icon; the title and subtitle
  // get their text there too.
  Image* avatar = PanelStyle::art("Avatar", at, "", {150, 150}, {-370, 760});
  avatar->raycastTarget = false;
  panel->messageAvatar = Ref<Image>(avatar);
  Text* title = PanelStyle::label("Title", at, {620, 84}, {80, 790}, PanelStyle::kTitleSize, PanelStyle::kInk);
  title->alignment = TextAnchor::MiddleLeft;
  panel->messageTitle = Ref<Text>(title);
  Text* subtitle = PanelStyle::label("Subtitle", at, {620, 60}, {80, 722}, 44, PanelStyle::kTeal);
  subtitle->alignment = TextAnchor::MiddleLeft;
  panel->messageSubtitle = Ref<Text>(subtitle);

  RectTransform* view = node("ScrollView", at, kListSize);
  // Measured from the card's centre, the list covers 560 down to -680, which keeps it below the
  // avatar's lower edge at 685 and above the tap hint's upper edge at -730.
  view->setAnchoredPosition({0, -60});
  view->gameObject()->addComponent<Image>()->color = kListBackground;
  // Clips rows that are scrolled outside the view.
  view->gameObject()->addComponent<RectMask2D>();
  RectTransform* list = node("Messages", view->transform(), kListSize);
  list->anchorMin = list->anchorMax = {0.5f, 1.0f};
  // With its pivot at the top, the list grows downwards when layOutRows raises its height, and the
  // rows already placed stay where they are.
  list->pivot = {0.5f, 1.0f};
  list->setAnchoredPosition({0, 0});
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  scroll->content = Ref<RectTransform>(list);
  scroll->viewport = Ref<RectTransform>(view);
  scroll->horizontal = false;
  panel->scrollRect = Ref<ScrollRect>(scroll);
  // The scroll content and the row parent must be the same object, because layOutRows resizes the
  // parent to set how far the list can scroll.
  panel->narrativeMessageParent = Ref<RectTransform>(list);
  panel->messageTemplate = buildMessage;

  PanelStyle::label("TapHint", at, {800, 60}, {0, -760}, 40, PanelStyle::kTeal)
      ->gameObject()
      ->addComponent<LocalizedUIText>()
      ->key = "award_tap_to_continue";
  // Taps anywhere hurry the chat or close it.
  RectTransform* tap = node("TapTarget", rect->transform(), {0, 0});
  tap->stretchToParent();
  // Fully transparent, so the target has a graphic that can be hit without covering the chat
  // visually.
  tap->gameObject()->addComponent<Image>()->color = Rgba{0.0f, 0.0f, 0.0f, 0.0f};
  tap->gameObject()->addComponent<Button>()->onClick().connect([target = Ref<NarrativeChatPanel>(panel)] {
    if (NarrativeChatPanel* shown = target.get()) shown->panelWasTapped();
  });
  return panel;
}

}  // namespace carom
