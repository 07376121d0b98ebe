/*
 * Refreshes the hub reference and the level label each time the panel is enabled, so the label
 * follows the stored level.
 */
#include "flow/StartPanelController.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "flow/ButtonHandler.h"
#include "flow/LevelLabel.h"
#include "state/ProgressKeys.h"
#include "state/StoreAccess.h"

namespace rg {

namespace {
constexpr int kLevelRow = 5;
}

void StartPanelController::Describe(Inspector& inspector) {
  inspector.Field("buttonHandler", buttonHandler);
}

void StartPanelController::OnEnable() {
  buttonHandler = ButtonHandler::instance;
  // Each step down the tree tolerates a missing child, so a changed layout leaves the label's text
  // untouched instead of crashing.
  Object* content = object().child(0);
  Object* row = content ? content->child(kLevelRow) : nullptr;
  Object* holder = row ? row->child(0) : nullptr;
  if (auto* label = holder ? holder->GetComponent<ui::Text>() : nullptr)
    label->text = LevelLabel(Progress(world()).GetInt(keys::kLevel));
}

}  // namespace rg
