// Which SDL renderer draws the game window.
#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// The window's renderer: the one the player named in SDL_RENDER_DRIVER; else the GPU's, unless
// the machine has none or its OpenGL turns out to be drawn by the CPU (Mesa's llvmpipe, as
// under Xvfb), where SDL's software renderer draws the same picture for a fraction of the time
// and memory. Null when no renderer can be made.
SDL_Renderer* CreateGameRenderer(SDL_Window* window);

}  // namespace platform
