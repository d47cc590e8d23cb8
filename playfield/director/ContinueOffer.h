#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

// Whether a death may be continued and what the next continue costs. The costs come from
// configuration; an offer without any cost is never made, so a wrong setting cannot show a
// continue with nothing to pay.
class ContinueOffer {
 public:
  // Levels below availableAtLevel on the main map offer none; unlimited ignores the count of costs.
  bool isAllowed(int levelNumber, const std::string& mapId, int continuesUsed) const;
  // The cost of the continue after continuesUsed, the last cost repeating; none without costs.
  std::optional<int> costFor(int continuesUsed) const;
  // Whether the continue after continuesUsed is the last one on offer; never with unlimited continues.
  bool isLastContinue(int continuesUsed) const { return continuesUsed >= maxContinues() && !unlimited; }
  int maxContinues() const { return static_cast<int>(costs.size()); }
  // The configuration's "|"-separated list; empty text gives none.
  static std::vector<int> parseCosts(std::string_view text);

  std::vector<int> costs;
  int availableAtLevel = 0;
  bool unlimited = false;
};

}  // namespace carom
