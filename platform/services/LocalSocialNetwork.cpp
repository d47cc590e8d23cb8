/*
 * Answers social logins, score lists, score posts and profile pictures without the real network. A
 * login fetches a backend account and turns it into token_, which gates the graph calls: without
 * it they answer an error. Graph paths are split into id, edge and query, and the edge picks the
 * work; scores go through backend_ and pictures are computed on the spot. token_ and the session
 * in backend_ belong together, so logging out and resetting clear both.
 */
#include "platform/services/LocalSocialNetwork.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/core/MainThreadQueue.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

constexpr const char* kSocialScoreBoard = "social";
constexpr const char* kSocialNotLoggedIn = "the player is not logged in";

std::int64_t socialUnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "/<id>/<edge>?<query>" split into its three parts.
struct SocialGraphPath {
  std::string id;
  std::string edge;
  std::string query;
};

// The second slash is required and a '?' counts only after it. For "/42/scores?score=7" the slash
// is at 3 and the '?' at 10, so the edge takes 10 - 3 - 1 = 6 characters from index 4: "scores".
// Without a '?' the query stays empty.
std::optional<SocialGraphPath> socialGraphPath(const std::string& path) {
  if (!path.starts_with('/')) return std::nullopt;
  const std::size_t slash = path.find('/', 1);
  if (slash == std::string::npos) return std::nullopt;
  const std::size_t question = path.find('?', slash);
  SocialGraphPath parts;
  parts.id = path.substr(1, slash - 1);
  parts.edge = path.substr(slash + 1, question == std::string::npos ? std::string::npos : question - slash - 1);
  if (question != std::string::npos) parts.query = path.substr(question + 1);
  return parts;
}

std::optional<std::int64_t> postedScoreIn(const std::string& query) {
  constexpr std::string_view kKey = "score=";
  if (!query.starts_with(kKey)) return std::nullopt;
  std::int64_t score = 0;
  const char* first = query.data() + kKey.size();
  const char* last = query.data() + query.size();
  const auto [end, error] = std::from_chars(first, last, score);
  // The number has to fill the rest of the query: "score=120" gives 120, while "score=12a" stops
  // early, "score=" has no digits and a value beyond 64 bits reports an error, so these three give
  // none.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return score;
}

}  // namespace

LocalSocialNetwork& LocalSocialNetwork::shared() {
  static LocalSocialNetwork network;
  return network;
}

void LocalSocialNetwork::initialize(Done done) {
  MainThreadQueue::post([this, done = std::move(done)] {
    initialized_ = true;
    if (done) done();
  });
}

void LocalSocialNetwork::logAppEvent(const std::string& name, const EventParameters& parameters) {
  ++appEvents_;
  Log::info("[LocalSocialNetwork] app event " + name + " with " + std::to_string(parameters.size()) + " parameters");
}

void LocalSocialNetwork::logInWithReadPermissions(const std::vector<std::string>& permissions, LoginAnswer answer) {
  logIn(permissions, std::move(answer));
}

void LocalSocialNetwork::logInWithPublishPermissions(const std::vector<std::string>& permissions, LoginAnswer answer) {
  logIn(permissions, std::move(answer));
}

void LocalSocialNetwork::logIn(const std::vector<std::string>& permissions, LoginAnswer answer) {
  LoginChoice choice = LoginChoice::accept;
  // Each login call takes one scripted choice at once, before its answer is posted, so two logins
  // started in a row use two entries.
  if (!script_.empty()) {
    choice = script_.front();
    script_.pop_front();
  }
  // A scripted cancel or failure leaves token_ alone, so an earlier login stays in force.
  if (choice != LoginChoice::accept) {
    MainThreadQueue::post([choice, answer = std::move(answer)] {
      LoginResult result;
      result.cancelled = choice == LoginChoice::cancel;
      if (!result.cancelled) result.error = "the login dialog failed";
      answer(result);
    });
    return;
  }
  backend_.logIn(
      [this, permissions, answer = std::move(answer)](const std::optional<LocalServiceBackend::Account>& account) {
        LoginResult result;
        if (!account) {
          result.error = "the social network cannot be reached";
          return answer(result);
        }
        // Grants add up for the same user: a read login followed by one for "publish_actions"
        // leaves the token with both sets, each name once. Another user starts from an empty list.
        std::vector<std::string> granted =
            token_ && token_->userId == account->userId ? token_->permissions : std::vector<std::string>();
        for (const std::string& permission : permissions) {
          if (std::find(granted.begin(), granted.end(), permission) == granted.end()) granted.push_back(permission);
        }
        token_ = AccessToken{account->userId, std::move(granted), socialUnixNow() + kTokenLifetimeSeconds,
                             account->sessionToken};
        answer(result);
      });
}

void LocalSocialNetwork::logOut() {
  token_.reset();
  backend_.forget();
}

