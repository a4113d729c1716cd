#include "tools/hanaboe-cli/json_string.h"

namespace cli_json {

void AppendString(std::string* out, std::string_view text) {
  static const char kDigits[] = "0123456789abcdef";
  out->push_back('"');
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out->push_back('\\');
      out->push_back(c);
    } else if (byte < 0x20 || byte == 0x7F) {
      out->append("\\u00");
      out->push_back(kDigits[byte >> 4]);
      out->push_back(kDigits[byte & 0x0F]);
    } else {
      out->push_back(c);
    }
  }
  out->push_back('"');
}

}  // namespace cli_json
