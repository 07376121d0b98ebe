#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace rg::ui {

struct Image::RadialCache {
  uint64_t sourceId = 0;
  uint32_t sourceVersion = 0;
  float amount = -1;
  int origin = -1;
  bool clockwise = true;
  rg::Image masked;
};

namespace {

constexpr int kPlainMaskSize = 128;
constexpr int kMaxMaskSize = 256;

// One textured piece of an image: where it goes (local units) and what part
// of the texture it shows.
struct Piece {
  Rect rect;
  Vec2 uvMin{0};
  Vec2 uvMax{1};
};

// Cuts a piece down to `crop`, keeping the texture where it was (uv y runs down).
bool Crop(Piece& piece, const Rect& crop) {
  const Vec2 lo = glm::max(piece.rect.min, crop.min);
  const Vec2 hi = glm::min(piece.rect.max(), crop.max());
  if (hi.x <= lo.x || hi.y <= lo.y) return false;
  const Vec2 t0 = (lo - piece.rect.min) / piece.rect.size;
  const Vec2 t1 = (hi - piece.rect.min) / piece.rect.size;
  const Vec2 uvMin = piece.uvMin;
  const Vec2 uvMax = piece.uvMax;
  piece.uvMin = {Lerp(uvMin.x, uvMax.x, t0.x), Lerp(uvMax.y, uvMin.y, t1.y)};
  piece.uvMax = {Lerp(uvMin.x, uvMax.x, t1.x), Lerp(uvMax.y, uvMin.y, t0.y)};
  piece.rect = Rect{lo, hi - lo};
  return true;
}

Rect FitAspect(const Rect& rect, Vec2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0) return rect;
  const float scale = std::min(rect.size.x / spriteSize.x, rect.size.y / spriteSize.y);
  const Vec2 size = spriteSize * scale;
  return Rect{rect.center() - size * 0.5f, size};
}

// The nine pieces of a sliced sprite stretched over `rect`.
std::vector<Piece> SlicedPieces(const Sprite& sprite, const Rect& rect) {
  const Vec2 imageSize(sprite.image()->width, sprite.image()->height);
  // left, bottom, right, top in local units; shrunk together when the rect is too small.
  Vec4 b = sprite.border * sprite.borderScale;
  const float sx = b.x + b.z > rect.size.x ? rect.size.x / (b.x + b.z) : 1;
  const float sy = b.y + b.w > rect.size.y ? rect.size.y / (b.y + b.w) : 1;
  b.x *= sx;
  b.z *= sx;
  b.y *= sy;
  b.w *= sy;
  const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max().x - b.z, rect.max().x};
  const float ys[4] = {rect.min.y, rect.min.y + b.y, rect.max().y - b.w, rect.max().y};
  const float us[4] = {0, sprite.border.x / imageSize.x, 1 - sprite.border.z / imageSize.x, 1};
  // uv y from the top: the bottom row of the grid is the bottom of the image.
  const float vs[4] = {1, 1 - sprite.border.y / imageSize.y, sprite.border.w / imageSize.y, 0};
  std::vector<Piece> pieces;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect r{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
      if (r.size.x > 0 && r.size.y > 0)
        pieces.push_back({r, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}});
    }
  return pieces;
}

// Clockwise (or counter-clockwise) turn from `from` to `to` as a fraction of a full turn.
float TurnFraction(Vec2 from, Vec2 to, bool clockwise) {
  const float cross = from.x * to.y - from.y * to.x;
  const float dot = glm::dot(from, to);
  float angle = std::atan2(clockwise ? -cross : cross, dot);
  if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
  return angle / (2 * std::numbers::pi_v<float>);
}

Vec2 OriginDirection(int origin) {
  switch (origin) {
    case 1:
      return {1, 0};
    case 2:
      return {0, 1};
    case 3:
      return {-1, 0};
    default:
      return {0, -1};
  }
}

