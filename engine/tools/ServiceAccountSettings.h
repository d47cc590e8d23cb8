#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carom {

// Who the developer tools sign in as and where they send their requests. No key or password ships
// with the game or lives in its source: they are read at run time from the developer's own file,
// named by CAROM_SERVICE_ACCOUNT_FILE (default $XDG_CONFIG_HOME/carom/service-account.json), a JSON
// object with "token_uri", "client_email", "scope", "password" and the PKCS#12 key container as
// "pkcs12_file" (a path) or "pkcs12_base64". CAROM_SERVICE_ACCOUNT_PASSWORD, when set, overrides
// the file's password.
struct ServiceAccountSettings {
  // The token endpoint, also the audience of the signed assertion.
  std::string tokenEndpoint = "https://www.googleapis.com/oauth2/v4/token";
  std::string issuer;
  std::string scope;
  // The PKCS#12 container's bytes.
  std::string keyContainer;
  std::string password;
  // Ends in "v4/spreadsheets/".
  std::string spreadsheetServiceAddress = "https://sheets.googleapis.com/v4/spreadsheets/";
  // The publishing and games paths are appended to it.
  std::string webApiBaseAddress = "https://www.googleapis.com/";

  // None, with the reason in `error`, when the developer file is missing or incomplete.
  static std::optional<ServiceAccountSettings> load(std::string& error);
  static std::optional<ServiceAccountSettings> fromJson(std::string_view json, std::string& error);
};

}  // namespace carom
