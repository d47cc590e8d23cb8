/*
 * Signs in to Google web APIs with a service account and sends spreadsheet, store publishing and
 * achievement requests under the resulting token. A request passes through makeRequest, which
 * either adds the stored token and sends, or hands the request to authenticate; that fetches a
 * token and passes the request back. The token and its expiry time are the shared state that
 * decides between the two paths. Spreadsheet reads chain several requests, first metadata and then
 * one per tab, and join the converted texts, while the publishing calls differ just in verb, path
 * and body and share apiCall.
 */
#include "engine/tools/GoogleAPIController.h"

#include <fmt/format.h>

#include <chrono>
#include <map>

#include "engine/logging/KDebug.h"
#include "engine/tools/Base64Url.h"
#include "engine/tools/RsaSha256Signer.h"
#include "engine/tools/SecretRedaction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {

namespace {
// Taken off the lifetime the server reports, so a token stops counting as valid before the server
// drops it: a lifetime of 3600 leaves 3300 seconds of use.
constexpr double kRenewBeforeExpirySeconds = 300;
constexpr std::int32_t kTokenLifetimeSeconds = 3600;

// Gathers the texts of several replies in arrival order and calls back once all have arrived.
struct TextGather {
  // Must hold the final total before the first add, or an early reply could match a partial count
  // and end the gathering too soon. A total of 0 is never reached, so callers answer empty lists
  // themselves.
  std::size_t expected = 0;
  std::size_t arrived = 0;
  std::string buffer;
  GoogleAPIController::TextCallback callback;

  // The count is raised even for an empty text, so a failed part that delivers "" still lets the
  // whole complete. Testing for equality makes the callback run at most once.
  void add(const std::string& text) {
    buffer += text;
    if (++arrived == expected && callback) callback(buffer);
  }
};

// An object that is inactive in the hierarchy counts as absent, so Instance moves on to its next
// choice.
GoogleAPIController* componentOn(std::string_view objectName) {
  GameObject* object = GameObject::find(objectName);
  return object && object->activeInHierarchy() ? object->getComponent<GoogleAPIController>() : nullptr;
}

void logSpreadsheetFailure(const std::string& reason) {
  KDebug::LogError(SecretRedaction::redact(
      "[GoogleAPIController] Error making request (Did you share the sheet with What're you doing here? :3): " +
      reason));
}

// Replaces each "{i}" by the argument at index i, wherever it occurs: "{0}/edits/{1}" with "a" and
// "b" gives "a/edits/b". The search resumes behind the inserted text, so an argument that contains
// its own placeholder cannot loop forever.
std::string formatPath(std::string_view pattern, const std::vector<std::string>& arguments) {
  std::string path(pattern);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string placeholder = "{" + std::to_string(i) + "}";
    for (std::size_t at = path.find(placeholder); at != std::string::npos;
         at = path.find(placeholder, at + arguments[i].size())) {
      path.replace(at, placeholder.size(), arguments[i]);
    }
  }
  return path;
}
}  // namespace

double GoogleAPIController::systemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

GoogleAPIController* GoogleAPIController::Instance() {
  static Ref<GoogleAPIController> shared;
  // The stored Ref is asked on each call; when it yields null, the search below runs again and
  // replaces it.
  if (GoogleAPIController* kept = shared.get()) return kept;
  GoogleAPIController* found = componentOn("GoogleAPIController");
  if (!found) found = componentOn("ConfigurationController");
  if (!found) found = GameObject::create("GoogleAPIController")->addComponent<GoogleAPIController>();
  shared = Ref<GoogleAPIController>(found);
  return found;
}

// A failed load leaves settings_ empty, so the next call tries again. `error` is handed on just
// when a load is attempted. The result points into settings_ itself, so a later setSettings
// changes what it shows.
const ServiceAccountSettings* GoogleAPIController::settings(std::string& error) {
  if (!settings_) settings_ = ServiceAccountSettings::load(error);
  return settings_ ? &*settings_ : nullptr;
}

