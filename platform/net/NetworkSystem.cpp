/*
 * Advances the shared HTTP client's open exchanges from the frame's input step.
 */
#include "platform/net/NetworkSystem.h"

#include "platform/net/HttpClient.h"

namespace carom {

void NetworkSystem::pollInput() { HttpClient::shared().poll(); }

}  // namespace carom
