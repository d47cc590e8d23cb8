/*
 * Dims the screen around one highlighted thing and puts an explaining bubble beside it. The static
 * show functions pack their arguments into a HighlightRequest, which travels through
 * MenuController as the panel's context and is unpacked by setPanelContext before the panel moves
 * in. The mode then picks between cutting a framed hole in the dimming and lifting the real
 * element above it. While the panel stands, updateFrame repeats the placement on each late update,
 * so the highlight follows moving things. Moving out puts a lifted element back before the
 * completion runs.
 */
#include "screens/tutorials/PlayfieldHighlightPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/logging/KDebug.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/audio/SoundController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelUIButtonTwiddler.h"

namespace carom {
namespace {

constexpr const char* kHighlightLog = "[PlayfieldHighlightPanel] ";
// Receivers are found by this name, and because none is required, a mismatch would go unnoticed.
constexpr const char* kUpdateDisplayMessage = "updateDisplayForHighlight";


Vector2 xy(Vector3 v) { return {v.x, v.y}; }

// The centre of an interface element in interface units.
Vector2 interfaceCentre(const RectTransform& rect) {
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre whatever the element's
  // pivot.
  const auto corners = rect.canvasCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// Converts a world position to interface units. Without a menu controller the answer is the zero
// point.
Vector2 interfacePoint(Vector3 world) {
  MenuController* menu = MenuController::instance();
  return menu ? xy(menu->uiPositionForWorldPosition(world)) : Vector2{};
}

}  // namespace

void PlayfieldHighlightPanel::ShowHighlight(const AnimatedTutorialEvent& tutorial, Action completion) {
  HighlightRequest request;
  request.mode = HighlightMode::tutorial;
  request.tutorial = tutorial;
  request.completion = std::move(completion);
  open(std::move(request));
}

void PlayfieldHighlightPanel::showHighlight(Transform* target, Rect size, const std::string& content,
                                            HighlightInfoPlacement placement, Action completion) {
  HighlightRequest request;
  request.mode = HighlightMode::continueFrame;
  request.target = Ref<Transform>(target);
  request.size = size;
  request.content = content;
  request.placement = placement;
  request.completion = std::move(completion);
  open(std::move(request));
}

void PlayfieldHighlightPanel::showMapHighlight(Transform* target, Rect size, const std::string& content,
                                               HighlightInfoPlacement placement, Action completion) {
  HighlightRequest request;
  request.mode = HighlightMode::continueFrame;
  request.map = true;
  request.target = Ref<Transform>(target);
  request.size = size;
  request.content = content;
  request.placement = placement;
  request.completion = std::move(completion);
  open(std::move(request));
}

void PlayfieldHighlightPanel::highlightElement(RectTransform* element, const std::string& content,
                                               HighlightInfoPlacement placement, bool isMap, Action completion) {
  openRaise(element, content, placement, isMap, std::move(completion), false);
}

void PlayfieldHighlightPanel::highlightElementWithArrow(RectTransform* element, const std::string& content,
                                                        HighlightInfoPlacement placement, bool isMap,
                                                        Action completion) {
  openRaise(element, content, placement, isMap, std::move(completion), true);
}

// Shared by both ways of lifting an element, which differ only in the mode they request.
void PlayfieldHighlightPanel::openRaise(RectTransform* element, const std::string& content,
                                        HighlightInfoPlacement placement, bool isMap, Action completion,
                                        bool withArrow) {
  if (element == nullptr) {
    KDebug::LogError(std::string(kHighlightLog) + (withArrow ? "highlightElementWithArrow()" : "highlightElement()") +
                     " was called with a null element. Content when this happened was meant to be: '" + content + "'");
    // The caller may be waiting for the completion to go on, so it runs even though no panel
    // opens.
    if (completion) completion();
    return;
  }
  HighlightRequest request;
  request.mode = withArrow ? HighlightMode::arrowRaise : HighlightMode::continueRaise;
  request.map = isMap;
  request.element = Ref<RectTransform>(element);
  request.content = content;
  request.placement = placement;
  request.completion = std::move(completion);
  open(std::move(request));
}

// The request goes in as the context and comes back in setPanelContext, which accepts exactly this
// type.
void PlayfieldHighlightPanel::open(HighlightRequest request) { MenuController::showUI(kPanelName, std::move(request)); }

void PlayfieldHighlightPanel::hidePanel() { MenuController::hideUI(kPanelName); }

void PlayfieldHighlightPanel::clearIfActive() {
  if (!isCurrentlyActive()) return;
  if (MenuController* menu = MenuController::instance()) menu->hidePanel(kPanelName);
}

bool PlayfieldHighlightPanel::isCurrentlyActive() { return MenuController::panelIsShowing(kPanelName); }

PlayfieldHighlightPanel* PlayfieldHighlightPanel::current() { return findObjectOfType<PlayfieldHighlightPanel>(true); }

// Changes only the label of the continue bubble. A tutorial's text sits in informationLabel and is
// not touched.
void PlayfieldHighlightPanel::forceLabelChange(const std::string& newContent) {
  if (Text* label = anywhereLabel.get()) label->text = newContent;
}

void PlayfieldHighlightPanel::continueButtonWasTapped() { hidePanel(); }

std::string PlayfieldHighlightPanel::shownText() const {
  const Text* label = mode_ == HighlightMode::tutorial ? informationLabel.get() : anywhereLabel.get();
  return label ? label->text : std::string();
}

// The frame's place in interface units, worked out from two opposite corners. It is an empty rect
// until placeFrame has shown the frame, and for lifted elements, which have no frame.
Rect PlayfieldHighlightPanel::frameRect() const {
  const RectTransform* frame = cutoutFrame.get();
  if (!frameShown_ || frame == nullptr || !frame->gameObject()->activeSelf()) return {};
  const auto corners = frame->canvasCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// Answers an element only while it really hangs under this panel, not when it has merely been
// requested.
RectTransform* PlayfieldHighlightPanel::liftedElement() const { return isLifted_ ? element_.get() : nullptr; }

// Looked up on first use and kept. It can be null, and callers have to check for that.
PanelUIButtonTwiddler* PlayfieldHighlightPanel::buttonTwiddler() {
  if (!buttonTwiddler_)
    buttonTwiddler_ = Ref<PanelUIButtonTwiddler>(gameObject()->getComponent<PanelUIButtonTwiddler>());
  return buttonTwiddler_.get();
}

void PlayfieldHighlightPanel::setPanelContext(const std::any& context) {
  const auto* request = contextAs<HighlightRequest>(context);
  // A context of another type leaves all state as it was.
  if (request == nullptr) return;
  completion_ = request->completion;
  mode_ = request->mode;
  map_ = request->map;
  // The two groups are exact opposites: a level highlight keeps the game bars and game camera, and
  // a map highlight keeps the navigation bars and map camera.
  if (PanelUIButtonTwiddler* bars = buttonTwiddler()) {
    bars->showPause = bars->showScore = bars->showBottomGameButtons = bars->showGameCamera = !map_;
    bars->showBottomNavButtons = bars->showTopNavButtons = bars->showTopBarBackdrop = bars->showBottomBarMapBackdrop =
        bars->showMapCamera = map_;
  }
  // Cleared first so that a frame or tutorial highlight does not hold on to the element of an
  // earlier one. The raise modes set it again below.
  element_ = Ref<RectTransform>();
  switch (mode_) {
    case HighlightMode::tutorial:
      tutorial_ = request->tutorial;
      break;
    case HighlightMode::continueFrame:
      target_ = request->target;
      highlightSize_ = request->size;
      forceLabelChange(request->content);
      highlightPlacement_ = request->placement;
      break;
    case HighlightMode::continueRaise:
    case HighlightMode::arrowRaise:
      forceLabelChange(request->content);
      highlightPlacement_ = request->placement;
      element_ = request->element;
      break;
  }
}

// Sets the panel up for the current mode. It reads the fields filled by setPanelContext, so the
// context has to arrive first.
void PlayfieldHighlightPanel::panelWillMoveIn() {
  const bool tutorial = mode_ == HighlightMode::tutorial;
  const bool raise = mode_ == HighlightMode::continueRaise || mode_ == HighlightMode::arrowRaise;
  setActive(tutesBubble, tutorial);
  setActive(bottomClickToContinue, tutorial);
  setActive(anywhereContinue, !tutorial);
  setActive(anywhereArrow, mode_ == HighlightMode::arrowRaise);
  // An arrow highlight gets no tap-anywhere button, because there the lifted element itself has to
  // be pressed.
  setActive(anywhereButton, mode_ == HighlightMode::continueFrame || mode_ == HighlightMode::continueRaise);
  setActive(copyParent, raise);
  // The frame stays hidden until placeFrame has a place for it, so a missing target or block shows
  // no stray hole.
  setActive(cutoutFrame, false);
  frameShown_ = false;
  setAlpha(tutorial ? tutorialBackgroundAlpha : continueBackgroundAlpha);
  if (tutorial) {
    if (Text* label = informationLabel.get()) label->text = LocalizedTextLookup::stringForKey(tutorial_.infoLocKey);
  }
  // Starts with the plain full dimming. The frame modes swap it for the four pieces in the update
  // that follows, and the raise modes keep it.
  placeDim(false);
  // This first placement is done here because late updates do not take over until the panel has
  // moved in.
  updateFrame();
}

void PlayfieldHighlightPanel::panelDidMoveIn() {
  SoundController::playSoundEvent(kShowSound);
  doUpdateFrame_ = true;
}

void PlayfieldHighlightPanel::panelWillMoveOut() {
  // Updating has to stop before the element goes back, otherwise the next late update would lift
  // it again.
  doUpdateFrame_ = false;
  putBack();
}

void PlayfieldHighlightPanel::panelDidMoveOut() {
  // The completion is taken out of the member before it runs, so it runs once. It is called last,
  // so one that opens another highlight finds the old state cleared and its own completion_ is not
  // wiped afterwards.
  Action done = std::exchange(completion_, nullptr);
  element_ = Ref<RectTransform>();
  putBack();
  if (done) done();
}

void PlayfieldHighlightPanel::lateUpdate() {
  if (doUpdateFrame_) updateFrame();
}

void PlayfieldHighlightPanel::updateFrame() {
  switch (mode_) {
    case HighlightMode::tutorial:
      frameTutorialBlock();
      break;
    case HighlightMode::continueFrame:
      frameTarget();
      break;
    case HighlightMode::continueRaise:
      raiseElement(false);
      break;
    case HighlightMode::arrowRaise:
      raiseElement(true);
      break;
  }
}

// Frames the lesson's block from its current position. Without a block or a board nothing is
// placed and the dimming stays as it was.
void PlayfieldHighlightPanel::frameTutorialBlock() {
  const BlockController* block = tutorial_.blockToHighlight.get();
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const ProceduralLevelFactory* board = director ? director->levelBuilder() : nullptr;
  if (block == nullptr || board == nullptr) return;
  const Vector3 world = block->transform()->position();
  const Vector2 at = interfacePoint(world);
  const Vector2i cell = board->blockPositionFromWorldPosition(world);
  // The corners lie the frame size away from the block's cell on either side. With one row and one
  // column, a block in cell (4, 6) gives the cells (3, 7) and (5, 5), so the frame measures two
  // cell steps each way.
  const Vector2 cornerA =
      interfacePoint(board->worldPosition(cell.x - tutorial_.frameSizeColumns, cell.y + tutorial_.frameSizeRows));
  const Vector2 cornerB =
      interfacePoint(board->worldPosition(cell.x + tutorial_.frameSizeColumns, cell.y - tutorial_.frameSizeRows));
  Vector2 centre = at;
  // Unlocked from the block, the frame stands centred across the playfield.
  if (!tutorial_.frameLocksToBlockXPosition) {
    // Only the centre moves. The frame keeps the width and height given by the corners around the
    // block.
    const RectTransform* panel = gameObject()->getComponent<RectTransform>();
    if (panel != nullptr) centre.x = interfaceCentre(*panel).x;
  }
  placeFrame(centre, cornerA, cornerB);
}

// Frames a target that is either an interface element or an object in the world, then sets the
// bubble beside it.
void PlayfieldHighlightPanel::frameTarget() {
  const Transform* target = target_.get();
  if (target == nullptr) return;
  const float halfWidth = highlightSize_.width * 0.5f;
  const float halfHeight = highlightSize_.height * 0.5f;
  Vector2 centre;
  Vector2 cornerA;
  Vector2 cornerB;
  // An interface target is measured in interface units directly. For a world target the half sizes
  // are added in world units before conversion, so the frame scales with the camera's view.
  if (const RectTransform* rect = target->gameObject()->getComponent<RectTransform>()) {
    const Vector2 at = interfaceCentre(*rect);
    centre = {at.x + highlightSize_.x, at.y + highlightSize_.y};
    cornerA = {at.x - halfWidth, at.y - halfHeight};
    cornerB = {at.x + halfWidth, at.y + halfHeight};
  } else {
    const Vector3 world = target->position();
    const Vector2 at = interfacePoint(world);
    centre = {at.x + highlightSize_.x, at.y + highlightSize_.y};
    cornerA = interfacePoint({world.x - halfWidth, world.y - halfHeight, world.z});
    cornerB = interfacePoint({world.x + halfWidth, world.y + halfHeight, world.z});
  }
  placeFrame(centre, cornerA, cornerB);
  // The bubble is placed from the anchors that placeFrame has just moved, so this has to come
  // after it. The offset in highlightSize_ shifts the frame but not the anchors.
  RectTransform* bubble = anywhereContinue.get();
  const RectTransform* a = anchorA.get();
  const RectTransform* b = anchorB.get();
  const RectTransform* frame = cutoutFrame.get();
  if (bubble == nullptr || a == nullptr || b == nullptr || frame == nullptr) return;
  const Vector2 low = a->anchoredPosition();
  const Vector2 high = b->anchoredPosition();
  const Vector2 size = bubble->sizeDelta;
  // Above and below centre the bubble across the panel. With an upper anchor at 200 and a bubble
  // 100 high, above puts it at 265. Left and right take their height from the frame, and unknown
  // leaves the bubble where it is.
  switch (highlightPlacement_) {
    case HighlightInfoPlacement::above:
      bubble->setAnchoredPosition({0.0f, high.y + size.y * 0.65f});
      break;
    case HighlightInfoPlacement::below:
      bubble->setAnchoredPosition({0.0f, low.y - size.y * 0.65f});
      break;
    case HighlightInfoPlacement::right:
      bubble->setAnchoredPosition({high.x + size.x * 0.6f, frame->anchoredPosition().y});
      break;
    case HighlightInfoPlacement::left:
      bubble->setAnchoredPosition({low.x - size.x * 0.6f, frame->anchoredPosition().y});
      break;
    case HighlightInfoPlacement::unknown:
      break;
  }
}

// Lifts the element if that has not happened yet, keeps it on its place and sets the bubble and
// arrow around it. It runs again on each update, so every step has to bear repeating.
void PlayfieldHighlightPanel::raiseElement(bool withArrow) {
  if (!element_) {
    KDebug::LogError(std::string(kHighlightLog) + (withArrow ? "raiseElementWithArrow()" : "raiseElement()") +
                     " was called while element was null. Content when this happened was meant to be: '" +
                     (anywhereLabel ? anywhereLabel->text : std::string()) + "'");
    return;
  }
  lift();
  followPlaceholder();
  RectTransform* element = element_.get();
  RectTransform* bubble = anywhereContinue.get();
  if (element == nullptr || bubble == nullptr) return;
  // The star chest and the powerup buttons bring what they show up to date.
  element->gameObject()->sendMessage(kUpdateDisplayMessage, {}, SendMessageOptions::DontRequireReceiver);
  // Read after followPlaceholder, so the bubble is set from this pass's position and not from the
  // last one.
  const Vector2 p = element->anchoredPosition();
  const Rect own = element->rect();
  const Vector2 size = bubble->sizeDelta;
  if (!withArrow) {
    switch (highlightPlacement_) {
      case HighlightInfoPlacement::above:
        // With the element at 100 and 80 high and a bubble 200 high, the bubble goes to 100 + 120
        // + 40 = 260. If both pivots are centred, that leaves a gap of 20 between them.
        bubble->setAnchoredPosition({0.0f, p.y + size.y * 0.6f + own.height * 0.5f});
        break;
      case HighlightInfoPlacement::below:
        bubble->setAnchoredPosition({0.0f, p.y - size.y * 0.6f - own.height * 0.5f});
        break;
      case HighlightInfoPlacement::right:
        bubble->setAnchoredPosition({p.x + size.x * 0.6f, p.y});
        break;
      case HighlightInfoPlacement::left:
        bubble->setAnchoredPosition({p.x - size.x * 0.6f, p.y});
        break;
      case HighlightInfoPlacement::unknown:
        break;
    }
    return;
  }
  RectTransform* arrow = anywhereArrow.get();
  if (arrow == nullptr) return;
  const Vector2 arrowSize = arrow->sizeDelta;
  const auto place = [arrow](Vector2 at, float degrees) {
    arrow->setAnchoredPosition(at);
    arrow->transform()->setLocalRotation(degrees);
  };
  // The arrow is turned to suit its side: 0 degrees above the element, 180 below and 90 on the
  // left.
  switch (highlightPlacement_) {
    case HighlightInfoPlacement::above:
      bubble->setAnchoredPosition({0.0f, p.y + size.y * 1.1f});
      place({p.x, p.y + arrowSize.y * 1.1f}, 0.0f);
      break;
    case HighlightInfoPlacement::below:
      // The arrow stands between element and bubble, so its height is added. With the element at
      // 0, an arrow 100 high and a bubble 200 high, the arrow goes to -110 and the bubble to -320.
      bubble->setAnchoredPosition({0.0f, p.y - arrowSize.y - size.y * 1.1f});
      place({p.x, p.y - arrowSize.y * 1.1f}, 180.0f);
      break;
    case HighlightInfoPlacement::left:
      // The bubble goes under the element here, because the arrow takes the space on its left.
      bubble->setAnchoredPosition({0.0f, p.y - size.y});
      place({p.x - arrowSize.x - own.width * 0.5f, p.y}, 90.0f);
      break;
    case HighlightInfoPlacement::right:
    case HighlightInfoPlacement::unknown:
      break;
  }
}

// Moves the real element under copyParent, where it is drawn with the panel and can still be
// pressed, and remembers what is needed to undo that. It does nothing if the element is already
// lifted or if the element, its parent or copyParent is missing.
void PlayfieldHighlightPanel::lift() {
  RectTransform* element = element_.get();
  RectTransform* parent = copyParent.get();
  if (isLifted_ || element == nullptr || parent == nullptr) return;
  Transform* home = element->transform()->parent();
  if (home == nullptr) return;
  // A stand-in keeps the element's place, so the lifted element follows whatever moves it there (a
  // bar sliding in) and goes back into the same slot.
  RectTransform* stand = RectTransform::create("HighlightPlaceholder", home);
  stand->anchorMin = element->anchorMin;
  stand->anchorMax = element->anchorMax;
  stand->pivot = element->pivot;
  stand->sizeDelta = element->sizeDelta;
  stand->transform()->setLocalPosition(element->transform()->localPosition());
  stand->transform()->setSiblingIndex(element->transform()->siblingIndex());
  // Measured before the parent changes, because the size of a stretched element depends on its
  // parent.
  const Rect own = element->rect();
  // The anchors, size and local position are saved before the lines below overwrite them.
  lifted_ = {Ref<RectTransform>(stand), element->anchorMin, element->anchorMax, element->sizeDelta,
             element->transform()->localPosition()};
  element->transform()->setParent(parent->transform(), false);
  element->anchorMin = element->anchorMax = {0.5f, 0.5f};
  // With both anchors on one point, sizeDelta is the full size. An element stretched to a width of
  // 300 may have had a sizeDelta of 0 and needs 300 here to look the same.
  element->sizeDelta = {own.width, own.height};
  // This has to be set before the call below, which does nothing for an element that is not
  // lifted.
  isLifted_ = true;
  followPlaceholder();
}

void PlayfieldHighlightPanel::followPlaceholder() {
  RectTransform* element = element_.get();
  const RectTransform* stand = lifted_.placeholder.get();
  if (!isLifted_ || element == nullptr || stand == nullptr) return;
  element->setAnchoredPosition(toLocal(stand->localToCanvas().apply({0.0f, 0.0f})));
}

// Undoes lift. It is called both when the panel starts to move out and when it has gone, and the
// flag makes the second call do nothing.
void PlayfieldHighlightPanel::putBack() {
  if (!isLifted_) return;
  isLifted_ = false;
  RectTransform* element = element_.get();
  RectTransform* stand = lifted_.placeholder.get();
  Transform* home = stand ? stand->transform()->parent() : nullptr;
  if (element != nullptr && home != nullptr) {
    element->transform()->setParent(home, false);
    element->transform()->setSiblingIndex(stand->transform()->siblingIndex());
    element->anchorMin = lifted_.anchorMin;
    element->anchorMax = lifted_.anchorMax;
    element->sizeDelta = lifted_.sizeDelta;
    // Set last, once the parent, anchors and size it belongs to are back.
    element->transform()->setLocalPosition(lifted_.localPosition);
  } else if (element != nullptr) {
    // Its home went while it was lifted.
    destroy(element->gameObject());
  }
  if (stand != nullptr) destroy(stand->gameObject());
}

// Puts the two anchors and the frame in place, shows the frame and fits the dimming around it. The
// points come in interface units, and the centre is given separately because it may be shifted
// away from the middle of the corners.
void PlayfieldHighlightPanel::placeFrame(Vector2 centre, Vector2 cornerA, Vector2 cornerB) {
  RectTransform* frame = cutoutFrame.get();
  if (frame == nullptr) return;
  if (RectTransform* a = anchorA.get()) a->setAnchoredPosition(toLocal(cornerA));
  if (RectTransform* b = anchorB.get()) b->setAnchoredPosition(toLocal(cornerB));
  frame->setAnchoredPosition(toLocal(centre));
  const Vector2 localA = toLocal(cornerA);
  const Vector2 localB = toLocal(cornerB);
  // The corners may come in either vertical order, upper left first for a tutorial block and lower
  // left first for a target, so the size is taken without sign. Corners at (-60, 90) and (60, -30)
  // give 120 by 120.
  frame->sizeDelta = {std::abs(localB.x - localA.x), std::abs(localB.y - localA.y)};
  frame->gameObject()->setActive(true);
  frameShown_ = true;
  // Comes last because placeDim reads the position and size just given to the frame.
  placeDim(true);
}

// Switches between one full background and four pieces that leave a hole for the frame. Only one
// of the two shows at a time, otherwise the dimming would double up.
void PlayfieldHighlightPanel::placeDim(bool aroundFrame) {
  const RectTransform* panel = gameObject()->getComponent<RectTransform>();
  const RectTransform* frame = cutoutFrame.get();
  const bool pieces = aroundFrame && panel != nullptr && frame != nullptr;
  setActive(background, !pieces);
  for (const Ref<Image>& piece : dimAroundFrame) setActive(piece, pieces);
  if (!pieces) return;
  // Four pieces around the hole: full-width bands above and below, and the two sides between them.
  const Rect all = panel->rect();
  const Vector2 at = frame->anchoredPosition();
  const Vector2 half = frame->sizeDelta * 0.5f;
  const float left = all.xMin(), right = all.xMax(), bottom = all.yMin(), top = all.yMax();
  // The hole is cut off at the panel's edges. On a panel from -540 to 540, a frame 200 wide
  // centred at 500 would reach 600, so its right edge becomes 540 and the right piece gets no
  // width.
  const float holeLeft = std::clamp(at.x - half.x, left, right), holeRight = std::clamp(at.x + half.x, left, right);
  const float holeBottom = std::clamp(at.y - half.y, bottom, top), holeTop = std::clamp(at.y + half.y, bottom, top);
  const std::array<Rect, 4> bands = {Rect{left, holeTop, right - left, top - holeTop},
                                     Rect{left, bottom, right - left, holeBottom - bottom},
                                     Rect{left, holeBottom, holeLeft - left, holeTop - holeBottom},
                                     Rect{holeRight, holeBottom, right - holeRight, holeTop - holeBottom}};
  for (std::size_t i = 0; i < bands.size(); ++i) {
    Image* piece = dimAroundFrame[i].get();
    if (piece == nullptr) continue;
    auto* rect = piece->gameObject()->getComponent<RectTransform>();
    // The max keeps rounding from giving a piece a negative size.
    rect->sizeDelta = {std::max(0.0f, bands[i].width), std::max(0.0f, bands[i].height)};
    // The bands are given by their lower left corner, while a piece is placed by its centre, hence
    // the added half size.
    rect->setAnchoredPosition({bands[i].x + bands[i].width * 0.5f, bands[i].y + bands[i].height * 0.5f});
  }
}

// Turns a point in interface units into the panel's own space, undoing any shift or scale the
// panel has at the moment.
Vector2 PlayfieldHighlightPanel::toLocal(Vector2 interfacePoint) const {
  const RectTransform* panel = gameObject()->getComponent<RectTransform>();
  RectTransform::Affine inverse;
  // A panel scaled to zero has no inverse, and then the point is passed through unchanged.
  if (panel == nullptr || !panel->localToCanvas().invert(inverse)) return interfacePoint;
  return inverse.apply(interfacePoint);
}

// The background and the four pieces get the same alpha, so changing from one to the other does
// not change how dark the screen looks. Only the alpha is written and the colours stay.
void PlayfieldHighlightPanel::setAlpha(float alpha) {
  const auto dim = [alpha](const Ref<Image>& image) {
    if (Image* it = image.get()) it->color.a = alpha;
  };
  dim(background);
  for (const Ref<Image>& piece : dimAroundFrame) dim(piece);
}

}  // namespace carom
