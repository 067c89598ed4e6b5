#pragma once
// A label: text in a named font at a size, colour and alignment, with rich-text markup.
//
// Rules:
// - With richText on, runs() is the markup parsed by RichText::Parse with this label's
//   colour, size and style as the base; with it off, one run of the text as written.
// - fontSize is in canvas units; the renderer multiplies by the canvas scale.
// - preferredWidth/Height (for layouts and size fitters) are an estimate that needs no
//   font: 0.55 em per character, 1 em per inline sprite, lines 1.2 em high, each run at
//   its own size. A renderer with real metrics may differ by a few per cent.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

  const std::string& text() const { return _text; }
  // A different text is laid out again where a size fitter or a layout group reads it.
  void setText(std::string value);

  std::string font = "DejaVuSans";
  int fontSize = 32;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;

  // Runs as drawn (re-parsed when the text, colour, size or style changed).
  const std::vector<TextRun>& runs() const;
  // The text without markup.
  std::string plainText() const;

  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  TextStyle BaseStyle() const;
  std::string _text;
  mutable std::vector<TextRun> _runs;
  mutable std::string _parsedText;
  mutable TextStyle _parsedStyle;
  mutable bool _parsedRich = false;
  mutable bool _parsed = false;
};

}  // namespace engine
