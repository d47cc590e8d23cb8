/*
 * Plays one session of the game the way a person would, by taps, drags and keys, and reports what
 * the screen and the saved files show. A session starts from a copy of an earlier saved folder or
 * from nothing, boots, plays levels or event stages, and on quitting stores its folder for the
 * next session. Nearly all waiting goes through one method, which also finishes web requests and
 * answers lessons that pop up, so the other methods need not expect them. Waits are counted in
 * game frames, and running out of them is reported as false or as a stuck level.
 */
#include "tests/app/fortnight/FortnightPlayer.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "devtools/screencap/LayoutReport.h"
#include "economy/crafting/CraftingController.h"
#include "economy/hearts/LifeController.h"
#include "engine/time/CloudTime.h"
#include "levels/catalogue/LevelController.h"
#include "meta/events/EventsController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "platform/app/CommandLine.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/DeviceClock.h"
#include "platform/files/FileWriter.h"
#include "platform/launch/LaunchLink.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/services/LocalEngineAnalyticsService.h"
#include "playfield/aim/DragInput.h"
#include "screens/dailies/DailySeededSuccessPanel.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/leaderboard/GameSparksScoreDisplay.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "screens/leaderboard/LevelLeaderboardStrip.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "screens/onboarding/OnboardingV3Panel.h"
#include "services/backend/GameSparksController.h"
#include "tests/support/ScreenTaps.h"
#include "tests/support/net/LoopbackTimeServer.h"
#include "ui/dialogs/AreYouSurePopup.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// These limits turn a level that never ends into a stuck outcome: at most 60 throws, with up to
// 120 seconds of play for the aim or a result to show before each.
constexpr int kLevelTurns = 60;
constexpr int kTurnSeconds = 120;

