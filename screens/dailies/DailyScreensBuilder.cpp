/*
 * Builds the object trees of the daily screens in code and fills the references their components
 * work through. Small helpers make keyed texts, pictures, groups and button connections; the entry
 * panels share a root and a boost row, and the success panel gets two animators that call back
 * into it. Each panel is switched off only after its children are in place. The badge and the
 * leaderboard block are built for a parent given by the caller, and the badge is used in two of
 * the panels and in the block.
 */
#include "screens/dailies/DailyScreensBuilder.h"

#include <string>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/celebration/CelebrationShower.h"
#include "screens/dailies/DailyChallengeInfoPanel.h"
#include "screens/dailies/DailySeededBadgeDisplay.h"
#include "screens/dailies/DailySeededInfoPanel.h"
#include "screens/dailies/DailySeededLeaderboardDisplay.h"
#include "screens/dailies/DailySeededSuccessPanel.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/core/Objects.h"
#include "screens/leaderboard/GameSparksScoreDisplay.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "screens/leveldetail/BoostToggleArea.h"
#include "screens/leveldetail/LevelDetailTemplate.h"
#include "screens/leveldetail/StartWithBoostButton.h"
#include "screens/neighbours/LevelStartBoosts.h"
#include "ui/animation/SimpleAnimationAction.h"
#include "ui/animation/SimpleAnimationScale.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelMover.h"
#include "ui/panels/PanelStyle.h"
#include "ui/panels/PanelUIButtonTwiddler.h"
#include "ui/panels/ScreenCards.h"
#include "ui/text/LocalizedUIDynamicText.h"
#include "ui/text/LocalizedUIText.h"

