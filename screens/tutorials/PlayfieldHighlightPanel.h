#pragma once

#include <any>
#include <array>
#include <functional>
#include <string>

#include "platform/canvas/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "screens/tutorials/HighlightRequest.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Image;
class PanelUIButtonTwiddler;
class RectTransform;
class Text;
class Transform;

// The one overlay every lesson speaks through: it dims the screen and frames a block or a target,
// or lifts an interface element above the dim, with a bubble of text beside it. The player goes on
// by tapping (the continue prompt in a block lesson, anywhere otherwise), or in arrow mode only by
// pressing the lifted element. The caller's completion runs once the overlay has left.
//
// A lifted element is the live element itself, moved above the dim while the overlay shows, kept
// where its place in its own parent is, and put back when the overlay moves out; so its own
// handlers answer a press and it shows current values.
class PlayfieldHighlightPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "PlayfieldHighlightPanel";
  static constexpr const char* kShowSound = "UI_PlayfieldHighlightShow";
  using Action = std::function<void()>;

  // Scene references.
  Ref<RectTransform> cutoutFrame;
  Ref<Text> informationLabel;
  Ref<GameObject> tutesBubble;
  Ref<GameObject> bottomClickToContinue;
  Ref<RectTransform> anywhereContinue;
  Ref<GameObject> anywhereButton;
  Ref<Text> anywhereLabel;
  // The dim: the whole screen, or the four pieces around the frame when one shows.
  Ref<Image> background;
  std::array<Ref<Image>, 4> dimAroundFrame;
  Ref<RectTransform> anywhereArrow;
  Ref<RectTransform> anchorA;
  Ref<RectTransform> anchorB;
  Ref<RectTransform> copyParent;
  float tutorialBackgroundAlpha = 0.92f;
  float continueBackgroundAlpha = 0.8f;

  // Entry points; each opens the overlay through the panel stack.
  static void ShowHighlight(const AnimatedTutorialEvent& tutorial, Action completion);
  static void showHighlight(Transform* target, Rect size, const std::string& content, HighlightInfoPlacement placement,
                            Action completion);
  static void showMapHighlight(Transform* target, Rect size, const std::string& content,
                               HighlightInfoPlacement placement, Action completion);
  // A null element opens nothing: it is logged and the completion runs at once.
  static void highlightElement(RectTransform* element, const std::string& content, HighlightInfoPlacement placement,
                               bool isMap, Action completion);
  static void highlightElementWithArrow(RectTransform* element, const std::string& content,
                                        HighlightInfoPlacement placement, bool isMap, Action completion);
  static void hidePanel();
  static void clearIfActive();
  static bool isCurrentlyActive();
  static PlayfieldHighlightPanel* current();

  void forceLabelChange(const std::string& newContent);
  void continueButtonWasTapped();

  HighlightMode mode() const { return mode_; }
  bool isMap() const { return map_; }
  // The text the bubble shows.
  std::string shownText() const;
  // The framed hole in interface units (canvas units from the lower left); empty when none shows.
  Rect frameRect() const;
  // The element lifted above the dim, or none.
  RectTransform* liftedElement() const;

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillMoveOut() override;
  void panelDidMoveOut() override;

 protected:
  void lateUpdate() override;

 private:
  struct Lifted {
    Ref<RectTransform> placeholder;
    Vector2 anchorMin, anchorMax, sizeDelta;
    Vector3 localPosition;
  };

  static void open(HighlightRequest request);
  static void openRaise(RectTransform* element, const std::string& content, HighlightInfoPlacement placement,
                        bool isMap, Action completion, bool withArrow);
  PanelUIButtonTwiddler* buttonTwiddler();
  void updateFrame();
  void frameTutorialBlock();
  void frameTarget();
  void raiseElement(bool withArrow);
  void lift();
  void followPlaceholder();
  void putBack();
  // The frame between two corners (interface units), centred on `centre`.
  void placeFrame(Vector2 centre, Vector2 cornerA, Vector2 cornerB);
  void placeDim(bool aroundFrame);
  Vector2 toLocal(Vector2 interfacePoint) const;
  void setAlpha(float alpha);

  HighlightMode mode_ = HighlightMode::continueFrame;
  bool map_ = false;
  Action completion_;
  AnimatedTutorialEvent tutorial_;
  Ref<Transform> target_;
  Rect highlightSize_;
  HighlightInfoPlacement highlightPlacement_ = HighlightInfoPlacement::unknown;
  Ref<RectTransform> element_;
  Lifted lifted_;
  bool isLifted_ = false;
  bool doUpdateFrame_ = false;
  bool frameShown_ = false;
  Ref<PanelUIButtonTwiddler> buttonTwiddler_;
};

}  // namespace carom
