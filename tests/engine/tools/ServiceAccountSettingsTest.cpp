/*
 * Reads service-account settings from JSON text and through an environment variable, and checks
 * that a failed read gives no settings but leaves a reason in the error string.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/storage/Base64.h"
#include "engine/tools/ServiceAccountSettings.h"

namespace carom {
namespace {

TEST(ServiceAccountSettings, ReadsTheDevelopersFileWithAnInlineContainer) {
  std::string error;
  const auto settings = ServiceAccountSettings::fromJson(
      R"({"client_email":"tools@example.invalid","scope":"s","password":"p","pkcs12_base64":")" +
          Base64::encode("container") + R"("})",
      error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->issuer, "tools@example.invalid");
  EXPECT_EQ(settings->keyContainer, "container");
  EXPECT_EQ(settings->password, "p");
  // The JSON names no token endpoint, so this address has to come from a default.
  EXPECT_EQ(settings->tokenEndpoint, "https://www.googleapis.com/oauth2/v4/token");
}

TEST(ServiceAccountSettings, AnIncompleteOrMissingFileGivesNoSettings) {
  std::string error;
  for (const char* json : {"[]", R"({"client_email":"a"})", R"({"pkcs12_base64":"YWJj"})",
                           R"({"client_email":"a","pkcs12_file":"/nonexistent/key.p12"})"}) {
    // Emptied on every pass, or the message from the text before would satisfy the check.
    error.clear();
    EXPECT_FALSE(ServiceAccountSettings::fromJson(json, error)) << json;
    EXPECT_FALSE(error.empty()) << json;
  }
  ::setenv("CAROM_SERVICE_ACCOUNT_FILE", "/nonexistent/service-account.json", 1);
  EXPECT_FALSE(ServiceAccountSettings::load(error));
  // Naming the path shows that the variable chose the file.
  EXPECT_NE(error.find("/nonexistent/service-account.json"), std::string::npos);
  ::unsetenv("CAROM_SERVICE_ACCOUNT_FILE");
}

}  // namespace
}  // namespace carom
