#pragma once

#include <string>
#include <string_view>

namespace carom {

// What the issue report tells the support page about this game and device, before encoding.
struct IssueReportFacts {
  std::string bundleVersion;
  std::string operatingSystem;
  // The store's name in lower case ("googleplay").
  std::string marketplace;
  std::string deviceModel;
  // The main map's highest unlocked level; "-1" without a level catalogue.
  std::string highestLevelUnlocked;
  // The compound id of the last level played; "-1" without a director.
  std::string mostRecentLevelPlayed;
  // The save check of the last load and the count of damaged saves, joined by "-".
  std::string saveCheck;
  // The current language and the one before it.
  std::string language;

  // The facts as the running game has them.
  static IssueReportFacts gather();
};

// The issue-report address of configuration with its placeholders filled in: "<1>" version, "<2>"
// the system's description, "<3>" store, "<4>" device model, "<5>" highest level, "<6>" last level,
// "<7>" save check, "<8>" the support upload's id, "<9>" languages. The system and the model go as
// Base64 of their UTF-8 text. Every value is percent-encoded before it goes in, so Base64's "+",
// "/" and "=", spaces and free text reach the page as they were.
class IssueReportAddress {
 public:
  // Everything but the upload id.
  static std::string fillFacts(std::string address, const IssueReportFacts& facts);
  static std::string fillUploadId(std::string address, std::string_view uploadId);

 private:
  static void replaceAll(std::string& text, std::string_view placeholder, std::string_view value);
};

}  // namespace carom
