/*
 * Makes the local sign-in the one that current() returns.
 */
#include "platform/services/SocialSignIn.h"

#include "platform/services/LocalSocialSignIn.h"

namespace carom {

SocialSignIn& SocialSignIn::current() { return LocalSocialSignIn::shared(); }

}  // namespace carom
