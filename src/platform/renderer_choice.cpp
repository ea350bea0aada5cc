#include "platform/renderer_choice.h"

#include <SDL2/SDL.h>
#include <glob.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

namespace platform {
namespace {

// A GPU the game may use shows as a device node it can open: a DRM render node, or the
// NVIDIA driver's own.
bool GpuReachable() {
    for (const char* pattern : {"/dev/dri/renderD*", "/dev/dri/card*", "/dev/nvidia[0-9]*"}) {
        glob_t found{};
        bool usable = false;
        if (glob(pattern, 0, nullptr, &found) == 0)
            for (size_t i = 0; i < found.gl_pathc && !usable; ++i)
                usable = access(found.gl_pathv[i], R_OK | W_OK) == 0;
        globfree(&found);
        if (usable) return true;
    }
    return false;
}

// True when the renderer draws through an OpenGL whose rasteriser is Mesa's CPU one.
bool DrawnByCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, cpu)) return true;
    return false;
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
    // Straight into the window: SDL would otherwise show the software picture through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* CreateGameRenderer(SDL_Window* window) {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return SDL_CreateRenderer(window, -1, 0);
    if (!GpuReachable()) return SoftwareRenderer(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer && !DrawnByCpu(renderer)) return renderer;
    if (renderer) SDL_DestroyRenderer(renderer);
    return SoftwareRenderer(window);
}

}  // namespace platform
