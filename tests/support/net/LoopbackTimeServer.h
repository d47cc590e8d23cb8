#pragma once

#include "tests/support/net/FakeSntpServer.h"

namespace carom {

// A time server on this machine that answers with the device's own clock, standing in for the
// public ones while it lives: the bottom bar offers the events only once the network time is in.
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
