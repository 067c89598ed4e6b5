#pragma once
// Draws the frame's draw list with SDL2: into a desktop window, or into an off-screen
// software surface (headless runs and screenshots, no display needed). The only place
// besides app/ that touches SDL.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/draw/DrawList.h"

namespace engine {

// Input from the window, in window pixels (origin top-left).
struct PlatformEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit, Resized };
  Kind kind = Kind::Quit;
  int pointerId = 0;  // the mouse is 0; touches count from 1
  float x = 0, y = 0;
  std::string key;    // SDL key name, e.g. "Space", "A", "Left"
  int width = 0, height = 0;
};

class SdlRenderer : public EngineModule {
 public:
  ~SdlRenderer() override;
  // A resizable window; nullptr (and a logged warning) when there is no display.
  static std::unique_ptr<SdlRenderer> CreateWindow(const std::string& title, int width, int height);
  // An off-screen software surface.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
  // True when a window's key events can carry this name (exactly as they spell it: "Left",
  // "Return", "Space", "Z"). Needs no window.
  static bool IsKeyName(const std::string& name);

  void AddSource(IDrawSource* source);
  void RemoveSource(IDrawSource* source);
  // Draws `list` now (tests and screenshots use it directly).
  void Render(const DrawList& list);
  // Collects every source and draws (the frame's draw phase).
  void OnDraw() override;
  // Reads window events; each one reaches onEvent.
  void OnInput() override;
  std::function<void(const PlatformEvent&)> onEvent;

  bool SaveScreenshot(const std::string& path);
  // The last drawn frame as RGBA rows, top to bottom; empty (and logged) when it cannot be read.
  std::vector<std::uint8_t> ReadPixels();
  int Width() const { return _width; }
  int Height() const { return _height; }
  bool IsWindow() const { return _window != nullptr; }
  const DrawList& LastFrame() const { return _list; }

 private:
  SdlRenderer() = default;
  struct FontCache;
  bool InitCommon();
  void DrawText(const DrawCommand& c);

  void* _window = nullptr;    // SDL_Window*
  void* _renderer = nullptr;  // SDL_Renderer*
  void* _surface = nullptr;   // SDL_Surface* (off-screen)
  int _width = 0, _height = 0;
  std::vector<IDrawSource*> _sources;
  DrawList _list;
  std::unique_ptr<FontCache> _fonts;
};

// Font file for a content font name ("DejaVuSans", "DejaVuSerif", ...); bold and italic
// pick the matching face. Empty when no font file can be found.
std::string FindFontFile(const std::string& name, bool bold, bool italic);

}  // namespace engine