namespace carom {
namespace {

// Pictures are numbered from 0, so five cover tiers 0 to 4; the badge shows the last one for
// higher tiers.
constexpr int kTierPictures = 5;
constexpr Rgba kNightInk = Rgba::fromHex(0x2A2D6EFF);
constexpr Rgba kStarlight = Rgba::fromHex(0xFFE9A8FF);

// Attaches a text key rather than a fixed string, so the words come from the localised text
// component. Labels whose words are set at run time are made without it.
Text* keyed(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize, Rgba colour,
            const std::string& key) {
  Text* text = PanelStyle::label(name, parent, size, at, fontSize, colour);
  text->gameObject()->addComponent<LocalizedUIText>()->key = key;
  return text;
}

Text* bold(Text* text) {
  text->fontStyle = kFontBold;
  return text;
}

// A holder whose children appear and vanish together when it is switched on or off.
GameObject* group(const std::string& name, Transform* parent) { return PanelStyle::fullScreen(name, parent)->gameObject(); }

// Pictures made here ignore presses, so one lying over a button does not catch the press meant for
// it.
Image* decoration(const std::string& name, Transform* parent, const std::string& art, Vector2 size, Vector2 at) {
  Image* image = PanelStyle::art(name, parent, art, size, at);
  image->raycastTarget = false;
  return image;
}

// The handler holds a reference and checks it at each press, so a press after the panel is gone
// does nothing. Both arguments take part in deducing Panel, so a method inherited from a base
// class needs the type spelled out, as with onPress<DailyInfoPanel> for playDidPress.
template <class Panel>
void onPress(Button* button, Panel* panel, void (Panel::*action)()) {
  button->onClick().connect([target = Ref<Panel>(panel), action] {
    if (Panel* pressed = target.get()) (pressed->*action)();
  });
}

// The root of an entry panel: modal over the map, the shared close button shown.
RectTransform* entryRoot(Transform* root, const char* name) {
  RectTransform* rect = PanelStyle::fullScreen(name, root);
  rect->gameObject()->addComponent<PanelMover>()->panelIsModal = true;
  rect->gameObject()->addComponent<PanelUIButtonTwiddler>()->showClose = true;
  PanelStyle::backdrop(rect->transform());
  return rect;
}

// Places the caption 150 units above the row, so y = -320 puts the caption at -170 and the row at
// -320. The toggles go into the panel's list, which the base class boots, refreshes and queues;
// without this call the list stays empty and play queues no boosts.
void addBoosts(DailyInfoPanel& panel, Transform* card, float y) {
  keyed("BoostCaption", card, {800, 70}, {0, y + 150}, 48, PanelStyle::kTeal, "menu_level_boosts");
  GameObject* row = ScreenCards::group("Boosts", card, {900, 220}, {0, y});
  panel.boostButtons = BoostToggleArea::addToggles(row->transform(), 260.0f);
}

void buildChallengeInfo(Transform* root) {
  RectTransform* rect = entryRoot(root, DailyChallengeInfoPanel::kPanelName);
  auto* panel = rect->gameObject()->addComponent<DailyChallengeInfoPanel>();
  Transform* card = PanelStyle::card(rect->transform(), {PanelStyle::kCardWidth, 1320})->transform();
  decoration("Header", card, "daily_challenge_header", {420, 420}, {0, 400});
  bold(keyed("Title", card, {820, 110}, {0, 140}, PanelStyle::kTitleSize, PanelStyle::kCoral, "daily_challenge_title"));
  keyed("Info", card, {780, 240}, {0, -20}, 50, PanelStyle::kInk, "daily_challenge_info");
  addBoosts(*panel, card, -320);
  onPress<DailyInfoPanel>(PanelStyle::button("PlayButton", card, "events_play", PanelStyle::kTeal, {0, -540}), panel,
          &DailyInfoPanel::playDidPress);
  rect->gameObject()->setActive(false);
}

void buildSeededInfo(Transform* root) {
  RectTransform* rect = entryRoot(root, DailySeededInfoPanel::kPanelName);
  auto* panel = rect->gameObject()->addComponent<DailySeededInfoPanel>();
  Image* sky = decoration("Card", rect->transform(), "daily_seeded_card", {PanelStyle::kCardWidth, 1400}, {0, 0});
  Transform* card = sky->transform();
  decoration("Header", card, "daily_seeded_header", {520, 300}, {0, 520});
  bold(keyed("Title", card, {820, 110}, {0, 330}, PanelStyle::kTitleSize, kStarlight, "daily_seeded_title"));
  keyed("Info", card, {780, 200}, {0, 200}, 46, PanelStyle::kWhite, "daily_seeded_info");
  keyed("TierCaption", card, {420, 60}, {-170, -20}, 48, kStarlight, "daily_seeded_your_tier");
  // The badge sits at x = 210, right of its caption at x = -170, on the same line y = -20. It
  // starts at tier 0, and drawDetails writes the player's tier into it whenever the panel moves in
  // or is shown again.
  panel->tierBadge = Ref<DailySeededBadgeDisplay>(DailyScreensBuilder::badge(card, 200, 210, -20));
  addBoosts(*panel, card, -360);
  onPress<DailyInfoPanel>(PanelStyle::button("PlayButton", card, "events_play", PanelStyle::kGold, {0, -570}), panel,
          &DailyInfoPanel::playDidPress);
  rect->gameObject()->setActive(false);
}

// An action track of the animator on `host`, at `seconds` into its play.
void actionAt(SimpleAnimator& animator, float seconds, std::function<void()> action) {
  // Each action gets a child object of its own, so an animator can carry several, and the child is
  // then added to the animator's list.
  GameObject* object = GameObject::create("Action", animator.transform());
  auto* track = object->addComponent<SimpleAnimationAction>();
  track->rule.forwardTrigger = seconds;
  track->rule.inclusive = true;
  track->forwardAction = std::move(action);
  animator.childAnimations.emplace_back(object);
}

// Loading, result and retry prompt are separate groups handed to the panel, which can then switch
// whole states instead of single labels. This function leaves all three on; only the share button,
// the confetti and the panel as a whole are switched off here.
void buildSeededSuccess(Transform* root) {
  RectTransform* rect = PanelStyle::fullScreen(DailySeededSuccessPanel::kPanelName, root);
  GameObject* object = rect->gameObject();
  object->addComponent<PanelMover>()->panelIsModal = true;
  Image* sky = decoration("Sky", rect->transform(), "daily_seeded_sky", {1080, 1920}, {0, 0});
  // Replaces the fixed 1080 x 1920 given above, so the sky covers the panel on screens of other
  // proportions.
  sky->gameObject()->getComponent<RectTransform>()->stretchToParent();
  auto* panel = object->addComponent<DailySeededSuccessPanel>();
  // The animation actions below capture this reference instead of the bare pointer, so an action
  // that fires after the panel is gone finds null and does nothing.
  const Ref<DailySeededSuccessPanel> target(panel);
  Transform* face = rect->transform();

  decoration("Ribbon", face, "screens_ribbon", {1020, 230}, {0, 700});
  panel->titleLabel = Ref<Text>(bold(PanelStyle::label("Title", face, {820, 130}, {0, 715}, 84, PanelStyle::kWhite)));
  panel->levelNumber = Ref<Text>(bold(PanelStyle::label("Header", face, {860, 90}, {0, 540}, 64, kStarlight)));

  GameObject* loading = group("Loading", face);
  panel->loadingPanel = Ref<GameObject>(loading);
  decoration("Dish", loading->transform(), "daily_seeded_loading", {300, 300}, {0, 150});
  panel->scoreSubmitDisplay =
      Ref<Text>(PanelStyle::label("Submitting", loading->transform(), {820, 160}, {0, -80}, 54, PanelStyle::kWhite));

  GameObject* result = group("Result", face);
  panel->resultPanel = Ref<GameObject>(result);
  Transform* shown = result->transform();
  // The score labels share one group entered in scoreObjects, so the whole score can be hidden
  // while the badge and tier name stay.
  GameObject* score = group("Score", shown);
  panel->scoreObjects.emplace_back(score);
  panel->thisScore = Ref<Text>(bold(PanelStyle::label("ThisScore", score->transform(), {800, 150}, {0, 380}, 120,
                                                      PanelStyle::kGold)));
  Text* best = PanelStyle::label("HighScore", score->transform(), {800, 80}, {0, 270}, 54, PanelStyle::kWhite);
  auto* bestText = best->gameObject()->addComponent<LocalizedUIDynamicText>();
  bestText->key = "daily_seeded_best";
  panel->highScore = Ref<LocalizedUIDynamicText>(bestText);

  DailySeededBadgeDisplay* badge = DailyScreensBuilder::badge(shown, 340, 0, 30);
  panel->tierBadge = Ref<DailySeededBadgeDisplay>(badge);
  panel->tierNameText =
      Ref<Text>(bold(PanelStyle::label("TierName", shown, {800, 100}, {0, -190}, 72, kStarlight)));
  panel->retryMessage =
      Ref<Text>(PanelStyle::label("RetryMessage", shown, {820, 120}, {0, -300}, 48, PanelStyle::kWhite));

  // The countdown and the prize note occupy the same part of the screen, around y = -450, so they
  // are in separate groups that can be swapped.
  GameObject* countdown = group("Countdown", shown);
  panel->countdownFrameParent = Ref<GameObject>(countdown);
  keyed("NextIn", countdown->transform(), {700, 60}, {0, -410}, 44, kStarlight, "daily_seeded_next_in");
  panel->prizeAvailableInTime =
      Ref<Text>(bold(PanelStyle::label("NextTime", countdown->transform(), {700, 80}, {0, -480}, 60, PanelStyle::kWhite)));
  GameObject* replayMessage = group("ReplayMessage", shown);
  panel->replayMessageParent = Ref<GameObject>(replayMessage);
  GameObject* prize = group("PrizeWaiting", shown);
  panel->prizeAvailableParent = Ref<GameObject>(prize);
  decoration("Chest", prize->transform(), "daily_seeded_prize", {180, 180}, {-300, -450});
  keyed("PrizeNote", prize->transform(), {560, 160}, {80, -450}, 46, kStarlight, "daily_seeded_prize_waiting");

  // This button hangs from the result group and goes when that group is hidden, while the
  // leaderboards button beside it at x = 220 and the share button hang from the face and do not.
  Button* replay = PanelStyle::button("ReplayButton", shown, "daily_seeded_replay", PanelStyle::kGold, {-220, -650});
  onPress(replay, panel, &DailySeededSuccessPanel::replayLevelButtonWasPressed);
  panel->tryAgainButton = Ref<GameObject>(replay->gameObject());
  Button* boards =
      PanelStyle::button("LeaderboardsButton", face, "daily_seeded_leaderboards", PanelStyle::kTeal, {220, -650});
  onPress(boards, panel, &DailySeededSuccessPanel::mapButtonWasPressed);
  Button* share = PanelStyle::button("ShareButton", face, "menu_share", PanelStyle::kGold, {330, 560});
  share->gameObject()->getComponent<RectTransform>()->sizeDelta = {220, 110};
  onPress(share, panel, &DailySeededSuccessPanel::shareButtonWasPressed);
  panel->shareButton = Ref<GameObject>(share->gameObject());
  share->gameObject()->setActive(false);

  // The reveal of the result, which stops for the tier rise half-way; the rise swells the badge
  // and puts the new tier on it at its peak.
  auto* reveal = result->addComponent<SimpleAnimator>();
  reveal->duration = 1.2f;
  // Fires at 0.6 of 1.2 seconds, exactly half-way, so both numbers have to change together if the
  // length is altered.
  actionAt(*reveal, 0.6f, [target] {
    if (DailySeededSuccessPanel* p = target.get()) p->triggerUpdateTierAnimation();
  });
  panel->panelAnimator = Ref<SimpleAnimator>(reveal);
  GameObject* badgeObject = badge->gameObject();
  auto* rise = badgeObject->addComponent<SimpleAnimator>();
  rise->duration = 1.0f;
  auto* swell = badgeObject->addComponent<SimpleAnimationScale>();
  // The scale goes from 1 to 1.35 at 0.5 and back to 1. The action below also fires at 0.5 seconds
  // of a one second play, so the picture changes when the badge is largest; moving either number
  // alone breaks the match.
  swell->scaleAll = AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.35f}, {1.0f, 1.0f}});
  actionAt(*rise, 0.5f, [target] {
    if (DailySeededSuccessPanel* p = target.get()) p->triggerUpdateBadgeAndText();
  });
  panel->upgradeTierAnimator = Ref<SimpleAnimator>(rise);

  GameObject* retry = group("RetryPrompt", face);
  panel->retryPromptParent = Ref<GameObject>(retry);
  PanelStyle::backdrop(retry->transform());
  Transform* retryCard = PanelStyle::card(retry->transform(), {PanelStyle::kCardWidth, 700})->transform();
  keyed("RetryNote", retryCard, {780, 200}, {0, 170}, 52, PanelStyle::kInk, "daily_seeded_retry_prompt");
  panel->retryPanelScoreDisplay =
      Ref<Text>(bold(PanelStyle::label("RetryScore", retryCard, {780, 120}, {0, 0}, 96, PanelStyle::kCoral)));
  onPress(PanelStyle::button("RetryButton", retryCard, "daily_seeded_retry_button", PanelStyle::kTeal, {0, -200}),
          panel, &DailySeededSuccessPanel::retryPostButtonWasPressed);

  RectTransform* confetti = PanelStyle::fullScreen("Confetti", face);
  panel->confettiParticlesRawImage = Ref<CelebrationShower>(confetti->gameObject()->addComponent<CelebrationShower>());
  confetti->gameObject()->setActive(false);
  object->setActive(false);
}

}  // namespace

