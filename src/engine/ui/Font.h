#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace rg::ui {

// A glyph placed by Font::Layout, in pixels of the requested size, origin at
// the pen start of the first line's baseline, y up.
struct PlacedGlyph {
  Vec2 min{0};  // bottom-left of the glyph's quad
  Vec2 size{0};
  Vec2 uvMin{0};  // in the atlas, (0,0) top-left
  Vec2 uvMax{0};
  const rg::Image* atlas = nullptr;
  int line = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> lineWidths;  // pen advance of each line
  float lineHeight = 0;           // distance between baselines
  float ascent = 0;               // from the baseline up
  float descent = 0;              // from the baseline down (positive)
};

// A line of text drawn at one pixel size: coverage 0..255, rows from the top.
struct AlphaBitmap {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> alpha;
};

// A TrueType font with glyph atlases baked on demand at a few pixel sizes;
// a layout uses the smallest baked size at least as large as asked for, so
// text stays sharp whatever the canvas scale.
class Font {
 public:
  // The UI font: a bold sans found through fontconfig. None (and an error in
  // the log) when no font can be found or read.
  static std::unique_ptr<Font> LoadDefault();
  // LoadDefault once for the whole process (every world draws with the same font).
  static const Font* SharedDefault();
  static std::unique_ptr<Font> LoadFile(const std::string& path);
  static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> data);
  ~Font();

  // Lays out UTF-8 text at `pixelSize`, one line per '\n'. Characters the
  // font lacks are skipped.
  TextLayout Layout(std::string_view utf8, float pixelSize) const;
  // The widest line of Layout(utf8, pixelSize).
  float MeasureWidth(std::string_view utf8, float pixelSize) const;
  // One line drawn directly at `pixelSize` (sprites with words on them),
  // ascent to descent high.
  AlphaBitmap Rasterize(std::string_view utf8, float pixelSize) const;

 private:
  struct Atlas;
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  const Atlas& AtlasFor(float pixelSize) const;

  std::unique_ptr<Face> face_;
  mutable std::map<int, std::unique_ptr<Atlas>> atlases_;
};

}  // namespace rg::ui
