/*
 * Follows a bug report from its facts to the address that is opened. The address holds numbered
 * places such as <5>, which are filled in two passes: first the facts known at once, then the
 * upload id, which exists only after the upload has answered. The button test puts a recording
 * upload in place of the real one and reads the finished address from the fixture's list of opened
 * addresses.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/text/PercentEncoding.h"
#include "screens/options/IssueReportAddress.h"
#include "screens/options/MenuButtonOpenURL.h"
#include "screens/options/SupportDataUpload.h"
#include "tests/screens/options/OptionsFixture.h"

namespace carom::testing {
namespace {

IssueReportFacts awkwardFacts() {
  // The values hold spaces, brackets, a bar, a two-byte character and even a text that looks like
  // a place, so a missed encoding shows up in the finished address.
  IssueReportFacts facts;
  facts.bundleVersion = "1.0.0 beta";
  facts.operatingSystem = "Linux 6.1.0 Debian GNU/Linux 12 (bookworm) ~\xC3\xBC?";
  facts.marketplace = "googleplay";
  facts.deviceModel = "ThinkPad X1 <4> & Co";
  facts.highestLevelUnlocked = "12";
  facts.mostRecentLevelPlayed = "main|12";
  facts.saveCheck = "y-2";
  facts.language = "German-(previous:English)";
  return facts;
}

TEST(IssueReportAddress, EveryValueIsPercentEncodedSoBase64AndFreeTextArriveIntact) {
  for (const auto& [text, encoded] : {std::pair<std::string, std::string>{"a+b/c=d e&\xC3\xBC", "a%2Bb%2Fc%3Dd%20e%26%C3%BC"},
                                      {"Az09-._~", "Az09-._~"},
                                      {"<8>#?", "%3C8%3E%23%3F"},
                                      {"", ""}})
    EXPECT_EQ(PercentEncoding::encode(text), encoded) << text;

  const std::string address =
      "https://127.0.0.1/r?v=<1>&os=<2>&s=<3>&d=<4>&l=<5>&last=<6>&save=<7>&id=<8>&lang=<9>&again=<8>";
  // The first pass leaves both <8> places standing for the upload id. The system and model values
  // go in as Base64, whose + and = signs are then percent-encoded to %2B and %3D; the other facts
  // are only percent-encoded.
  const std::string facts = IssueReportAddress::fillFacts(address, awkwardFacts());
  EXPECT_EQ(facts,
            "https://127.0.0.1/r?v=1.0.0%20beta&os=TGludXggNi4xLjAgRGViaWFuIEdOVS9MaW51eCAxMiAoYm9va3dvcm0pIH7DvD8%3D"
            "&s=googleplay&d=VGhpbmtQYWQgWDEgPDQ%2BICYgQ28%3D&l=12&last=main%7C12&save=y-2&id=<8>"
            "&lang=German-%28previous%3AEnglish%29&again=<8>")
      << "a model holding \"<4>\" fills nothing twice";
  // The position found in the old text also fits the new one, because nothing ahead of the first
  // <8> changes. Both places are filled with the same encoded id.
  EXPECT_EQ(IssueReportAddress::fillUploadId(facts, "u+1/2").substr(facts.find("&id=")),
            "&id=u%2B1%2F2&lang=German-%28previous%3AEnglish%29&again=u%2B1%2F2");
  EXPECT_EQ(IssueReportAddress::fillUploadId("https://127.0.0.1/r?id=<8>", ""), "https://127.0.0.1/r?id=");
}

// Answers the upload with a set id, or fails it, and keeps what it was handed.
class RecordingUpload : public SupportDataUpload {
 public:
  SlotHandle slot{install(*this)};
  // Calls exactly one of the two callbacks, and does so before returning, so the button gets its
  // answer within its own call.
  void sendSupportData(const std::string& purchaseJson, const std::vector<SaveFileDump>& saveData, Success success,
                       Fail fail) override {
    purchases = purchaseJson;
    files = saveData.size();
    if (uploadId)
      success(*uploadId);
    else
      fail();
  }
  std::optional<std::string> uploadId;
  std::string purchases;
  std::size_t files = 0;
};

class IssueReport : public OptionsTest {
 protected:
  void report() {
    MenuButtonOpenURL button;
    button.bugReportButtonWasPressed();
    test.step(8);
  }
};

TEST_F(IssueReport, TheButtonUploadsTheSavesAndAlwaysOpensTheAddress) {
  bootEconomy();
  // Stores a value and writes the state out, so that there is a save for the upload to carry.
  GameStateController::setPlayerIntForKey("report_test", 1);
  store->saveState(false);
  configure("report a bug url", "https://127.0.0.1/report?id=<8>&lang=<9>&level=<5>&last=<6>");
  RecordingUpload upload;
  upload.uploadId = "a+b/c";
  report();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://127.0.0.1/report?id=a%2Bb%2Fc&lang=English-%28previous%3AEnglish%29&level=-1&last=-1")
      << "no catalogue and no director in this game";
  EXPECT_GT(upload.files, 0u);
  EXPECT_FALSE(MenuController::panelIsShowing("PleaseWait"));

  upload.uploadId.reset();
  report();
  ASSERT_EQ(opened.size(), 2u);
  // The first 33 characters end just after "&lang", which shows that nothing stands between "id="
  // and the next parameter.
  EXPECT_EQ(opened[1].substr(0, 33), "https://127.0.0.1/report?id=&lang") << "a failed upload leaves the id empty";
}

}  // namespace
}  // namespace carom::testing
