/*
 * Turns UTF-8 text into placed glyph quads or a coverage bitmap, using stb_truetype on font bytes
 * held in memory. Layout decodes the text, takes glyphs from an atlas that AtlasFor bakes on first
 * use and keeps, and scales them to the requested size. Rasterize skips the atlas for its pixels
 * and draws outlines at the exact size, but still measures its width through Layout. One sorted
 * codepoint list ties it together: a character's position there is also its index in every atlas.
 */
#include "engine/ui/Font.h"

// The packer's own rectangles, as the library was built with them.
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/FontLookup.h"

namespace rg::ui {
namespace {

// Pixel sizes atlases are baked at; larger text scales the largest up.
constexpr std::array<int, 4> kBakedSizes = {16, 32, 64, 128};
// Empty texels between packed glyphs, so that filtered sampling at a glyph's edge does not pick up
// its neighbour.
constexpr int kPadding = 2;

// Printable ASCII, Latin-1 and a few signs the screens use.
std::vector<int> Codepoints() {
  std::vector<int> list;
  for (int c = 32; c < 127; ++c) list.push_back(c);
  for (int c = 160; c < 256; ++c) list.push_back(c);
  for (int c : {0x2019, 0x201C, 0x201D, 0x2026, 0x20AC, 0x2022, 0x00D7}) list.push_back(c);
  // IndexOf searches this list by halves and AtlasFor splits it into consecutive runs, so it must
  // be sorted and free of duplicates. 0x00D7 is already in the Latin-1 loop and is dropped here.
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

// Decodes one UTF-8 character starting at `i`; -1 for a malformed byte (skipped).
int NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return -1;
  // Keeps the lead's payload bits: 5, 4 or 3 for one, two or three following bytes. E2 82 AC
  // starts as 0x2, becomes 0x82, then 0x20AC.
  int code = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return -1;
    code = (code << 6) | (byte(i++) & 0x3F);
  }
  return code;
}

}  // namespace

// `info` keeps a pointer into `data`, so the bytes must not be changed or reallocated once the
// font is initialised.
struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  std::vector<int> codepoints = Codepoints();

  int IndexOf(int codepoint) const {
    auto it = std::lower_bound(codepoints.begin(), codepoints.end(), codepoint);
    return it != codepoints.end() && *it == codepoint ? static_cast<int>(it - codepoints.begin())
                                                      : -1;
  }
};

// Placed glyphs point at `image`, so an atlas must keep its address while layouts are in use.
// Holding it by unique_ptr in the map ensures that, and layouts must not outlive the Font.
struct Font::Atlas {
  int pixelSize = 0;
  rg::Image image;
  std::vector<stbtt_packedchar> chars;
};

std::unique_ptr<Font> Font::LoadDefault() {
  for (const char* pattern : {"DejaVu Sans:bold", "sans-serif:bold"}) {
    const std::string path = FindFontFile(pattern);
    if (path.empty()) continue;
    // A file that is found but cannot be loaded does not end the search; the next pattern is
    // tried.
    if (auto font = LoadFile(path)) return font;
  }
  Log::Error("UI font: no bold sans font found through fontconfig; text is not drawn");
  return nullptr;
}

const Font* Font::SharedDefault() {
  // A failed load is remembered too: the result stays null for the rest of the process.
  static const std::unique_ptr<Font> font = LoadDefault();
  return font.get();
}

std::unique_ptr<Font> Font::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("UI font: cannot read " + path);
    return nullptr;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
  auto font = FromBytes(std::move(data));
  if (!font) Log::Error("UI font: " + path + " is not a TrueType font");
  return font;
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> data) {
  auto face = std::make_unique<Face>();
  // The bytes go to their final place before stbtt_InitFont records where they are. Moving the
  // unique_ptr later does not move the Face.
  face->data = std::move(data);
  if (face->data.empty()) return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) return nullptr;
  return std::unique_ptr<Font>(new Font(std::move(face)));
}

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::~Font() = default;

const Font::Atlas& Font::AtlasFor(float pixelSize) const {
  // A request for 20 pixels uses the 32 atlas; 200 exceeds every baked size and keeps 128.
  int size = kBakedSizes.back();
  for (int baked : kBakedSizes)
    if (baked >= pixelSize) {
      size = baked;
      break;
    }
  auto& slot = atlases_[size];
  if (slot) return *slot;

  auto atlas = std::make_unique<Atlas>();
  atlas->pixelSize = size;
  const int count = static_cast<int>(face_->codepoints.size());
  // Sized before the ranges are built, because each range holds a pointer into `chars` that a
  // later resize would invalidate.
  atlas->chars.resize(static_cast<size_t>(count));
  std::vector<stbtt_pack_range> ranges;
  // One range per run of consecutive codepoints, all writing into `chars`.
  for (int i = 0; i < count;) {
    int j = i + 1;
    while (j < count && face_->codepoints[j] == face_->codepoints[j - 1] + 1) ++j;
    stbtt_pack_range range{};
    range.font_size = static_cast<float>(size);
    range.first_unicode_codepoint_in_range = face_->codepoints[i];
    range.num_chars = j - i;
    range.chardata_for_range = &atlas->chars[static_cast<size_t>(i)];
    ranges.push_back(range);
    i = j;
  }
  // Placing the glyphs' boxes tells whether a size holds them all; the glyphs are drawn
  // once, into the size that does.
  std::vector<stbrp_rect> rects(static_cast<size_t>(count));
  const int rangeCount = static_cast<int>(ranges.size());
  // Doubles one side at a time: 256×256, 512×256, 512×512 and so on. At 4096×2048 it stops growing
  // and keeps whatever fitted. If packing cannot begin, the image stays empty, which Layout checks
  // for.
  for (int width = 256, height = 256;; (width <= height ? width : height) *= 2) {
    std::vector<unsigned char> alpha(static_cast<size_t>(width) * height);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, alpha.data(), width, height, 0, kPadding, nullptr)) break;
    const int placed = stbtt_PackFontRangesGatherRects(&pack, &face_->info, ranges.data(),
                                                       rangeCount, rects.data());
    stbtt_PackFontRangesPackRects(&pack, rects.data(), placed);
    const bool packed = std::all_of(rects.begin(), rects.begin() + placed,
                                    [](const stbrp_rect& r) { return r.was_packed != 0; });
    if (packed || width >= 4096)
      stbtt_PackFontRangesRenderIntoRects(&pack, &face_->info, ranges.data(), rangeCount,
                                          rects.data());
    stbtt_PackEnd(&pack);
    if (!packed && width < 4096) continue;
    atlas->image.width = width;
    atlas->image.height = height;
    atlas->image.coverage = std::move(alpha);
    break;
  }
  slot = std::move(atlas);
  return *slot;
}

