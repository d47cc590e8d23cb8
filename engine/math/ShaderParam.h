#pragma once

#include <string>
#include <string_view>

namespace carom {

// Integer ids of the material properties the game's shaders expose, resolved once per process so
// that per-frame material updates pass ids rather than names. `propertyName` turns an id back into
// the name a material stores its values under.
class ShaderParam {
 public:
  // The id of a property name: the same name always gives the same id, new names get new ones.
  static int PropertyToID(std::string_view name);
  // The name behind an id; empty for an id never handed out.
  static const std::string& propertyName(int id);

  static const int MainTex;
  static const int Alpha;
  static const int CutOff;
  static const int BaseCutoff;
  static const int TopCutoff;
  static const int OverlayCol;
  static const int LerpSpeed;
  static const int LUTStrength;
  static const int LerpColour;
  static const int MultiplyColour;
  static const int AddColour;
  static const int Strength;
  static const int SheenStrength;
  static const int SheenSpeed;
  static const int DeformDirection;
  static const int DeformTranslate;
  static const int DeformRoundness;
  static const int DeformAmplification;
  static const int PinchScalar;
  static const int WORLDPOS;
  static const int BLOCKWIDTH;
};

}  // namespace carom
