/*
 * Splits markup into styled runs in one pass from left to right. Parse finds each candidate tag
 * and hands the text before it, then the tag, to a Builder, which holds the open styles and
 * appends to runs. A tag the Builder refuses goes back in as text, so no input is an error. For
 * example "Hi <b>you</b>" gives a run "Hi " in the base style and a bold run "you".
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

std::string_view Unquote(std::string_view v) {
  // Only a matching pair is removed; a value with one stray quote keeps it and then fails to
  // parse.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool ParsePositive(std::string_view v, float& out) {
  v = Unquote(v);
  if (v.empty()) return false;
  float f = 0.0f;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
  // The whole value must be consumed, so "12px" fails, and isfinite turns away "inf" and "nan",
  // which from_chars accepts.
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(f) || f <= 0.0f) return false;
  out = f;
  return true;
}

bool ParseIndex(std::string_view v, int& out) {
  v = Unquote(v);
  if (v.empty()) return false;
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // A negative index must fail here, since sprite = -1 marks a text run.
  if (ec != std::errc() || end != v.data() + v.size() || n < 0) return false;
  out = n;
  return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

class Builder {
 public:
  explicit Builder(const TextStyle& base) : _base(base) {}

  TextStyle Current() const {
    TextStyle s = _base;
    if (!_colors.empty()) s.color = _colors.back();
    if (!_sizes.empty()) s.size = _sizes.back();
    // Bold and italic are counted, so in "<b><b>x</b>y</b>" the y is still bold. A closing tag
    // can't switch off a style that comes from the base.
    s.bold = _base.bold || _bold > 0;
    s.italic = _base.italic || _italic > 0;
    return s;
  }

  void Text(std::string_view t) {
    if (t.empty()) return;
    TextStyle s = Current();
    // Merging compares styles, not tags: "<b>a</b><b>b</b>" ends as one bold run "ab". A sprite in
    // between starts a new run.
    if (!runs.empty() && !runs.back().isSprite() && runs.back().style == s) {
      runs.back().text.append(t);
    } else {
      runs.push_back(TextRun{std::string(t), s, -1});
    }
  }

  // Applies a tag; false when it is not one of ours (then it is literal text).
  bool Tag(std::string_view tag) {
    if (tag == "b") return ++_bold, true;
    if (tag == "/b") return _bold > 0 ? (--_bold, true) : false;
    if (tag == "i") return ++_italic, true;
    if (tag == "/i") return _italic > 0 ? (--_italic, true) : false;
    if (tag == "/color") return !_colors.empty() ? (_colors.pop_back(), true) : false;
    if (tag == "/size") return !_sizes.empty() ? (_sizes.pop_back(), true) : false;
    if (StartsWith(tag, "color=")) {
      std::string_view v = Unquote(tag.substr(6));
      Color c;
      if (v.empty() || v.front() != '#' || !Color::FromHex(v, c)) return false;
      _colors.push_back(c);
      return true;
    }
    if (StartsWith(tag, "size=")) {
      float f;
      if (!ParsePositive(tag.substr(5), f)) return false;
      _sizes.push_back(f);
      return true;
    }
    if (StartsWith(tag, "sprite=")) {
      int n;
      if (!ParseIndex(tag.substr(7), n)) return false;
      runs.push_back(TextRun{std::string(), Current(), n});
      return true;
    }
    return false;
  }

  std::vector<TextRun> runs;

 private:
  TextStyle _base;
  std::vector<Color> _colors;
  std::vector<float> _sizes;
  int _bold = 0;
  int _italic = 0;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, const TextStyle& base) {
  Builder b(base);
  std::size_t textStart = 0;
  std::size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] != '<') {
      ++i;
      continue;
    }
    std::size_t close = markup.find('>', i + 1);
    std::size_t nextOpen = markup.find('<', i + 1);
    // In "a < b <b>c</b>" the first '<' meets another '<' before any '>'. It is stepped over with
    // textStart unchanged, so it goes out with the text before the real tag.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      ++i;  // a lone '<': literal
      continue;
    }
    std::string_view before = markup.substr(textStart, i - textStart);
    std::string_view tag = markup.substr(i + 1, close - i - 1);
    // Flush the text first so a tag's style starts exactly here.
    b.Text(before);
    if (b.Tag(tag)) {
      textStart = close + 1;
    } else {
      b.Text(markup.substr(i, close + 1 - i));  // not ours: literal
      textStart = close + 1;
    }
    i = close + 1;
  }
  b.Text(markup.substr(textStart));
  // runs is a member of b, so without the move the return would copy the vector.
  return std::move(b.runs);
}

std::string RichText::Strip(std::string_view markup) {
  std::string out;
  for (const TextRun& r : Parse(markup, TextStyle{})) out += r.text;
  return out;
}

}  // namespace engine
