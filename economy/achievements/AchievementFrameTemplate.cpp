/*
 * Builds the object tree of one row and stores each piece in the matching field of the
 * AchievementFrame on its root. registerTemplate hands buildFrame to Templates under the row's
 * name. A new row carries no achievement: its reward icons and collect button start inactive, and
 * setAchievement later fills in the texts, badge and bars and decides what shows.
 */
#include "economy/achievements/AchievementFrameTemplate.h"

#include "economy/achievements/AchievementFrame.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/animation/SimpleAnimationScale.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {
namespace {

constexpr Rgba kMuted = Rgba::fromHex(0x5B6784FF);

Image* quietArt(const std::string& name, Transform* parent, const std::string& art, Vector2 size, Vector2 at) {
  Image* image = PanelStyle::art(name, parent, art, size, at);
  // Decoration must not catch touches, or art drawn over the collect button would swallow its
  // presses.
  image->raycastTarget = false;
  return image;
}

Text* leftLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, Rgba colour) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, colour);
  text->alignment = TextAnchor::MiddleLeft;
  return text;
}

// All the reward icons share this one position, so they start inactive and activateTheOne shows
// one at a time.
GameObject* rewardIcon(const std::string& name, Transform* parent, const std::string& art) {
  GameObject* icon = quietArt(name, parent, art, {90, 90}, {300, 62})->gameObject();
  icon->setActive(false);
  return icon;
}

// The collect button breathes while the reward waits.
SimpleAnimator* breathing(GameObject& button) {
  auto* animator = button.addComponent<SimpleAnimator>();
  animator->duration = 0.9f;
  animator->loops = true;
  auto* scale = button.addComponent<SimpleAnimationScale>();
  // The scale goes from 1 up to 1.08 at 0.45 seconds and back to 1 at 0.9. It ends where it began,
  // so the loop has no jump; the last key and both durations must stay equal for that.
  scale->scaleAll = AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.45f, 1.08f, 0.0f, 0.0f}, {0.9f, 1.0f, 0.0f, 0.0f}});
  scale->duration = 0.9f;
  return animator;
}

void buildFrame(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = {AchievementFrameTemplate::kWidth, AchievementFrameTemplate::kHeight};
  // The preferred size repeats the rect's size, so a layout group that sizes its children gives
  // the row the same dimensions.
  auto* element = root.addComponent<LayoutElement>();
  element->preferredWidth = AchievementFrameTemplate::kWidth;
  element->preferredHeight = AchievementFrameTemplate::kHeight;
  Image* face = root.addComponent<Image>();
  face->sprite = PanelStyle::vectorSprite("ach_row");
  face->raycastTarget = false;
  auto* frame = root.addComponent<AchievementFrame>();
  Transform* at = root.transform();

  frame->achievementIcon = Ref<Image>(quietArt("Badge", at, "", {190, 190}, {-370, 0}));
  Text* title = leftLabel("Title", at, {470, 70}, {-10, 62}, 50, PanelStyle::kInk);
  title->fontStyle = kFontBold;
  frame->title = Ref<Text>(title);
  frame->description = Ref<Text>(leftLabel("Description", at, {470, 80}, {-10, -8}, 38, kMuted));
  // Added before the fill so that it draws beneath it. The fill is 12 units smaller each way (458
  // by 28 inside 470 by 40), which leaves a 6 unit border all round.
  quietArt("FillFrame", at, "screens_bar_frame", {470, 40}, {-10, -78});
  Image* fill = quietArt("Fill", at, "screens_bar_fill", {458, 28}, {-10, -78});
  // A fill amount has an effect only on an image of the Filled type, so updateFill depends on this
  // setting here and on the shine.
  fill->type = Image::Type::Filled;
  frame->fillBar = Ref<Image>(fill);
  // A highlight on the upper half of the bar: 10 high and centred 5 up, it covers 0 to 10 above
  // the middle. Being a child doesn't make it follow the parent's fill amount, so it is kept as
  // fillBarChild and given the same fraction.
  Image* shine = quietArt("Shine", fill->transform(), "screens_bar_fill", {458, 10}, {0, 5});
  shine->type = Image::Type::Filled;
  shine->color.a = 0.5f;
  frame->fillBarChild = Ref<Image>(shine);

  frame->bombRewardIcon = Ref<GameObject>(rewardIcon("BombReward", at, "screens_powerup_bomb"));
  frame->canOfBallsRewardIcon = Ref<GameObject>(rewardIcon("CanOfBallsReward", at, "screens_boost_canofballs"));
  frame->coinRewardIcon = Ref<GameObject>(rewardIcon("CoinReward", at, "ui_coin"));
  frame->freezesRewardIcon = Ref<GameObject>(rewardIcon("FreezeReward", at, "screens_powerup_freeze"));
  frame->malletRewardIcon = Ref<GameObject>(rewardIcon("MalletReward", at, "screens_powerup_mallet"));
  frame->mysteryIcon = Ref<GameObject>(rewardIcon("MysteryReward", at, "ach_mystery"));
  frame->shufflerIcon = Ref<GameObject>(rewardIcon("ShufflerReward", at, "screens_powerup_shuffler"));

  // Overlaps the collect button's place below; updateButton chooses between the two.
  GameObject* count = ScreenCards::group("Count", at, {200, 150}, {350, -40});
  Text* number = PanelStyle::label("CountLabel", count->transform(), {200, 80}, {0, 20}, 64, PanelStyle::kCoral);
  number->fontStyle = kFontBold;
  frame->countLabel = Ref<Text>(number);
  Text* total = PanelStyle::label("OfTotal", count->transform(), {200, 60}, {0, -45}, 36, kMuted);
  // Sits on the label's own object and supplies its text from the key; setAchievement passes the
  // goal as the replacement.
  auto* ofTotal = total->gameObject()->addComponent<LocalizedUIDynamicText>();
  ofTotal->key = "achievement_of_total";
  frame->ofTotalLabel = Ref<LocalizedUIDynamicText>(ofTotal);
  frame->countParent = Ref<GameObject>(count);

  Button* collect = PanelStyle::button("CollectButton", at, "achievement_collect", PanelStyle::kTeal, {330, -45});
  collect->gameObject()->getComponent<RectTransform>()->sizeDelta = {250, 110};
  // The press goes to the frame on the root, not to a component of the button, because the frame
  // holds the handler to collect.
  ScreenCards::bind(collect, frame, &AchievementFrame::collectButtonWasPressed);
  frame->collectButtonParent = Ref<GameObject>(collect->gameObject());
  frame->readyAnimation = Ref<SimpleAnimator>(breathing(*collect->gameObject()));
  // Hidden until setAchievement finds a reward waiting, so an unfilled row offers nothing to
  // press.
  collect->gameObject()->setActive(false);
}

}  // namespace

void AchievementFrameTemplate::registerTemplate() {
  // A second call keeps the recipe already registered under this name.
  if (!Templates::contains(kTemplateName)) Templates::add(kTemplateName, buildFrame);
}

}  // namespace carom
