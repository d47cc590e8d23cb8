/*
 * Builds in code the object trees that the leaderboard classes work on, and wires their parts into
 * the components' Ref fields. The two row recipes are registered by name, and build then
 * instantiates the score recipe for its template row, so registerRow has to run first. The strip
 * holds a log-in area and a scores area side by side in the tree, and LevelLeaderboardStrip later
 * chooses which one shows. What build returns is inactive until clearGameSparksDisplay switches it
 * on.
 */
#include "screens/leaderboard/LeaderboardStripTemplate.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectMask2D.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "screens/leaderboard/GameSparksLevelDisplay.h"
#include "screens/leaderboard/GameSparksScoreDisplay.h"
#include "screens/leaderboard/LevelLeaderboardStrip.h"
#include "screens/text/ScreenText.h"
#include "ui/animation/SimpleAnimationBoing.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/movers/BBFloatyNoRotation.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// A row is 40 units lower than the strip, which leaves 20 above and below it when centred.
constexpr Vector2 kRowSize{220, 190};
constexpr Vector2 kStripSize{900, 230};

// The row grows in and shakes through its body; its own rectangle is what the strip lays out.
void buildRow(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  // The same width is set here and as the preferred width: setWidth changes both together, and
  // runShowAnimation takes the preferred one as the full width.
  rect->sizeDelta = kRowSize;
  auto* layout = root.addComponent<LayoutElement>();
  layout->preferredWidth = kRowSize.x;
  layout->preferredHeight = kRowSize.y;
  auto* group = root.addComponent<CanvasGroup>();
  auto* row = root.addComponent<GameSparksScoreDisplay>();
  row->itemLayout = Ref<LayoutElement>(layout);
  row->canvasGroup = Ref<CanvasGroup>(group);

  // Everything visible hangs under this child, so the shake and the pop can move it without
  // disturbing the rectangle that the strip lays out.
  RectTransform* body = RectTransform::create("Body", root.transform());
  body->sizeDelta = kRowSize;
  auto* shake = body->gameObject()->addComponent<BBFloatyNoRotation>();
  shake->speed = {40.0f, 52.0f, 1.0f};
  shake->magnitude = {6.0f, 4.0f, 0.0f};
  // Off until runAffectedAnimation switches it on for the length of one shake.
  shake->setEnabled(false);
  row->affectedShake = Ref<BBFloatyNoRotation>(shake);
  auto* animator = root.addComponent<SimpleAnimator>();
  animator->duration = 0.3f;
  auto* pop = root.addComponent<SimpleAnimationBoing>();
  pop->targetTransform = Ref<Transform>(body->transform());
  pop->deactivateAuto = false;
  // The body swells to 1.15 times its size halfway and settles at 1, so either end of the
  // animation leaves the row at normal size.
  pop->scaleAllForward = AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.15f}, {1.0f, 1.0f}});
  pop->scaleAllReverse = pop->scaleAllForward;
  row->showAnimation = Ref<SimpleAnimator>(animator);

  Image* face = PanelStyle::art("Face", body->transform(), LeaderboardStripTemplate::kOtherRowArt, kRowSize, {0, 0});
  face->raycastTarget = false;
  // The face doubles as the marker: showMarker swaps its picture between the own and the other
  // art, so there is no separate badge object.
  row->isMeImage = Ref<Image>(face);
  row->meSvg = LeaderboardStripTemplate::kOwnRowArt;
  row->notMeSvg = LeaderboardStripTemplate::kOtherRowArt;
  RectTransform* avatar = RectTransform::create("Avatar", body->transform());
  avatar->sizeDelta = {64, 64};
  avatar->setAnchoredPosition({-62, 52});
  auto* picture = avatar->gameObject()->addComponent<RawImage>();
  picture->raycastTarget = false;
  row->avatarImage = Ref<RawImage>(picture);
  // Hidden until LeaderboardRowPicture has a texture to show, and it is that class which switches
  // it on.
  avatar->gameObject()->setActive(false);
  Text* rank = PanelStyle::label("Rank", body->transform(), {200, 60}, {0, 55}, 44, PanelStyle::kCoral);
  rank->fontStyle = kFontBold;
  row->rankLabel = Ref<Text>(rank);
  row->nameLabel = Ref<Text>(PanelStyle::label("Name", body->transform(), {200, 50}, {0, 0}, 36, PanelStyle::kInk));
  Text* score = PanelStyle::label("Score", body->transform(), {200, 50}, {0, -52}, 40, PanelStyle::kInk);
  score->fontStyle = kFontBold;
  row->scoreLabel = Ref<Text>(score);
}

constexpr Vector2 kLevelRowSize{900, 120};

// A wide row of a map's highest-level board: marker face, picture, rank, name and level.
void buildLevelRow(GameObject& root) {
  auto* rect = root.addComponent<RectTransform>();
  rect->sizeDelta = kLevelRowSize;
  auto* row = root.addComponent<GameSparksLevelDisplay>();
  Image* face =
      PanelStyle::art("Face", root.transform(), LeaderboardStripTemplate::kOtherLevelRowArt, kLevelRowSize, {0, 0});
  face->raycastTarget = false;
  row->isMeImage = Ref<Image>(face);
  row->meSvg = LeaderboardStripTemplate::kOwnLevelRowArt;
  row->notMeSvg = LeaderboardStripTemplate::kOtherLevelRowArt;
  // Measured from the row's centre, the columns stay clear of each other: rank -425 to -315,
  // picture -302 to -218, name -170 to 210, level 230 to 430, all within the row's 450 on either
  // side. Widening one means moving its neighbours.
  Text* rank = PanelStyle::label("Rank", root.transform(), {110, 80}, {-370, 0}, 44, PanelStyle::kCoral);
  rank->fontStyle = kFontBold;
  row->rankLabel = Ref<Text>(rank);
  RectTransform* avatar = RectTransform::create("Avatar", root.transform());
  avatar->sizeDelta = {84, 84};
  avatar->setAnchoredPosition({-260, 0});
  auto* picture = avatar->gameObject()->addComponent<RawImage>();
  picture->raycastTarget = false;
  row->avatarImage = Ref<RawImage>(picture);
  avatar->gameObject()->setActive(false);
  row->nameLabel = Ref<Text>(PanelStyle::label("Name", root.transform(), {380, 70}, {20, 0}, 40, PanelStyle::kInk));
  Text* level = PanelStyle::label("Level", root.transform(), {200, 70}, {330, 0}, 42, PanelStyle::kInk);
  level->fontStyle = kFontBold;
  row->levelLabel = Ref<Text>(level);
}