// A size of zero or less gives no lines at all; otherwise there is one width per line, even for
// empty text.
TextLayout Font::Layout(std::string_view utf8, float pixelSize) const {
  TextLayout layout;
  if (pixelSize <= 0) return layout;
  const Atlas& atlas = AtlasFor(pixelSize);
  // Converts baked pixels to requested ones: 20 pixels from the 32 atlas gives 0.625.
  const float k = pixelSize / static_cast<float>(atlas.pixelSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelSize);
  layout.ascent = ascent * scale;
  layout.descent = -descent * scale;
  // `descent` is negative in font units, so subtracting it adds. The scale makes ascent to descent
  // equal pixelSize, leaving the line height as pixelSize plus the scaled gap.
  layout.lineHeight = (ascent - descent + gap) * scale;

  float penX = 0, penY = 0;
  int previous = -1;
  int line = 0;
  for (size_t i = 0; i < utf8.size();) {
    const int code = NextCodepoint(utf8, i);
    if (code == '\n') {
      layout.lineWidths.push_back(penX);
      penX = 0;
      penY -= layout.lineHeight;
      // Stops kerning between the last character of one line and the first of the next.
      previous = -1;
      ++line;
      continue;
    }
    const int index = face_->IndexOf(code);
    if (index < 0 || atlas.image.width == 0) continue;
    if (previous >= 0) penX += stbtt_GetCodepointKernAdvance(&face_->info, previous, code) * scale;
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(atlas.chars.data(), atlas.image.width, atlas.image.height, index, &x, &y,
                        &q, 0);
    // A space has an empty quad: it adds no glyph, but the pen still advances below.
    if (q.x1 > q.x0 && q.y1 > q.y0) {
      PlacedGlyph glyph;
      // The packed quad has y down from the baseline, the layout y up. With y0 = -20, y1 = 4, k =
      // 0.5 and the pen at 0, the bottom is -2 and the height 12.
      glyph.min = {penX + q.x0 * k, penY - q.y1 * k};
      glyph.size = {(q.x1 - q.x0) * k, (q.y1 - q.y0) * k};
      glyph.uvMin = {q.s0, q.t0};
      glyph.uvMax = {q.s1, q.t1};
      glyph.atlas = &atlas.image;
      glyph.line = line;
      layout.glyphs.push_back(glyph);
    }
    penX += x * k;
    previous = code;
  }
  layout.lineWidths.push_back(penX);
  return layout;
}

float Font::MeasureWidth(std::string_view utf8, float pixelSize) const {
  const TextLayout layout = Layout(utf8, pixelSize);
  return layout.lineWidths.empty()
             ? 0
             : *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
}

AlphaBitmap Font::Rasterize(std::string_view utf8, float pixelSize) const {
  AlphaBitmap out;
  if (pixelSize <= 0) return out;
  const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
  const int baseline = static_cast<int>(std::ceil(ascent * scale));
  out.height = baseline + static_cast<int>(std::ceil(-descent * scale));
  // Two spare columns, one on each side of the text, since the pen starts at 1.
  out.width = static_cast<int>(std::ceil(MeasureWidth(utf8, pixelSize))) + 2;
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
  float penX = 1;
  int previous = -1;
  for (size_t i = 0; i < utf8.size();) {
    const int code = NextCodepoint(utf8, i);
    if (code < 0 || code == '\n' || face_->IndexOf(code) < 0) continue;
    if (previous >= 0) penX += stbtt_GetCodepointKernAdvance(&face_->info, previous, code) * scale;
    int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointHMetrics(&face_->info, code, &advance, &bearing);
    stbtt_GetCodepointBitmapBox(&face_->info, code, scale, scale, &x0, &y0, &x1, &y1);
    // Glyphs start on whole pixels while penX keeps its fraction, so rounding does not build up:
    // 10.6 draws at 10, and after an advance of 7.3 the next draws at 17.
    const int left = static_cast<int>(std::floor(penX)) + x0;
    const int top = baseline + y0;
    // Clips the glyph to the bitmap's right and bottom edges, so the write below stays inside
    // `alpha`. One that would start left of or above the bitmap is left out whole, yet still
    // advances the pen.
    const int w = std::min(x1 - x0, out.width - left);
    const int h = std::min(y1 - y0, out.height - top);
    if (left >= 0 && top >= 0 && w > 0 && h > 0)
      stbtt_MakeCodepointBitmap(&face_->info,
                                &out.alpha[static_cast<size_t>(top) * out.width + left], w, h,
                                out.width, scale, scale, code);
    penX += advance * scale;
    previous = code;
  }
  return out;
}

}  // namespace rg::ui
