#include "platform/services/SocialNetworkService.h"

#include "platform/services/LocalSocialNetwork.h"

namespace carom {
namespace {

SocialNetworkService*& replacement() {
  static SocialNetworkService* service = nullptr;
  return service;
}

}  // namespace

SocialNetworkService& SocialNetworkService::current() {
  return replacement() != nullptr ? *replacement() : LocalSocialNetwork::shared();
}

void SocialNetworkService::replace(SocialNetworkService* service) { replacement() = service; }

}  // namespace carom
