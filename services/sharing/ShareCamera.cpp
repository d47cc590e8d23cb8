/*
 * Lays out a hidden square view with artwork, score, level and logo, and shows it only while a
 * share picture is captured. build creates the objects once and keeps references to them;
 * screenShot then fills them through compose, turns the view on and hands a centred square of the
 * screen to ShareController. When the answer comes, the view is hidden before the caller's
 * completion runs.
 */
#include "services/sharing/ShareCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "services/sharing/ShareController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// Canvas units of the view's square as laid out; the capture scales it to the capture size.
constexpr float kViewSide = 1000.0f;

// "12,345": the number format of the share texts.
std::string grouped(int value) {
  // The minus sign is kept out of the digits, so -1234 becomes "-1,234" and no comma can follow
  // the sign.
  std::string digits = std::to_string(value < 0 ? -value : value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

// Returns the background and hands back its text through label. The text is a child of the
// background, so hiding the returned object hides both.
GameObject* badge(const std::string& name, Transform* parent, Vector2 position, Text*& label) {
  Image* back = PanelStyle::art(name, parent, "share_badge", {560, 140}, position);
  back->raycastTarget = false;
  label = PanelStyle::label(name + "Label", back->transform(), {520, 120}, {0, 0}, 84, PanelStyle::kInk);
  label->fontStyle = kFontBold;
  return back->gameObject();
}

}  // namespace

ShareCamera* ShareCamera::build() {
  // A canvas of its own, drawn over every panel.
  GameObject* object = GameObject::create("ShareCamera");
  auto* root = object->addComponent<RectTransform>();
  object->addComponent<Canvas>()->sortingOrder = kSortingOrder;
  object->addComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  // compose and screenShot work only through the references stored below, and each one is tested
  // before use.
  auto* camera = object->addComponent<ShareCamera>();
  // The component stays on an active object, so it can be found; its view shows only to be captured.
  RectTransform* shown = PanelStyle::fullScreen("ShareViewHolder", root->transform());
  camera->viewHolder = Ref<GameObject>(shown->gameObject());
  RectTransform* view = RectTransform::create("ShareView", shown->transform());
  view->sizeDelta = {kViewSide, kViewSide};
  camera->canvasRect = Ref<RectTransform>(view);
  Image* art = PanelStyle::art("Artwork", view->transform(), "share_burst", {kViewSide, kViewSide}, {0, 0});
  art->raycastTarget = false;
  camera->imageSVG = Ref<Image>(art);
  Text* score = nullptr;
  camera->scoreBackground = Ref<GameObject>(badge("Score", view->transform(), {0, -250}, score));
  camera->scoreLabel = Ref<Text>(score);
  Text* level = nullptr;
  camera->levelBackground = Ref<GameObject>(badge("Level", view->transform(), {0, 360}, level));
  camera->levelLabel = Ref<Text>(level);
  Image* logo = PanelStyle::art("Logo", view->transform(), "share_logo", {420, 140}, {0, -410});
  logo->raycastTarget = false;
  camera->logo = Ref<GameObject>(logo->gameObject());
  // Hidden only after everything is in place; screenShot switches the holder on and off from here
  // on.
  shown->gameObject()->setActive(false);
  return camera;
}

// Fills the view for one capture. A negative score or level means there is none: its text is
// emptied and its badge hidden, while 0 is shown as a real value. The logo needs at least one of
// the two, so a picture with neither is artwork alone.
void ShareCamera::compose(int score, int level, const std::string& artwork) {
  if (Text* label = scoreLabel.get()) label->text = score < 0 ? "" : grouped(score);
  setActive(scoreBackground, score >= 0);
  if (Text* label = levelLabel.get()) {
    std::string text = LocalizedTextLookup::stringForKey("menu_level_short");
    if (const std::size_t at = text.find("<1>"); at != std::string::npos) text.replace(at, 3, std::to_string(level));
    label->text = level < 0 ? "" : text;
  }
  setActive(levelBackground, level >= 0);
  setActive(logo, score >= 0 || level >= 0);
  if (Image* image = imageSVG.get()) image->sprite = PanelStyle::vectorSprite(artwork);
  // The square fills the shorter side of the screen, as the capture's square does.
  if (RectTransform* view = canvasRect.get()) {
    // The layout stays in 1000-unit coordinates and only the scale changes. A parent of 1200 by
    // 2000 gives a side of 1200 and a scale of 1.2; without a parent the scale is 1.
    const RectTransform* parent = view->parentRect();
    const float side = parent ? std::min(parent->rect().width, parent->rect().height) : kViewSide;
    const float scale = side / kViewSide;
    view->transform()->setLocalScale({scale, scale, 1.0f});
  }
}

// Without a shared instance the completion gets false straight away, so a caller waiting for an
// answer is not left hanging.
void ShareCamera::screenShot(int score, int level, const std::string& artwork, Completion completion) {
  ShareCamera* self = instance();
  if (self == nullptr) {
    if (completion) completion(false);
    return;
  }
  self->compose(score, level, artwork);
  setActive(self->viewHolder, true);
  // Centres the largest square that fits. On a 1080 by 1920 screen the side is 1080, x is 0 and y
  // is (1920 - 1080) / 2 = 420, which matches where compose's scaled view lies.
  const int side = std::min(Screen::width(), Screen::height());
  const ShareController::ScreenArea square{(Screen::width() - side) / 2, (Screen::height() - side) / 2, side, side};
  const Ref<ShareCamera> camera(self);
  ShareController::CaptureScreenshot(square, std::make_pair(self->captureWidth, self->captureHeight),
                                     [camera, completion](bool ok) {
                                       // The view is drawn over the panels, so it goes away before
                                       // the caller reacts. If the camera has been destroyed
                                       // meanwhile, hiding is skipped but the completion still
                                       // runs.
                                       if (ShareCamera* shown = camera.get()) setActive(shown->viewHolder, false);
                                       if (completion) completion(ok);
                                     });
}

}  // namespace carom