bool GoogleAPIController::ready() const {
  // The renewal margin is already taken off tokenExpiryTime, so the plain comparison is enough
  // here.
  return token && !token->access_token.empty() && tokenExpiryTime > getUtcUnixTimestamp();
}

// With a valid token readyCall runs before this method returns; otherwise it runs later, from the
// token reply. Callers must cope with both orders.
void GoogleAPIController::whenReady(std::function<void()> readyCall, TextCallback onFailure) {
  if (ready()) {
    if (readyCall) readyCall();
    return;
  }
  authenticate(nullptr, std::move(readyCall), std::move(onFailure));
}

// Without a valid token the request travels through authenticate as its follow-up and enters here
// a second time once the token is stored. That second pass finds ready() true and sends. A null
// request is ignored.
void GoogleAPIController::makeRequest(std::shared_ptr<GoogleAPIRequest> request) {
  if (!request) return;
  if (!ready()) {
    authenticate(std::move(request), nullptr);
    return;
  }
  // Set at the moment of sending, so a request that waited for a sign-in carries the new token and
  // a header from an earlier send is overwritten.
  request->headers["Authorization"] = token->token_type + " " + token->access_token;
  request->send(nullptr);
}

// Joins header, claims and signature, each base64url-encoded, with dots. Both a missing account
// and a failed signature return nullopt.
std::optional<std::string> GoogleAPIController::createJWT(const nlohmann::ordered_json& claims, std::string& error) {
  const ServiceAccountSettings* account = settings(error);
  if (!account) return std::nullopt;
  const std::string header = R"({ "alg":"RS256","typ":"JWT"})";
  // The signature covers exactly these encoded characters, so the same string must be signed and
  // returned; dumping the claims a second time for the result would risk a mismatch.
  const std::string signingInput = Base64Url::encode(header) + "." + Base64Url::encode(claims.dump());
  const std::optional<std::string> signature =
      RsaSha256Signer::sign(signingInput, account->keyContainer, account->password, error);
  if (!signature) return std::nullopt;
  return signingInput + "." + Base64Url::encode(*signature);
}

// Works in two halves: the first builds a signed assertion and posts it, the second runs in the
// reply callback and stores the token. Local failures, such as missing settings or a failed
// signature, are reported before this method returns; failures of the exchange arrive later.
void GoogleAPIController::authenticate(std::shared_ptr<GoogleAPIRequest> followupRequest,
                                       std::function<void()> doneCallback, TextCallback onFailure) {
  // Captures by copy because the reply callback uses it after this method has returned. Both
  // listeners are told: the waiting request through its own callback, and the caller through
  // onFailure.
  const auto fail = [followupRequest, onFailure](const std::string& reason) {
    Log::error(SecretRedaction::redact("[GoogleAPIController] Error authenticating: " + reason));
    if (followupRequest && followupRequest->callback) followupRequest->callback(reason, false, nullptr);
    if (onFailure) onFailure(reason);
  };

  std::string error;
  const ServiceAccountSettings* account = settings(error);
  if (!account) {
    fail(error);
    return;
  }
  // Cut to whole seconds, as both time claims are written as integers. An iat of 1000 gives an exp
  // of 4600.
  const auto iat = static_cast<std::int32_t>(getUtcUnixTimestamp());
  nlohmann::ordered_json claims;
  claims["iss"] = account->issuer;
  claims["scope"] = account->scope;
  // The audience is the same address the assertion is posted to below.
  claims["aud"] = account->tokenEndpoint;
  claims["exp"] = iat + kTokenLifetimeSeconds;
  claims["iat"] = iat;
  const std::optional<std::string> assertion = createJWT(claims, error);
  if (!assertion) {
    fail(error);
    return;
  }

  auto tokenRequest = std::make_shared<GoogleAPIRequest>(
      account->tokenEndpoint, [this, fail, doneCallback](const std::string& response, bool success,
                                                         std::shared_ptr<GoogleAPIRequest> followup) {
        KDebug::Log("[GoogleAPIController] Got auth req back");
        // The old token and its expiry are left untouched here. `followup` is not needed, since
        // `fail` holds its own copy of the waiting request.
        if (!success) {
          fail(response);
          return;
        }
        GoogleAuthToken received = GoogleAuthToken::CreateFromJSON(response);
        // Counted from the arrival of the reply, not from iat. Arriving at 1000 with expires_in
        // 3600 gives 4300; a lifetime of 300 or less gives an expiry that is already past and is
        // refused below.
        const double expiry = getUtcUnixTimestamp() + received.expires_in - kRenewBeforeExpirySeconds;
        // A reply without a usable token would otherwise send every request back to sign in forever.
        if (received.access_token.empty() || expiry <= getUtcUnixTimestamp()) {
          fail("the token reply holds no usable token");
          return;
        }
        // Token and expiry must both be stored before the two calls below, because makeRequest
        // tests them through ready() and would otherwise sign in again.
        token = std::move(received);
        tokenExpiryTime = expiry;
        if (doneCallback) doneCallback();
        if (followup) makeRequest(std::move(followup));
      });
  tokenRequest->method = HttpMethod::Post;
  tokenRequest->headers["Content-Type"] = "application/x-www-form-urlencoded";
  // Filled postFields on a POST make httpOptions send a form instead of bodyData.
  tokenRequest->postFields = {{"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"}, {"assertion", *assertion}};
  // The reply text contains the access token itself, so a successful reply must not be written to
  // the log.
  tokenRequest->logResponse = false;
  KDebug::Log("[GoogleAPIController] Sending auth req");
  // Sent directly and not through makeRequest, which would find no valid token and call
  // authenticate again. The waiting request rides along and comes back as the third argument of
  // the callback above.
  tokenRequest->send(std::move(followupRequest));
}

