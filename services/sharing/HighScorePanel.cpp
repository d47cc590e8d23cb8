/*
 * Builds and runs the panel that shows a score over a picture and offers to share it. The context
 * brings score, level and completion; before moving in, the panel draws a picture and fills in the
 * labels, and once in it has ShareCamera capture a separate view of the same values. A good
 * capture uncovers the card and plays the pop, while a failed one closes the panel. Sharing sends
 * a text through ShareController and closes the panel too. The completion waits until the panel
 * has moved out.
 */
#include "services/sharing/HighScorePanel.h"

#include "engine/config/EnvironmentController.h"
#include "engine/random/CosmeticRandom.h"
#include "foundation/state/GameStateController.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "services/sharing/ShareCamera.h"
#include "services/sharing/ShareController.h"
#include "ui/animation/SimpleAnimationBoing.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/CloseButtonPanelControl.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Commas go in from the right, so each insertion leaves the positions still to come unchanged:
// 1234567 becomes "1234,567", then "1,234,567". The sign is put back last, so it never counts as a
// digit.
std::string groupedScore(int value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

// Replaces each occurrence of the marker. The search resumes after the inserted value, so a value
// that contains the marker cannot make the loop run forever.
std::string filled(std::string text, std::string_view marker, const std::string& value) {
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
  return text;
}

Text* keyedTitle(const char* name, Transform* at, const char* key, Vector2 position) {
  Text* title = PanelStyle::label(name, at, {780, 120}, position, PanelStyle::kTitleSize, PanelStyle::kCoral);
  title->fontStyle = kFontBold;
  title->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return title;
}

void buildHighScorePanel(GameObject& root) {
  RectTransform* card = ScreenCards::panelCard(root, {PanelStyle::kCardWidth, 1300}, true);
  root.addComponent<CloseButtonPanelControl>();
  auto* panel = root.addComponent<HighScorePanel>();
  Transform* at = card->transform();
  // Both titles sit at the same position; setPanelContext leaves just one of them active.
  panel->highScore =
      Ref<GameObject>(keyedTitle("HighScoreTitle", at, "share_high_score_title", {0, 540})->gameObject());
  panel->goodScore =
      Ref<GameObject>(keyedTitle("GoodScoreTitle", at, "share_good_score_title", {0, 540})->gameObject());

  // Picture, score and level hang under one group, so the pop scales them together.
  GameObject* picture = ScreenCards::group("Picture", at, {720, 720}, {0, 80});
  Image* art = PanelStyle::art("ShareImage", picture->transform(), "share_burst", {720, 720}, {0, 0});
  art->raycastTarget = false;
  panel->shareImage = Ref<Image>(art);
  Text* score = PanelStyle::label("Score", picture->transform(), {680, 130}, {0, -200}, 96, PanelStyle::kWhite);
  score->fontStyle = kFontBold;
  panel->scoreLabel = Ref<Text>(score);
  GameObject* level = ScreenCards::group("LevelParent", picture->transform(), {400, 100}, {0, 280});
  panel->levelLabel =
      Ref<Text>(PanelStyle::label("Level", level->transform(), {400, 100}, {0, 0}, 64, PanelStyle::kWhite));
  panel->levelParent = Ref<GameObject>(level);
  auto* animator = picture->addComponent<SimpleAnimator>();
  animator->duration = 0.4f;
  auto* pop = picture->addComponent<SimpleAnimationBoing>();
  pop->targetTransform = Ref<Transform>(picture->transform());
  pop->deactivateAuto = false;
  // The scale starts at 0.85, overshoots to 1.06 at 0.6 along the curve and settles at 1, the
  // picture's normal size.
  pop->scaleAllForward = AnimationCurve({{0.0f, 0.85f}, {0.6f, 1.06f}, {1.0f, 1.0f}});
  pop->scaleAllReverse = pop->scaleAllForward;
  panel->animator = Ref<SimpleAnimator>(animator);

  // Covers the whole card while the capture runs. It takes no raycasts, so it does not block
  // touches meant for the controls it covers.
  Image* flash = PanelStyle::art("WhiteThing", at, "share_flash", {PanelStyle::kCardWidth, 1300}, {0, 0});
  flash->raycastTarget = false;
  panel->whiteThing = Ref<GameObject>(flash->gameObject());
  ScreenCards::bind(PanelStyle::button("ShareButton", at, "menu_share", PanelStyle::kTeal, {0, -470}), panel,
                    &HighScorePanel::shareWasPressed);
  // These lists are filled after addComponent has constructed the panel, which is why the shuffle
  // bag is built at the first context and not in the constructor.
  panel->svgs = {"share_burst", "share_blocks", "share_trophy"};
  panel->tweetKeys = {"social_tweet_score_1", "social_tweet_score_2", "social_tweet_score_3"};
}

}  // namespace

HighScorePanel::HighScorePanel() {
  // The back key reaches the panel by these names.
  addMessageHandler("closeWasPressed", &HighScorePanel::closeWasPressed);
  addMessageHandler("shareWasPressed", &HighScorePanel::shareWasPressed);
}

