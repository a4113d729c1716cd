#include "graphics/window_surface.h"

namespace device {
namespace {

// The clip every parent of the window puts on it: the parents' client areas, on the surface.
RECT ParentsClip(const Window* window) {
  RECT clip = kUnclipped;
  for (const Window* parent = window; WindowManager::IsChild(parent) && parent->parent != nullptr;) {
    parent = parent->parent;
    RECT client = WindowManager::ClientRect(parent);
    POINT origin = ClientOriginOnSurface(parent);
    clip = Intersect(clip, Offset(client, origin.x, origin.y));
  }
  return clip;
}

}  // namespace

Surface& SurfaceOf(Window* window) {
  Window* top = WindowManager::TopLevel(window);
  const int width = top->rect.right - top->rect.left;
  const int height = top->rect.bottom - top->rect.top;
  std::unique_ptr<Surface>& surface = top->surface;
  if (surface == nullptr) {
    surface = std::make_unique<Surface>(width, height);
  } else if (surface->width() != width || surface->height() != height) {
    auto resized = std::make_unique<Surface>(width, height);
    resized->Blit(*surface, surface->Bounds(), 0, 0);
    surface = std::move(resized);
  }
  return *surface;
}

RECT RectOnSurface(const Window* window) {
  const Window* top = WindowManager::TopLevel(const_cast<Window*>(window));
  RECT screen = WindowManager::ScreenRect(window);
  return Offset(screen, -top->rect.left, -top->rect.top);
}

POINT ClientOriginOnSurface(const Window* window) {
  const Window* top = WindowManager::TopLevel(const_cast<Window*>(window));
  POINT origin = WindowManager::ClientOrigin(window);
  return POINT{origin.x - top->rect.left, origin.y - top->rect.top};
}

RECT ClientClipOnSurface(const Window* window) {
  POINT origin = ClientOriginOnSurface(window);
  RECT client = Offset(WindowManager::ClientRect(window), origin.x, origin.y);
  return Intersect(client, ParentsClip(window));
}

RECT WindowClipOnSurface(const Window* window) {
  return Intersect(RectOnSurface(window), ParentsClip(window));
}

}  // namespace device
