/*
 * Each collected UI item becomes one or more commands in the draw list. Its bottom-left-origin
 * rect is flipped first, then the graphic's dynamic type picks image, label or plain rectangle
 * drawing. The helpers only append and know nothing of clipping: CollectDraw notes the list size
 * before an item and afterwards stamps the clip on whatever was added since. Items are handled in
 * the order the collector returns them, so that order carries over to the list.
 */
#include "engine/ui/UiDrawSource.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

Color Tint(Color a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// Screen rect (bottom-left origin) to draw-list rect (top-left origin).
Rect Flip(const Rect& r, int h) { return Rect(r.x, static_cast<float>(h) - r.y - r.height, r.width, r.height); }

void DrawImage(DrawList& list, const Image& img, const UiDrawItem& item, const Rect& box, const SpriteStyles* styles,
               int fontPx) {
  // Null when there is no style table, no sprite name or no match; the image is then a plain
  // rectangle in the item's colour.
  const SpriteStyle* style = styles && !img.sprite.empty() ? styles->Find(img.sprite) : nullptr;
  Color color = style ? Tint(style->color, item.color) : item.color;
  Rect r = box;
  if (img.type == Image::Type::Filled) {
    float f = img.fillAmount();
    if (img.fillMethod == Image::FillMethod::Horizontal) {
      // The left edge stays put, so a horizontal fill shrinks from the right.
      r.width *= f;
    } else if (img.fillMethod == Image::FillMethod::Vertical) {
      // With y growing downward, the top edge must move down by the missing part to keep the
      // bottom fixed: height 100 at f = 0.25 moves y by 75 and leaves 25.
      r.y += r.height * (1 - f);
      r.height *= f;
    } else {
      if (f <= 0) return;
      // A pie from the top, clockwise.
      Vector2 c(r.x + r.width / 2, r.y + r.height / 2);
      std::vector<Vector2> pts{c};
      // A full circle gets 48 segments and a half one 24; the minimum of 2 keeps a tiny slice a
      // real polygon.
      const int steps = std::max(2, static_cast<int>(48 * f));
      for (int i = 0; i <= steps; ++i) {
        float a = 2.0f * static_cast<float>(M_PI) * f * static_cast<float>(i) / static_cast<float>(steps);
        // Angle 0 is the top, and a positive sine goes right, hence clockwise: at f = 0.25 the
        // last point is the middle of the right edge. Half width and half height act as radii, so
        // a non-square box gives an ellipse.
        pts.emplace_back(c.x + std::sin(a) * r.width / 2, c.y - std::cos(a) * r.height / 2);
      }
      list.FillPolygon(std::move(pts), color);
      return;
    }
    // An empty fill draws nothing at all, not even the label.
    if (r.width <= 0 || r.height <= 0) return;
  }
  if (style && style->shape == SpriteStyle::Shape::Circle) {
    list.FillEllipse(r, color);
  } else {
    list.FillRect(r, color);
    if (style && style->shape == SpriteStyle::Shape::RoundRect && r.width > 8 && r.height > 8) {
      // A darker rim reads as a button edge without any art.
      Color rim(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a);
      // A 100 x 50 button gets a rim of 50 * 0.06 = 3; the floor of 1 keeps small ones visible.
      list.OutlineRect(r, rim, std::max(1.0f, std::min(r.width, r.height) * 0.06f));
    }
  }
  // Glyph points are fractions of the rect, so (0.5, 0.5) is its centre. Filled images skip them
  // because r has been cut and would squash the glyph.
  if (style && !style->glyph.empty() && img.type != Image::Type::Filled) {
    const Color ink = Tint(style->glyphColor, item.color);
    for (const std::vector<Vector2>& poly : style->glyph) {
      std::vector<Vector2> pts;
      pts.reserve(poly.size());
      for (const Vector2& p : poly) pts.emplace_back(r.x + p.x * r.width, r.y + p.y * r.height);
      list.FillPolygon(std::move(pts), ink);
    }
  }
  if (style && !style->label.empty()) {
    list.Text(r, style->label, Color(1, 1, 1, item.color.a), fontPx, TextAlign::Center);
  }
}

void DrawLabel(DrawList& list, const Text& text, const UiDrawItem& item, const Rect& box) {
  const auto& runs = text.runs();
  if (runs.empty()) return;
  // Split the runs into lines at newlines.
  struct Piece {
    std::string text;
    TextStyle style;
  };
  // Starting with one line keeps lines.back() valid for the first run.
  std::vector<std::vector<Piece>> lines(1);
  for (const TextRun& run : runs) {
    if (run.isSprite()) {
      lines.back().push_back({"\xE2\x97\x86", run.style});  // a diamond stands in for an inline sprite
      continue;
    }
    std::size_t start = 0;
    while (true) {
      std::size_t nl = run.text.find('\n', start);
      std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      // Empty parts are dropped but their line stays: "a\n\nb" gives three lines, and the middle
      // one still takes up height.
      if (!part.empty()) lines.back().push_back({part, run.style});
      if (nl == std::string::npos) break;
      lines.emplace_back();
      start = nl + 1;
    }
  }
  const float scale = item.pixelsPerUnit;
  auto widthOf = [scale](const Piece& p) {
    std::size_t chars = 0;
    // Counts UTF-8 characters by skipping continuation bytes, so the three-byte diamond counts
    // once. The width is an estimate of 0.55 em each: 5 characters of size 20 at scale 2 give 110.
    for (unsigned char c : p.text) chars += (c & 0xC0) != 0x80 ? 1 : 0;
    return static_cast<float>(chars) * p.style.size * 0.55f * scale;
  };
  // Line height follows the component's font size, not the runs', so a larger run does not push
  // the next line down.
  float lineH = static_cast<float>(text.fontSize) * 1.2f * scale;
  float totalH = lineH * static_cast<float>(lines.size());
  Vector2 frac = TextAnchorFraction(text.alignment);  // x: 0 left .. 1 right; y: 0 upper .. 1 lower
  // Text 48 high in a box of 100, centred, starts 26 below the top. Taller text makes the
  // difference negative and spills out of the box.
  float y = box.y + (box.height - totalH) * frac.y;
  for (auto& line : lines) {
    float w = 0;
    for (auto& p : line) w += widthOf(p);
    float x = box.x + (box.width - w) * frac.x;
    for (auto& p : line) {
      float pw = widthOf(p);
      Color c = p.style.color;
      c.a *= item.color.a;
      auto& d = list.Text(Rect(x, y, pw + 4 * scale, lineH), p.text, c,
                          std::max(6, static_cast<int>(std::lround(p.style.size * scale))), TextAlign::Left);
      d.font = text.font;
      d.bold = p.style.bold;
      d.italic = p.style.italic;
      // Advances by the estimated width only; the extra 4 * scale in the rect is slack and must
      // not add gaps between runs.
      x += pw;
    }
    y += lineH;
  }
}

}  // namespace

void UiDrawSource::CollectDraw(DrawList& list, int screenWidth, int screenHeight) {
  (void)screenWidth;
  for (const UiDrawItem& item : UiDrawList::Collect()) {
    Rect box = Flip(item.screenRect, screenHeight);
    std::size_t before = list.Size();
    if (auto* img = dynamic_cast<const Image*>(item.graphic)) {
      DrawImage(list, *img, item, box, _styles, std::max(8, static_cast<int>(28 * item.pixelsPerUnit)));
    } else if (auto* txt = dynamic_cast<const Text*>(item.graphic)) {
      DrawLabel(list, *txt, item, box);
    } else {
      list.FillRect(box, item.color);
    }
    if (item.clipped) {
      Rect clip = Flip(item.clipRect, screenHeight);
      // One item can add several commands (shape, rim, glyph, label), so the clip goes on the
      // whole range.
      for (std::size_t i = before; i < list.Size(); ++i) {
        list.At(i).clip = true;
        list.At(i).clipRect = clip;
      }
    }
  }
}

}  // namespace engine
