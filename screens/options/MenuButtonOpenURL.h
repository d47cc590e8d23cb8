#pragma once

#include <string>

#include "platform/core/Component.h"

namespace carom {

// A button that opens the address held under a configuration key, through the safe opener: a
// plain link, or the issue report with its placeholders filled in and the support upload's id.
class MenuButtonOpenURL : public Component {
 public:
  static constexpr const char* kReportBugKey = "report a bug url";
  static constexpr const char* kPrivacyPolicyKey = "privacy policy url";

  std::string urlConfigKey = kReportBugKey;

  // Whether the key holds an address the opener would open (buttons without one stay hidden).
  bool hasAddress() const;
  void buttonWasPressed();
  // Always ends by opening the address, with an empty upload id when nothing could be uploaded.
  void bugReportButtonWasPressed();

 private:
  static void finishReport(const std::string& address, const std::string& uploadId);
};

}  // namespace carom
