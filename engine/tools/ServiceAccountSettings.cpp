/*
 * Builds the sign-in settings from a JSON file found through the environment. The loader reads the
 * file, the parser checks and fills the fields, and the password variable is applied last so that
 * it wins over the file.
 */
#include "engine/tools/ServiceAccountSettings.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/storage/Base64.h"
#include "platform/files/Files.h"

namespace carom {

namespace {
// A variable set to an empty string counts as unset for the first two choices. Without HOME the
// path starts at the working directory.
std::filesystem::path settingsFile() {
  if (const char* named = std::getenv("CAROM_SERVICE_ACCOUNT_FILE"); named && *named) return named;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    return std::filesystem::path(config) / "carom" / "service-account.json";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".config" / "carom" / "service-account.json";
}

// A missing key and a value of another type both give an empty string, so callers need only one
// test.
std::string text(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}
}  // namespace

std::optional<ServiceAccountSettings> ServiceAccountSettings::load(std::string& error) {
  const std::filesystem::path file = settingsFile();
  const std::optional<std::string> json = Files::readText(file);
  if (!json) {
    error = "no service account file at " + file.string();
    return std::nullopt;
  }
  std::optional<ServiceAccountSettings> settings = fromJson(*json, error);
  if (settings) {
    // Even an empty value replaces the file's password, since only the variable's presence is
    // tested.
    if (const char* password = std::getenv("CAROM_SERVICE_ACCOUNT_PASSWORD")) settings->password = password;
  }
  return settings;
}

std::optional<ServiceAccountSettings> ServiceAccountSettings::fromJson(std::string_view json, std::string& error) {
  const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
  if (!object.is_object()) {
    error = "the service account file is not a JSON object";
    return std::nullopt;
  }
  ServiceAccountSettings settings;
  // Assigned only when given, so the default endpoint survives a file without this key.
  if (const std::string endpoint = text(object, "token_uri"); !endpoint.empty()) settings.tokenEndpoint = endpoint;
  settings.issuer = text(object, "client_email");
  settings.scope = text(object, "scope");
  settings.password = text(object, "password");
  // A file path takes precedence over the embedded form. If that file cannot be read, the embedded
  // key is not tried; the container stays empty and the check below reports it.
  if (const std::string path = text(object, "pkcs12_file"); !path.empty()) {
    const auto bytes = Files::readBytes(path);
    if (bytes) settings.keyContainer.assign(bytes->begin(), bytes->end());
  } else if (const auto decoded = Base64::decode(text(object, "pkcs12_base64"))) {
    settings.keyContainer = *decoded;
  }
  if (settings.issuer.empty() || settings.keyContainer.empty()) {
    error = "the service account file needs \"client_email\" and a readable key container";
    return std::nullopt;
  }
  return settings;
}

}  // namespace carom
