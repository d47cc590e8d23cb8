#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// The chest look of a reveal.
enum class BoxType { standard = 0, map = 1, star = 2, crafting = 3, eventChest = 4, heroesJourney = 5 };

// The one reveal through which givers show and grant a list of reward strings. The chest reveal
// panel installs itself; the neutral form grants each reward silently through the dispatcher and
// then runs the completion, so nothing given is lost while the panel is missing. Main thread only.
class ChestReveal : public ServiceSlot<ChestReveal> {
 public:
  virtual ~ChestReveal() = default;
  virtual void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType box,
                             std::function<void()> completion);
};

}  // namespace carom
