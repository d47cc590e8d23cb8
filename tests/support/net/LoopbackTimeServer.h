#pragma once

#include "tests/support/net/FakeSntpServer.h"

namespace carom {

// A time server on this machine that answers with the device's own clock, standing in for the
// public ones: the bottom bar offers the events only once the network time is in. While it lives,
// every time server name resolves to it; it forgets the network time as it goes.
class LoopbackTimeServer {
 public:
  LoopbackTimeServer();
  ~LoopbackTimeServer();
  LoopbackTimeServer(const LoopbackTimeServer&) = delete;
  LoopbackTimeServer& operator=(const LoopbackTimeServer&) = delete;

 private:
  FakeSntpServer server_;
};

}  // namespace carom
