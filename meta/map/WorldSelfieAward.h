#pragma once

#include <functional>
#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the map asks of the world selfies, which stand above it: the award of a completed world's
// selfie, and the selfie panel that shows one again. The neutral form marks the world completed
// and runs the completion at once, and shows nothing.
class WorldSelfieAward : public ServiceSlot<WorldSelfieAward> {
 public:
  virtual ~WorldSelfieAward() = default;
  virtual void awardSelfie(const std::string& worldID, std::function<void()> completion);
  virtual void showSelfiePanel(const std::string& worldName, const std::string& selfieSvg,
                               std::function<void()> completion);
};

}  // namespace carom
