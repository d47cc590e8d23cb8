/*
 * Opens configured addresses, directly for a plain link and after a chain of callbacks for an
 * issue report. The report shows the wait panel, fills in the facts, dumps the saves and uploads
 * them. Each outcome of that chain ends in finishReport, which takes the wait panel down and opens
 * the page.
 */
#include "screens/options/MenuButtonOpenURL.h"

#include <optional>
#include <vector>

#include "economy/catalogue/EconomyController.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "platform/launch/UrlOpener.h"
#include "screens/options/IssueReportAddress.h"
#include "screens/options/SupportDataUpload.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/dialogs/PleaseWaitPanel.h"

namespace carom {
namespace {

void count(const char* eventID) {
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logNonCriticalEvent(eventID);
}

}  // namespace

bool MenuButtonOpenURL::hasAddress() const {
  return UrlOpener::isAllowed(EnvironmentController::instance().stringForKey(urlConfigKey));
}

void MenuButtonOpenURL::buttonWasPressed() {
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logEventCrossPromotion(urlConfigKey);
  EnvironmentController& environment = EnvironmentController::instance();
  const std::string address = environment.stringForKey(urlConfigKey);
  // Compares addresses rather than keys, so another key holding the same address is counted as a
  // privacy visit too.
  if (address == environment.stringForKey(kPrivacyPolicyKey)) count("OPTIONS_PRIVACY");
  UrlOpener::open(address);
}

void MenuButtonOpenURL::bugReportButtonWasPressed() {
  PleaseWaitPanel::show();
  const std::string address = IssueReportAddress::fillFacts(EnvironmentController::instance().stringForKey(urlConfigKey),
                                                            IssueReportFacts::gather());
  count("OPTIONS_SUPPORT");
  // The callbacks hold their own copy of the address and no pointer to the button, so they do not
  // depend on it still existing when they run.
  GameStateController::DumpAllSaveFiles([address](std::optional<std::vector<SaveFileDump>> dumps) {
    // Without any dumped save the upload is skipped and the report goes out with an empty id.
    if (!dumps || dumps->empty()) {
      finishReport(address, "");
      return;
    }
    const EconomyController* economy = EconomyController::instance();
    SupportDataUpload::current().sendSupportData(
        economy ? economy->getPurchaseHistoryJson() : std::string(), *dumps,
        [address](const std::string& uploadId) { finishReport(address, uploadId); },
        [address] { finishReport(address, ""); });
  });
}

void MenuButtonOpenURL::finishReport(const std::string& address, const std::string& uploadId) {
  const std::string filled = IssueReportAddress::fillUploadId(address, uploadId);
  PleaseWaitPanel::hide();
  UrlOpener::open(filled);
}

}  // namespace carom
