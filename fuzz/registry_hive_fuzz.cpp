// Takes its input as the registry hive's text (.reg, UTF-8) and reads it. Text that is refused
// must name a line of it and a reason. A hive that reads is written again, and what is written
// must read back to the same tree (every name in its letter case, every value's type and
// bytes, in order) and be written again as the same text: read, write, read, write gives two
// equal writes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "storage/registry_hive.h"

namespace {

using registry_hive::RegistryKey;
using registry_hive::RegistryValue;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "registry_hive_fuzz: %s\n", what);
  std::abort();
}

bool SameTree(const RegistryKey& a, const RegistryKey& b) {
  if (a.name != b.name || a.values.size() != b.values.size() ||
      a.subkeys.size() != b.subkeys.size()) {
    return false;
  }
  for (size_t i = 0; i < a.values.size(); ++i) {
    const RegistryValue& x = a.values[i];
    const RegistryValue& y = b.values[i];
    if (x.name != y.name || x.type != y.type || x.bytes != y.bytes) return false;
  }
  for (size_t i = 0; i < a.subkeys.size(); ++i) {
    if (!SameTree(*a.subkeys[i], *b.subkeys[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RegistryKey read;
  registry_hive::HiveError error;
  if (!registry_hive::ParseHive(text, read, error)) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    Require(error.line >= 1 && static_cast<size_t>(error.line) <= lines,
            "a refusal names no line of the text");
    Require(!error.reason.empty(), "a refusal gives no reason");
    return 0;
  }
  const std::string written = registry_hive::FormatHive(read);
  RegistryKey reread;
  Require(registry_hive::ParseHive(written, reread, error), "the written hive does not read");
  Require(SameTree(read, reread), "the written hive reads back as another tree");
  Require(registry_hive::FormatHive(reread) == written, "the hive is written differently again");
  return 0;
}
