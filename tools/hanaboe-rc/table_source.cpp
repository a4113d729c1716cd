#include "table_source.h"

#include <cstdio>
#include <sstream>

namespace rc {

namespace {

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

}  // namespace

std::string TableSource(const std::vector<CompiledResource>& resources,
                        const std::string& tableName, const std::string& script) {
  std::ostringstream out;
  out << "// The resources of " << script << ", compiled by hanaboe-rc. Generated: do not edit.\n"
      << "#include \"device/resource_table.h\"\n\n"
      << "namespace {\n\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    const CompiledResource& resource = resources[i];
    out << "// type " << resource.type << ", resource " << resource.name << ", language "
        << Hex(resource.language, 4) << "\n"
        << "alignas(4) const BYTE kData" << i << "[] = {";
    for (size_t b = 0; b < resource.data.size(); ++b) {
      out << (b % 12 == 0 ? "\n   " : "") << " " << Hex(resource.data[b], 2) << ",";
    }
    out << "\n};\n\n";
  }
  if (resources.empty()) {
    out << "}  // namespace\n\n"
        << "extern const ResourceTable " << tableName << ";\n"
        << "const ResourceTable " << tableName << " = {nullptr, 0};\n";
    return out.str();
  }
  out << "const ResourceEntry kEntries[] = {\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    const CompiledResource& resource = resources[i];
    out << "    {" << resource.type << ", " << resource.name << ", " << Hex(resource.language, 4)
        << ", kData" << i << ", sizeof kData" << i << "},\n";
  }
  out << "};\n\n"
      << "}  // namespace\n\n"
      << "extern const ResourceTable " << tableName << ";\n"
      << "const ResourceTable " << tableName << " = {kEntries, sizeof kEntries / sizeof kEntries[0]};\n";
  return out.str();
}

}  // namespace rc