void HighScorePanel::registerTemplate() { Templates::add(kPanelName, buildHighScorePanel); }

void HighScorePanel::showHighScoreShare(int score, int levelNumber, Action completion) {
  // A missing setting counts as off. Without a completion the setting is not looked at and the
  // panel opens.
  if (completion && !EnvironmentController::instance().boolForKey("enable high score share popup", false)) {
    completion();
    return;
  }
  MenuController::showUI(kPanelName, Context{std::move(completion), score, levelNumber});
}

void HighScorePanel::setPanelContext(const std::any& context) {
  // Done once per panel object: later showings keep the bag, and so its draw order, along with the
  // lastSeen held in memory. If no picture was stored, lastSeen keeps its starting "none", which
  // matches no picture name.
  if (!hasBooted) {
    hasBooted = true;
    lastSeen = GameStateController::playerStringForKey(kLastSeenKey, lastSeen);
    assetBag_ = ShuffleBag<std::string>(svgs);
  }
  // A context of another type leaves the earlier completion, score and level in place.
  if (const Context* given = contextAs<Context>(context)) {
    completion = given->action;
    scoreToShow = given->score;
    levelNumber = given->levelNumber;
  }
  setActive(highScore, false);
  setActive(goodScore, true);
}

void HighScorePanel::panelWillMoveIn() {
  svgToShow = assetBag_.Next();
  // Draws again at most twice when the picture repeats the last one; the limit keeps a bag holding
  // a single picture from looping forever. The result is stored at once, so the next session
  // avoids it too.
  for (int redraw = 0; redraw < 2 && svgToShow == lastSeen; ++redraw) svgToShow = assetBag_.Next();
  lastSeen = svgToShow;
  GameStateController::setPlayerStringForKey(kLastSeenKey, lastSeen);
  if (Image* image = shareImage.get()) image->sprite = PanelStyle::vectorSprite(svgToShow);
  if (SimpleAnimator* pop = animator.get()) pop->moveToFront();
  setActive(whiteThing, false);
  if (Text* label = scoreLabel.get()) label->text = groupedScore(scoreToShow);
  // Level 0 is shown as a level; a negative number means none, and its label is emptied and its
  // group hidden.
  if (Text* label = levelLabel.get()) {
    label->text = levelNumber < 0 ? ""
                                  : filled(LocalizedTextLookup::stringForKey("menu_level_short"), "<1>",
                                           std::to_string(levelNumber));
  }
  setActive(levelParent, levelNumber >= 0);
}

// The cover goes on before the capture is asked for and stays until the answer arrives. The
// callback holds a Ref, so an answer that comes after the panel is gone is dropped.
void HighScorePanel::panelDidMoveIn() {
  setActive(whiteThing, true);
  const Ref<HighScorePanel> self(this);
  ShareCamera::screenShot(scoreToShow, levelNumber, svgToShow, [self](bool ok) {
    if (HighScorePanel* panel = self.get()) panel->screenShotComplete(ok);
  });
}

// On failure the panel just closes and the cover stays on as it leaves; panelWillMoveIn hides it
// for the next showing.
void HighScorePanel::screenShotComplete(bool ok) {
  if (!ok) {
    MenuController::popUI();
    return;
  }
  setActive(whiteThing, false);
  if (SimpleAnimator* pop = animator.get()) pop->goForward(nullptr);
}

// Chooses a line and fills in its markers. An empty map name or "main" picks one of tweetKeys at
// random, while another map or an empty list takes the plain line. The level comes from the
// running PlaytimeOverseer when there is one, otherwise from the context. The score goes in first;
// it holds only digits, commas and perhaps a minus sign, so the "<2>" pass cannot alter it.
std::string HighScorePanel::shareText() const {
  const PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  const std::string& map = director ? director->session().levelMap : std::string();
  // A level of an event shares the plain score line.
  const bool eventLevel = !map.empty() && map != "main";
  const std::string key =
      eventLevel || tweetKeys.empty()
          ? std::string("social_tweet_score_only_1")
          : tweetKeys[static_cast<std::size_t>(CosmeticRandom::index(static_cast<int>(tweetKeys.size())))];
  const int level = director ? director->levelNumber() : levelNumber;
  return filled(filled(LocalizedTextLookup::stringForKey(key), "<1>", groupedScore(scoreToShow)), "<2>",
                std::to_string(level));
}

// The text is made and handed over before the panel is popped, while its score and level are still
// those on show.
void HighScorePanel::shareWasPressed() {
  ShareController::ShareScreenshot(shareText());
  MenuController::popUI();
}

void HighScorePanel::closeWasPressed() { MenuController::popUI(); }

void HighScorePanel::panelDidMoveOut() {
  if (completion) {
    // Moved to a local and cleared first, so a completion that shows this panel again can set its
    // own without having it wiped afterwards.
    const Action done = std::move(completion);
    completion = nullptr;
    done();
  }
}

}  // namespace carom