// A session plays in a copy of the saved folder (the game's own folder goes with it).
fs::path sessionCopyOf(const fs::path& saved) {
  if (saved.empty()) return {};
  // mkdtemp writes the name it made over the X characters, so afterwards this string is the path
  // of the new folder and serves as the copy's target and as the result.
  std::string pattern = (fs::temp_directory_path() / "carom-session-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  fs::copy(saved, pattern, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return pattern;
}

fs::path fortnightFolder() { return fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "fortnight"; }

// A won daily seeded level ends on its own success screen.
bool wonScreenShowing() {
  return MenuController::panelIsShowing(GameSuccessPanel::kPanelName) ||
         MenuController::panelIsShowing(DailySeededSuccessPanel::kPanelName);
}

bool levelResultShowing() {
  return wonScreenShowing() || MenuController::panelIsShowing(GameOverPanel::kPanelName) ||
         MenuController::panelIsShowing(ContinuePanel::kPanelName);
}

// A powerup that waits for a block to be picked; the bomb is thrown by an aimed shot instead.
bool pickWaits() {
  // The panel alone is not enough: it also shows for the bomb, where it does not catch taps and
  // the block is aimed at instead.
  if (!MenuController::panelIsShowing(InteractionPanel::kPanelName)) return false;
  const InteractionPanel* panel = findObjectOfType<InteractionPanel>();
  return panel != nullptr && panel->catchesTaps();
}

// Whether a label's text still carries a slot meant to be filled in.
bool looksLikePlaceholder(const std::string& text) {
  for (const char* mark : {"{0}", "{1}", "%s", "%d", "<1>", "TODO", "Lorem"}) {
    if (text.find(mark) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

FortnightPlayer::FortnightPlayer(const fs::path& dataFolder, std::string session, DateTime now)
    : PlayableGame(sessionCopyOf(dataFolder)), session_(std::move(session)) {
  RenderSystem::current()->resize(1080, 1920);
  // Set before the device clock is replaced, because that clock reads this value anew on each call
  // and follows it when it changes.
  trusted.utc = now;
  // The device's clock stands where trusted time does; the game was built over the system clock.
  DeviceClock::setNow([this] { return DeviceClock::TimePoint(trusted.utc); });
  // Judged by the folder that was asked for, since the base class already plays in a copy. It
  // decides whether boot() has to log in.
  newPlayer = dataFolder.empty();
  goThroughLessons = false;
  introducePowerups = true;
  declineContinueOffers = true;
  fs::create_directories(fortnightFolder() / session_);
}

FortnightPlayer::~FortnightPlayer() {
  // The clock function holds a pointer to this object, so it has to be taken out before the object
  // is gone.
  DeviceClock::setNow({});
  // The next session is a new process, which knows no player yet.
  GameSparksController::resetClassState();
}

bool FortnightPlayer::startedWith(const std::vector<std::string>& words) {
  const CommandLine line = CommandLine::parse(words);
  // Words that do not parse give false and keep no link. A start without a link is valid too.
  if (!line.ok()) return false;
  if (line.link) LaunchLink::keep(*line.link);
  return true;
}

bool FortnightPlayer::boot() {
  if (!test.boot()) return false;
  if (!waitFor([] { return GameFlowController::BootstrapHasCompleted; }, 30)) return false;
  // A fresh install opens no connection by itself, and the social logins' tokens cannot be checked
  // by our backend: the first session logs in by device, and later boots reconnect with it.
  return !newPlayer || !GameSparksController::IsGameSparksEnabled() || logInByDevice();
}

bool FortnightPlayer::logInByDevice() {
  // Shared: the answer may come after this has stopped waiting.
  const auto answer = std::make_shared<std::optional<bool>>();
  GameSparksController::ConnectToGameSparksWithDevice(false, [answer](bool ok) { *answer = ok; });
  // The timeout is tested first, so the answer is read only once it has arrived. A refused login
  // and a late one both give false.
  return waitFor([&] { return answer->has_value(); }, 15) && **answer;
}

void FortnightPlayer::serveNetworkTime() { timeServer_ = std::make_unique<LoopbackTimeServer>(); }

bool FortnightPlayer::networkTimeIsIn() {
  return waitFor([] { return CloudTime::IsReady(); }, 120);
}

bool FortnightPlayer::aimReady() const { return DragInput::isActiveAndWaitingForDragInput(); }

// Each frame finishes pending web requests, then deals with a lesson, and only then looks at the
// condition. A condition that already holds therefore does not end the wait while a lesson is up.
// Callers pass a condition that is always false to let the game run on for a second with lessons
// still answered.
bool FortnightPlayer::waitFor(const std::function<bool()>& condition, int seconds) {
  return test.stepUntil(
      [&] {
        HttpClient::shared().finishAll();
        if (answerLesson()) return false;
        return condition();
      },
      seconds * kFramesPerSecond);
}

// A lesson, as it shows and every second after: a tap anywhere to go on, a tap on what its arrow
// points at, a tap on the "try it" button, a free powerup's claim, a block picked for the mallet, a
// bomb thrown at the lowest block, or a continue offer turned down. True while one needs the player.
bool FortnightPlayer::answerLesson() {
  const bool lesson = PlayfieldHighlightPanel::isCurrentlyActive() ||
                      ScreenTaps::element(OnboardingV3Panel::kPanelName, "TryItButton") != nullptr ||
                      MenuController::panelIsShowing(BuyPowerupPanel::kClaimPanelName) ||
                      (declineContinueOffers && MenuController::panelIsShowing(ContinuePanel::kPanelName)) ||
                      pickWaits();
  if (!lesson) {
    lessonFrames_ = 0;
    return false;
  }
  // The counter goes up once per call while a lesson shows, and an answer is given on the last
  // frame of each second: at 60 frames a second, on calls 60, 120 and so on. The calls between
  // return true, so the wait goes on, and a panel has time to slide in before it is tapped.
  if (lessonFrames_++ % kFramesPerSecond != kFramesPerSecond - 1) return true;
  ++lessonsAnswered;
  if (ScreenTaps::tap(OnboardingV3Panel::kPanelName, "TryItButton")) return true;
  if (MenuController::panelIsShowing(BuyPowerupPanel::kClaimPanelName)) {
    ScreenTaps::tap(BuyPowerupPanel::kClaimPanelName, "Claim");
    return true;
  }
  if (MenuController::panelIsShowing(ContinuePanel::kPanelName)) {
    ScreenTaps::tap(ContinuePanel::kPanelName, "NoThanks");
    return true;
  }
  if (PlayfieldHighlightPanel* shown = PlayfieldHighlightPanel::current();
      shown && PlayfieldHighlightPanel::isCurrentlyActive()) {
    // Only arrowRaise needs a tap on the element it points at. The other modes go on with a tap
    // anywhere, or with the bottom button when the first tap finds nothing. If nothing is lifted
    // yet, the next try comes a second later.
    if (shown->mode() != HighlightMode::arrowRaise) {
      if (!ScreenTaps::tap(PlayfieldHighlightPanel::kPanelName, "AnywhereButton"))
        ScreenTaps::tap(PlayfieldHighlightPanel::kPanelName, "BottomClickToContinue");
    } else if (const RectTransform* pointedAt = shown->liftedElement()) {
      InputSystem::current()->injectClickOn(*pointedAt);
    }
    return true;
  }
  // A powerup that works on a block: the lowest one, tapped where it is drawn (the mallet), or aimed
  // at and thrown like the balls (the bomb, whose panel lets the drag through to the aim).
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const PooledBlock* lowest = director ? director->lowestBlock() : nullptr;
  // With no block to aim at there is nothing to do yet, but the lesson still counts as open.
  if (lowest == nullptr) return true;
  const InteractionPanel* waiting = findObjectOfType<InteractionPanel>();
  if (waiting != nullptr && waiting->catchesTaps()) {
    InputSystem::current()->injectClick(screenOf(lowest->worldPosition()));
  } else if (const BallLauncher* launcher = director->characterBallLauncher(); launcher && aimReady()) {
    const Vector3 from = launcher->transform()->position();
    const Vector3 to = lowest->worldPosition();
    // The upward part is at least 0.5, so a block level with the launcher or below it still gets a
    // shot that goes up. A block 3 to the right and 0.2 above is aimed at along (3, 0.5).
    aimAlong(to.x - from.x, std::max(to.y - from.y, 0.5f));
  }
  return true;
}

bool FortnightPlayer::showing(const char* panel, int seconds) {
  return waitFor([panel] { return MenuController::panelIsShowing(panel); }, seconds);
}

bool FortnightPlayer::gone(const char* panel, int seconds) {
  return waitFor([panel] { return !MenuController::panelIsShowing(panel); }, seconds);
}

// Both the main group and the top panel must be the map, so a popup lying over the map counts as
// not being there yet.
bool FortnightPlayer::onTheMap(int seconds) {
  return waitFor(
      [] { return MenuController::mainGroup() == MapPanel::kPanelName && topPanel() == MapPanel::kPanelName; },
      seconds);
}

// Waits for the element to exist, then for it to stand still, then one more second, and taps. A
// missing element is recorded as a test failure with the buttons on show, so a caller need not
// explain it.
bool FortnightPlayer::press(const std::string& panel, const std::string& element, int seconds) {
  if (!waitFor([&] { return ScreenTaps::element(panel, element) != nullptr; }, seconds)) {
    ADD_FAILURE() << "no " << panel << "/" << element << " to press on " << topPanel()
                  << "; showing:" << buttonsShowing();
    return false;
  }
  // Panels slide in: the tap waits for the element to stand still where it is drawn.
  Vector2 last{-1.0f, -1.0f};
  int still = 0;
  waitFor(
      [&] {
        const RectTransform* rect = ScreenTaps::element(panel, element);
        if (rect == nullptr) return false;
        const Vector2 centre = rect->screenRect().center();
        // Counts frames in a row with exactly the same centre, and any movement sets it back to 0.
        // Half a second of rest is enough. The start value of (-1, -1) lies off the screen, so the
        // first frame normally counts as movement.
        still = centre.x == last.x && centre.y == last.y ? still + 1 : 0;
        last = centre;
        return still >= kFramesPerSecond / 2;
      },
      seconds);
  // The wait above may run out for an element that keeps moving; the tap is then tried all the
  // same.
  waitFor([] { return false; }, 1);
  return ScreenTaps::tap(panel, element);
}

// Unlike press, a level without a button gives false and records no failure, so the caller has to
// check the result.
bool FortnightPlayer::pressLevel(int level) {
  waitFor([] { return false; }, 1);
  const LevelButton* button = MapController::instance() ? MapController::instance()->buttonForLevel(level) : nullptr;
  if (button == nullptr || !button->theButton) return false;
  const RectTransform* rect = button->theButton->gameObject()->getComponent<RectTransform>();
  return rect != nullptr && InputSystem::current()->injectClickOn(*rect);
}

// Drags the list until the entry's centre lies between 30 and 70 percent of the screen height,
// with at most 16 drags. An entry that is not found counts as outside, and the list is then pulled
// up in search of it.
bool FortnightPlayer::scrollTo(const std::string& panel, const std::string& element) {
  const float height = static_cast<float>(Screen::height());
  const float width = static_cast<float>(Screen::width());
  const auto inTheMiddle = [&] {
    const RectTransform* rect = ScreenTaps::element(panel, element);
    const float y = rect ? rect->screenRect().center().y : -1.0f;
    return y > height * 0.3f && y < height * 0.7f;
  };
  for (int drag = 0; drag < 16 && !inTheMiddle(); ++drag) {
    const RectTransform* rect = ScreenTaps::element(panel, element);
    // Screen y grows upwards: an entry below the middle is pulled up.
    const float towards = rect && rect->screenRect().center().y > height * 0.5f ? -1.0f : 1.0f;
    // A finger's drag over a few frames, held still at its end so the list does not fling on.
    InputSystem* input = InputSystem::current();
    // The finger covers 40 percent of the height around the middle. On a screen 1920 high, pulling
    // up goes from y 576 to y 1344, and pulling down goes the other way.
    const Vector2 from{width / 2.0f, height / 2.0f - towards * height * 0.2f};
    const Vector2 to{width / 2.0f, height / 2.0f + towards * height * 0.2f};
    input->injectPointerDown(from);
    for (int i = 1; i <= 8; ++i) {
      input->injectPointerMove(Vector2::lerp(from, to, static_cast<float>(i) / 8.0f));
      test.step();
    }
    test.step(3);
    input->injectPointerUp(to);
    waitFor([] { return false; }, 1);
  }
  // Asked once more because the loop also ends when its drags are used up.
  return inTheMiddle();
}

void FortnightPlayer::pressBack() {
  waitFor([] { return false; }, 1);
  // Press and release fall in separate frames, so the game sees the key go down before it comes
  // up.
  InputSystem::current()->injectKey(Key::Escape, true);
  test.step();
  InputSystem::current()->injectKey(Key::Escape, false);
  test.step();
}

// Throws until a result shows, then names it. With win set, the shots are chosen by soakShot from
// the state of the level; otherwise each one goes straight up. A missing director, an aim that
// does not come back or a level without a result after the last throw gives stuck.
LevelOutcome FortnightPlayer::playLevel(bool win) {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director == nullptr) return LevelOutcome::stuck;
  for (int turn = 0; turn < kLevelTurns; ++turn) {
    if (!waitFor([this] { return levelResultShowing() || aimReady(); }, kTurnSeconds)) return LevelOutcome::stuck;
    if (levelResultShowing()) break;
    BallLauncher* launcher = director->characterBallLauncher();
    if (win) {
      soakShot(*director, *launcher, turn);
    } else {
      aimAlong(0.0f, 1.0f);
    }
    // Waits for the balls to be out, so the next turn does not mistake the aim of this throw for a
    // new one. Running out of the 2 seconds is not an error, since the next turn waits again.
    waitFor([launcher] { return launcher->waitingForBalls(); }, 2);
    if (afterEachThrow) {
      // The hook runs a second into the throw, when balls may still be flying.
      pause(1);
      afterEachThrow();
    }
  }
  // A continue offer is turned down on the way while declining (see answerLesson).
  const bool ended = waitFor(
      [this] {
        return wonScreenShowing() || MenuController::panelIsShowing(GameOverPanel::kPanelName) ||
               (!declineContinueOffers && MenuController::panelIsShowing(ContinuePanel::kPanelName));
      },
      30);
  if (!ended) return LevelOutcome::stuck;
  if (wonScreenShowing()) return LevelOutcome::won;
  // The wait above ended on one of three screens and the won ones are ruled out, so what is left
  // besides game over is a continue offer that was kept open.
  return MenuController::panelIsShowing(GameOverPanel::kPanelName) ? LevelOutcome::lost : LevelOutcome::continueOffered;
}

// An event stage ends on the event's own panels instead of the usual success screen, so it has its
// own tests for won and lost. It is played to win, and afterEachThrow is not called here.
LevelOutcome FortnightPlayer::playStage() {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director == nullptr) return LevelOutcome::stuck;
  const auto won = [] {
    return MenuController::panelIsShowing(EventsController::kProgressPanel) ||
           MenuController::panelIsShowing(EventsController::kSuccessPanel);
  };
  const auto lost = [] {
    return MenuController::panelIsShowing(EventsController::kLostProgressPanel) ||
           MenuController::panelIsShowing(GameOverPanel::kPanelName);
  };
  for (int turn = 0; turn < kLevelTurns; ++turn) {
    if (!waitFor([&] { return won() || lost() || aimReady(); }, kTurnSeconds)) return LevelOutcome::stuck;
    if (won() || lost()) break;
    BallLauncher* launcher = director->characterBallLauncher();
    soakShot(*director, *launcher, turn);
    waitFor([launcher] { return launcher->waitingForBalls(); }, 2);
  }
  if (!waitFor([&] { return won() || lost(); }, 30)) return LevelOutcome::stuck;
  return won() ? LevelOutcome::won : LevelOutcome::lost;
}

// Saves a numbered picture and also checks the text on show: a label with a raw key or an unfilled
// slot fails the test, though the picture is kept.
void FortnightPlayer::screenshot(const std::string& name) {
  waitFor([] { return false; }, 1);
  RenderSystem* render = RenderSystem::current();
  // The frame is asked for before the two steps, so the capture shows the screen as it is after
  // the wait.
  render->requestFrame();
  test.step(2);
  char number[16];
  // The number goes up before it is used and has at least two digits, so a first picture named
  // quit becomes 01_quit.png and the files sort in the order they were taken.
  std::snprintf(number, sizeof number, "%02d_", ++pictures_);
  const fs::path file = fortnightFolder() / session_ / (number + name + ".png");
  EXPECT_TRUE(FrameCapture::savePng(render->capture(), file)) << file;
  for (const ShownText& label : LayoutReport::ofScreen()) {
    EXPECT_FALSE(label.rawKey) << file << ": " << label.object << " shows the key \"" << label.text << "\"";
    EXPECT_FALSE(looksLikePlaceholder(label.text))
        << file << ": " << label.object << " shows a placeholder \"" << label.text << "\"";
  }
}

// Leaves through the back key and the question that follows, then stores the data folder in
// keepIn. It has to start on the map; from elsewhere it records a failure. keepIn is replaced only
// after the game has really ended, so a failed quit leaves the earlier save as it was.
bool FortnightPlayer::quit(const fs::path& keepIn) {
  if (!onTheMap()) {
    ADD_FAILURE() << "quitting from " << topPanel();
    return false;
  }
  pressBack();
  if (!showing(AreYouSurePopup::kPanelName, 5)) return false;
  screenshot("quit");
  if (!press(AreYouSurePopup::kPanelName, "Yes")) return false;
  // The pause on the way out uploads the cloud copy: its exchange ends before the process would.
  const bool ended = test.stepUntil(
      [this] {
        HttpClient::shared().finishAll();
        return test.game().finished();
      },
      10);
  HttpClient::shared().finishAll();
  if (!ended) return false;
  // Queued file writes must reach the disk before the copy, or the next session would start from
  // an older state.
  FileWriter::shared().drain();
  // Cleared first, because a copy over the old folder would bring back files that this session
  // deleted.
  fs::remove_all(keepIn);
  fs::copy(test.dataFolder(), keepIn, fs::copy_options::recursive);
  return true;
}

// A controller that does not exist leaves its fields at their defaults, so this can be called at a
// point where part of the game is not built.
Holdings FortnightPlayer::holdings() {
  Holdings held;
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director != nullptr) {
    held.coins = director->coinCount();
    held.stars = director->starCount();
  }
  if (LifeController* hearts = LifeController::instance()) held.hearts = hearts->livesLeft();
  if (LevelController* catalogue = LevelController::instance()) {
    held.highestCompleted = catalogue->highestLevelCompleted();
    // Goes one level past the highest one won, so the level to be played next is included: with 4
    // completed, levels 1 to 5 are read.
    for (int level = 1; level <= held.highestCompleted + 1; ++level)
      held.starsOnLevel[level] = catalogue->totalStarsEarnedOnLevel(level, "main");
  }
  held.inventory = PowerupController::inventorySummaryAbbreviated();
  if (CraftingController* crafting = CraftingController::instance()) {
    for (const auto& ingredient : crafting->ingredientMap) held.ingredients[ingredient->itemID] = ingredient->count();
    if (const auto active = crafting->getCurrentActivePattern()) held.pattern = active->itemID;
  }
  return held;
}


// The log holds one JSON object per line. A line that does not parse, such as one half written, is
// skipped, and a missing file gives 0.
int FortnightPlayer::analyticsEvents(const std::string& name) const {
  int count = 0;
  std::ifstream lines(test.dataFolder() / LocalEngineAnalyticsService::kFolderName /
                      LocalEngineAnalyticsService::kFileName);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("name", "") == name) ++count;
  }
  return count;
}