RectTransform* area(const std::string& name, Transform* parent) {
  RectTransform* rect = PanelStyle::fullScreen(name, parent);
  return rect;
}

}  // namespace

void LeaderboardStripTemplate::registerRow() {
  // Only the recipe is stored here; the row's objects are made when the name is instantiated.
  Templates::add(kRowTemplate, buildRow);
  Templates::add(kLevelRowTemplate, buildLevelRow);
}

LevelLeaderboardStrip* LeaderboardStripTemplate::build(Transform* parent, Vector2 position,
                                                       std::function<void()> logInPressed) {
  Image* back = PanelStyle::art("Leaderboard", parent, "screens_strip", kStripSize, position);
  // The background takes no touches, so they are left to the log-in button and the scroll view.
  back->raycastTarget = false;
  GameObject* root = back->gameObject();
  auto* strip = root->addComponent<LevelLeaderboardStrip>();

  RectTransform* logIn = area("Log In", root->transform());
  strip->gameSparksLogInParent = Ref<GameObject>(logIn->gameObject());
  // A fully transparent image over the whole area gives the button a surface to be tapped on, so a
  // tap beside the icon or text counts too.
  logIn->gameObject()->addComponent<Image>()->color.a = 0.0f;
  logIn->gameObject()->addComponent<Button>()->onClick().connect(std::move(logInPressed));
  Image* icon = PanelStyle::art("Log In Icon", logIn->transform(), "screens_login", {110, 110}, {-300, 0});
  strip->gameSparksLogInIcon = Ref<Image>(icon);
  PanelStyle::label("Log In Text", logIn->transform(), {600, 120}, {70, 0}, 46, PanelStyle::kInk)->text =
      ScreenText::text("menu_leaderboard_login");

  RectTransform* scores = area("Scores", root->transform());
  strip->gameSparksScoresParent = Ref<GameObject>(scores->gameObject());
  // The loading dots and the "no scores" text share the middle of the scores area;
  // clearGameSparksDisplay and the answer to requestScores see to it that they aren't shown
  // together.
  Image* loading = PanelStyle::art("Loading", scores->transform(), "ui_wait_dots", {200, 70}, {0, 0});
  strip->gameSparksLoadingDisplay = Ref<GameObject>(loading->gameObject());
  Text* none = PanelStyle::label("No Scores", scores->transform(), {800, 100}, {0, 0}, 48, PanelStyle::kInk);
  none->text = ScreenText::text("menu_leaderboard_no_scores");
  strip->gameSparksNoScores = Ref<GameObject>(none->gameObject());

  RectTransform* view = RectTransform::create("Scroll", scores->transform());
  view->anchorMin = view->anchorMax = {0.5f, 0.5f};
  // The view is 860 by 190, 20 units in from either end of the strip, and the mask cuts off rows
  // that reach past it.
  view->sizeDelta = {kStripSize.x - 40, kRowSize.y};
  view->gameObject()->addComponent<RectMask2D>();
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  scroll->vertical = false;
  RectTransform* content = RectTransform::create("Content", view->transform());
  // Pinned to the view's left edge and stretched over its height, with the pivot on the left, so
  // the content grows to the right as rows are added.
  content->anchorMin = {0, 0};
  content->anchorMax = {0, 1};
  content->pivot = {0, 0.5f};
  content->sizeDelta = {0, 0};
  auto* layout = content->gameObject()->addComponent<HorizontalLayoutGroup>();
  layout->spacing = 16;
  // The group places its children but leaves their sizes alone, which is why a growing row has to
  // set its own rectangle's width. No spare width is shared out either.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  // The content's width follows its children: three rows of 220 with two gaps of 16 make 692,
  // which still fits the view of 860.
  content->gameObject()->addComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = Ref<RectTransform>(content);
  scroll->viewport = Ref<RectTransform>(view);
  strip->scoreDisplayScroll = Ref<ScrollRect>(scroll);
  strip->scoreDisplayLayout = Ref<HorizontalLayoutGroup>(layout);

  // It lives among the rows rather than over them, so place can put it into a gap in the ranks
  // just by sibling order.
  Image* separator = PanelStyle::art("Separator", content->transform(), "screens_separator", {60, kRowSize.y}, {0, 0});
  separator->raycastTarget = false;
  strip->gameSparksScoreSeparator = Ref<GameObject>(separator->gameObject());
  GameObject* row = instantiate(kRowTemplate, content->transform());
  strip->firstGameSparksScoreDisplay = Ref<GameSparksScoreDisplay>(row->getComponent<GameSparksScoreDisplay>());
  // This row is the pattern for the strip's pool; left active it would take up a place of its own
  // among the scores.
  row->setActive(false);
  root->setActive(false);
  return strip;
}

}  // namespace carom
