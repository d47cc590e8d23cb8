/*
 * Presses a random button out of those the bot finds available for this panel, less the excluded
 * names. The same filtered set feeds the action list, where each button becomes an entry of its
 * own through offerButton. Two further entries work on that list itself: they search the filled
 * actions for keys starting with iterationPrefix and perform the next match or a random one. The
 * prefix methods therefore need fillActionList to have run first.
 */
#include "devtools/tasks/AutotestRandomPick.h"

#include <algorithm>

#include "engine/collections/ListExtensions.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/StringExtensions.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"

namespace carom {

void AutotestRandomPick::queueTasks() {
  AutotestController* bot = controller();
  if (bot == nullptr) return;
  bot->queueWait();
  queue(&AutotestRandomPick::pickButton);
  bot->queueWait();
}

bool AutotestRandomPick::excluded(const Button& button) const {
  const std::string& name = button.gameObject()->name();
  // Names must match in full, apart from case; part of a name excludes nothing.
  return std::any_of(exclusionList.begin(), exclusionList.end(),
                     [&name](const std::string& entry) { return AsciiCase::equal(entry, name); });
}

std::vector<Button*> AutotestRandomPick::pressableButtons() {
  AutotestController* bot = controller();
  if (bot == nullptr) return {};
  std::vector<Button*> buttons = bot->currentlyAvailableButtons(gameObject());
  // Asked afresh on each call, so a press chooses from what is available at that moment, while
  // listed entries keep the set found when the list was filled.
  std::erase_if(buttons, [this](const Button* button) { return excluded(*button); });
  return buttons;
}

void AutotestRandomPick::pickButton() {
  const std::vector<Button*> buttons = pressableButtons();
  if (!buttons.empty()) pressButton(ListExtensions::PickRandom(buttons));
}

void AutotestRandomPick::offerButton(Button& button) {
  const std::string name = button.gameObject()->name();
  // Both the task and the button are held through Refs and checked when the action runs, since
  // either may be gone by then.
  actions.emplace_back("[" + name + "]", [self = Ref<AutotestRandomPick>(this), target = Ref<Button>(&button)] {
    if (self && target) self->pressButton(target.get());
  });
}

void AutotestRandomPick::fillActionList() {
  const Ref<AutotestRandomPick> self(this);
  actions.emplace_back("Pick Random Button", [self] {
    if (self) self->pickButton();
  });
  actions.emplace_back("Next Prefix Button", [self] {
    if (self) self->nextActionThatMatchesPrefix();
  });
  actions.emplace_back("Random Prefix Button", [self] {
    if (self) self->randomActionThatMatchesPrefix();
  });
  for (Button* button : pressableButtons()) offerButton(*button);
}

// The results point into actions and keep its order. They hold only until that vector changes, so
// they are gathered anew on each call and not stored.
std::vector<const AutotestAction*> AutotestRandomPick::prefixCandidates() const {
  // Lowered to suit the lowered keys, so "[Play" and "[play" find the same entries.
  const std::string prefix = AsciiCase::toLower(iterationPrefix);
  std::vector<const AutotestAction*> candidates;
  for (const AutotestAction& action : actions) {
    if (StringExtensions::StartsWithFast(action.keyToLowered, prefix)) candidates.push_back(&action);
  }
  return candidates;
}

void AutotestRandomPick::reportNoPrefixMatch() {
  if (AutotestController* bot = controller()) bot->logActionError("Cannot find item that matches prefix: " + iterationPrefix);
}

void AutotestRandomPick::nextActionThatMatchesPrefix() {
  const std::vector<const AutotestAction*> candidates = prefixCandidates();
  if (candidates.empty()) {
    reportNoPrefixMatch();
    return;
  }
  // A single match is performed without moving lastActionIndex, so the walk resumes from its old
  // place once there are more matches.
  if (candidates.size() == 1) {
    candidates.front()->performAction();
    return;
  }
  // The index starts at -1, so the first call performs entry 0; with three matches the calls go 0,
  // 1, 2, 0. It outlives the candidate list, and the bounds check also covers a list that has
  // shrunk: after index 4, three matches start again at 0.
  ++lastActionIndex;
  if (lastActionIndex >= static_cast<int>(candidates.size())) lastActionIndex = 0;
  candidates[static_cast<std::size_t>(lastActionIndex)]->performAction();
}

void AutotestRandomPick::randomActionThatMatchesPrefix() {
  const std::vector<const AutotestAction*> candidates = prefixCandidates();
  const std::string prefix = AsciiCase::toLower(iterationPrefix);
  // Logs the matches and their count before the empty check, so a failed search also shows a count
  // of 0.
  for (const AutotestAction* candidate : candidates) {
    KDebug::LogColor("FFFFFF", "these match: " + candidate->keyToLowered + " " + prefix);
  }
  KDebug::LogColor("FFFFFF", "FOUND ACTIONS: " + std::to_string(candidates.size()));
  if (candidates.empty()) {
    reportNoPrefixMatch();
    return;
  }
  // Drawn independently of lastActionIndex, so a random pick does not disturb the walk through the
  // matches.
  ListExtensions::PickRandom(candidates)->performAction();
}

}  // namespace carom
