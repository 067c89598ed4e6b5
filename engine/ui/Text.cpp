/*
 * Supplies a label's styled runs and an estimate of its size. runs() rebuilds its cached list only
 * when its inputs differ from those of the last parse, and plainText and the two preferred sizes
 * read through it. New text marks the layout dirty only where the rectangle is sized by layout.
 */
#include "engine/ui/Text.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kCharEm = 0.55f;
constexpr float kLineEm = 1.2f;

int CodePoints(std::string_view s) {
  int n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
  // once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Widths of each line and the height of all lines.
void Measure(const std::vector<TextRun>& runs, float baseSize, float& width, float& height) {
  width = 0.0f;
  height = 0.0f;
  // Width and tallest size carry over from run to run, since only a newline or the end of the text
  // closes a line.
  float line = 0.0f;
  float lineSize = 0.0f;
  auto endLine = [&] {
    width = Mathf::Max(width, line);
    height += (lineSize > 0.0f ? lineSize : baseSize) * kLineEm;
    line = 0.0f;
    lineSize = 0.0f;
  };
  for (const TextRun& r : runs) {
    if (r.isSprite()) {
      line += r.style.size;
      lineSize = Mathf::Max(lineSize, r.style.size);
      continue;
    }
    std::string_view t = r.text;
    std::size_t start = 0;
    while (true) {
      std::size_t nl = t.find('\n', start);
      std::string_view part = t.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
      if (!part.empty()) {
        line += static_cast<float>(CodePoints(part)) * kCharEm * r.style.size;
        lineSize = Mathf::Max(lineSize, r.style.size);
      }
      if (nl == std::string_view::npos) break;
      // Gives a blank line the size of the run holding the newline instead of the base size.
      lineSize = Mathf::Max(lineSize, r.style.size);
      endLine();
      start = nl + 1;
    }
  }
  // The last line has no newline to close it. Empty text thus still measures one line: 32 * 1.2 =
  // 38.4 high at size 32.
  endLine();
}
}  // namespace

TextStyle Text::BaseStyle() const {
  TextStyle s;
  s.color = color;
  s.size = static_cast<float>(fontSize);
  s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  return s;
}

const std::vector<TextRun>& Text::runs() const {
  TextStyle style = BaseStyle();
  // The style is compared by value because fields such as fontSize are public and change without a
  // setter. _parsed forces the first parse, when the cached values are still defaults.
  if (_parsed && _parsedText == _text && _parsedStyle == style && _parsedRich == richText) return _runs;
  if (richText) {
    _runs = RichText::Parse(_text, style);
  } else {
    _runs.clear();
    if (!_text.empty()) _runs.push_back(TextRun{_text, style, -1});
  }
  _parsedText = _text;
  _parsedStyle = style;
  _parsedRich = richText;
  _parsed = true;
  return _runs;
}

std::string Text::plainText() const {
  std::string out;
  for (const TextRun& r : runs()) out += r.text;
  return out;
}

void Text::setText(std::string value) {
  if (value == _text) return;
  _text = std::move(value);
  if (RectTransform* rt = rectTransform(); rt && rt->sizedByLayout()) rt->MarkLayoutDirty();
}

float Text::preferredWidth() const {
  float w, h;
  Measure(runs(), static_cast<float>(fontSize), w, h);
  return w;
}

float Text::preferredHeight() const {
  float w, h;
  Measure(runs(), static_cast<float>(fontSize), w, h);
  return h;
}

}  // namespace engine
