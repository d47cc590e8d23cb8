/*
 * Checks the table of shader property ids in both directions, from id to name and from name to id,
 * and that no two listed properties share an id.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/ShaderParam.h"

namespace carom {
namespace {

TEST(ShaderParam, EveryPropertyHasItsOwnIdThatLeadsBackToItsName) {
  // The numeric ids are not fixed here; only the pairing with the name is. A new property needs a
  // row of its own to be covered.
  const std::pair<int, const char*> properties[] = {
      {ShaderParam::MainTex, "_MainTex"},
      {ShaderParam::Alpha, "_Alpha"},
      {ShaderParam::CutOff, "_CutOff"},
      {ShaderParam::BaseCutoff, "_BaseCutoff"},
      {ShaderParam::TopCutoff, "_TopCutoff"},
      {ShaderParam::OverlayCol, "_OverlayCol"},
      {ShaderParam::LerpSpeed, "_LerpSpeed"},
      {ShaderParam::LUTStrength, "_LUTStrength"},
      {ShaderParam::LerpColour, "_LerpColour"},
      {ShaderParam::MultiplyColour, "_MultiplyColour"},
      {ShaderParam::AddColour, "_AddColour"},
      {ShaderParam::Strength, "_Strength"},
      {ShaderParam::SheenStrength, "_SheenStrength"},
      {ShaderParam::SheenSpeed, "_SheenSpeed"},
      {ShaderParam::DeformDirection, "_DeformDirection"},
      {ShaderParam::DeformTranslate, "_DeformTranslate"},
      {ShaderParam::DeformRoundness, "_DeformRoundness"},
      {ShaderParam::DeformAmplification, "_DeformAmplification"},
      {ShaderParam::PinchScalar, "_PinchScalar"},
      {ShaderParam::WORLDPOS, "_WORLDPOS"},
      {ShaderParam::BLOCKWIDTH, "_BLOCKWIDTH"},
  };
  // A set drops duplicates, so two properties sharing an id would leave it smaller than the list.
  std::set<int> ids;
  for (const auto& [id, name] : properties) {
    EXPECT_EQ(ShaderParam::propertyName(id), name);
    EXPECT_EQ(ShaderParam::PropertyToID(name), id);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), std::size(properties));
  // A negative id belongs to no property, and the lookup must cope with it.
  EXPECT_EQ(ShaderParam::propertyName(-1), "");
}

}  // namespace
}  // namespace carom