// Both anchors sit at the parent's middle, so x and y are offsets from its centre. The parts scale
// with `size`: at 200 the rays are 320 across, the glow 260 and the glint 70, placed at 56, 60
// from the centre.
DailySeededBadgeDisplay* DailyScreensBuilder::badge(Transform* parent, float size, float x, float y) {
  RectTransform* root = RectTransform::create("TierBadge", parent);
  root->anchorMin = root->anchorMax = {0.5f, 0.5f};
  root->sizeDelta = {size, size};
  root->setAnchoredPosition({x, y});
  auto* badge = root->gameObject()->addComponent<DailySeededBadgeDisplay>();
  Transform* at = root->transform();
  badge->glowVectors =
      Ref<GameObject>(decoration("GlowVectors", at, "daily_badge_rays", {size * 1.6f, size * 1.6f}, {0, 0})->gameObject());
  badge->glow = Ref<GameObject>(decoration("Glow", at, "daily_badge_glow", {size * 1.3f, size * 1.3f}, {0, 0})->gameObject());
  badge->image = Ref<Image>(decoration("Picture", at, "daily_tier_0", {size, size}, {0, 0}));
  badge->sheen = Ref<GameObject>(decoration("Sheen", at, "daily_badge_sheen", {size, size}, {0, 0})->gameObject());
  badge->glint = Ref<GameObject>(
      decoration("Glint", at, "daily_badge_glint", {size * 0.35f, size * 0.35f}, {size * 0.28f, size * 0.3f})->gameObject());
  for (int tier = 0; tier < kTierPictures; ++tier) {
    badge->imageTierSVGS.push_back(PanelStyle::vectorSprite("daily_tier_" + std::to_string(tier)));
  }
  // Comes last because it needs the references and pictures set above; it leaves only the tier 0
  // picture showing, with the effects off.
  badge->setBadgeDisplay(0);
  return badge;
}

