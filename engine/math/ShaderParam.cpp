/*
 * Gives each distinct property name a sequential integer id and maps ids back to names. The map
 * and the list in the registry are kept in step: an id is the position of its name in the list,
 * and nothing is ever removed. The constants at the end take their ids during static
 * initialisation, so their numbers can depend on what else registers names then and should not be
 * stored beyond the process.
 */
#include "engine/math/ShaderParam.h"

#include <deque>
#include <unordered_map>

namespace carom {

namespace {
// Function-local so that the ids below, set during static initialisation, find it built.
struct PropertyRegistry {
  std::unordered_map<std::string, int> ids;
  // Appending to a deque leaves existing elements in place, so references returned by
  // `propertyName` stay valid as names are added; a vector could move them.
  std::deque<std::string> names;
};

PropertyRegistry& registry() {
  static PropertyRegistry instance;
  return instance;
}
}  // namespace

int ShaderParam::PropertyToID(std::string_view name) {
  PropertyRegistry& r = registry();
  // The list size is the next free id. With three names stored, a new one gets 3, while a repeated
  // name keeps its first id and adds nothing.
  const auto [it, added] = r.ids.try_emplace(std::string(name), static_cast<int>(r.names.size()));
  if (added) r.names.emplace_back(name);
  return it->second;
}

const std::string& ShaderParam::propertyName(int id) {
  static const std::string none;
  const PropertyRegistry& r = registry();
  return id >= 0 && static_cast<std::size_t>(id) < r.names.size() ? r.names[static_cast<std::size_t>(id)] : none;
}

const int ShaderParam::MainTex = PropertyToID("_MainTex");
const int ShaderParam::Alpha = PropertyToID("_Alpha");
const int ShaderParam::CutOff = PropertyToID("_CutOff");
const int ShaderParam::BaseCutoff = PropertyToID("_BaseCutoff");
const int ShaderParam::TopCutoff = PropertyToID("_TopCutoff");
const int ShaderParam::OverlayCol = PropertyToID("_OverlayCol");
const int ShaderParam::LerpSpeed = PropertyToID("_LerpSpeed");
const int ShaderParam::LUTStrength = PropertyToID("_LUTStrength");
const int ShaderParam::LerpColour = PropertyToID("_LerpColour");
const int ShaderParam::MultiplyColour = PropertyToID("_MultiplyColour");
const int ShaderParam::AddColour = PropertyToID("_AddColour");
const int ShaderParam::Strength = PropertyToID("_Strength");
const int ShaderParam::SheenStrength = PropertyToID("_SheenStrength");
const int ShaderParam::SheenSpeed = PropertyToID("_SheenSpeed");
const int ShaderParam::DeformDirection = PropertyToID("_DeformDirection");
const int ShaderParam::DeformTranslate = PropertyToID("_DeformTranslate");
const int ShaderParam::DeformRoundness = PropertyToID("_DeformRoundness");
const int ShaderParam::DeformAmplification = PropertyToID("_DeformAmplification");
const int ShaderParam::PinchScalar = PropertyToID("_PinchScalar");
const int ShaderParam::WORLDPOS = PropertyToID("_WORLDPOS");
const int ShaderParam::BLOCKWIDTH = PropertyToID("_BLOCKWIDTH");

}  // namespace carom
