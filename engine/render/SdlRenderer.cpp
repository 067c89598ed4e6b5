/*
 * Draws frames through SDL, into a window or an off-screen surface, and turns SDL's input into
 * platform events. Each frame the sources fill one draw list in their draw order; the list is then
 * painted command by command, later ones on top, and presented. Input handling also keeps the
 * stored size current, which the sources, the touch coordinates and the pixel read-back depend on.
 * Both factories create the SDL renderer first and then run the common set-up, which needs it.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sys/stat.h>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/draw/PngWriter.h"

namespace engine {

namespace {
SDL_Renderer* R(void* p) { return static_cast<SDL_Renderer*>(p); }
// Clamps first, so the cast cannot overflow, then rounds to nearest: 0.5 becomes 127.5 + 0.5 =
// 128.
Uint8 C8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
bool FileExists(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

// Returns the first file that exists, or an empty string. The folders are the outer loop, so the
// DejaVuSans fallback in an earlier folder wins over the requested font in a later one. For "Foo"
// in bold, each folder is tried for Foo-Bold, Foo, DejaVuSans-Bold and DejaVuSans.
std::string FindFontFile(const std::string& name, bool bold, bool italic) {
  static const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                               "/usr/local/share/fonts/"};
  std::string base = name.empty() ? "DejaVuSans" : name;
  // Only plain names: a content font name never reaches outside the font folders.
  if (base.find('/') != std::string::npos || base.find("..") != std::string::npos) base = "DejaVuSans";
  // The DejaVu family calls its slanted serif faces Italic and its slanted sans faces Oblique, so
  // the suffix depends on the name.
  bool serif = base.find("Serif") != std::string::npos;
  std::string suffix;
  if (bold && italic) suffix = serif ? "-BoldItalic" : "-BoldOblique";
  else if (bold) suffix = "-Bold";
  else if (italic) suffix = serif ? "-Italic" : "-Oblique";
  for (const char* d : dirs) {
    for (const std::string& candidate : {base + suffix, base, std::string("DejaVuSans") + suffix, std::string("DejaVuSans")}) {
      std::string p = std::string(d) + candidate + ".ttf";
      if (FileExists(p)) return p;
    }
  }
  return {};
}

// Owns the opened fonts, one per name, size and style. It has to be destroyed before TTF_Quit,
// since closing a font needs the library.
struct SdlRenderer::FontCache {
  std::map<std::tuple<std::string, int, bool, bool>, TTF_Font*> fonts;
  std::map<std::string, bool> missing;
  ~FontCache() {
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
  }
  TTF_Font* Get(const std::string& name, int size, bool bold, bool italic) {
    auto key = std::make_tuple(name, size, bold, italic);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    std::string file = FindFontFile(name, bold, italic);
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    // Warns once per name, whatever the size or style. The null is cached below as well, so a font
    // that failed is not looked up on disk again for every text.
    if (!f && !missing[name]) {
      missing[name] = true;
      Debug::LogWarning("Font '" + name + "' could not be opened; texts in it are not drawn");
    }
    fonts[key] = f;
    return f;
  }
};

// The order matters: fonts close before the font library quits, and the renderer goes before the
// window or surface it draws into. The null checks let a half-built renderer from a failed factory
// be destroyed too.
SdlRenderer::~SdlRenderer() {
  _fonts.reset();
  if (_renderer) SDL_DestroyRenderer(R(_renderer));
  if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  if (_surface) SDL_FreeSurface(static_cast<SDL_Surface*>(_surface));
  if (TTF_WasInit()) TTF_Quit();
}

// A font library that fails to start is not fatal: DrawText checks for it and skips the text,
// while shapes are still drawn.
bool SdlRenderer::InitCommon() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Debug::LogWarning(std::string("Text drawing is off: ") + TTF_GetError());
  }
  _fonts = std::make_unique<FontCache>();
  // Without blending, the alpha of filled shapes and lines would have no effect.
  SDL_SetRenderDrawBlendMode(R(_renderer), SDL_BLENDMODE_BLEND);
  return true;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindow(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogWarning(std::string("No display for a window: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE);
  if (!r->_window) {
    Debug::LogWarning(std::string("The window could not be opened: ") + SDL_GetError());
    return nullptr;
  }
  r->_renderer = SDL_CreateRenderer(static_cast<SDL_Window*>(r->_window), -1, SDL_RENDERER_PRESENTVSYNC);
  // Falls back to software drawing when no renderer with vertical sync can be made.
  if (!r->_renderer) r->_renderer = SDL_CreateRenderer(static_cast<SDL_Window*>(r->_window), -1, SDL_RENDERER_SOFTWARE);
  if (!r->_renderer) {
    Debug::LogWarning(std::string("No renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  r->_width = width;
  r->_height = height;
  r->InitCommon();
  return r;
}

// Accepts just the spelling that OnInput puts into key events. "A" comes back as "A" and passes;
// "a" finds the same key but also comes back as "A", so it is refused.
bool SdlRenderer::IsKeyName(const std::string& name) {
  const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  // The look-up ignores letter case; the events spell one form only.
  return code != SDLK_UNKNOWN && name == SDL_GetKeyName(code);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Debug::LogError(std::string("Off-screen surface failed: ") + SDL_GetError());
    return nullptr;
  }
  r->_surface = s;
  r->_renderer = SDL_CreateSoftwareRenderer(s);
  if (!r->_renderer) {
    Debug::LogError(std::string("Software renderer failed: ") + SDL_GetError());
    return nullptr;
  }
  r->_width = width;
  r->_height = height;
  r->InitCommon();
  return r;
}

// Ignores null and a source already added, which would otherwise be drawn twice. The list holds
// plain pointers, so a source has to be removed before it is destroyed.
void SdlRenderer::AddSource(IDrawSource* source) {
  if (source && std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void SdlRenderer::RemoveSource(IDrawSource* source) { std::erase(_sources, source); }

void SdlRenderer::OnDraw() {
  _list.Clear();
  // Works on a copy, so a source may add or remove sources while it is collecting; the change
  // shows in the next frame. The stable sort keeps sources of equal order in the order they were
  // added.
  auto sources = _sources;
  std::stable_sort(sources.begin(), sources.end(),
                   [](IDrawSource* a, IDrawSource* b) { return a->DrawOrder() < b->DrawOrder(); });
  for (IDrawSource* s : sources) s->CollectDraw(_list, _width, _height);
  Render(_list);
}

void SdlRenderer::DrawText(const DrawCommand& c) {
  if (c.text.empty() || !TTF_WasInit()) return;
  TTF_Font* font = _fonts->Get(c.font, std::max(4, c.fontSize), c.bold, c.italic);
  if (!font) return;
  SDL_Color col{C8(c.color.r), C8(c.color.g), C8(c.color.b), C8(c.color.a)};
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, c.text.c_str(), col);
  if (!s) return;
  // Text is rendered anew at each draw; just the font is cached. The surface is freed below even
  // when no texture could be made.
  SDL_Texture* t = SDL_CreateTextureFromSurface(R(_renderer), s);
  if (t) {
    SDL_Rect dst{0, 0, s->w, s->h};
    // For text 40 wide in a rectangle at x 10 with width 100, Left gives 10, Center 10 + 60 / 2 =
    // 40 and Right 70. Text larger than the rectangle sticks out, as nothing but the command's
    // clip cuts it.
    if (c.align == TextAlign::Left) dst.x = static_cast<int>(c.rect.x);
    else if (c.align == TextAlign::Center) dst.x = static_cast<int>(c.rect.x + (c.rect.width - s->w) / 2);
    else dst.x = static_cast<int>(c.rect.x + c.rect.width - s->w);
    dst.y = static_cast<int>(c.rect.y + (c.rect.height - s->h) / 2);
    SDL_RenderCopy(R(_renderer), t, nullptr, &dst);
    SDL_DestroyTexture(t);
  }
  SDL_FreeSurface(s);
}

void SdlRenderer::Render(const DrawList& list) {
  SDL_Renderer* r = R(_renderer);
  SDL_SetRenderDrawColor(r, 24, 26, 32, 255);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderClear(r);
  for (const DrawCommand& c : list.Commands()) {
    // Set for each command, so one command's clip does not carry over to the next.
    if (c.clip) {
      SDL_Rect clip{static_cast<int>(c.clipRect.x), static_cast<int>(c.clipRect.y), static_cast<int>(c.clipRect.width),
                    static_cast<int>(c.clipRect.height)};
      SDL_RenderSetClipRect(r, &clip);
    } else {
      SDL_RenderSetClipRect(r, nullptr);
    }
    SDL_SetRenderDrawColor(r, C8(c.color.r), C8(c.color.g), C8(c.color.b), C8(c.color.a));
    switch (c.kind) {
      case DrawKind::FillRect: {
        SDL_FRect fr{c.rect.x, c.rect.y, c.rect.width, c.rect.height};
        SDL_RenderFillRectF(r, &fr);
        break;
      }
      case DrawKind::OutlineRect: {
        // The border lies inside the rectangle and is at least one pixel thick: with width 100 and
        // thickness 2, the right strip starts at x + 98.
        float t = std::max(1.0f, c.thickness);
        SDL_FRect sides[4] = {{c.rect.x, c.rect.y, c.rect.width, t},
                              {c.rect.x, c.rect.y + c.rect.height - t, c.rect.width, t},
                              {c.rect.x, c.rect.y, t, c.rect.height},
                              {c.rect.x + c.rect.width - t, c.rect.y, t, c.rect.height}};
        SDL_RenderFillRectsF(r, sides, 4);
        break;
      }
      case DrawKind::FillEllipse: {
        float cx = c.rect.x + c.rect.width / 2, cy = c.rect.y + c.rect.height / 2;
        float rx = c.rect.width / 2, ry = c.rect.height / 2;
        if (ry <= 0 || rx <= 0) break;
        // Fills the ellipse row by row, measuring each row at its pixel centre. With cy 10 and ry
        // 4 the rows run from 6 to 14: row 6 gives dy -0.875 and a half width of about 0.48 rx,
        // while row 14 gives 1.125 and is skipped, which also keeps the square root's argument
        // from going negative.
        for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
          float dy = (y + 0.5f - cy) / ry;
          if (dy < -1 || dy > 1) continue;
          float dx = rx * std::sqrt(1 - dy * dy);
          SDL_RenderDrawLineF(r, cx - dx, static_cast<float>(y), cx + dx, static_cast<float>(y));
        }
        break;
      }
      case DrawKind::Line: {
        if (c.thickness <= 1.5f) {
          SDL_RenderDrawLineF(r, c.from.x, c.from.y, c.to.x, c.to.y);
          break;
        }
        Vector2 d = c.to - c.from;
        float len = d.Magnitude();
        if (len <= 0) break;
        // Half the thickness at a right angle to the line, added on one side and subtracted on the
        // other to make a quad. From (0, 0) to (10, 0) with thickness 4, n is (0, 2). The length
        // check above prevents a division by zero.
        Vector2 n(-d.y / len * c.thickness / 2, d.x / len * c.thickness / 2);
        SDL_Color col{C8(c.color.r), C8(c.color.g), C8(c.color.b), C8(c.color.a)};
        SDL_Vertex v[4] = {{{c.from.x + n.x, c.from.y + n.y}, col, {0, 0}},
                           {{c.to.x + n.x, c.to.y + n.y}, col, {0, 0}},
                           {{c.to.x - n.x, c.to.y - n.y}, col, {0, 0}},
                           {{c.from.x - n.x, c.from.y - n.y}, col, {0, 0}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
        break;
      }
      case DrawKind::FillPolygon: {
        if (c.points.size() < 3) break;
        SDL_Color col{C8(c.color.r), C8(c.color.g), C8(c.color.b), C8(c.color.a)};
        std::vector<SDL_Vertex> v;
        for (auto& p : c.points) v.push_back({{p.x, p.y}, col, {0, 0}});
        std::vector<int> idx;
        // Splits the polygon into a fan of triangles around its first point, which suits convex
        // outlines: five points give 0-1-2, 0-2-3 and 0-3-4.
        for (std::size_t i = 1; i + 1 < c.points.size(); ++i) {
          idx.push_back(0);
          idx.push_back(static_cast<int>(i));
          idx.push_back(static_cast<int>(i + 1));
        }
        SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        break;
      }
      case DrawKind::Text: DrawText(c); break;
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderPresent(r);
}

// Empties SDL's event queue, passing on the events that map to a platform event. An off-screen
// renderer has no window and leaves the queue alone.
void SdlRenderer::OnInput() {
  if (!_window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    PlatformEvent pe;
    bool send = true;
    switch (e.type) {
      case SDL_QUIT: pe.kind = PlatformEvent::Kind::Quit; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events under this id. The finger cases below handle
        // them, so passing these on would count each touch twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
          send = false;
          break;
        }
        pe.kind = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Kind::PointerDown : PlatformEvent::Kind::PointerUp;
        pe.x = static_cast<float>(e.button.x);
        pe.y = static_cast<float>(e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
          send = false;
          break;
        }
        pe.kind = PlatformEvent::Kind::PointerMove;
        pe.x = static_cast<float>(e.motion.x);
        pe.y = static_cast<float>(e.motion.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        pe.kind = e.type == SDL_FINGERDOWN ? PlatformEvent::Kind::PointerDown
                  : e.type == SDL_FINGERUP ? PlatformEvent::Kind::PointerUp
                                           : PlatformEvent::Kind::PointerMove;
        // The remainder keeps SDL's 64-bit finger id small enough for an int: id 2005 becomes
        // pointer 6.
        pe.pointerId = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
        // SDL gives finger positions as fractions of the window, so 0.5 in a window 800 wide
        // becomes 400.
        pe.x = e.tfinger.x * static_cast<float>(_width);
        pe.y = e.tfinger.y * static_cast<float>(_height);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Drops the repeats SDL sends while a key is held, so one press gives one KeyDown.
        if (e.key.repeat) {
          send = false;
          break;
        }
        pe.kind = e.type == SDL_KEYDOWN ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp;
        pe.key = SDL_GetKeyName(e.key.keysym.sym);
        break;
      case SDL_WINDOWEVENT:
        // SDL sends this event for resizes by the user and by the program alike, so the related
        // resized event can be ignored without losing a change.
        if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) {
          send = false;
          break;
        }
        // Stored before the event goes out, so the handler and later touches in this loop see the
        // new size.
        _width = e.window.data1;
        _height = e.window.data2;
        pe.kind = PlatformEvent::Kind::Resized;
        pe.width = _width;
        pe.height = _height;
        break;
      default: send = false; break;
    }
    if (send && onEvent) onEvent(pe);
  }
}

// Returns rows without padding, four bytes per pixel, so 800 by 600 gives 1,920,000 bytes. The
// result is empty when the read fails, which SaveScreenshot turns into false.
std::vector<std::uint8_t> SdlRenderer::ReadPixels() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_width) * _height * 4);
  if (SDL_RenderReadPixels(R(_renderer), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), _width * 4) != 0) {
    Debug::LogError(std::string("Reading the frame failed: ") + SDL_GetError());
    return {};
  }
  return pixels;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  std::vector<std::uint8_t> pixels = ReadPixels();
  return !pixels.empty() && WritePng(path, _width, _height, pixels);
}

}  // namespace engine
