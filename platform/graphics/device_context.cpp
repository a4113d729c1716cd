#include "graphics/device_context.h"

#include <algorithm>

#include "core/device_state.h"
#include "graphics/window_surface.h"

namespace device {

HDC OpenContext(Window* window, const RECT* paintRect) {
  auto context = std::make_unique<DeviceContext>();
  context->window = window;
  if (paintRect != nullptr) {
    context->painting = true;
    context->paintRect = *paintRect;
  }
  HDC handle = reinterpret_cast<HDC>(context.get());
  Booted()->painting.contexts.push_back(std::move(context));
  return handle;
}

bool CloseContext(HDC dc) {
  DeviceState* device = Booted();
  if (device == nullptr) return false;
  auto& contexts = device->painting.contexts;
  auto found = std::find_if(contexts.begin(), contexts.end(), [dc](const auto& context) {
    return reinterpret_cast<HDC>(context.get()) == dc;
  });
  if (found == contexts.end()) return false;
  contexts.erase(found);
  return true;
}

DeviceContext* ContextOf(HDC dc) {
  DeviceState* device = Booted();
  if (device == nullptr || dc == nullptr) return nullptr;
  for (const auto& context : device->painting.contexts) {
    if (reinterpret_cast<HDC>(context.get()) == dc) return context.get();
  }
  return nullptr;
}

DrawTarget TargetOf(const DeviceContext& context) {
  Window* window = context.window;
  if (window == nullptr || !window->alive) return DrawTarget{};
  DrawTarget target;
  target.surface = &SurfaceOf(window);
  target.origin = ClientOriginOnSurface(window);
  target.clip = Intersect(ClientClipOnSurface(window), target.surface->Bounds());
  if (context.painting) {
    target.clip =
        Intersect(target.clip, Offset(context.paintRect, target.origin.x, target.origin.y));
  }
  return target;
}

}  // namespace device
