#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace rg {

// The shop's 3D preview: one model at a time on the stage in front of the shop camera, a player
// in the saved outfit trying on the item looked at, or a ball, turning slowly. Positions are in
// the stage's space; the camera looks down the stage's −z axis from 1.45 m above its origin.
class PreviewController : public Component {
 public:
  static constexpr const char* kFallbackName = "Kestrik Menu";

  std::string_view TypeName() const override { return "PreviewController"; }
  void Describe(Inspector& inspector) override;

  // Scene data. A player template's name is the player's preview name.
  std::vector<Template> playerTemplates;
  std::vector<Template> ballTemplates;
  Ref<Object> stage;
  float turnDegreesPerSecond = 40;

  Ref<Object> currentPlayerObject, currentBallObject, currentSneakerObject;

  void OnDisable() override;
  void OnFrame() override;

  // A code outside the templates shows model 0.
  void ChangePlayerPreview(int playerCode, int sneakerCode);
  void ChangeSneakerPreview(int sneakerCode, int playerCode);
  void ChangeBallPreview(int ballCode);
  void ChangeHatPreview(int hatCode, int playerCode);
  void ChangeBagPreview(int bagCode, int playerCode);
  void ChangeSleevePreview(int sleeveCode, int playerCode);
  void DestroyPreviews();
  std::string GetPlayerTemplateName(int playerCode) const;

  // The model on the stage now, or none.
  Object* shownModel() const;

 private:
  Object& Place(const Template& recipe, Vec3 position, float tiltDegrees);
  Object* PlacePlayer(int playerCode, Vec3 position, float tiltDegrees);
  // Degrees about the model's up axis: turning round, or the sneaker shot's sway.
  float Facing(const Object& model) const;

  float tiltDegrees_ = 0;
  float turnDegrees_ = 0;
};

}  // namespace rg
