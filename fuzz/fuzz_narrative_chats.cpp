// Reads arbitrary text as a list of narrative chats: a list either loads within its caps or is
// refused with a reason, never half loaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/logging/KDebug.h"
#include "meta/narrative/NarrativeChatList.h"
#include "platform/log/Log.h"

namespace {

using namespace carom;

// Aborts instead of returning a failure, so the fuzzer keeps the input that broke the rule.
void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A static initializer runs once, so logging is silenced on the first input and stays so for the
  // rest.
  static const bool quiet = (Log::setEchoToStderr(false), KDebug::SetLogLevel(KDebug::LogLevel::None), true);
  (void)quiet;
  std::string error;
  const auto list = NarrativeChatList::fromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!list) {
    // A refusal without a reason counts as a failure too.
    check(!error.empty());
    return 0;
  }
  check(list->chats.size() <= NarrativeChatList::kMaxChats);
  for (const NarrativeChatList::Chat& chat : list->chats) {
    check(!chat.name.empty() && chat.name.size() <= NarrativeChatList::kMaxText);
    // Level 0 is allowed; negative numbers are not.
    check(chat.levelNumber >= 0 && chat.levelNumber <= NarrativeChatList::kMaxLevel);
    check(chat.messages.size() <= NarrativeChatList::kMaxMessages);
    for (const NarrativeChatContent& message : chat.messages) {
      check(message.emojis.size() <= NarrativeChatList::kMaxEmojis);
      // Comparisons with NaN are false, so a delay that is not a number fails here as well as one
      // out of range.
      check(message.typingDelaySecs >= 0.0f && message.typingDelaySecs <= NarrativeChatList::kMaxTypingDelay);
    }
  }
  return 0;
}
