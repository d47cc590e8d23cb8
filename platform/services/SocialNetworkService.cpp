/*
 * Chooses the network that callers reach: the replacement while one is set, the local network
 * otherwise. The replacement is only pointed to, never deleted here.
 */
#include "platform/services/SocialNetworkService.h"

#include "platform/services/LocalSocialNetwork.h"

namespace carom {
namespace {

SocialNetworkService*& replacingNetwork() {
  static SocialNetworkService* service = nullptr;
  return service;
}

}  // namespace

SocialNetworkService& SocialNetworkService::current() {
  return replacingNetwork() != nullptr ? *replacingNetwork() : LocalSocialNetwork::shared();
}

void SocialNetworkService::replace(SocialNetworkService* service) { replacingNetwork() = service; }

}  // namespace carom
