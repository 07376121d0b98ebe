/*
 * Turns a label into glyph quads. The text is laid out in window pixels, shrunk if it overflows,
 * then converted to local units and placed by one shared baseline and a start x for each line.
 * Shadow, outline and glyphs reuse that layout and are added in this order, so the glyphs come
 * last.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Font.h"
#include "engine/ui/UiDrawContext.h"

namespace rg::ui {
namespace {

float BlockHeight(const TextLayout& layout) {
  // Counts at least one line. Three lines with ascent 30, descent 10 and line height 50 give 30 +
  // 10 + 2 * 50 = 140.
  const auto lines = static_cast<float>(std::max<size_t>(1, layout.lineWidths.size()));
  return layout.ascent + layout.descent + (lines - 1) * layout.lineHeight;
}

// Offsets around a glyph that together draw an outline of `width`.
std::vector<Vec2> OutlineOffsets(float width, float pixelsPerUnit) {
  // The threshold is in window pixels: width 2 at 2 pixels per unit is 4, so 16 copies, 22.5
  // degrees apart, instead of 8.
  const int steps = width * pixelsPerUnit > 3 ? 16 : 8;
  std::vector<Vec2> offsets;
  for (int i = 0; i < steps; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / steps;
    offsets.emplace_back(std::cos(a) * width, std::sin(a) * width);
  }
  return offsets;
}

// A centred line is centred by what it draws: blanks at its ends take no room, so a label
// padded with spaces still sits in the middle.
void CentreInk(const TextLayout& layout, const Rect& rect, float toLocal,
               std::vector<float>& lineStart) {
  // Starts as an inverted range, so the first glyph sets both ends and a line without glyphs stays
  // recognisable below.
  std::vector<Vec2> ink(lineStart.size(), Vec2(1e30f, -1e30f));
  for (const PlacedGlyph& g : layout.glyphs) {
    Vec2& line = ink[static_cast<size_t>(g.line)];
    line = {std::min(line.x, g.min.x), std::max(line.y, g.min.x + g.size.x)};
  }
  for (size_t i = 0; i < lineStart.size(); ++i) {
    if (ink[i].x > ink[i].y) continue;  // nothing drawn on this line
    const float drawn = (ink[i].y - ink[i].x) * toLocal;
    // Subtracting the ink's left end centres the ink itself. In a rectangle from 0 to 100 at scale
    // 1, ink from 10 to 50 gives 30 - 10 = 20, so it lands on 30 to 70.
    lineStart[i] = rect.min.x + (rect.size.x - drawn) * 0.5f - ink[i].x * toLocal;
  }
}

}  // namespace

void Text::Describe(Inspector& inspector) {
  DescribeGraphic(inspector);
  inspector.Field("text", text);
  inspector.Field("fontSize", fontSize);
}

std::shared_ptr<Component> Text::Clone() const {
  return std::make_shared<Text>(*this);
}

void Text::Draw(UiDrawContext& context) const {
  const Font* font = context.font();
  const float ppu = context.pixelsPerUnit();
  if (!font || text.empty() || fontSize <= 0 || ppu <= 0) return;
  const Rect& rect = context.rect();

  // Laid out in window pixels so the atlas matches the size on screen.
  float pixelSize = fontSize * ppu;
  TextLayout layout = font->Layout(text, pixelSize);
  if (shrinkToFit) {
    const float widest = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    // The tighter of width and height wins: 200 units at 2 pixels per unit against a 500 pixel
    // line gives 400 / 500 = 0.8.
    const float fit = std::min(widest > 0 ? rect.size.x * ppu / widest : 1,
                               rect.size.y * ppu / BlockHeight(layout));
    if (fit < 1 && fit > 0) {
      pixelSize *= fit;
      layout = font->Layout(text, pixelSize);
    }
  }
  const float toLocal = 1 / ppu;
  const float blockHeight = BlockHeight(layout) * toLocal;
  float baseline = 0;
  switch (verticalAlign) {
    case VerticalAlign::Top:
      baseline = rect.max().y - layout.ascent * toLocal;
      break;
    case VerticalAlign::Middle:
      // Half the block above the centre is its top; the first baseline lies one ascent below.
      // Centre 50, height 40 and ascent 30 give 40.
      baseline = rect.center().y + blockHeight * 0.5f - layout.ascent * toLocal;
      break;
    case VerticalAlign::Bottom:
      baseline = rect.min.y + blockHeight - layout.ascent * toLocal;
      break;
  }
  std::vector<float> lineStart;
  for (float width : layout.lineWidths) {
    const float w = width * toLocal;
    const float free = rect.size.x - w;
    lineStart.push_back(rect.min.x + (horizontalAlign == HorizontalAlign::Left     ? 0
                                      : horizontalAlign == HorizontalAlign::Center ? free * 0.5f
                                                                                   : free));
  }
  if (horizontalAlign == HorizontalAlign::Center) CentreInk(layout, rect, toLocal, lineStart);

  auto drawCopy = [&](Vec2 offset, Color tint) {
    for (const PlacedGlyph& g : layout.glyphs) {
      const Vec2 origin(lineStart[static_cast<size_t>(g.line)], baseline);
      const Rect quad{origin + g.min * toLocal + offset, g.size * toLocal};
      context.AddQuad(quad, g.uvMin, g.uvMax, tint, g.atlas);
    }
  };
  if (shadowOffset != Vec2(0) && shadowColor.a > 0) {
    Color shadow = shadowColor;
    // Scaled by the label's own alpha, so fading the label fades its shadow too: 0.5 * 0.5 = 0.25.
    shadow.a *= color.a;
    drawCopy(shadowOffset, shadow);
  }
  if (outlineWidth > 0 && outlineColor.a > 0) {
    Color outline = outlineColor;
    outline.a *= color.a;
    for (Vec2 offset : OutlineOffsets(outlineWidth, ppu)) drawCopy(offset, outline);
  }
  drawCopy(Vec2(0), color);
}

}  // namespace rg::ui
