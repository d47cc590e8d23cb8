#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tools/GoogleAPIRequest.h"
#include "engine/tools/GoogleAuthToken.h"
#include "engine/tools/GoogleDocUri.h"
#include "engine/tools/ServiceAccountSettings.h"
#include "platform/core/Component.h"

namespace carom {

// Developer tool: reads spreadsheets into configuration text and drives the store's publishing and
// game-services configuration web APIs, authorised with a service-account token (JWT bearer grant,
// RS256). Tokens, assertions and authorisation headers never reach the log. Every operation calls
// its completion exactly once; a failed sign-in hands the completion the error (the spreadsheet
// operations, whose result is configuration text, get "" instead). Main thread only.
class GoogleAPIController : public Component {
 public:
  using TextCallback = std::function<void(const std::string& text)>;

  // The component on the object "GoogleAPIController", else on "ConfigurationController", else on a
  // new object "GoogleAPIController"; found once and kept.
  static GoogleAPIController* Instance();

  // Seconds since 1970-01-01 UTC; tests replace the clock.
  static double getUtcUnixTimestamp() { return clock(); }
  static double systemSeconds();
  static inline std::function<double()> clock = &systemSeconds;

  // Settings given here win; otherwise they are read from the developer's file on first need.
  void setSettings(ServiceAccountSettings settings) { settings_ = std::move(settings); }

  bool ready() const;
  void whenReady(std::function<void()> readyCall, TextCallback onFailure);
  // Adds the authorisation and sends, signing in first when the token is missing or expired.
  void makeRequest(std::shared_ptr<GoogleAPIRequest> request);
  // Obtains a new token, then runs `doneCallback` and sends `followupRequest`. On failure the old
  // token stays, the follow-up's callback gets the error with success false and `onFailure` runs.
  void authenticate(std::shared_ptr<GoogleAPIRequest> followupRequest, std::function<void()> doneCallback,
                    TextCallback onFailure = nullptr);
  // The signed token in JWS compact form; none (reason in `error`) when it cannot be signed.
  std::optional<std::string> createJWT(const nlohmann::ordered_json& claims, std::string& error);

  // Spreadsheets to configuration text: one line per row, every cell followed by a TAB.
  static void requestSpreadsheet(std::string sheetID, std::vector<std::string> tabIDs, TextCallback callback);
  static void requestSpreadsheet(std::vector<GoogleDocUri> googleDocList, TextCallback callback);
  void requestSpreadsheetMapping(const std::string& sheetID, TextCallback callback);
  void requestSpreadsheetByName(const std::string& sheetID, const std::vector<std::string>& tabIDs,
                                TextCallback callback);
  void requestSpreadsheet(const std::string& sheetID, const std::string& tabID, TextCallback callback);
  // Rows holding a TAB, CR or LF in a cell would add fields or lines: they are refused with a log line.
  static std::string sheetJsonToFlatFile(std::string_view inputSheetJson);
  // The URI data-string form: every byte but the unreserved ones percent-encoded.
  static std::string escapeDataString(std::string_view text);

  // Publishing and achievements: the response text goes to the callback whether or not it succeeded.
  static void createGooglePlayEdit(std::string packageName, TextCallback callback);
  static void commitGooglePlayEdit(std::string packageName, std::string editId, TextCallback callback);
  static void updateGooglePlayListing(std::string packageName, std::string editId, std::string language,
                                      std::string listingData, TextCallback callback);
  static void deleteGooglePlayImages(std::string packageName, std::string editId, std::string language,
                                     std::string imageType, TextCallback callback);
  static void uploadGooglePlayImage(std::string packageName, std::string editId, std::string language,
                                    std::string imageType, std::string imagePath, TextCallback callback);
  static void uploadGooglePlayAPK(std::string packageName, std::string editId, std::string apkPath,
                                  TextCallback callback);
  static void updateGooglePlayAPKListing(std::string packageName, std::string editId, std::int32_t versionCode,
                                         std::string language, std::string listingData, TextCallback callback);
  static void updateGooglePlayTrack(std::string packageName, std::string editId, std::string track,
                                    std::string trackData, TextCallback callback);
  static void requestAllAchievements(std::string applicationID, TextCallback callback);
  static void updateAchievement(std::string achievementID, std::string achievementData, TextCallback callback);
  static void insertAchievement(std::string applicationID, std::string achievementData, TextCallback callback);
  static void uploadAchievementIcon(std::string achievementId, std::string imagePath, TextCallback callback);

  std::optional<GoogleAuthToken> token;
  double tokenExpiryTime = 0;

 private:
  const ServiceAccountSettings* settings(std::string& error);
  // One publishing or achievements call; a body file that cannot be read is logged and not sent.
  static void apiCall(HttpMethod method, const std::string& path, const std::string& contentType,
                      std::optional<std::string> body, const std::string& bodyFile, TextCallback callback);

  std::optional<ServiceAccountSettings> settings_;
};

}  // namespace carom