// Coverage of a pixel by the swept sector: distance in pixels from both cut
// edges, clamped, so the cut is anti-aliased.
// The turn is measured in the rectangle's own proportions (a quarter fill of a
// wide image ends in its corner); `radius` is in pixels.
float SectorCoverage(Vec2 unit, float radius, Vec2 start, float amount, bool clockwise) {
  if (radius < 1e-4f) return 1;
  const float turn = TurnFraction(start, unit, clockwise);
  const float fullTurnPixels = 2 * std::numbers::pi_v<float> * radius;
  const float inside = std::min(turn, amount - turn) * fullTurnPixels;
  const float beyond = turn > amount ? std::min(turn - amount, 1 - turn) * fullTurnPixels : 0;
  if (turn <= amount) return std::clamp(0.5f + inside, 0.0f, 1.0f);
  return std::clamp(0.5f - beyond, 0.0f, 1.0f);
}

}  // namespace

void Image::Describe(Inspector& inspector) {
  DescribeGraphic(inspector);
  inspector.Field("sprite", sprite ? sprite->name : std::string());
  inspector.Field("fillAmount", fillAmount);
  inspector.Field("fillMethod", static_cast<int>(fillMethod));
}

std::shared_ptr<Component> Image::Clone() const {
  auto copy = std::make_shared<Image>(*this);
  copy->radial_.reset();
  return copy;
}

void Image::SetNativeSize() {
  RectTransform* rect = RectTransform::Of(object());
  if (!rect || !sprite) return;
  rect->SetSize(sprite->size);
}

void Image::Draw(UiDrawContext& context) const {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fillMethod != FillMethod::None && amount <= 0) return;
  const rg::Image* texture = sprite ? sprite->image() : nullptr;
  Rect rect = context.rect();
  if (preserveAspect && sprite) rect = FitAspect(rect, sprite->size);

  if (fillMethod == FillMethod::Radial360 && amount < 1) {
    context.AddQuad(rect, {0, 0}, {1, 1}, color, &RadialMask(amount));
    return;
  }
  std::vector<Piece> pieces;
  if (sprite && texture && sprite->sliced() && !preserveAspect)
    pieces = SlicedPieces(*sprite, rect);
  else
    pieces.push_back({rect, {0, 0}, {1, 1}});

  Rect visible = rect;
  if (fillMethod == FillMethod::Horizontal) {
    visible.size.x *= amount;
    if (fillOrigin == 1) visible.min.x = rect.max().x - visible.size.x;
  }
  for (Piece& piece : pieces)
    if (Crop(piece, visible)) context.AddQuad(piece.rect, piece.uvMin, piece.uvMax, color, texture);
}

const rg::Image& Image::RadialMask(float amount) const {
  const rg::Image* source = sprite ? sprite->image() : nullptr;
  if (!radial_) radial_ = std::make_shared<RadialCache>();
  RadialCache& cache = *radial_;
  const uint64_t sourceId = source ? source->id : 0;
  const uint32_t sourceVersion = source ? source->version : 0;
  if (cache.sourceId == sourceId && cache.sourceVersion == sourceVersion &&
      cache.amount == amount && cache.origin == fillOrigin && cache.clockwise == fillClockwise)
    return cache.masked;
  cache.sourceId = sourceId;
  cache.sourceVersion = sourceVersion;
  cache.amount = amount;
  cache.origin = fillOrigin;
  cache.clockwise = fillClockwise;

  rg::Image& out = cache.masked;
  out.width = source ? std::min(source->width, kMaxMaskSize) : kPlainMaskSize;
  out.height = source ? std::min(source->height, kMaxMaskSize) : kPlainMaskSize;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
  ++out.version;
  const Vec2 start = OriginDirection(fillOrigin);
  const Vec2 half(out.width * 0.5f, out.height * 0.5f);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      uint8_t* px = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      if (source) {
        const int sx = x * source->width / out.width;
        const int sy = y * source->height / out.height;
        std::copy_n(&source->rgba[(static_cast<size_t>(sy) * source->width + sx) * 4], 4, px);
      }
      const Vec2 p(x + 0.5f - half.x, half.y - (y + 0.5f));
      const float coverage = SectorCoverage(p / half, glm::length(p), start, amount, fillClockwise);
      px[3] = static_cast<uint8_t>(std::lround(px[3] * coverage));
    }
  return out;
}

}  // namespace rg::ui
