/*
 * Draws one tinted quad over the element's whole rectangle, textured from the render target handle
 * instead of an image; a handle of 0 draws nothing.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiDrawContext.h"

namespace rg::ui {

void RawImage::Describe(Inspector& inspector) {
  DescribeGraphic(inspector);
  inspector.Field("renderTarget", static_cast<double>(renderTarget));
}

std::shared_ptr<Component> RawImage::Clone() const {
  return std::make_shared<RawImage>(*this);
}

void RawImage::Draw(UiDrawContext& context) const {
  if (renderTarget == 0) return;
  context.AddQuad(context.rect(), uvMin, uvMax, color, nullptr, renderTarget);
}

}  // namespace rg::ui
