#include "platform/render/WindowRenderer.h"

#include <SDL.h>

#include <array>
#include <filesystem>
#include <system_error>

namespace carom {
namespace {

// Only the GL renderers' drivers answer for a GL_RENDERER string.
bool drawsWithGl(std::string_view name) { return name.starts_with("opengl"); }

// The GL_RENDERER of the renderer's context, which is current right after SDL made it.
std::string glRendererString() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  if (!SDL_GL_GetCurrentContext()) return {};
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

// A desktop Linux without a GPU's device node has only software GL: it need not be loaded (tens of
// megabytes and a thread a core) to be asked.
bool lacksGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code error;
  for (const char* node : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}) {
    if (std::filesystem::exists(node, error)) return false;
  }
  return true;
#else
  return false;
#endif
}

std::string nameOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "?";
}

}  // namespace

bool WindowRenderer::isSoftwareGl(std::string_view glRenderer) {
  // Mesa's and the desktop systems' own rasterisers.
  static constexpr std::array<std::string_view, 7> kSoftware{
      "llvmpipe", "softpipe", "Software Rasterizer", "SWR", "Software Renderer", "Basic Render Driver", "GDI Generic"};
  for (const std::string_view name : kSoftware) {
    for (std::size_t at = glRenderer.find(name); at != std::string_view::npos; at = glRenderer.find(name, at + 1)) {
      // A whole word: "SWR" inside another name is not the rasteriser.
      const std::size_t end = at + name.size();
      const bool startsWord = at == 0 || !SDL_isalnum(static_cast<unsigned char>(glRenderer[at - 1]));
      const bool endsWord = end == glRenderer.size() || !SDL_isalnum(static_cast<unsigned char>(glRenderer[end]));
      if (startsWord && endsWord) return true;
    }
  }
  return false;
}

WindowRenderer WindowRenderer::create(SDL_Window* window, bool vsync) {
  // Cameras with a render texture need target support.
  const Uint32 flags = (vsync ? SDL_RENDERER_PRESENTVSYNC : 0) | SDL_RENDERER_TARGETTEXTURE;
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (named && *named) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) return {nullptr, std::string("SDL_RENDER_DRIVER=") + named + " failed: " + SDL_GetError()};
    const std::string gl = drawsWithGl(nameOf(renderer)) ? " on " + glRendererString() : "";
    return {renderer, nameOf(renderer) + gl + ", as SDL_RENDER_DRIVER=" + named + " asks"};
  }
  SDL_Renderer* renderer = nullptr;
  std::string reason;
  if (lacksGpuDevice()) {
    reason = "no GPU device here, so any GL is software";
  } else if (renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED); !renderer) {
    reason = std::string("no accelerated renderer (") + SDL_GetError() + ")";
  } else if (!drawsWithGl(nameOf(renderer))) {
    return {renderer, nameOf(renderer) + ", the GPU's"};
  } else if (const std::string gl = glRendererString(); !isSoftwareGl(gl)) {
    return {renderer, nameOf(renderer) + " on " + gl + ", a GPU's GL"};
  } else {
    reason = "the only GL here is software (" + gl + ")";
    SDL_DestroyRenderer(renderer);
  }
  // SDL would show the window's framebuffer through a texture of another GL renderer: on a
  // software GL that costs more than drawing the frame. The display server takes it as it is.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) return {nullptr, reason + "; no software renderer either: " + SDL_GetError()};
  return {renderer, "our own painters through the window's framebuffer: " + reason};
}

}  // namespace carom
