// save_crash_child <data folder> <first n>: saves the states n, n + 1, ... into the data folder
// until killed, writing "R 0" to stdout once it is ready to save, then "B n" when a save begins and
// "S n" once the writer has put it on disk and its completion has run.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/storage/PersistentStorage.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tests/helpers/SaveCrashState.h"

namespace {

void tell(char kind, int n) {
  const std::string line = std::string(1, kind) + " " + std::to_string(n) + "\n";
  if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  carom::Log::setEchoToStderr(false);
  carom::Files::setDataFolder(argv[1]);
  auto storage = carom::PersistentStorage::storageFromSaveFile();
  tell('R', 0);
  for (int n = std::atoi(argv[2]);; ++n) {
    tell('B', n);
    storage->setInt("n", n);
    storage->setString("payload", carom::saveCrashPayload(n));
    storage->save();
    carom::FileWriter::shared().drain();
    carom::MainThreadQueue::drain();
    tell('S', n);
  }
}
