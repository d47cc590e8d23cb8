#pragma once

namespace carom {

// The backend login kinds, stored as their integer values under "gsc_llat".
enum class AuthenticationType : int {
  None = 0,
  Device = 10,
  GameCenter = 20,
  GooglePlay = 30,
  Facebook = 40,
  WeChat = 50,
  QQ = 60,
};

}  // namespace carom