void LocalSocialNetwork::refreshCurrentAccessToken() {
  if (token_) token_->expiresUnix = socialUnixNow() + kTokenLifetimeSeconds;
}

void LocalSocialNetwork::setTokenExpiry(std::int64_t unixSeconds) {
  if (token_) token_->expiresUnix = unixSeconds;
}

void LocalSocialNetwork::answerLater(GraphCallback answer, GraphAnswer graph) {
  MainThreadQueue::post([answer = std::move(answer), graph = std::move(graph)] { answer(graph); });
}

void LocalSocialNetwork::graphGet(const std::string& path, GraphCallback answer) {
  const std::optional<SocialGraphPath> parts = socialGraphPath(path);
  if (!token_) return answerLater(std::move(answer), {kSocialNotLoggedIn, {}, std::nullopt});
  if (parts && parts->edge == "picture") {
    return answerLater(std::move(answer), {{}, "{}", pictureFor(parts->id)});
  }
  if (!parts || parts->edge != "scores") return answerLater(std::move(answer), {"unknown graph path " + path, {}, {}});
  backend_.readBoard(kSocialScoreBoard,
                     [answer = std::move(answer)](const std::optional<std::vector<LocalServiceBackend::Row>>& rows) {
                       if (!rows) return answer({"the score list cannot be read", {}, std::nullopt});
                       // Starts as an array and not as null, so that an empty board is written as
                       // {"data":[]}.
                       nlohmann::json data = nlohmann::json::array();
                       for (const LocalServiceBackend::Row& row : *rows) {
                         data.push_back({{"score", row.score}, {"user", {{"id", row.userId}, {"name", row.userName}}}});
                       }
                       answer({{}, nlohmann::json{{"data", std::move(data)}}.dump(), std::nullopt});
                     });
}

void LocalSocialNetwork::graphPost(const std::string& path, GraphCallback answer) {
  const std::optional<SocialGraphPath> parts = socialGraphPath(path);
  const std::optional<std::int64_t> score = parts ? postedScoreIn(parts->query) : std::nullopt;
  if (!token_) return answerLater(std::move(answer), {kSocialNotLoggedIn, {}, std::nullopt});
  // A score can be posted only under the player's own user id. Past this point both parts and
  // score are known to hold a value.
  if (!parts || parts->edge != "scores" || !score || parts->id != token_->userId) {
    return answerLater(std::move(answer), {"unknown graph path " + path, {}, std::nullopt});
  }
  const auto& granted = token_->permissions;
  if (std::find(granted.begin(), granted.end(), "publish_actions") == granted.end()) {
    return answerLater(std::move(answer), {"the publish permission is missing", {}, std::nullopt});
  }
  backend_.postScore(kSocialScoreBoard, *score, [answer = std::move(answer)](bool ok) {
    // A score the backend did not take is no graph error: the error stays empty and the body says
    // {"success":false}.
    answer({{}, nlohmann::json{{"success", ok}}.dump(), std::nullopt});
  });
}

DownloadedTexture LocalSocialNetwork::pictureFor(const std::string& userId) {
  std::uint32_t hash = 2166136261u;
  // The cast keeps bytes above 127 from being sign-extended where char is signed, so an id gives
  // the same colour on every platform. The unsigned product simply wraps.
  for (const char c : userId) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  DownloadedTexture picture;
  picture.width = kPictureSize;
  picture.height = kPictureSize;
  picture.rgba.resize(static_cast<std::size_t>(kPictureSize) * kPictureSize * 4);
  // Seven bits of the hash plus 64 keep each channel within 64 to 191, darker than the figure's
  // 226 to 240. A low byte of 0xC5 gives 69, so red is 133.
  const std::uint8_t red = 64 + (hash & 0x7f), green = 64 + ((hash >> 8) & 0x7f), blue = 64 + ((hash >> 16) & 0x7f);
  const int middle = kPictureSize / 2;
  for (int y = 0; y < kPictureSize; ++y) {
    for (int x = 0; x < kPictureSize; ++x) {
      // A light head and shoulders on the player's own colour.
      const int dx = x - middle, head = y - kPictureSize * 2 / 5, body = y - kPictureSize;
      // With size 50 the head is a circle of radius 10 around (25, 20) and the body one of radius
      // 20 around (25, 50), just below the last row 49, so only its upper part shows.
      const bool figure = dx * dx + head * head < 100 || dx * dx + body * body < 400;
      std::uint8_t* pixel = &picture.rgba[(static_cast<std::size_t>(y) * kPictureSize + x) * 4];
      pixel[0] = figure ? 240 : red;
      pixel[1] = figure ? 236 : green;
      pixel[2] = figure ? 226 : blue;
      pixel[3] = 255;
    }
  }
  return picture;
}

void LocalSocialNetwork::reset() {
  token_.reset();
  backend_.forget();
  script_.clear();
  initialized_ = false;
  appEvents_ = 0;
  activations_ = 0;
}

}  // namespace carom