// Works byte by byte, so a space becomes "%20" and a two-byte UTF-8 letter such as C3 A9 becomes
// "%C3%A9".
std::string GoogleAPIController::escapeDataString(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    // Plain char may be signed; bytes from 80 up would then be negative and would not format as
    // two hex digits.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
    escaped += unreserved ? std::string(1, c) : fmt::format("%{:02X}", byte);
  }
  return escaped;
}

// Turns the "values" list into text: the row ["a","b"] becomes a, TAB, b, TAB, line feed, and an
// empty row becomes a bare line feed. A structural error anywhere returns "" and discards the rows
// already converted, whereas a row with a forbidden character is left out alone.
std::string GoogleAPIController::sheetJsonToFlatFile(std::string_view inputSheetJson) {
  // With exceptions turned off, bad input gives a discarded value, which is tested below.
  const nlohmann::json sheet = nlohmann::json::parse(inputSheetJson, nullptr, false);
  const auto fail = [](std::string_view reason) {
    KDebug::LogError("[GoogleAPIController] Error parsing sheet JSON: " + std::string(reason));
    return std::string();
  };
  if (sheet.is_discarded()) return fail("the response is not JSON");
  const auto values = sheet.is_object() ? sheet.find("values") : sheet.end();
  if (!sheet.is_object() || values == sheet.end() || !values->is_array()) return fail("no \"values\" list");

  std::string text;
  std::size_t rowNumber = 0;
  for (const nlohmann::json& row : *values) {
    // Counted before any check, so messages number rows from 1 and refused rows keep their number.
    ++rowNumber;
    if (!row.is_array()) return fail(fmt::format("row {} is not a list of cells", rowNumber));
    std::string line;
    bool refused = false;
    for (const nlohmann::json& cell : row) {
      // A number or boolean cell is not converted; it ends the whole conversion.
      if (!cell.is_string()) return fail(fmt::format("a cell of row {} is not text", rowNumber));
      const std::string& cellText = cell.get_ref<const std::string&>();
      if (cellText.find_first_of("\t\r\n") != std::string::npos) refused = true;
      line += cellText;
      line += '\t';
    }
    // Tested after the cell loop, so the remaining cells of a refused row still have their type
    // checked.
    if (refused) {
      KDebug::LogError(fmt::format(
          "[GoogleAPIController] Refused row {} of the sheet: a cell holds a tab or a line break", rowNumber));
      continue;
    }
    text += line;
    text += '\n';
  }
  return text;
}

