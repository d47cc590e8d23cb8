/*
 * Keeps the callbacks of a request and runs them when an answer method is called on the listener
 * component. Here the requests answer themselves within the same call: scores succeed with an
 * empty list and identity fails with a fixed message. startLeaderboards has to come first unless a
 * listener already exists, because without one a request stores its callbacks and none of them
 * runs.
 */
#include "engine/bridges/KiOSLeaderboards.h"

#include <fmt/format.h>

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace carom {

namespace {
KiOSLeaderboards* listener() { return findObjectOfType<KiOSLeaderboards>(true); }

// Empty parts are kept, so the count is the number of semicolons plus one: "a;b;" gives "a", "b"
// and "", and empty text gives one empty part.
std::vector<std::string> splitAtSemicolons(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(';'); at != std::string_view::npos; at = text.find(';', from)) {
    parts.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.emplace_back(text.substr(from));
  return parts;
}
}  // namespace

void KiOSLeaderboards::startLeaderboards() {
  // Keeps a repeated start from adding a second listener.
  if (listener()) return;
  KDebug::LogBlue("[KiOSLeaderboards] startLeaderboards");
  GameObject* object = GameObject::create("iOSListenerLeaderboards");
  object->dontDestroyOnLoad();
  object->addComponent<KiOSLeaderboards>();
}

void KiOSLeaderboards::reportScoreWithContext(std::int64_t score, std::uint64_t context, std::string_view boardID) {
  KDebug::LogBlue(fmt::format("[KiOSLeaderboards] reportScoreWithContext -  score: {}, context: {}, boardID: {}", score,
                              context, boardID));
}

void KiOSLeaderboards::loadScoresForFriendsOnBoard(std::string_view, int, ScoresSuccess success, TextCallback fail) {
  // Stored before the answer, which runs inside this call and reads them. A later request replaces
  // the callbacks of an earlier one.
  loadScoresSuccess = std::move(success);
  loadScoresFail = std::move(fail);
  if (KiOSLeaderboards* answering = listener()) answering->scoresDidLoad("");
}

void KiOSLeaderboards::getPlayerIdentity(IdentitySuccess success, TextCallback fail) {
  getIdentitySuccess = std::move(success);
  getIdentityFail = std::move(fail);
  if (KiOSLeaderboards* answering = listener()) {
    answering->onIdentityError("getPlayerIdentity called on a non iOS or tvOS platform");
  }
}

void KiOSLeaderboards::scoresDidLoad(std::string_view rawContent) {
  KDebug::LogBlue("[KiOSLeaderboards] scoresDidLoad - rawContent: " + std::string(rawContent));
  std::vector<nlohmann::json> scores;
  // Parsing does not throw here. Text that is malformed, empty or not an array leaves scores empty
  // and still counts as success; only scoresFailedToLoad runs the failure callback.
  const nlohmann::json decoded = nlohmann::json::parse(rawContent, nullptr, false);
  if (decoded.is_array()) scores.assign(decoded.begin(), decoded.end());
  if (loadScoresSuccess) loadScoresSuccess(scores);
}

void KiOSLeaderboards::scoresFailedToLoad(std::string_view error) {
  KDebug::LogBlue("[KiOSLeaderboards] scoresFailedToLoad - error: " + std::string(error));
  if (loadScoresFail) loadScoresFail(std::string(error));
}

void KiOSLeaderboards::onIdentityError(std::string_view error) {
  KDebug::LogBlue("[KiOSLeaderboards] onIdentityError - error: " + std::string(error));
  if (getIdentityFail) getIdentityFail(std::string(error));
}

void KiOSLeaderboards::onIdentitySuccess(std::string_view rawIdentity) {
  // Checked before the split, which would turn empty text into one empty part and report a wrong
  // count instead of an empty identity.
  if (rawIdentity.empty()) {
    KDebug::LogBlue("[KiOSLeaderboards] onIdentityError - error: empty identity");
    if (getIdentityFail) getIdentityFail("Empty identity");
    return;
  }
  const std::vector<std::string> parts = splitAtSemicolons(rawIdentity);
  // The parts prove the player's identity to a server: only their number is logged.
  KDebug::LogBlue(fmt::format("[KiOSLeaderboards] onIdentitySuccess - identity parts: {}", parts.size()));
  // Only the number of parts is checked, not their content: "a;b;c;d" passes, as does ";;;" with
  // four empty parts, while "a;b;c" fails with a count of 3.
  if (parts.size() != 4) {
    KDebug::LogBlue(fmt::format(
        "[KiOSLeaderboards] onIdentityError - error: provided identity string is not made of 4 parts, but instead is "
        "made of {} parts",
        parts.size()));
    if (getIdentityFail) {
      getIdentityFail(fmt::format("Provided identity string is not made of 4 parts, but instead is made of {} parts",
                                  parts.size()));
    }
    return;
  }
  if (getIdentitySuccess) getIdentitySuccess(parts);
}

}  // namespace carom