// Each row reads as rank and score, with a star before the player's own: second place with 1500
// points is "*2:1500". The list is empty if no row shows within 10 seconds.
std::vector<std::string> FortnightPlayer::levelBoardRows() {
  const auto shownRows = [] {
    std::vector<GameSparksScoreDisplay*> shown;
    const LevelDetailPanel* detail = findObjectOfType<LevelDetailPanel>();
    const LevelLeaderboardStrip* strip = detail ? detail->gameSparksParent.get() : nullptr;
    // The strip and its scroll list may not be there yet while the panel opens; that counts as no
    // rows, and the wait goes on.
    if (strip == nullptr || !strip->scoreDisplayScroll.get()) return shown;
    for (GameSparksScoreDisplay* row :
         strip->scoreDisplayScroll->content->gameObject()->getComponentsInChildren<GameSparksScoreDisplay>()) {
      if (row->gameObject()->activeSelf()) shown.push_back(row);
    }
    return shown;
  };
  std::vector<std::string> rows;
  if (!waitFor([&] { return !shownRows().empty(); }, 10)) return rows;
  // The rows fade and grow in.
  pause(1);
  const SvgDocument* marked = Sprite::fromLibrary(LeaderboardStripTemplate::kOwnRowArt).vector;
  // The rows are looked up again after the pause instead of keeping pointers from before it, as
  // the list may have been rebuilt meanwhile.
  for (GameSparksScoreDisplay* row : shownRows()) {
    EXPECT_EQ(row->isMe(), row->isMeImage->sprite.vector == marked) << "the marker follows the own row";
    rows.push_back((row->isMe() ? "*" : "") + row->rankLabel->text + ":" + std::to_string(row->shownScore()));
  }
  return rows;
}

}  // namespace carom