// Fetches the metadata of the whole spreadsheet. The success flag is dropped, so an error text
// reaches the callback like any reply and the receiver has to check the content.
void GoogleAPIController::requestSpreadsheetMapping(const std::string& sheetID, TextCallback callback) {
  std::string error;
  const ServiceAccountSettings* account = settings(error);
  const std::string address = account ? account->spreadsheetServiceAddress : std::string();
  makeRequest(std::make_shared<GoogleAPIRequest>(
      address + sheetID, [callback](const std::string& response, bool, std::shared_ptr<GoogleAPIRequest>) {
        if (callback) callback(response);
      }));
}

// Fetches the cells of one tab, named by title. The title is part of the URL path and is therefore
// escaped: "My Tab" is sent as "My%20Tab". The ROWS dimension makes each inner list a row, which
// is what sheetJsonToFlatFile expects.
void GoogleAPIController::requestSpreadsheet(const std::string& sheetID, const std::string& tabID,
                                             TextCallback callback) {
  std::string error;
  const ServiceAccountSettings* account = settings(error);
  const std::string address = account ? account->spreadsheetServiceAddress : std::string();
  makeRequest(std::make_shared<GoogleAPIRequest>(
      address + sheetID + "/values/" + escapeDataString(tabID) + "?majorDimension=ROWS",
      [callback](const std::string& response, bool, std::shared_ptr<GoogleAPIRequest>) {
        if (callback) callback(response);
      }));
}

// Sends one request per tab and joins the converted texts. An error reply has no "values" list,
// converts to "" and still counts as arrived, so one bad tab does not hold back the others.
void GoogleAPIController::requestSpreadsheetByName(const std::string& sheetID, const std::vector<std::string>& tabIDs,
                                                   TextCallback callback) {
  if (tabIDs.empty()) {
    if (callback) callback("");
    return;
  }
  auto gather = std::make_shared<TextGather>(TextGather{tabIDs.size(), 0, {}, std::move(callback)});
  for (const std::string& title : tabIDs) {
    requestSpreadsheet(sheetID, title,
                       [gather](const std::string& response) { gather->add(sheetJsonToFlatFile(response)); });
  }
}

// Resolves tab ids to titles before reading, because the cell requests address tabs by title. The
// steps are sign-in, metadata, then one request per tab.
void GoogleAPIController::requestSpreadsheet(std::string sheetID, std::vector<std::string> tabIDs,
                                             TextCallback callback) {
  GoogleAPIController* controller = Instance();
  // The callbacks run later, when the component may be gone, so they hold a Ref and test it
  // instead of keeping the raw pointer.
  Ref<GoogleAPIController> host(controller);
  // Signing in first lets the requests that follow share one token; otherwise the tab requests,
  // sent together, could each start a sign-in.
  controller->whenReady(
      [host, sheetID, tabIDs, callback] {
        GoogleAPIController* self = host.get();
        if (!self) return;
        self->requestSpreadsheetMapping(sheetID, [host, sheetID, tabIDs, callback](const std::string& metadata) {
          GoogleAPIController* owner = host.get();
          if (!owner) return;
          const nlohmann::json parsed = nlohmann::json::parse(metadata, nullptr, false);
          const auto sheets = parsed.is_object() ? parsed.find("sheets") : parsed.end();
          // Error replies end here too, since the metadata request passes on any text.
          if (!parsed.is_object() || sheets == parsed.end() || !sheets->is_array()) {
            logSpreadsheetFailure("no \"sheets\" list in the metadata of " + sheetID);
            if (callback) callback("");
            return;
          }
          std::map<std::string, std::string> titles;
          for (const nlohmann::json& sheet : *sheets) {
            const nlohmann::json properties = sheet.value("properties", nlohmann::json::object());
            if (!properties.contains("sheetId") || !properties.contains("title")) continue;
            const nlohmann::json& id = properties["sheetId"];
            // Numeric ids become decimal text, so the id 123 matches the tab "123" in tabIDs.
            titles[id.is_string() ? id.get<std::string>() : id.dump()] = properties["title"].get<std::string>();
          }
          std::vector<std::string> byTitle;
          for (const std::string& tab : tabIDs) {
            const auto known = titles.find(tab);
            // A tab that matches no id is taken to be a title already. If id 0 is titled "Main",
            // the tabs "0" and "Config" become "Main" and "Config".
            byTitle.push_back(known != titles.end() ? known->second : tab);
          }
          owner->requestSpreadsheetByName(sheetID, byTitle, callback);
        });
      },
      [callback](const std::string& error) {
        logSpreadsheetFailure(error);
        if (callback) callback("");
      });
}