// Builds the card, then the three groups the block switches between, and returns it hidden; the
// block's own refresh switches it on if the daily leaderboard is allowed.
DailySeededLeaderboardDisplay* DailyScreensBuilder::leaderboardBlock(Transform* parent) {
  Image* card = decoration("DailySeededLeaderboard", parent, "daily_seeded_board", {940, 760}, {0, 0});
  auto* block = card->gameObject()->addComponent<DailySeededLeaderboardDisplay>();
  const Ref<DailySeededLeaderboardDisplay> target(block);
  Transform* face = card->transform();
  bold(keyed("Title", face, {860, 90}, {0, 310}, 60, kStarlight, "leaderboard_type_header_daily"));

  GameObject* loading = group("Loading", face);
  block->dailyLeaderboardLoadingDisplay = Ref<GameObject>(loading);
  decoration("Dish", loading->transform(), "daily_seeded_loading", {220, 220}, {0, 40});
  keyed("LoadingNote", loading->transform(), {800, 80}, {0, -140}, 46, PanelStyle::kWhite, "daily_seeded_loading");

  GameObject* progress = group("Standings", face);
  block->dailyLeaderboardProgressDisplay = Ref<GameObject>(progress);
  block->tierBadge = Ref<DailySeededBadgeDisplay>(badge(progress->transform(), 150, -330, 170));
  block->dailyLeaderboardTierText =
      Ref<Text>(bold(PanelStyle::label("TierName", progress->transform(), {400, 80}, {-60, 170}, 56, kStarlight)));
  RectTransform* rows = RectTransform::create("Rows", progress->transform());
  rows->anchorMin = rows->anchorMax = {0.5f, 0.5f};
  rows->sizeDelta = {1100, 190};
  rows->setAnchoredPosition({0, -20});
  // At 0.8 scale the 1100 unit row strip takes 880 units, which fits inside the 940 unit card.
  rows->transform()->setLocalScale({0.8f, 0.8f, 1.0f});
  auto* line = rows->gameObject()->addComponent<HorizontalLayoutGroup>();
  line->childAlignment = TextAnchor::MiddleCenter;
  // The layout only positions the rows; with control and expansion off they keep the size of their
  // recipe.
  line->childControlWidth = line->childControlHeight = false;
  line->childForceExpandWidth = line->childForceExpandHeight = false;
  // This first row marks where the block puts its pooled rows and is hidden once they exist. If
  // the recipe gives nothing, the reference stays empty and the block shows no rows.
  if (GameObject* first = instantiate(LeaderboardStripTemplate::kRowTemplate, rows->transform())) {
    block->firstDailyLeaderboardDisplay = Ref<GameSparksScoreDisplay>(first->getComponent<GameSparksScoreDisplay>());
  }
  block->dailyLeaderboardFinishesTimePrefix = Ref<Text>(
      keyed("PrizeIn", progress->transform(), {420, 60}, {-200, -190}, 44, kStarlight, "events_prize_available_in"));
  block->dailyLeaderboardFinishesInTimerText = Ref<Text>(
      bold(PanelStyle::label("PrizeTime", progress->transform(), {420, 70}, {-200, -255}, 56, PanelStyle::kWhite)));
  Button* play = PanelStyle::button("PlayDailySeededButton", progress->transform(), "events_play", PanelStyle::kGold,
                                    {230, -230});
  onPress(play, block, &DailySeededLeaderboardDisplay::playDailyEventButtonWasPressed);

  GameObject* prize = group("Prize", face);
  block->dailyLeaderboardPrizeDisplay = Ref<GameObject>(prize);
  decoration("Chest", prize->transform(), "daily_seeded_prize", {260, 260}, {-250, 60});
  keyed("PrizeNote", prize->transform(), {460, 200}, {180, 90}, 44, PanelStyle::kWhite, "daily_seeded_prize_waiting");
  Button* claim = PanelStyle::button("ClaimPrizeButton", prize->transform(), "daily_seeded_claim", PanelStyle::kTeal,
                                     {0, -230});
  onPress(claim, block, &DailySeededLeaderboardDisplay::prizeButtonWasPressed);
  // The starting state matches what a refresh sets, loading alone, and the card stays off until
  // then.
  loading->setActive(true);
  progress->setActive(false);
  prize->setActive(false);
  card->gameObject()->setActive(false);
  return block;
}

void DailyScreensBuilder::build(Transform* interfaceRoot) {
  buildChallengeInfo(interfaceRoot);
  buildSeededInfo(interfaceRoot);
  buildSeededSuccess(interfaceRoot);
}

}  // namespace carom
