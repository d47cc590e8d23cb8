/*
 * Drives the sheet tools from text to text: sheet JSON becomes tab-separated lines, titles and
 * form fields become percent-escaped strings, and token replies become field values. Bad sheet
 * input shows up as missing output plus a log line, so the fixture captures the log and raises the
 * log level while a test runs. The request test stops at the options object, so nothing is sent.
 */
#include <gtest/gtest.h>

#include "engine/logging/KDebug.h"
#include "engine/tools/GoogleAPIController.h"
#include "engine/tools/GoogleAPIRequest.h"
#include "engine/tools/GoogleAuthToken.h"
#include "engine/tools/SecretRedaction.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

class SheetTextTest : public ::testing::Test {
 protected:
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }
  Log::Capture log;
};

TEST_F(SheetTextTest, RowsBecomeLinesOfTabEndedCells) {
  // A tab closes every cell and a newline every row, so the empty row leaves a bare newline and
  // the empty first cell still leaves its tab.
  const char* json = R"({"values": [["defineLevel", "1", "a"], ["::bootstrap"], [], ["", "x"]]})";
  EXPECT_EQ(GoogleAPIController::sheetJsonToFlatFile(json), "defineLevel\t1\ta\t\n::bootstrap\t\n\n\tx\t\n");
}

TEST_F(SheetTextTest, CellsThatWouldAddFieldsOrLinesAreRefusedWithTheirRow) {
  const char* json = R"({"values": [["setEnv", "a\tb"], ["ok"], ["run", "x\ny"], ["run", "z\r"], ["last"]]})";
  EXPECT_EQ(GoogleAPIController::sheetJsonToFlatFile(json), "ok\t\nlast\t\n");
  EXPECT_EQ(log.count("[GoogleAPIController] Refused row"), 3u);
  // Rows are counted from one: the first row is refused, while "ok" at index 1 is kept.
  EXPECT_TRUE(log.contains("Refused row 1 of the sheet"));
}

TEST_F(SheetTextTest, UnreadableValuesContributeNothingAndSayWhy) {
  // In order: no JSON, no values, a number among the cells, and an array at the top.
  for (const char* json : {"not json", R"({"error": {"code": 403}})", R"({"values": [["a", 5]]})", "[]"}) {
    log.clear();
    EXPECT_EQ(GoogleAPIController::sheetJsonToFlatFile(json), "") << json;
    EXPECT_TRUE(log.contains("[GoogleAPIController] Error parsing sheet JSON: ")) << json;
  }
}

TEST_F(SheetTextTest, TitlesAreEscapedAsDataStrings) {
  // The two UTF-8 bytes of ü are escaped one by one, while the tilde stays.
  EXPECT_EQ(GoogleAPIController::escapeDataString("Levels 2/b&c~ü"), "Levels%202%2Fb%26c~%C3%BC");
}

TEST_F(SheetTextTest, SecretsAreHiddenInEveryForm) {
  const char* cases[] = {
      R"({"access_token": "ya29.secret", "token_type": "Bearer"})",
      "grant_type=jwt&assertion=eyJsecret.part.sig",
      "Authorization: Bearer ya29.secret",
      R"({"refresh_token":"secret\"quoted"})",
  };
  for (const char* text : cases) {
    const std::string redacted = SecretRedaction::redact(text);
    EXPECT_EQ(redacted.find("secret"), std::string::npos) << redacted;
    EXPECT_NE(redacted.find("<redacted>"), std::string::npos) << redacted;
  }
  // A text without a token passes unchanged, even with the word Bearer in it.
  EXPECT_EQ(SecretRedaction::redact(R"({"token_type": "Bearer", "expires_in": 3600})"),
            R"({"token_type": "Bearer", "expires_in": 3600})");
}

TEST_F(SheetTextTest, TokenRepliesAreReadByFieldName) {
  const GoogleAuthToken token =
      GoogleAuthToken::CreateFromJSON(R"({"access_token":"abc","token_type":"Bearer","expires_in":3600})");
  EXPECT_EQ(token.access_token, "abc");
  EXPECT_EQ(token.token_type, "Bearer");
  EXPECT_EQ(token.expires_in, 3600);
  EXPECT_EQ(GoogleAuthToken::CreateFromJSON("oops").access_token, "");
}

TEST_F(SheetTextTest, PostsGoOutAsFormsOnlyWhenTheyHaveFields) {
  GoogleAPIRequest raw("https://example.invalid/x", nullptr);
  raw.method = HttpMethod::Post;
  raw.bodyData = "{}";
  raw.headers["Content-Type"] = "application/json";
  const HttpRequestOptions rawOptions = raw.httpOptions();
  EXPECT_EQ(rawOptions.body, "{}");
  EXPECT_TRUE(rawOptions.httpsOnly);
  ASSERT_EQ(rawOptions.headers.size(), 1u);
  EXPECT_EQ(rawOptions.headers[0].second, "application/json");

  GoogleAPIRequest form("https://example.invalid/x", nullptr);
  form.method = HttpMethod::Post;
  form.bodyData = "ignored";
  form.postFields = {{"grant_type", "a b"}, {"assertion", "c"}};
  // Form fields win over bodyData, keep their order, and write a space as %20.
  EXPECT_EQ(form.httpOptions().body, "grant_type=a%20b&assertion=c");
}

}  // namespace
}  // namespace carom
