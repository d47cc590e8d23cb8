// Reads arbitrary text as the lesson configurations: a document either loads or is refused, and
// every lesson that loads names a block kind and a trigger the highlight knows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/logging/KDebug.h"
#include "platform/log/Log.h"
#include "screens/tutorials/AnimatedTutorialConfig.h"

namespace {

using namespace carom;

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Log::setEchoToStderr(false), KDebug::SetLogLevel(KDebug::LogLevel::None), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto configs = AnimatedTutorialConfig::listFromJson(text);
  if (!configs) return 0;
  for (const AnimatedTutorialConfig& config : *configs) {
    for (const AnimatedTutorialEvent& event : config.events) {
      check(event.targetBlock != BlockType::none);
      check(event.triggerType >= AnimatedTutorialTrigger::onscreen &&
            event.triggerType <= AnimatedTutorialTrigger::damaged);
    }
    config.isMatching(1, "main", "");
    config.hasBeenPassedOnMainMap(1);
  }
  return 0;
}
