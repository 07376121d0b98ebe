/*
 * Reports the tint and the pointer flag that graphics share, for their own Describe methods.
 */
#include "engine/ui/Graphic.h"

#include <vector>

namespace rg::ui {

void Graphic::DescribeGraphic(Inspector& inspector) const {
  inspector.Field("color", std::vector<float>{color.r, color.g, color.b, color.a});
  inspector.Field("raycastTarget", raycastTarget);
}

}  // namespace rg::ui