// Each document runs through the overload above, which gathers its own tabs, so `add` receives the
// finished text of a document and tabs of different documents never mix.
void GoogleAPIController::requestSpreadsheet(std::vector<GoogleDocUri> googleDocList, TextCallback callback) {
  if (googleDocList.empty()) {
    if (callback) callback("");
    return;
  }
  auto gather = std::make_shared<TextGather>(TextGather{googleDocList.size(), 0, {}, std::move(callback)});
  for (const GoogleDocUri& doc : googleDocList) {
    requestSpreadsheet(doc.googleDocID, doc.sheetIds, [gather](const std::string& text) { gather->add(text); });
  }
}

// Common path of the publishing and achievement calls. The callback gets the response text without
// the success flag, so callers must look into the text to tell an error.
void GoogleAPIController::apiCall(HttpMethod method, const std::string& path, const std::string& contentType,
                                  std::optional<std::string> body, const std::string& bodyFile, TextCallback callback) {
  // A named file takes the place of `body`; it is read completely into memory before anything is
  // sent.
  if (!bodyFile.empty()) {
    FileError fileError;
    const auto bytes = Files::readBytes(bodyFile, &fileError);
    if (!bytes) {
      KDebug::LogError("[GoogleAPIController] Error: cannot read " + bodyFile);
      return;
    }
    body = std::string(bytes->begin(), bytes->end());
  }
  GoogleAPIController* controller = Instance();
  std::string error;
  const ServiceAccountSettings* account = controller->settings(error);
  auto request = std::make_shared<GoogleAPIRequest>(
      (account ? account->webApiBaseAddress : std::string()) + path,
      [callback](const std::string& response, bool, std::shared_ptr<GoogleAPIRequest>) {
        if (callback) callback(response);
      });
  request->method = method;
  // Calls without a body pass an empty type and send no Content-Type header.
  if (!contentType.empty()) request->headers["Content-Type"] = contentType;
  if (body) request->bodyData = std::move(*body);
  controller->makeRequest(std::move(request));
}

// Opens an edit. The reply carries its id, which the other publishing calls need as editId.
void GoogleAPIController::createGooglePlayEdit(std::string packageName, TextCallback callback) {
  apiCall(HttpMethod::Post, formatPath("androidpublisher/v2/applications/{0}/edits", {packageName}), "application/json",
          "{}", {}, std::move(callback));
}

// Changes made under an edit take effect on the store with this commit, so it comes last.
void GoogleAPIController::commitGooglePlayEdit(std::string packageName, std::string editId, TextCallback callback) {
  apiCall(HttpMethod::Post, formatPath("androidpublisher/v2/applications/{0}/edits/{1}:commit", {packageName, editId}),
          "application/json", "{}", {}, std::move(callback));
}

void GoogleAPIController::updateGooglePlayListing(std::string packageName, std::string editId, std::string language,
                                                  std::string listingData, TextCallback callback) {
  apiCall(HttpMethod::Put,
          formatPath("androidpublisher/v2/applications/{0}/edits/{1}/listings/{2}", {packageName, editId, language}),
          "application/json", std::move(listingData), {}, std::move(callback));
}

