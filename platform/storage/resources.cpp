// The resource lookups over the tables bound to program instances: FindResourceW, LoadResource,
// LockResource, SizeofResource, LoadAcceleratorsW, and the system cursors of LoadCursorW.
#include <map>
#include <mutex>

#include "device/resource_handles.h"
#include "device/resource_table.h"
#include "platform/win32_resource.h"

namespace {

constexpr size_t kAcceleratorEntrySize = 8;  // flags, key, command, padding
constexpr BYTE kLastAcceleratorEntry = 0x80;

// Tasks run one at a time, but on threads of their own: the bindings are shared between them.
std::mutex& BindingMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<HINSTANCE, const ResourceTable*>& Bindings() {
  static std::map<HINSTANCE, const ResourceTable*> bindings;
  return bindings;
}

const ResourceTable* TableOf(HMODULE module) {
  std::lock_guard<std::mutex> lock(BindingMutex());
  const auto found = Bindings().find(module);
  return found == Bindings().end() ? nullptr : found->second;
}

// The number a name or type given with MAKEINTRESOURCEW stands for; 0 for one given as text.
WORD NumberOf(LPCWSTR name) {
  return IS_INTRESOURCE(name) ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)) : 0;
}

// The entry behind resource when it is one of module's, else null.
const ResourceEntry* EntryOf(HMODULE module, HRSRC resource) {
  const ResourceTable* table = TableOf(module);
  if (table == nullptr || resource == nullptr) return nullptr;
  const auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
  for (size_t i = 0; i < table->count; ++i) {
    if (&table->entries[i] == entry) return entry;
  }
  return nullptr;
}

struct SystemCursor {
  WORD id;  // 32514 for IDC_WAIT
};

const SystemCursor kSystemCursors[] = {{32512}, {32513}, {32514}};

}  // namespace

void BindResourceTable(HINSTANCE instance, const ResourceTable* table) {
  std::lock_guard<std::mutex> lock(BindingMutex());
  if (table == nullptr) {
    Bindings().erase(instance);
  } else {
    Bindings()[instance] = table;
  }
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const ResourceTable* table = TableOf(module);
  const WORD number = NumberOf(name);
  const WORD typeNumber = NumberOf(type);
  if (table == nullptr || number == 0 || typeNumber == 0) return nullptr;
  for (size_t i = 0; i < table->count; ++i) {
    const ResourceEntry& entry = table->entries[i];
    if (entry.type == typeNumber && entry.name == number) {
      return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(&entry));
    }
  }
  return nullptr;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  const ResourceEntry* entry = EntryOf(module, resource);
  return entry == nullptr ? nullptr : const_cast<BYTE*>(entry->data);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  const ResourceEntry* entry = EntryOf(module, resource);
  return entry == nullptr ? 0 : entry->size;
}

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName) {
  HRSRC resource = FindResourceW(instance, tableName, RT_ACCELERATOR);
  const auto* entries = static_cast<const BYTE*>(LoadResource(instance, resource));
  const DWORD size = SizeofResource(instance, resource);
  if (entries == nullptr) return nullptr;
  // TranslateAcceleratorW walks the entries up to the last one: it must lie inside the bytes.
  for (size_t at = 0; at + kAcceleratorEntrySize <= size; at += kAcceleratorEntrySize) {
    if ((entries[at] & kLastAcceleratorEntry) != 0) {
      return reinterpret_cast<HACCEL>(const_cast<BYTE*>(entries));
    }
  }
  return nullptr;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  if (instance != nullptr) return nullptr;
  for (const SystemCursor& cursor : kSystemCursors) {
    if (cursor.id == NumberOf(name)) {
      return reinterpret_cast<HCURSOR>(const_cast<SystemCursor*>(&cursor));
    }
  }
  return nullptr;
}

WORD SystemCursorOf(HCURSOR cursor) {
  for (const SystemCursor& known : kSystemCursors) {
    if (reinterpret_cast<const SystemCursor*>(cursor) == &known) return known.id;
  }
  return 0;
}
