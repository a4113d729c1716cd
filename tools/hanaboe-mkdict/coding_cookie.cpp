/*
 * Finds the encoding a text declares for itself between two -*- marks on its first line, and maps
 * that name to an input encoding. Extraction returns the name as written, with its case and any
 * line-end suffix; the lookup does the normalising. With no declaration the name is empty, which
 * matches no alias.
 */
#include "coding_cookie.h"

#include <algorithm>
#include <cctype>

namespace mkdict {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char above 0x7F may be.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

}  // namespace

std::string CookieCoding(std::string_view bytes) {
  constexpr std::string_view kMark = "-*-";
  // With no newline, find answers npos and substr takes the whole text as the line.
  std::string_view line = bytes.substr(0, bytes.find('\n'));
  size_t open = line.find(kMark);
  if (open == std::string_view::npos) return "";
  line.remove_prefix(open + kMark.size());
  size_t close = line.find(kMark);
  if (close == std::string_view::npos) return "";
  // "name: value" pairs separated by ';'.
  std::string_view variables = line.substr(0, close);
  while (!variables.empty()) {
    size_t semicolon = variables.find(';');
    std::string_view pair = variables.substr(0, semicolon);
    // The last pair has no semicolon; removing everything then ends the loop, also when that pair
    // is skipped below.
    variables.remove_prefix(semicolon == std::string_view::npos ? variables.size() : semicolon + 1);
    size_t colon = pair.find(':');
    if (colon == std::string_view::npos) continue;
    if (Lowered(Trimmed(pair.substr(0, colon))) == "coding") {
      // For "mode: text; Coding: euc-jp" the first pair is passed over and the second returns
      // "euc-jp"; the first coding pair wins.
      return std::string(Trimmed(pair.substr(colon + 1)));
    }
  }
  return "";
}

bool EncodingOfCoding(std::string_view coding, InputEncoding* encoding) {
  std::string name = Lowered(coding);
  // At most one suffix comes off: "EUC-JP-unix" is looked up as "euc-jp".
  for (std::string_view lineEnd : {"-unix", "-dos", "-mac"}) {
    if (name.ends_with(lineEnd)) {
      name.resize(name.size() - lineEnd.size());
      break;
    }
  }
  struct Alias {
    std::string_view name;
    InputEncoding encoding;
  };
  static constexpr Alias kAliases[] = {
      {"euc-jp", InputEncoding::kEucJp},
      {"euc-japan", InputEncoding::kEucJp},
      {"japanese-iso-8bit", InputEncoding::kEucJp},
      {"euc-jis-2004", InputEncoding::kEucJis2004},
      {"euc-jisx0213", InputEncoding::kEucJis2004},
      {"utf-8", InputEncoding::kUtf8},
      {"utf-8-with-signature", InputEncoding::kUtf8},
      {"mule-utf-8", InputEncoding::kUtf8},
  };
  for (const Alias& alias : kAliases) {
    if (name == alias.name) {
      *encoding = alias.encoding;
      return true;
    }
  }
  // An unknown name leaves *encoding as the caller set it.
  return false;
}

}  // namespace mkdict
