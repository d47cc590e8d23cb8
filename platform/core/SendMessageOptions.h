#pragma once

namespace carom {

// Whether a message nobody answers is an error worth a log line.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

}  // namespace carom
