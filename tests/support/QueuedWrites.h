#pragma once

#include "platform/core/MainThreadQueue.h"
#include "platform/files/FileWriter.h"

namespace carom {

// Waits until the shared writer has put every queued file on disk, then runs the completions it
// posted: for tests that run no frames and look at the files or the log a save leaves.
inline void finishQueuedWrites() {
  FileWriter::shared().drain();
  MainThreadQueue::drain();
}

}  // namespace carom
