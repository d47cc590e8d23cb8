#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

namespace carom {

// Reads animation clips and controllers from their JSON text. A clip:
//   {"name": "Pop", "length": 1, "loop": false,
//    "curves": [{"path": "", "property": "localScale.x", "keys": [[time, value, in, out], ...]}],
//    "events": [{"time": 0.5, "function": "bump", "argument": "half"}]}
// Tangents may be "inf" or "-inf" (a step). An argument is a number (float) or a text.
// A controller names its clips, which it carries in "clips":
//   {"name": "Crate", "parameters": [{"name": "go", "type": "trigger"}],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "Idle", "speed": 1,
//                            "transitions": [{"to": "Pop", "duration": 0.1, "exitTime": 0.9,
//                                             "conditions": [{"parameter": "go", "mode": "if"}]}]}],
//                "anyState": [...]}],
//    "clips": [...]}
// Parameter types: "float", "int", "bool", "trigger"; condition modes: "if", "ifNot", "greater",
// "less", "equals", "notEqual". Anything malformed gives nullptr and a log line naming it.
class AnimationJson {
 public:
  static std::shared_ptr<AnimationClip> readClip(std::string_view json);
  static std::shared_ptr<AnimatorController> readController(std::string_view json);
  // A controller from its file; an unreadable file gives nullptr and a log line naming it.
  static std::shared_ptr<AnimatorController> loadController(const std::filesystem::path& file);
};

}  // namespace carom
