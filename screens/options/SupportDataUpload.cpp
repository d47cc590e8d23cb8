/*
 * Answers each upload request with an immediate failure, leaving the purchases and saves unread.
 */
#include "screens/options/SupportDataUpload.h"

namespace carom {

void SupportDataUpload::sendSupportData(const std::string&, const std::vector<SaveFileDump>&, Success, Fail fail) {
  standingIn("SupportDataUpload");
  if (fail) fail();
}

}  // namespace carom
