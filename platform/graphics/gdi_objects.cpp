// The stock objects live for the whole process; created brushes until DeleteObject. Brushes may
// be made before a device boots (a program's static data), so the table is the process's.
#include "graphics/gdi_objects.h"

#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace device {
namespace {

// Indexed by the stock object numbers of win32_gdi.h; gaps are null.
const GdiObject kStockObjects[] = {
    {GdiKind::kBrush, RGB(255, 255, 255), false, true},  // WHITE_BRUSH
    {GdiKind::kBrush, RGB(192, 192, 192), false, true},  // LTGRAY_BRUSH
    {GdiKind::kBrush, RGB(128, 128, 128), false, true},  // GRAY_BRUSH
    {GdiKind::kBrush, RGB(64, 64, 64), false, true},     // DKGRAY_BRUSH
    {GdiKind::kBrush, RGB(0, 0, 0), false, true},        // BLACK_BRUSH
    {GdiKind::kBrush, RGB(0, 0, 0), true, true},         // NULL_BRUSH
    {GdiKind::kPen, RGB(255, 255, 255), false, true},    // WHITE_PEN
    {GdiKind::kPen, RGB(0, 0, 0), false, true},          // BLACK_PEN
    {GdiKind::kPen, RGB(0, 0, 0), true, true},           // NULL_PEN
};
const GdiObject kSystemFont = {GdiKind::kFont, RGB(0, 0, 0), false, true};

struct CreatedObjects {
  std::mutex lock;
  std::unordered_map<const GdiObject*, std::unique_ptr<GdiObject>> live;
};

// Never destroyed, so a brush deleted by a static destructor at exit is still found.
CreatedObjects& Created() {
  static CreatedObjects* created = new CreatedObjects;
  return *created;
}

const GdiObject* AsObject(HGDIOBJ object) { return reinterpret_cast<const GdiObject*>(object); }

bool IsStock(const GdiObject* object) {
  return object == &kSystemFont ||
         (object >= std::begin(kStockObjects) && object < std::end(kStockObjects));
}

}  // namespace

const GdiObject* GdiObjectOf(HGDIOBJ object) {
  const GdiObject* found = AsObject(object);
  if (found == nullptr) return nullptr;
  if (IsStock(found)) return found;
  CreatedObjects& created = Created();
  std::lock_guard<std::mutex> guard(created.lock);
  return created.live.count(found) != 0 ? found : nullptr;
}

bool BrushPixel(HBRUSH brush, Pixel& pixel) {
  const GdiObject* object = GdiObjectOf(reinterpret_cast<HGDIOBJ>(brush));
  if (object == nullptr || object->kind != GdiKind::kBrush || object->empty) return false;
  pixel = PixelOf(object->color);
  return true;
}

}  // namespace device

using device::GdiKind;
using device::GdiObject;

HGDIOBJ GetStockObject(int object) {
  if (object == SYSTEM_FONT) return reinterpret_cast<HGDIOBJ>(const_cast<GdiObject*>(&device::kSystemFont));
  if (object < 0 || object >= static_cast<int>(std::size(device::kStockObjects))) return nullptr;
  return reinterpret_cast<HGDIOBJ>(const_cast<GdiObject*>(&device::kStockObjects[object]));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<GdiObject>(GdiObject{GdiKind::kBrush, color & 0xFFFFFF, false, false});
  GdiObject* handle = brush.get();
  device::CreatedObjects& created = device::Created();
  std::lock_guard<std::mutex> guard(created.lock);
  created.live.emplace(handle, std::move(brush));
  return reinterpret_cast<HBRUSH>(handle);
}

BOOL DeleteObject(HGDIOBJ object) {
  const GdiObject* found = device::AsObject(object);
  if (found == nullptr) return FALSE;
  if (device::IsStock(found)) return TRUE;
  device::CreatedObjects& created = device::Created();
  std::lock_guard<std::mutex> guard(created.lock);
  return created.live.erase(found) != 0 ? TRUE : FALSE;
}
