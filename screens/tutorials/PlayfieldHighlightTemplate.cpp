/*
 * Builds the highlight overlay as a tree of canvas objects under the interface root and stores the
 * parts the panel works with in its public references. Parts are created from back to front, since
 * later siblings draw over earlier ones and take presses first: dim, frame, tap layer, tap bubble,
 * arrow, lesson bubble, prompt. Both buttons end in the panel's continueButtonWasTapped, so what a
 * tap means is decided there. The tree is returned inactive, with the frame, arrow and tap bubble
 * still at the centre.
 */
#include "screens/tutorials/PlayfieldHighlightTemplate.h"

#include <string>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// The tap-anywhere bubble leaves room beside a frame for a placement left or right of it.
constexpr Vector2 kBubbleSize{620.0f, 320.0f};
constexpr int kBubbleFontSize = 46;
constexpr Vector2 kLessonBubbleSize{860.0f, 300.0f};
constexpr Rgba kDim{0.03f, 0.05f, 0.12f, 0.8f};

// Anchored to the parent's centre and given no size here; the panel sizes and places the pieces
// when it lays them around a frame.
Image* dimPiece(const std::string& name, Transform* parent) {
  RectTransform* rect = RectTransform::create(name, parent);
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  Image* image = rect->gameObject()->addComponent<Image>();
  image->color = kDim;
  return image;
}

// A bubble of text: the shared art with a wrapped label inside.
Text* bubble(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize,
             RectTransform** rectOut) {
  Image* art = PanelStyle::art(name, parent, "tutorial_bubble", size, position);
  // Lets a press on the bubble pass to what lies beneath, which for the tap-anywhere bubble is the
  // full-screen button.
  art->raycastTarget = false;
  *rectOut = art->gameObject()->getComponent<RectTransform>();
  // The text area is the art less 110 in width and 70 in height, so the 620 by 320 bubble leaves
  // 510 by 250.
  Text* label = PanelStyle::label(name + " Label", art->transform(), {size.x - 110.0f, size.y - 70.0f}, {10.0f, 4.0f},
                                  fontSize, PanelStyle::kInk);
  return label;
}

}  // namespace

PlayfieldHighlightPanel* PlayfieldHighlightTemplate::build(Transform* interfaceRoot) {
  RectTransform* rect = PanelStyle::fullScreen(PlayfieldHighlightPanel::kPanelName, interfaceRoot);
  GameObject* root = rect->gameObject();
  root->addComponent<PanelMover>()->panelIsModal = true;
  root->addComponent<PanelUIButtonTwiddler>();
  auto* panel = root->addComponent<PlayfieldHighlightPanel>();
  Transform* at = rect->transform();

  Image* background = PanelStyle::fullScreen("Background", at)->gameObject()->addComponent<Image>();
  background->color = kDim;
  panel->background = Ref<Image>(background);
  // The loop runs over the slots of dimAroundFrame, so there must be at least as many names as
  // slots, in this index order.
  const char* pieces[] = {"DimAbove", "DimBelow", "DimLeft", "DimRight"};
  for (std::size_t i = 0; i < panel->dimAroundFrame.size(); ++i)
    panel->dimAroundFrame[i] = Ref<Image>(dimPiece(pieces[i], at));

  Image* frame = PanelStyle::art("CutoutFrame", at, "tutorial_frame", {200.0f, 200.0f}, {0.0f, 0.0f});
  frame->raycastTarget = false;
  panel->cutoutFrame = Ref<RectTransform>(frame->gameObject()->getComponent<RectTransform>());
  // The names differ only at index 6, which picks the reference: 'A' goes to anchorA, anything
  // else to anchorB.
  for (const char* name : {"AnchorA", "AnchorB"}) {
    RectTransform* anchor = RectTransform::create(name, at);
    anchor->anchorMin = anchor->anchorMax = {0.5f, 0.5f};
    anchor->sizeDelta = {0.0f, 0.0f};
    (name[6] == 'A' ? panel->anchorA : panel->anchorB) = Ref<RectTransform>(anchor);
  }

  // Created after the dim and before the tap layer, so what is placed in it shows above the first
  // and under the second.
  RectTransform* copies = PanelStyle::fullScreen("CopyParent", at);
  panel->copyParent = Ref<RectTransform>(copies);

  // The full-screen tap sits under the bubble and over the dim, so a tap anywhere goes on.
  RectTransform* anywhere = PanelStyle::fullScreen("AnywhereButton", at);
  // Fully transparent, but raycastTarget is left alone, unlike on the decorative art, so the whole
  // screen can take the tap.
  anywhere->gameObject()->addComponent<Image>()->color = Rgba{0.0f, 0.0f, 0.0f, 0.0f};
  anywhere->gameObject()->addComponent<Button>()->onClick().connect([target = Ref<PlayfieldHighlightPanel>(panel)] {
    if (PlayfieldHighlightPanel* it = target.get()) it->continueButtonWasTapped();
  });
  panel->anywhereButton = Ref<GameObject>(anywhere->gameObject());

  RectTransform* anywhereBubble = nullptr;
  panel->anywhereLabel =
      Ref<Text>(bubble("AnywhereContinue", at, kBubbleSize, {0.0f, 0.0f}, kBubbleFontSize, &anywhereBubble));
  panel->anywhereContinue = Ref<RectTransform>(anywhereBubble);

  Image* arrow = PanelStyle::art("AnywhereArrow", at, "tutorial_arrow", {120.0f, 150.0f}, {0.0f, 0.0f});
  arrow->raycastTarget = false;
  panel->anywhereArrow = Ref<RectTransform>(arrow->gameObject()->getComponent<RectTransform>());

  // A block lesson's bubble stands low on the playfield with its continue prompt under it.
  RectTransform* tutesBubble = nullptr;
  panel->informationLabel =
      Ref<Text>(bubble("TutesBubble", at, kLessonBubbleSize, {0.0f, -420.0f}, PanelStyle::kBodySize, &tutesBubble));
  panel->tutesBubble = Ref<GameObject>(tutesBubble->gameObject());
  Button* prompt =
      PanelStyle::button("BottomClickToContinue", at, "tutorial_tap_to_continue", PanelStyle::kTeal, {0.0f, -660.0f});
  prompt->onClick().connect([target = Ref<PlayfieldHighlightPanel>(panel)] {
    if (PlayfieldHighlightPanel* it = target.get()) it->continueButtonWasTapped();
  });
  panel->bottomClickToContinue = Ref<GameObject>(prompt->gameObject());

  root->setActive(false);
  return panel;
}

}  // namespace carom
