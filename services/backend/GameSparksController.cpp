/*
 * Logs the player in to the backend by one of six kinds of login, and then posts scores and
 * levels, reads leaderboards, carries the cloud save and hands out profile pictures. A login runs
 * from begin() through the steps of its kind to sendLoginRequest(), which waits for the service;
 * authenticate() then keeps the session token, GetMyAccountDetails() loads the identity, and
 * CallConnectCallback() ends it. One connectCallback is held at a time. Later calls need that
 * session and report failure or empty results without it. Handlers hold a Ref and check it, since
 * the controller may be gone when an answer arrives.
 */
#include "services/backend/GameSparksController.h"

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "foundation/cloudsave/CloudSaveHandOver.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/device/SystemInfo.h"
#include "foundation/clock/TimeController.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "services/backend/AvatarTexture.h"
#include "services/backend/BackendSocialLogins.h"
#include "services/backend/LeaderboardRead.h"
#include "services/backend/ProfilePictureCache.h"
#include "services/backend/ScoreContextPacker.h"
#include "services/social/QQWrapper.h"
#include "services/social/WeChatWrapper.h"
#include "ui/dialogs/PleaseWaitPanel.h"

namespace carom {
namespace {

using nlohmann::json;

constexpr const char* kTag = "[GameSparksController] ";

// The connect requests' three flags; device authentication has none.
void addConnectFlags(json& body) {
  body["doNotLinkToCurrentPlayer"] = false;
  body["switchIfPossible"] = true;
  body["syncDisplayName"] = true;
}

// A missing key and a value of another type both give an empty string, so callers test for one
// case only: {"userId": 42} reads as empty, just like {}.
std::string stringIn(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The blocks destroyed in this level and the balls at the start of the turn; none outside a level.
ScoreContextPacker packedContext(int level, int score) {
  // The casts to unsigned below need a level and a score that are not negative; both posting
  // methods reject negative ones before they come here.
  PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  const int blocks = director ? director->scoring().blocksDestroyedThisLevel() : 0;
  const int balls = director ? director->scoring().ballCountAtTurnStart() : 0;
  return ScoreContextPacker(static_cast<std::uint32_t>(level), static_cast<std::uint32_t>(score),
                            static_cast<std::uint32_t>(blocks), static_cast<std::uint32_t>(balls));
}

// A leaderboard read's requests go through the controller's connection while it lasts.
LeaderboardRead::Send sendThrough(GameSparksController* self) {
  // The connection is looked up anew for each request of the read, so a read that outlives the
  // controller or its connection gets a "GONE" error. That answer runs inside the call, while a
  // real one comes on a later frame.
  const Ref<GameSparksController> owner(self);
  return [owner](const std::string& path, const json& body, BackendSdk::Answer answer) {
    GameSparksController* controller = owner.get();
    BackendSdk* sdk = controller ? controller->backendSdkComponent.get() : nullptr;
    if (sdk == nullptr) return answer(BackendResponse{json::object(), json{{"connection", "GONE"}}});
    sdk->send(path, body, true, std::move(answer));
  };
}

// Looks at the stored login kind, not at the current session. The two level reads pass the result
// on; the daily read passes a fixed false in its place.
bool socialReads() {
  return GameSparksController::LastLoginAuthenticationType() == static_cast<int>(AuthenticationType::Facebook);
}

}  // namespace

// Both are defined here because ProfilePictureCache is a complete type at this point, which
// destroying pictures_ requires.
GameSparksController::GameSparksController() = default;
GameSparksController::~GameSparksController() = default;

// --- switches and state -------------------------------------------------------------------------

bool GameSparksController::IsGameSparksEnabled() {
  EnvironmentController& configuration = EnvironmentController::instance();
  // A missing key reads as "na", so it counts as switched off just like an empty one or "NA". With
  // a usable key the enable switch must also be on, and in China WeChat login must be available
  // too.
  const std::string key = configuration.stringForKey(kApiKeyKey, "na");
  if (key.empty() || AsciiCase::equal(key, "na")) return false;
  if (!configuration.boolForKey(kEnableKey, false)) return false;
  return !(configuration.isInChina() && !WeChatWrapper::CanShowWeChatLogin());
}

bool GameSparksController::IsGameSparksAvailable() {
  GameSparksController* self = instance();
  BackendSdk* sdk = self ? self->backendSdkComponent.get() : nullptr;
  return sdk && sdk->available();
}

bool GameSparksController::IsLoggedIn() {
  GameSparksController* self = instance();
  BackendSdk* sdk = self ? self->backendSdkComponent.get() : nullptr;
  // True as soon as a session token is held, which is before the account details have arrived and
  // the login has ended. A 401 answer clears the token and makes this false again.
  return sdk && sdk->authenticated();
}

int GameSparksController::LastLoginAuthenticationType() {
  return GameStateController::playerIntForKey(kLastLoginKey, 0);
}

void GameSparksController::setLastLoginAuthenticationType(int kind) {
  GameStateController::setPlayerIntForKey(kLastLoginKey, kind);
}

std::string GameSparksController::GetLoginButtonIcon() {
  GameSparksController* self = instance();
  if (self == nullptr) return {};
  // ConnectToGameSparksWithBestAuth() chooses its login by the same test. Change both together, or
  // the button shows one service and starts another.
  const bool weChat = EnvironmentController::instance().isInChina() && WeChatWrapper::CanShowWeChatLogin();
  return weChat ? self->WeChatLoginIcon : self->FacebookLoginIcon;
}

// These members are static and outlive any one controller, so they have to be cleared by hand to
// start afresh.
void GameSparksController::resetClassState() {
  MyUserId.clear();
  MyUserName.clear();
  MyExternalIds = json::object();
  logGameSparksActivity = false;
}

GameSparksController* GameSparksController::located(const char* operation) {
  GameSparksController* self = instance();
  // For entry points where a missing controller is an error worth logging. Methods that treat it
  // as an ordinary failure call instance() directly.
  if (self == nullptr) KDebug::LogError(std::string(kTag) + operation + "() found no GameSparksController");
  return self;
}

void GameSparksController::awake() {
  SingletonComponent<GameSparksController>::awake();
  // Only the instance in force becomes the provider, so a second controller does not take over the
  // cloud save.
  if (instance() == this) CloudSaveHandOver::setBackendProvider(this);
}

void GameSparksController::onDestroy() {
  if (pictures_) pictures_->clear();
  // Checked because another controller may be the provider by now, and its registration must stay.
  if (CloudSaveHandOver::backendProvider() == this) CloudSaveHandOver::setBackendProvider(nullptr);
  // Zero means that no handler is registered; Bootstrap() relies on the same meaning to add it
  // once only.
  if (quitHandler_ != 0) Application::removeWantsToQuit(quitHandler_);
  quitHandler_ = 0;
}

bool GameSparksController::ApplicationWantsToQuit() {
  // The flag stops the connection listener from reconnecting during shutdown. The answer is true
  // in every case, so the backend does not hold up quitting.
  applicationIsQuitting = true;
  return true;
}

// --- boot ---------------------------------------------------------------------------------------

void GameSparksController::Bootstrap() {
  GameSparksController* self = located("Bootstrap");
  if (self == nullptr) return;
  const int kind = LastLoginAuthenticationType();
  // A backend switched off is not contacted; the stored kind stays for when it is switched on.
  if (kind != 0 && !IsGameSparksEnabled()) {
    KDebug::Log(std::string(kTag) + "Bootstrap() skips the reconnect: the backend is not enabled");
  } else {
    // The enum has int as its underlying type, so any stored number can be cast: 35, which names
    // no login kind, reaches the default branch and is logged. The logins started here show no
    // wait panel and have no callback, so a failed one goes unnoticed by the player.
    switch (static_cast<AuthenticationType>(kind)) {
      case AuthenticationType::None:
        break;
      case AuthenticationType::Device:
        ConnectToGameSparksWithDevice(false, nullptr);
        break;
      case AuthenticationType::GameCenter:
        ConnectToGameSparksWithGameCenter(false, nullptr);
        break;
      case AuthenticationType::GooglePlay:
        ConnectToGameSparksWithGooglePlay(false, nullptr);
        break;
      case AuthenticationType::Facebook:
        ConnectToGameSparksWithFacebook(false, nullptr);
        break;
      case AuthenticationType::WeChat:
        ConnectToGameSparksWithWeChat(false, nullptr);
        break;
      case AuthenticationType::QQ:
        ConnectToGameSparksWithQQ(false, nullptr);
        break;
      default:
        KDebug::LogError(std::string(kTag) + "Bootstrap() does not correctly handle AuthenticationType: '" +
                         std::to_string(kind) + "'");
    }
  }
  // Runs whether or not a login was started above, since the quit flag is needed for any
  // connection opened later. A repeated Bootstrap() finds the id set and adds no second handler.
  if (self->quitHandler_ == 0) {
    const Ref<GameSparksController> ref(self);
    self->quitHandler_ = Application::addWantsToQuit([ref] {
      if (GameSparksController* controller = ref.get()) return controller->ApplicationWantsToQuit();
      return true;
    });
  }
}

// --- the connection -----------------------------------------------------------------------------

void GameSparksController::StartGameSparksConnection() {
  // An existing connection is adopted without connecting its signals again; a second set of
  // listeners would react twice to each loss.
  if (BackendSdk* existing = findObjectOfType<BackendSdk>()) {
    backendSdkComponent = Ref<BackendSdk>(existing);
    existing->reconnect();
    return;
  }
  KDebug::Log(std::string(kTag) + "Starting the GameSparks connection");
  GameObject* object = GameObject::create(BackendSdk::kObjectName);
  // BackendSdk looks for the platform part on its own object when a handler throws, so the two
  // components have to share one.
  object->addComponent<BackendSdkPlatform>();
  BackendSdk* sdk = object->addComponent<BackendSdk>();
  backendSdkComponent = Ref<BackendSdk>(sdk);
  const Ref<GameSparksController> self(this);
  // A lost connection and each failed probe both arrive here as false, and each leads to another
  // reconnect(). This keeps the probing going until the service answers, at the pace set by the
  // back-off in BackendSdk. A true needs no action, because waitForService() reads the state
  // itself.
  sdk->availabilityChanged.connect([self](bool available) {
    GameSparksController* controller = self.get();
    if (controller == nullptr || available || controller->applicationIsQuitting) return;
    KDebug::Log(std::string(kTag) + "GameSparks connection lost, re-establishing it");
    if (BackendSdk* connection = controller->backendSdkComponent.get()) connection->reconnect();
  });
  // The flag is read for each line, so logging can be switched on or off while the connection is
  // open.
  sdk->logMessage.connect([](const std::string& line) {
    if (logGameSparksActivity) KDebug::Log("[GameSparks] " + line);
  });
  const Ref<GameObject> sdkObject(object);
  // The object is passed as a parameter and not captured: parameters are copied into the
  // coroutine's frame, while captures live in the lambda, a temporary that is gone before the
  // routine resumes on the next frame. The Ref then tells whether the object still exists.
  startRoutine([](Ref<GameObject> target) -> Routine {
    co_await nextFrame();
    GameObject* holder = target.get();
    BackendSdkPlatform* platform = holder ? holder->getComponent<BackendSdkPlatform>() : nullptr;
    if (platform == nullptr) {
      KDebug::LogError(std::string(kTag) + "The GameSparks platform component is missing");
      co_return;
    }
    platform->exceptionReporter = [](const std::string& what) {
      KDebug::LogError(std::string(kTag) + "The GameSparks SDK raised an exception: " + what);
    };
  }(sdkObject));
}

void GameSparksController::CheckGameSparksAvailable(AvailableCallback availableCallback) {
  // With the service up the callback runs before this method returns; otherwise a routine delivers
  // it. Callers have to cope with both, so they should finish their own setup before calling.
  BackendSdk* sdk = backendSdkComponent.get();
  if (sdk && sdk->available()) {
    if (availableCallback) availableCallback(true);
    return;
  }
  if (sdk == nullptr) {
    StartGameSparksConnection();
  } else {
    sdk->reconnect();
  }
  // The callback is handed to the routine by value, because the wait goes on after this call has
  // returned.
  startRoutine(waitForService(std::move(availableCallback)));
}

Routine GameSparksController::waitForService(AvailableCallback availableCallback) {
  const double start = Time::realtimeSinceStartup();
  for (;;) {
    // Read again on each frame, because the component may disappear during the wait.
    BackendSdk* sdk = backendSdkComponent.get();
    const bool available = sdk && sdk->available();
    // Availability is tested together with the time limit, so a service that comes up on the very
    // last frame still counts as a success. Running out of time ends only this wait; the probes go
    // on, and a later login may find the service up.
    if (available || Time::realtimeSinceStartup() - start > kAvailabilityWaitSeconds) {
      if (availableCallback) availableCallback(available);
      co_return;
    }
    co_await nextFrame();
  }
}

// --- common login steps -------------------------------------------------------------------------

void GameSparksController::begin(const char* operation, bool showPleaseWait, ConnectCallback callback) {
  KDebug::Log(std::string(kTag) + operation + "() called");
  // The caller whose login is replaced still hears back, with a failure.
  if (connectCallback) {
    // The slot is emptied before the old caller is told, so that the slot no longer holds that
    // callback if its handler calls back into the controller.
    const ConnectCallback replaced = std::move(connectCallback);
    connectCallback = nullptr;
    replaced(false);
  }
  connectCallback = std::move(callback);
  // Kept for later because the kinds show the panel at different points: device, Game Center and
  // Google Play at once, Facebook, WeChat and QQ only after the service's own login step has
  // succeeded.
  showPleaseWaitPanel = showPleaseWait;
}

void GameSparksController::maybeShowPleaseWait() {
  if (showPleaseWaitPanel) PleaseWaitPanel::show();
}

// The common end of a login, for success and failure alike. The panel is hidden even if this login
// never showed it, so the steps before need not keep track of it.
void GameSparksController::CallConnectCallback(bool success) {
  KDebug::Log(std::string(kTag) + "CallConnectCallback() called with success='" + (success ? "True" : "False") + "'");
  PleaseWaitPanel::hide();
  if (connectCallback) {
    // Moved out and cleared first, so a handler that starts another login can store its callback
    // in the slot without having it wiped when this call goes on.
    const ConnectCallback callback = std::move(connectCallback);
    connectCallback = nullptr;
    callback(success);
  }
  if (success) {
    if (LevelController* levels = LevelController::instance()) {
      // Sends the progress on the "main" map after each successful login, which covers levels
      // completed while logged out. It runs after the caller's callback and nobody waits for the
      // result.
      TryPostHighLevel("main", levels->highestLevelCompleted(std::string_view("main")), nullptr);
    }
  }
}

json GameSparksController::scriptData() const {
  std::string ball = EquippedBallSource::current().activePatternId();
  // The neutral EquippedBallSource knows of no ball, so the request carries the default id instead
  // of an empty one.
  if (ball.empty()) ball = kDefaultBallId;
  return {{"wumbleBallId", ball}};
}

void GameSparksController::logErrors(std::string_view requestName, const BackendResponse& response) {
  KDebug::LogError(std::string(kTag) + std::string(requestName) + " failed with error: " + response.errors.dump());
}

// Runs the two waits that login requests share, first for the service and then for the answer. A
// failure in either ends the login here, so `success` sees only answers without errors.
// requestName is kept as a bare pointer across both waits and must therefore be a string literal
// or live as long.
void GameSparksController::sendLoginRequest(const char* requestName, const std::string& path, json body,
                                            bool withSession, Success success) {
  const Ref<GameSparksController> self(this);
  CheckGameSparksAvailable(
      [self, requestName, path, body = std::move(body), withSession, success = std::move(success)](bool available) {
        GameSparksController* controller = self.get();
        if (controller == nullptr) return;
        if (!available) {
          KDebug::LogError(std::string(kTag) + "The GameSparks service is not available");
          controller->CallConnectCallback(false);
          return;
        }
        // The connection exists here: `available` is true only when it was read from that same
        // component just before.
        controller->backendSdkComponent->send(path, body, withSession,
                                              [self, requestName, success](const BackendResponse& response) {
                                                GameSparksController* again = self.get();
                                                if (again == nullptr) return;
                                                if (response.hasErrors()) {
                                                  logErrors(requestName, response);
                                                  again->CallConnectCallback(false);
                                                  return;
                                                }
                                                success(response);
                                              });
      });
}

void GameSparksController::authenticate(const char* requestName, const std::string& path, json body,
                                        AuthenticationType kind) {
  body["scriptData"] = scriptData();
  const Ref<GameSparksController> self(this);
  // Sent without a session token, so a login does not depend on whether an earlier session is
  // still valid.
  sendLoginRequest(requestName, path, std::move(body), false,
                   [self, kind, requestName](const BackendResponse& response) {
                     GameSparksController* controller = self.get();
                     if (controller == nullptr) return;
                     const std::string token = stringIn(response.body, "authToken");
                     if (token.empty()) {
                       // An answer without errors but also without a token cannot start a session.
                       // It is turned into an error of its own, {"authToken":"MISSING"}, so that
                       // the log shows the reason.
                       BackendResponse missing = response;
                       missing.errors = {{"authToken", "MISSING"}};
                       logErrors(requestName, missing);
                       controller->CallConnectCallback(false);
                       return;
                     }
                     // The token has to be set before acceptKind(), because the account request
                     // that follows is sent with it.
                     controller->backendSdkComponent->setSessionToken(token);
                     controller->acceptKind(kind, response);
                   });
}

void GameSparksController::acceptKind(AuthenticationType kind, const BackendResponse& authentication) {
  // Stored before the account details are known, so the next Bootstrap() tries this kind again
  // even if that request fails.
  setLastLoginAuthenticationType(static_cast<int>(kind));
  GetMyAccountDetails(authentication);
}

void GameSparksController::GetMyAccountDetails(const BackendResponse& authentication) {
  const Ref<GameSparksController> self(this);
  // send() does not answer within the call. The lines after it, which hand over the cloud copy,
  // therefore run before this handler and before the login's callback.
  backendSdkComponent->send("/account", json::object(), true, [self](const BackendResponse& response) {
    GameSparksController* controller = self.get();
    if (controller == nullptr) return;
    if (response.hasErrors()) {
      logErrors("AccountDetailsRequest", response);
      controller->CallConnectCallback(false);
      return;
    }
    const json& body = response.body;
    MyUserId = stringIn(body, "userId");
    MyUserName = stringIn(body, "displayName");
    if (const auto ids = body.find("externalIds"); ids != body.end() && ids->is_object()) MyExternalIds = *ids;
    controller->CallConnectCallback(true);
  });
  // The state store hears of the cloud copy before the login's callback runs.
  const json& data = authentication.scriptData();
  const auto copy = data.find("cloudSave");
  // Cleared first, so an answer without a "cloudSave" object leaves no copy from an earlier login
  // behind. The state store is told in either case and then finds no values.
  cloudSaveData.reset();
  if (copy != data.end() && copy->is_object()) cloudSaveData = *copy;
  if (GameStateController* store = GameStateController::instance()) store->cloudDidUpdate(this);
}

void GameSparksController::connectWithToken(const char* requestName, const char* kind, json credential,
                                            AuthenticationType type) {
  // The connect logins share one path, and "kind" tells the backend which service the credential
  // belongs to. For QQ the body holds "accessToken", "kind" with "qq", the three flags and, added
  // by authenticate(), "scriptData".
  credential["kind"] = kind;
  addConnectFlags(credential);
  authenticate(requestName, "/auth/connect", std::move(credential), type);
}

// --- the six login kinds ------------------------------------------------------------------------

void GameSparksController::ConnectToGameSparksWithDevice(bool showPleaseWaitPanel, ConnectCallback callback) {
  GameSparksController* self = located("ConnectToGameSparksWithDevice");
  if (self == nullptr) {
    if (callback) callback(false);
    return;
  }
  self->begin("ConnectToGameSparksWithDevice", showPleaseWaitPanel, std::move(callback));
  self->maybeShowPleaseWait();
  // The device id is the whole credential, so this kind has no outside login step and no callback
  // method of its own.
  self->authenticate("DeviceAuthenticationRequest", "/auth/device",
                     {{"deviceId", SystemInfo::deviceUniqueIdentifier()}}, AuthenticationType::Device);
}

void GameSparksController::ConnectToGameSparksWithGameCenter(bool showPleaseWaitPanel, ConnectCallback callback) {
  GameSparksController* self = located("ConnectToGameSparksWithGameCenter");
  if (self == nullptr) {
    if (callback) callback(false);
    return;
  }
  self->begin("ConnectToGameSparksWithGameCenter", showPleaseWaitPanel, std::move(callback));
  self->maybeShowPleaseWait();
  // This build has no Game Center, so the login ends in failure. It still goes through begin() and
  // CallConnectCallback(), so a replaced caller hears back and the panel is hidden again. The
  // stored login kind is not touched.
  KDebug::LogError(std::string(kTag) + "ConnectToGameSparksWithGameCenter() was called in a non iOS or tvOS build.");
  self->CallConnectCallback(false);
}

void GameSparksController::ConnectToGameSparksWithGameCenterLoginCallback(bool ok) {
  KDebug::Log(std::string(kTag) + "ConnectToGameSparksWithGameCenterLoginCallback() called");
  // Both outcomes end as a failure here; a success is logged as an error as well, since this build
  // starts no such sign-in.
  if (ok) {
    KDebug::LogError(std::string(kTag) +
                     "ConnectToGameSparksWithGameCenterLoginCallback() was called in a non iOS or tvOS build.");
  }
  CallConnectCallback(false);
}

void GameSparksController::ConnectToGameSparksWithGooglePlay(bool showPleaseWaitPanel, ConnectCallback callback) {
  GameSparksController* self = located("ConnectToGameSparksWithGooglePlay");
  if (self == nullptr) {
    if (callback) callback(false);
    return;
  }
  self->begin("ConnectToGameSparksWithGooglePlay", showPleaseWaitPanel, std::move(callback));
  self->maybeShowPleaseWait();
  BackendSocialLogins& social = BackendSocialLogins::current();
  // A player who is already signed in skips the sign-in and goes straight to fetching the code.
  if (social.gamesPlayerIsSignedIn()) {
    self->ConnectToGameSparksWithGooglePlayLoginCallback(true);
    return;
  }
  const Ref<GameSparksController> ref(self);
  social.gamesSignIn([ref](bool ok) {
    if (GameSparksController* controller = ref.get()) controller->ConnectToGameSparksWithGooglePlayLoginCallback(ok);
  });
}

void GameSparksController::ConnectToGameSparksWithGooglePlayLoginCallback(bool ok) {
  KDebug::Log(std::string(kTag) + "ConnectToGameSparksWithGooglePlayLoginCallback() called with ok='" +
              (ok ? "True" : "False") + "'");
  if (!ok) return CallConnectCallback(false);
  BackendSocialLogins& social = BackendSocialLogins::current();
  // The connect request is built around this code, so an empty one ends the login before anything
  // is sent, even though the player is signed in.
  const std::string code = social.gamesServerAuthCode();
  if (code.empty()) {
    KDebug::LogError(std::string(kTag) + "Failed to get a server auth code from GPGS");
    return CallConnectCallback(false);
  }
  connectWithToken("GooglePlayConnectRequest", "googleplay",
                   {{"code", code},
                    {"redirectUri", EnvironmentController::instance().stringForKey(kOAuthCallbackKey)},
                    {"displayName", social.gamesDisplayName()}},
                   AuthenticationType::GooglePlay);
}

void GameSparksController::ConnectToGameSparksWithFacebook(bool showPleaseWaitPanel, ConnectCallback callback) {
  GameSparksController* self = located("ConnectToGameSparksWithFacebook");
  if (self == nullptr) {
    if (callback) callback(false);
    return;
  }
  BackendSocialLogins& social = BackendSocialLogins::current();
  const bool initialized = social.facebookIsInitialized();
  // The two names differ only for the log; whether Facebook is ready decides below if it has to be
  // initialised first.
  self->begin(initialized ? "ConnectToGameSparksWithFacebook (Facebook initialised)"
                          : "ConnectToGameSparksWithFacebook (Facebook not initialised)",
              showPleaseWaitPanel, std::move(callback));
  if (initialized) {
    self->ConnectToGameSparksWithFacebookInitCallback();
    return;
  }
  const Ref<GameSparksController> ref(self);
  // The callback may run within this call, as it does in the neutral form, so nothing may follow
  // that relies on the login still being open.
  social.initializeFacebook([ref] {
    if (GameSparksController* controller = ref.get()) controller->ConnectToGameSparksWithFacebookInitCallback();
  });
}

void GameSparksController::ConnectToGameSparksWithFacebookInitCallback() {
  BackendSocialLogins& social = BackendSocialLogins::current();
  // Asked again and not assumed, because the initialisation callback carries no result: the
  // neutral form calls it without being initialised.
  const bool initialized = social.facebookIsInitialized();
  const bool loggedIn = social.facebookIsLoggedIn();
  KDebug::Log(std::string(kTag) + "ConnectToGameSparksWithFacebookInitCallback() called, initialized='" +
              (initialized ? "True" : "False") + "', loggedIn='" + (loggedIn ? "True" : "False") + "'");
  if (!initialized) {
    KDebug::LogError(std::string(kTag) +
                     "ConnectToGameSparksWithFacebookInitCallback() was called before Facebook has been initialized.");
    return CallConnectCallback(false);
  }
  // With an expired token this attempt logs out and fails without a prompt. The panel is not shown
  // and no request goes to the backend.
  if (loggedIn && social.facebookAccessTokenExpired()) {
    social.facebookLogOut();
    return ConnectToGameSparksWithFacebookLoginCallback(false);
  }
  if (loggedIn) {
    ConnectToGameSparksWithFacebookLoginCallback(true);
    social.facebookResetPromptCounter();
    return;
  }
  // From here on the player is not logged in to Facebook. A cancel count of 0, 1 or 2 still leads
  // to the prompt; from 3 on the login fails without one.
  social.facebookActivateApp();
  // The player turned the prompt down too often: no prompt, and the caller hears of the failure.
  if (social.facebookConsecutiveCancelCount() > 2) return CallConnectCallback(false);
  const Ref<GameSparksController> ref(this);
  social.facebookTryLogin(true, [ref](bool ok) {
    if (GameSparksController* controller = ref.get()) controller->ConnectToGameSparksWithFacebookLoginCallback(ok);
  });
}

void GameSparksController::ConnectToGameSparksWithFacebookLoginCallback(bool ok) {
  KDebug::Log(std::string(kTag) + "ConnectToGameSparksWithFacebookLoginCallback() called with ok='" +
              (ok ? "True" : "False") + "'");
  if (!ok) return CallConnectCallback(false);
  maybeShowPleaseWait();
  connectWithToken("FacebookConnectRequest", "facebook",
                   {{"accessToken", BackendSocialLogins::current().facebookAccessToken()}},
                   AuthenticationType::Facebook);
}

void GameSparksController::ConnectToGameSparksWithWeChat(bool showPleaseWaitPanel, ConnectCallback callback) {
  GameSparksController* self = located("ConnectToGameSparksWithWeChat");
  if (self == nullptr) {
    if (callback) callback(false);
    return;
  }
  self->begin("ConnectToGameSparksWithWeChat", showPleaseWaitPanel, std::move(callback));
  const Ref<GameSparksController> ref(self);
  WeChatWrapper::TryToAuthenticate([ref](const std::optional<std::string>& code) {
    if (GameSparksController* controller = ref.get()) controller->ConnectToGameSparksWithWeChatLoginCallback(code);
  });
}

void GameSparksController::ConnectToGameSparksWithWeChatLoginCallback(const std::optional<std::string>& code) {
  KDebug::Log(std::string(kTag) + "ConnectToGameSparksWithWeChatLoginCallback() called");
  if (!code || code->empty()) return CallConnectCallback(false);
  maybeShowPleaseWait();
  const Ref<GameSparksController> self(this);
  // Copied because the parameter is a reference, while the code is needed only after the device
  // login has been answered.
  const std::string weChatCode = *code;
  // A WeChat code cannot be sent to the connect path directly. A device login first opens a
  // session, the event sent with that session trades the code for an access token and an open id,
  // and these two go into the connect request. The body is built here and not by authenticate(),
  // which would store the device kind and finish the login too early.
  json body = {{"deviceId", SystemInfo::deviceUniqueIdentifier()}, {"scriptData", scriptData()}};
  sendLoginRequest(
      "DeviceAuthenticationRequest", "/auth/device", std::move(body), false,
      [self, weChatCode](const BackendResponse& response) {
        GameSparksController* controller = self.get();
        if (controller == nullptr) return;
        // This session serves the token exchange; when the connect request succeeds,
        // authenticate() puts its own token in its place.
        controller->backendSdkComponent->setSessionToken(stringIn(response.body, "authToken"));
        controller->sendLogEvent("GetWeChatAccessToken", {{"CODE", weChatCode}}, [self](const BackendResponse& answer) {
          GameSparksController* again = self.get();
          if (again == nullptr) return;
          if (answer.hasErrors()) {
            logErrors("LogEventRequest_GetWeChatAccessToken", answer);
            return again->CallConnectCallback(false);
          }
          const json& data = answer.scriptData();
          const std::string accessToken = stringIn(data, "accessToken");
          const std::string openId = stringIn(data, "openId");
          // The connect request needs both values, so each is checked and logged separately before
          // it is built.
          if (accessToken.empty()) {
            KDebug::LogError(std::string(kTag) + "LogEventRequest_GetWeChatAccessToken failed to get an accessToken");
            return again->CallConnectCallback(false);
          }
          if (openId.empty()) {
            KDebug::LogError(std::string(kTag) + "LogEventRequest_GetWeChatAccessToken failed to get an openId");
            return again->CallConnectCallback(false);
          }
          again->connectWithToken("WeChatConnectRequest", "wechat", {{"accessToken", accessToken}, {"openId", openId}},
                                  AuthenticationType::WeChat);
        });
      });
}

void GameSparksController::ConnectToGameSparksWithQQ(bool showPleaseWaitPanel, ConnectCallback callback) {
  GameSparksController* self = located("ConnectToGameSparksWithQQ");
  if (self == nullptr) {
    if (callback) callback(false);
    return;
  }
  self->begin("ConnectToGameSparksWithQQ", showPleaseWaitPanel, std::move(callback));
  const Ref<GameSparksController> ref(self);
  // A missing token and an empty one mean the same to the callback: the QQ login gave nothing to
  // send, and the login fails.
  QQWrapper::TryToAuthenticate([ref](const std::optional<std::string>& token) {
    if (GameSparksController* controller = ref.get()) controller->ConnectToGameSparksWithQQLoginCallback(token);
  });
}

void GameSparksController::ConnectToGameSparksWithQQLoginCallback(const std::optional<std::string>& token) {
  KDebug::Log(std::string(kTag) + "ConnectToGameSparksWithQQLoginCallback() called");
  if (!token || token->empty()) return CallConnectCallback(false);
  maybeShowPleaseWait();
  // The QQ token goes into the connect request as it is, so the exchange step of the WeChat login
  // is not needed.
  connectWithToken("QQConnectRequest", "qq", {{"accessToken", *token}}, AuthenticationType::QQ);
}

void GameSparksController::ConnectToGameSparksWithBestAuth(bool showPleaseWaitPanel, ConnectCallback callback) {
  if (EnvironmentController::instance().isInChina() && WeChatWrapper::CanShowWeChatLogin()) {
    ConnectToGameSparksWithWeChat(showPleaseWaitPanel, std::move(callback));
    return;
  }
  // The prompt counter is reset only here and after a login with a Facebook session that is still
  // valid. Bootstrap() calls the Facebook login directly, so its silent attempts leave the counter
  // alone.
  BackendSocialLogins::current().facebookResetPromptCounter();
  ConnectToGameSparksWithFacebook(showPleaseWaitPanel, std::move(callback));
}

// --- custom events ------------------------------------------------------------------------------

void GameSparksController::sendLogEvent(const std::string& eventKey, json attributes, BackendSdk::Answer answer) {
  // The key joins the attributes in one flat object: "HLE" with MAP "main" and LEVEL 12 is posted
  // as {"MAP":"main","LEVEL":12,"eventKey":"HLE"}. An attribute must not be called "eventKey", as
  // it would be overwritten. The connection has to exist: callers check IsLoggedIn() first or run
  // inside an answer.
  attributes["eventKey"] = eventKey;
  backendSdkComponent->send("/event", attributes, true, std::move(answer));
}

void GameSparksController::UpdateEquippedWumbleBall(const std::string& wumbleBallId, ConnectCallback completion) {
  if (wumbleBallId.empty()) {
    KDebug::LogError(std::string(kTag) + "UpdateEquippedWumbleBall was passed an empty wumbleBallId");
    if (completion) completion(false);
    return;
  }
  GameSparksController* self = instance();
  // An empty id is logged as an error above, while being logged out fails without a log line. The
  // completion hears false for both.
  if (self == nullptr || !IsLoggedIn()) {
    if (completion) completion(false);
    return;
  }
  self->sendLogEvent("UpdateWumbleBall", {{"ID", wumbleBallId}}, [completion](const BackendResponse& response) {
    if (response.hasErrors())
      KDebug::LogError(std::string(kTag) + "LogEventRequest_UpdateWumbleBall failed with error: " + response.errors.dump());
    if (completion) completion(!response.hasErrors());
  });
}

void GameSparksController::TryPostHighLevel(const std::string& map, int level, ConnectCallback completion) {
  // Level 0 passes this test, since it is what a player without a completed level may have; only
  // negative levels and an empty map are errors.
  if (level < 0 || map.empty()) {
    KDebug::LogError(std::string(kTag) + "TryPostHighLevel was passed an invalid value for map (" + map +
                     ") or level (" + std::to_string(level) + ")");
    if (completion) completion(false);
    return;
  }
  // In a development build only levels from 1 to the release maximum are posted: with a maximum of
  // 500, levels 0 and 501 are refused. Without the setting the maximum is 0 and nothing is posted.
  // TryPostHighScore() has a similar limit but lets level 0 through.
  if (developmentBuild &&
      (level <= 0 || level > EnvironmentController::instance().intForKey("max level number in release", 0))) {
    if (completion) completion(false);
    return;
  }
  GameSparksController* self = instance();
  if (self == nullptr || !IsLoggedIn()) {
    if (completion) completion(false);
    return;
  }
  self->sendLogEvent("HLE", {{"MAP", map}, {"LEVEL", static_cast<std::int64_t>(level)}},
                     [completion, level](const BackendResponse& response) {
                       if (response.hasErrors()) {
                         KDebug::LogError(std::string(kTag) + "LogEventRequest_HLE failed with error: " +
                                          response.errors.dump() + ". Level attempted was " + std::to_string(level));
                       }
                       if (completion) completion(!response.hasErrors());
                     });
}

// --- the cloud-save provider --------------------------------------------------------------------

bool GameSparksController::CloudSaveIsReady() { return IsLoggedIn(); }

void GameSparksController::SetCloudSaveStringForKey(std::string_view key, std::string_view value) {
  // A value set while logged out is dropped without notice. While logged in it changes only the
  // copy in memory, and the backend sees it with the next UploadCloudSave().
  if (!IsLoggedIn()) return;
  if (!cloudSaveData) cloudSaveData = json::object();
  (*cloudSaveData)[std::string(key)] = std::string(value);
}

std::optional<std::string> GameSparksController::GetCloudSaveStringForKey(std::string_view key) {
  // No copy, an unknown key and a value that is not a string all give nullopt. There is no login
  // check here, so the copy from the last login can still be read after the session has ended.
  if (!cloudSaveData) return std::nullopt;
  const auto it = cloudSaveData->find(std::string(key));
  if (it == cloudSaveData->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

void GameSparksController::UploadCloudSave(std::function<void(bool success)> completion) {
  // One upload runs at a time. A second one is refused with false and not queued, so its caller
  // has to ask again later.
  if (!IsLoggedIn() || isUploadingCloudSave) {
    if (completion) completion(false);
    return;
  }
  isUploadingCloudSave = true;
  if (!cloudSaveData) cloudSaveData = json::object();
  const Ref<GameSparksController> self(this);
  // The whole copy is sent as it stands now. Values set while the upload is under way go out only
  // with the next one, even though this one reports success.
  sendLogEvent("UpdateCloudSave", {{"DATA", *cloudSaveData}},
               [self, completion = std::move(completion)](const BackendResponse& response) {
                 if (response.hasErrors()) {
                   KDebug::LogError(std::string(kTag) +
                                    "LogEventRequest_UpdateCloudSave failed with error: " + response.errors.dump());
                 }
                 // Cleared before the completion runs and after a failure too, so the completion
                 // may start the next upload at once.
                 if (GameSparksController* controller = self.get()) controller->isUploadingCloudSave = false;
                 if (completion) completion(!response.hasErrors());
               });
}

// --- daily scores -----------------------------------------------------------------------------

void GameSparksController::TryPostTieredDailyHighScore(const std::string& dailyType, int score,
                                                       ConnectCallback completion) {
  if (score < 0 || dailyType.empty()) {
    KDebug::LogError(std::string(kTag) + "TryPostTieredDailyHighScore was passed an invalid value for dailyType (" +
                     dailyType + ") or score (" + std::to_string(score) + ")");
    if (completion) completion(false);
    return;
  }
  GameSparksController* self = instance();
  if (self == nullptr || !IsLoggedIn()) {
    if (completion) completion(false);
    return;
  }
  // The day is read once, so the DAY attribute and the check values agree even around a change of
  // day.
  const int day = TimeController::GetTodayInt();
  // The day takes the place of the level in the packed values, cut to its last four decimal
  // digits: 12345678 goes in as 5678. The full number is sent as DAY.
  const auto [check1, check2] = packedContext(day % 10000, score).GetPackedInt32Tuple();
  self->sendLogEvent("TDHSE_C",
                     {{"TYPE", dailyType},
                      {"DAY", static_cast<std::int64_t>(day)},
                      {"SCORE", static_cast<std::int64_t>(score)},
                      {"CHECK1", static_cast<std::int64_t>(check1)},
                      {"CHECK2", static_cast<std::int64_t>(check2)}},
                     [completion](const BackendResponse& response) {
                       // BackendSdk puts a plain error code under "error", so a body of
                       // {"error":"LOWER_TIER"} is found by this lookup and reported to the caller
                       // as a success, without a log line.
                       bool ok = !response.hasErrors();
                       // A run below the tier already reached is kept as it stands.
                       if (!ok && stringIn(response.errors, "error") == "LOWER_TIER") ok = true;
                       if (!ok) logErrors("LogEventRequest_TDHSE_C", response);
                       if (completion) completion(ok);
                     });
}

void GameSparksController::TryGetHighestDailyTier(const std::string& dailyType, int day, TierCallback completion) {
  // The tier is all this method is for, so without a completion no request is sent.
  if (!completion) return;
  if (day <= 0 || dailyType.empty()) {
    KDebug::LogError(std::string(kTag) + "TryGetHighestDailyTier was passed an invalid value for dailyType (" +
                     dailyType + ") or day (" + std::to_string(day) + ")");
    return completion(0);
  }
  GameSparksController* self = instance();
  if (self == nullptr || !IsLoggedIn()) return completion(0);
  self->sendLogEvent("GHDT", {{"TYPE", dailyType}, {"DAY", static_cast<std::int64_t>(day)}},
                     [completion](const BackendResponse& response) {
                       if (response.hasErrors()) {
                         logErrors("LogEventRequest_GHDT", response);
                         return completion(0);
                       }
                       const json& data = response.scriptData();
                       const auto tier = data.find("tier");
                       // The value must be an integer that fits an int: 3 is passed on, while "3",
                       // 3.5, -1 and 2147483648 all become 0. The range is tested on 64 bits,
                       // before the narrowing cast. Callers cannot tell this 0 from a failed
                       // request or from a player without a tier.
                       const bool usable = tier != data.end() && tier->is_number_integer() &&
                                           tier->get<std::int64_t>() >= 0 &&
                                           tier->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
                       completion(usable ? static_cast<int>(tier->get<std::int64_t>()) : 0);
                     });
}

void GameSparksController::TryGetTieredDailyHighScores(const std::string& dailyType, int entryCount,
                                                       bool addPlayerIfMissing, EntriesCallback completion) {
  if (!completion) return;
  // Used when there is no tier to read a leaderboard for. The list holds just the player's own row
  // without a score, or nothing if that row was not asked for.
  const auto noScoreRowOnly = [completion, addPlayerIfMissing] {
    std::vector<GameSparksScoreEntry> entries;
    if (addPlayerIfMissing) {
      GameSparksScoreEntry mine;
      mine.UserId = MyUserId;
      mine.UserName = MyUserName;
      mine.IsMe = true;
      mine.ExternalIds = MyExternalIds;
      entries.push_back(std::move(mine));
    }
    completion(std::move(entries));
  };
  if (dailyType.empty()) {
    KDebug::LogError(std::string(kTag) + "TryGetTieredDailyHighScores was passed an invalid value for dailyType (" +
                     dailyType + ")");
    return completion({});
  }
  // Logged out, the list is empty even with addPlayerIfMissing, because no identity can be relied
  // on for the player's row.
  if (!IsLoggedIn()) return completion({});
  // The same day is used for the tier and for the leaderboard name below. Reading it again in the
  // handler could join yesterday's tier with today's board when midnight falls between the two.
  const int day = TimeController::GetTodayInt();
  // Captured by copy, because the handler runs after this method has returned and the type came in
  // as a reference.
  TryGetHighestDailyTier(dailyType, day, [=](int tier) {
    GameSparksController* self = instance();
    // Tier 0 also stands for a failed tier request, so an error leads to the player's own row and
    // not to an error for the caller.
    if (tier <= 0 || self == nullptr) return noScoreRowOnly();
    // The name must match the backend's board exactly, including the order of its parts: day 123,
    // tier 2 and type "X" give "TDHSL.DAY.123.TIER.2.TYPE.X".
    const std::string code = "TDHSL.DAY." + std::to_string(day) + ".TIER." + std::to_string(tier) + ".TYPE." + dailyType;
    LeaderboardRead::start(
        sendThrough(self),
        {"LeaderboardDataRequest_TDHSL", "GetLeaderboardEntriesRequest_TDHSL", "SCORE", false, true, tier}, code,
        entryCount, addPlayerIfMissing, completion);
  });
}

// --- level scores and highest levels --------------------------------------------------------------

void GameSparksController::TryPostHighScore(const std::string& map, int level, int score, ConnectCallback completion) {
  if (score < 0 || level < 0 || map.empty()) {
    KDebug::LogError(std::string(kTag) + "TryPostHighScore was passed an invalid value for map (" + map + "), level (" +
                     std::to_string(level) + "), or score (" + std::to_string(score) + ")");
    if (completion) completion(false);
    return;
  }
  // Answered, so a screen waiting on the post does not wait for ever.
  if (developmentBuild && level > EnvironmentController::instance().intForKey("max level number in release", 0)) {
    if (completion) completion(false);
    return;
  }
  GameSparksController* self = instance();
  if (self == nullptr || !IsLoggedIn()) {
    if (completion) completion(false);
    return;
  }
  // The check values are packed from the same level and score that are sent openly beside them, so
  // a change to one has to be made to the other.
  const auto [check1, check2] = packedContext(level, score).GetPackedInt32Tuple();
  self->sendLogEvent("HSE",
                     {{"MAP", map},
                      {"LEVEL", static_cast<std::int64_t>(level)},
                      {"SCORE", static_cast<std::int64_t>(score)},
                      {"CHECK1", static_cast<std::int64_t>(check1)},
                      {"CHECK2", static_cast<std::int64_t>(check2)}},
                     [completion](const BackendResponse& response) {
                       if (response.hasErrors()) logErrors("LogEventRequest_HSE", response);
                       if (completion) completion(!response.hasErrors());
                     });
}

void GameSparksController::TryGetHighScores(const std::string& map, int level, int entryCount, bool addPlayerIfMissing,
                                            EntriesCallback completion) {
  if (!completion) return;
  if (level < 0 || map.empty()) {
    KDebug::LogError(std::string(kTag) + "TryGetHighScores was passed an invalid value for map (" + map +
                     ") or level (" + std::to_string(level) + ")");
    return completion({});
  }
  GameSparksController* self = instance();
  if (self == nullptr || !IsLoggedIn()) return completion({});
  // Level 12 of the map "main" is read from the board "HSL.LEVEL.12.MAP.main". Unlike the daily
  // read, this one has no tier and takes its social flag from the stored login kind.
  LeaderboardRead::start(
      sendThrough(self),
      {"LeaderboardDataRequest_HSL", "GetLeaderboardEntriesRequest_HSL", "SCORE", socialReads(), true, std::nullopt},
      "HSL.LEVEL." + std::to_string(level) + ".MAP." + map, entryCount, addPlayerIfMissing, std::move(completion));
}

void GameSparksController::TryGetHighLevels(const std::string& map, int entryCount, EntriesCallback completion) {
  if (map.empty()) {
    KDebug::LogError(std::string(kTag) + "TryGetHighLevels was passed an invalid value for map (" + map + ")");
    if (completion) completion({});
    return;
  }
  GameSparksController* self = instance();
  if (self == nullptr || !IsLoggedIn()) {
    if (completion) completion({});
    return;
  }
  // The request goes out even when nobody waits for its rows.
  if (!completion) completion = [](std::vector<GameSparksScoreEntry>) {};
  // There is one board for each map, "HLL.MAP.main" for example, and its rows are read by "LEVEL"
  // instead of "SCORE". The player's row is not added when it is missing.
  LeaderboardRead::start(
      sendThrough(self),
      {"LeaderboardDataRequest_HLL", "GetLeaderboardEntriesRequest_HLL", "LEVEL", socialReads(), false, std::nullopt},
      "HLL.MAP." + map, entryCount, false, std::move(completion));
}

// --- profile pictures -------------------------------------------------------------------------

ProfilePictureCache& GameSparksController::pictures() {
  // Created on first use and owned by the controller. The cache is given a reference to the
  // controller, so it must not outlive it.
  if (!pictures_) pictures_ = std::make_unique<ProfilePictureCache>(*this);
  return *pictures_;
}

void GameSparksController::ProcessLeaderboardProfilePictures(const json& scriptData) {
  // Tested before pictures() is called, so an answer without script data does not create the
  // cache.
  if (scriptData.is_object() && !scriptData.empty()) pictures().collect(scriptData);
}

void GameSparksController::GetPlayerAvatarTexture(const std::string& gameSparksUserId, const json& externalIds,
                                                  TextureCallback completion) {
  GameSparksController* self = instance();
  // Without a controller the completion is answered at once with no picture, so a row waiting for
  // one is not left hanging.
  if (self == nullptr) {
    if (completion) completion(nullptr);
    return;
  }
  self->pictures().get(gameSparksUserId, externalIds, std::move(completion));
}

std::shared_ptr<AvatarTexture> GameSparksController::TryLoadCachedAvatarTexture(const std::string& gameSparksUserId) {
  GameSparksController* self = instance();
  // The immediate counterpart of GetPlayerAvatarTexture(): the result is returned and not passed
  // to a callback, with a null pointer when there is no controller.
  return self ? self->pictures().tryLoadCached(gameSparksUserId) : nullptr;
}

void GameSparksController::DownloadAvatarTexture(const std::string& gameSparksUserId, const std::string& url,
                                                 TextureCallback completion) {
  GameSparksController* self = instance();
  if (self == nullptr) {
    if (completion) completion(nullptr);
    return;
  }
  self->pictures().download(gameSparksUserId, url, std::move(completion));
}

std::optional<std::string> GameSparksController::AvatarTextureLocation(const std::string& gameSparksUserId) {
  // Needs no controller, since the location is worked out from the user id by a static method of
  // the cache.
  return ProfilePictureCache::location(gameSparksUserId);
}

}  // namespace carom
