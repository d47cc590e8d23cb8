#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/slots/ServiceSlot.h"
#include "engine/storage/SaveFileDump.h"

namespace carom {

// The upload of a support report (the purchase history and the save files) that the issue report
// asks for; success hands back the upload's id. The neutral form uploads nothing and fails at once,
// so the report opens without an id.
class SupportDataUpload : public ServiceSlot<SupportDataUpload> {
 public:
  using Success = std::function<void(const std::string& uploadId)>;
  using Fail = std::function<void()>;

  virtual ~SupportDataUpload() = default;
  virtual void sendSupportData(const std::string& purchaseJson, const std::vector<SaveFileDump>& saveData,
                               Success success, Fail fail);
};

}  // namespace carom
