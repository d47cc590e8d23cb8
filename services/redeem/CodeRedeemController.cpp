/*
 * Runs one support-code redeem at a time, from the code to a single status for the caller.
 * redeemCustomerSupportCode loads the used codes and calls tryRedeemCode, which either reports at
 * once or leaves a request in pending_. update polls that request and passes the finished answer
 * through answerArrived to handleAnswer. On success, levels and ad removal are applied directly,
 * while coins and items go through a chain of reveals that ends in the success report. The
 * callback, the code and the request are single fields, so a second redeem started meanwhile
 * replaces them.
 */
#include "services/redeem/CodeRedeemController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateList.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/Objects.h"
#include "platform/net/HttpRequest.h"
#include "playfield/powerups/PowerupController.h"
#include "services/adverts/AdNetworkController.h"
#include "services/backend/BackendSdk.h"
#include "services/backend/GameSparksController.h"
#include "services/redeem/RedeemGrants.h"
#include "services/redeem/RedeemReveal.h"
#include "ui/dialogs/PleaseWaitPanel.h"

namespace carom {
namespace {

using nlohmann::json;

// Null when there is no backend controller or it has no SDK component; tryRedeemCode then reports
// a failure.
BackendSdk* backendSdk() {
  GameSparksController* backend = GameSparksController::instance();
  return backend ? backend->backendSdkComponent.get() : nullptr;
}

}  // namespace

CodeRedeemController* CodeRedeemController::find() { return findObjectOfType<CodeRedeemController>(); }

// For example, "ABCD-1234" becomes "ABCD... (9 characters)".
std::string CodeRedeemController::maskedCode(const std::string& code) {
  return code.substr(0, 4) + "... (" + std::to_string(code.size()) + " characters)";
}

// didBoot makes repeated calls harmless, so a redeem can call this itself without dropping codes
// added since the first load.
void CodeRedeemController::bootstrap() {
  if (didBoot) return;
  didBoot = true;
  GameStateList list(kStateKey);
  // The count is entry 0, so code i sits at entry i + 1. With a count of 3 but only 3 entries in
  // the list, the loop reads two codes.
  const int count = list.nextInt(0);
  codesAlreadyRedeemed.clear();
  // An entry missing past the end of the list is skipped.
  for (int i = 0; i < count && i + 1 < list.stateCount(); ++i) codesAlreadyRedeemed.push_back(list.nextString(""));
}

bool CodeRedeemController::hasAlreadyRedeemed(const std::string& code) const {
  return std::ranges::find(codesAlreadyRedeemed, code) != codesAlreadyRedeemed.end();
}

void CodeRedeemController::redeemCustomerSupportCode(const std::string& code, Completion completion) {
  // The used codes must be in memory first: the check below needs them, and rememberCode would
  // otherwise overwrite the saved list with a shorter one.
  bootstrap();
  completionAction = std::move(completion);
  firstTry = true;
  lastCode = code;
  tryRedeemCode(code);
}

// Also the entry point for the retry, so it leaves firstTry, lastCode and the callback as
// redeemCustomerSupportCode set them.
void CodeRedeemController::tryRedeemCode(const std::string& code) {
  codeWhatWeAreCurrentlyRedeeming = code;
  if (code.empty()) return report(SupportCodeStatus::noCode);
  // A code known to be used is answered locally after a delay, without a request.
  if (hasAlreadyRedeemed(code)) {
    KDebug::Log("[CodeRedeemController] Code Already Redeemed, client side check");
    return reportLater(SupportCodeStatus::alreadyClaimed, kClaimedDelay);
  }
  std::vector<std::pair<std::string, std::string>> fields{{"supportid", code}};
  // Without a state controller the form carries the code alone.
  if (const GameStateController* state = GameStateController::instance()) {
    fields.emplace_back("gamestate", state->base64State());
    fields.emplace_back("gameid", gameName);
  }
  BackendSdk* sdk = backendSdk();
  customerSupportURL = sdk ? sdk->serviceUrl + kRedeemPath : std::string();
  KDebug::Log("[CodeRedeemController] Sending request to: " + customerSupportURL);
  pending_ = sdk ? sdk->postForm(kRedeemPath, fields, kTimeoutSeconds) : nullptr;
  if (!pending_) {
    // Without a logged-in player the backend could not tell whose code it is.
    KDebug::LogError(std::string("[CodeRedeemController] [REDEEM]: Got error from the server: ") +
                     "not logged in to the backend");
    return report(SupportCodeStatus::failed);
  }
  KDebug::Log("[CodeRedeemController] Sending request...");
}

void CodeRedeemController::update() {
  if (!pending_ || !pending_->isDone()) return;
  // Moving the request out empties pending_, so the next frame can't handle the same answer again,
  // and a callback that starts a new redeem can fill pending_ without destroying the request being
  // read here.
  const std::shared_ptr<HttpRequest> finished = std::move(pending_);
  answerArrived(*finished);
}

void CodeRedeemController::answerArrived(const HttpRequest& request) {
  if (request.isNetworkError() || request.responseCode() != 200) {
    const std::string error =
        request.isNetworkError() ? request.error() : "HTTP status " + std::to_string(request.responseCode());
    KDebug::LogError("[CodeRedeemController] [REDEEM]: Got error from the server: " + error);
    // Reported as a failure, so the player learns the code did not go through and can try again.
    return report(SupportCodeStatus::failed);
  }
  const std::string body = request.text();
  KDebug::Log("[CodeRedeemController] Got response from the server: " + body);
  // With exceptions turned off, malformed JSON gives a discarded value, which fails the object
  // check below like any other non-object.
  const json answer = json::parse(body, nullptr, false);
  if (!answer.is_object()) {
    KDebug::LogError("[CodeRedeemController] [REDEEM]: Got error from the server: the answer is not a JSON object");
    return report(SupportCodeStatus::failed);
  }
  handleAnswer(answer);
}

// The message decides the outcome, compared without regard to case. A missing or non-string
// message counts as empty text and so falls through to the errorMessage check.
void CodeRedeemController::handleAnswer(const json& answer) {
  const auto message = answer.find("message");
  const std::string text = message != answer.end() && message->is_string() ? message->get<std::string>() : "";
  if (AsciiCase::equal(text, "success")) {
    KDebug::Log("[CodeRedeemController] DUMP: " + answer.dump(-1, ' ', false, json::error_handler_t::replace));
    const auto data = answer.find("data");
    // An answer without data grants nothing, and the code isn't remembered, so it can be tried
    // again.
    if (data == answer.end()) return report(SupportCodeStatus::failed);
    KDebug::Log("[CodeRedeemController] LIST: " + std::to_string(data->is_array() ? data->size() : 0));
    const RedeemGrants grants = RedeemGrants::fromData(*data);
    unlockLevels(grants.levels);
    if (grants.adFree) AdNetworkController::unlockNoAdsIAP();
    // Remembered before the reveals start, so the code counts as used even if the player leaves
    // halfway through them.
    rememberCode(codeWhatWeAreCurrentlyRedeeming);
    return redeemAll(grants);
  }
  if (AsciiCase::equal(text, "claimed")) {
    // The backend may know of a use that the local list lacks; storing it lets the next attempt be
    // answered without a request.
    rememberCode(codeWhatWeAreCurrentlyRedeeming);
    return reportLater(SupportCodeStatus::alreadyClaimed, kClaimedDelay);
  }
  if (AsciiCase::equal(text, "not found")) return report(SupportCodeStatus::noCode);
  // An answer with an errorMessage is retried once. firstTry is cleared before the delay, so a
  // second such answer ends in the failed report below.
  if (answer.contains("errorMessage") && firstTry) {
    firstTry = false;
    AnimationHelper::playAfterDelay(this, kRetryDelay, [this] { tryRedeemCode(lastCode); });
    return;
  }
  report(SupportCodeStatus::failed);
}

// The list is rewritten whole, count first, in the layout that bootstrap reads. Duplicates are
// dropped so that the count doesn't grow with repeated claims.
void CodeRedeemController::rememberCode(const std::string& code) {
  if (code.empty() || hasAlreadyRedeemed(code)) return;
  codesAlreadyRedeemed.push_back(code);
  GameStateList list(kStateKey);
  list.reset();
  list.pushState(static_cast<int>(codesAlreadyRedeemed.size()));
  for (const std::string& used : codesAlreadyRedeemed) list.pushState(used);
  list.save(false);
}

// Progress only moves up: a level of 0, or one already reached, changes nothing. With level 5
// unlocked and a grant of 8, levels 5, 6 and 7 are completed, which opens 8, and worlds are
// completed up to level 7.
void CodeRedeemController::unlockLevels(int level) {
  LevelController* levels = LevelController::instance();
  if (level <= 0 || levels == nullptr) return;
  const int highest = levels->highestLevelUnlocked();
  const int target = std::min(level, levels->highestAvailableLevel(std::nullopt));
  if (highest >= target) return;
  PowerupController* powerups = PowerupController::instance();
  for (int number = highest; number < target; ++number) {
    const LevelController::LevelRef meta = levels->levelWithNumber(number, std::nullopt, std::nullopt);
    // A number without a level is passed over, so a gap in the catalogue doesn't stop the unlock.
    if (!meta) continue;
    levels->levelWasCompleted(meta, 1);
    if (powerups) powerups->unlockPowerupsIfRequired(number, std::nullopt);
  }
  levels->completeWorldsUpToLevel(target - 1);
}

void CodeRedeemController::redeemAll(const RedeemGrants& grants) {
  // The wait panel has to go before the first reveal appears.
  PleaseWaitPanel::hide();
  auto batches = std::make_shared<std::vector<std::vector<std::string>>>(grants.rewardBatches());
  revealBatch(std::move(batches), 0);
}

// Shows one batch and continues with the next from the reveal's callback. An index past the end
// means that all are done, so a grant without coins or items reports success straight away. The
// batches are shared because they must outlive this call, and the Ref ends the chain if the
// controller is gone.
void CodeRedeemController::revealBatch(std::shared_ptr<std::vector<std::vector<std::string>>> batches,
                                       std::size_t index) {
  if (index >= batches->size()) return report(SupportCodeStatus::success);
  const Ref<CodeRedeemController> self(this);
  RedeemReveal::current().reveal((*batches)[index], [self, batches, index] {
    if (CodeRedeemController* controller = self.get()) controller->revealBatch(batches, index + 1);
  });
}

void CodeRedeemController::report(SupportCodeStatus status) {
  if (completionAction) completionAction(status);
}

// The callback is looked up when the delay ends, not when this is called.
void CodeRedeemController::reportLater(SupportCodeStatus status, float delay) {
  AnimationHelper::playAfterDelay(this, delay, [this, status] { report(status); });
}

}  // namespace carom
