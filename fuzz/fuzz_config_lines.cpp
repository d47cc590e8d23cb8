// Feeds arbitrary bytes to the configuration reader: as a script of named blocks, as lines through
// the dispatcher in both modes, and through every field getter a handler may call.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/commands/ConfigurationContainer.h"
#include "engine/commands/ConfigurationScript.h"
#include "engine/commands/Randomness.h"

namespace {

using carom::Command;

// Writing the sum to a volatile keeps the compiler from dropping getter calls whose results are
// otherwise unused.
volatile long gKept = 0;

// Serves both as the handler for each registered name and as a direct call on a single line.
void probe(Command& line) {
  long sink = 0;
  // Runs from one below the first index to one past the last, so the getters also meet indexes
  // outside the line.
  for (int i = -1; i <= line.argCount(); ++i) {
    sink += line.intForArg(i);
    sink += line.floatForArg(i) > 0.0f;
    sink += line.boolForArg(i);
    if (const auto field = line[i]) {
      sink += static_cast<long>(Command::lexToken(*field).size());
      sink += static_cast<long>(carom::Randomness::numberOfRolls(*field)) +
              static_cast<long>(carom::Randomness::diceSides(*field)) + static_cast<long>(carom::Randomness::bonus(*field));
    }
  }
  // argList is indexed directly here, so element 1 has to exist.
  if (line.argCount() > 1) {
    sink += static_cast<long>(line.argForFlag(line.argList[1]).value_or("").size());
    sink += line.subCommand(1).argCount();
  }
  sink += static_cast<long>(line.joinedArgs(1).size() + line.toString().size());
  line.recapitalize();
  line.reToLower();
  line.toggleLists();
  line.toggleLists();
  // Sets an error on some lines only, those with 0, 3, 6 and so on arguments, so the dispatcher
  // meets handlers that fail and handlers that succeed.
  if (line.argCount() % 3 == 0) line.setError("probe");
  gKept = sink;
}

carom::CommandDispatch& dispatchWithProbes() {
  // Built on the first call and kept for later inputs, so registration happens once.
  static carom::CommandDispatch dispatch = [] {
    carom::CommandDispatch d;
    for (const char* name : {"a", "set", "run", "definelevel", "Mixed", "//x", "nop"}) d.registerFunction(name, probe);
    return d;
  }();
  return dispatch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  carom::CommandDispatch& dispatch = dispatchWithProbes();

  carom::ConfigurationContainer config;
  config.resetConfig(text);
  for (const carom::CommandBlock& block : config.commandBlocks) {
    dispatch.processCommandBlock(&block);
    (void)carom::ConfigurationScript::scriptNameFromLine(block.blockKey);
  }
  dispatch.splitAndExecute(text);
  dispatch.splitAndExecuteFast(text);
  // The parity of the input size picks the last flag, so both settings get exercised.
  Command single(text, true, true, size % 2 == 0);
  probe(single);
  return 0;
}