void GoogleAPIController::deleteGooglePlayImages(std::string packageName, std::string editId, std::string language,
                                                 std::string imageType, TextCallback callback) {
  apiCall(HttpMethod::Delete,
          formatPath("androidpublisher/v2/applications/{0}/edits/{1}/listings/{2}/{3}",
                     {packageName, editId, language, imageType}),
          "application/json", "{}", {}, std::move(callback));
}

// With uploadType=media the request body is the raw image file, with no metadata around it.
void GoogleAPIController::uploadGooglePlayImage(std::string packageName, std::string editId, std::string language,
                                                std::string imageType, std::string imagePath, TextCallback callback) {
  apiCall(HttpMethod::Post,
          formatPath("upload/androidpublisher/v2/applications/{0}/edits/{1}/listings/{2}/{3}?uploadType=media",
                     {packageName, editId, language, imageType}),
          "image/png", std::nullopt, imagePath, std::move(callback));
}

void GoogleAPIController::uploadGooglePlayAPK(std::string packageName, std::string editId, std::string apkPath,
                                              TextCallback callback) {
  apiCall(
      HttpMethod::Post,
      formatPath("upload/androidpublisher/v2/applications/{0}/edits/{1}/apks?uploadType=media", {packageName, editId}),
      "application/octet-stream", std::nullopt, apkPath, std::move(callback));
}

// Differs from updateGooglePlayListing in addressing the listing of one APK, chosen by its version
// code in decimal.
void GoogleAPIController::updateGooglePlayAPKListing(std::string packageName, std::string editId,
                                                     std::int32_t versionCode, std::string language,
                                                     std::string listingData, TextCallback callback) {
  apiCall(HttpMethod::Put,
          formatPath("androidpublisher/v2/applications/{0}/edits/{1}/apks/{2}/listings/{3}",
                     {packageName, editId, std::to_string(versionCode), language}),
          "application/json", std::move(listingData), {}, std::move(callback));
}

void GoogleAPIController::updateGooglePlayTrack(std::string packageName, std::string editId, std::string track,
                                                std::string trackData, TextCallback callback) {
  apiCall(HttpMethod::Put,
          formatPath("androidpublisher/v2/applications/{0}/edits/{1}/tracks/{2}", {packageName, editId, track}),
          "application/json", std::move(trackData), {}, std::move(callback));
}

void GoogleAPIController::requestAllAchievements(std::string applicationID, TextCallback callback) {
  apiCall(HttpMethod::Get, formatPath("games/v1configuration/applications/{0}/achievements", {applicationID}), {},
          std::nullopt, {}, std::move(callback));
}

void GoogleAPIController::updateAchievement(std::string achievementID, std::string achievementData,
                                            TextCallback callback) {
  apiCall(HttpMethod::Put, formatPath("games/v1configuration/achievements/{0}", {achievementID}), "application/json",
          std::move(achievementData), {}, std::move(callback));
}

// Posts to the application's collection to create an achievement, whereas updateAchievement puts
// to the id of an existing one.
void GoogleAPIController::insertAchievement(std::string applicationID, std::string achievementData,
                                            TextCallback callback) {
  apiCall(HttpMethod::Post, formatPath("games/v1configuration/applications/{0}/achievements", {applicationID}),
          "application/json", std::move(achievementData), {}, std::move(callback));
}

// The image type in the path is fixed, so just the achievement id and the file vary.
void GoogleAPIController::uploadAchievementIcon(std::string achievementId, std::string imagePath,
                                                TextCallback callback) {
  apiCall(HttpMethod::Post,
          formatPath("upload/games/v1configuration/images/{0}/imageType/{1}?uploadType=media",
                     {achievementId, "ACHIEVEMENT_ICON"}),
          "image/png", std::nullopt, imagePath, std::move(callback));
}

}  // namespace carom
