// Takes its input as an SKK dictionary and converts it as hanaboe-mkdict does (the encoding
// its coding cookie names, EUC-JP without one), then checks what it wrote:
// - a conversion without entries writes nothing; any other passes the format check of
//   hanaboe-mkdict --check without a problem, with one reading line per entry written;
// - written back as an SKK dictionary (UTF-8, each candidate that the SKK reader would take
//   for a Lisp form or cut at an annotation written as a concat form) and converted again, it
//   gives the same bytes, with no line or candidate dropped.
// The format check also runs on the input itself, as on any file it may be given.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "encoding/cp932.h"
#include "encoding/utf8.h"
#include "tools/hanaboe-mkdict/coding_cookie.h"
#include "tools/hanaboe-mkdict/dictionary_check.h"
#include "tools/hanaboe-mkdict/dictionary_importer.h"

namespace {

void Require(bool holds, const char* what, const std::string& details = "") {
  if (holds) return;
  std::fprintf(stderr, "mkdict_fuzz: %s\n%s", what, details.c_str());
  std::abort();
}

// Code page 932 text the importer wrote, in UTF-8.
std::string Utf8(std::string_view bytes) {
  std::string out;
  for (size_t at = 0; at < bytes.size();) {
    auto lead = static_cast<unsigned char>(bytes[at]);
    uint16_t code = lead;
    if (cp932::IsLeadByte(lead)) {
      Require(at + 1 < bytes.size(), "a lead byte ends a text");
      code = static_cast<uint16_t>(lead << 8 | static_cast<unsigned char>(bytes[at + 1]));
    }
    int32_t unit = cp932::ToUnicode(code);
    Require(unit >= 0, "an unassigned code was written");
    utf8::Append(out, static_cast<char32_t>(unit));
    at += code > 0xFF ? 2 : 1;
  }
  return out;
}

// A candidate as an SKK dictionary spells it: as it is, or, when it begins with '(' or holds
// the ';' of an annotation, as (concat "...") with '"', '\' and ';' escaped.
std::string SkkCandidate(const std::string& text) {
  if (!text.starts_with('(') && text.find(';') == std::string::npos) return text;
  std::string form = "(concat \"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      form += '\\';
      form += c;
    } else if (c == ';') {
      form += "\\073";
    } else {
      form += c;
    }
  }
  return form + "\")";
}

// The dictionary file as a UTF-8 SKK dictionary.
std::string SkkSource(std::string_view dictionary) {
  std::string skk = ";; -*- coding: utf-8 -*-\n";
  while (!dictionary.empty()) {
    size_t end = dictionary.find("\r\n");
    Require(end != std::string_view::npos, "a line without CR LF");
    std::string_view line = dictionary.substr(0, end);
    dictionary.remove_prefix(end + 2);
    size_t space = line.find(' ');
    skk += Utf8(line.substr(0, space)) + " /";
    std::string_view field = line.substr(space + 2);  // after the first slash
    for (size_t slash = field.find('/'); slash != std::string_view::npos; slash = field.find('/')) {
      skk += SkkCandidate(Utf8(field.substr(0, slash))) + "/";
      field.remove_prefix(slash + 1);
    }
    skk += "\n";
  }
  return skk;
}

bool DroppedNothing(const mkdict::ImportCounts& counts) {
  for (long count : counts.linesDropped) {
    if (count != 0) return false;
  }
  for (long count : counts.candidatesDropped) {
    if (count != 0) return false;
  }
  return counts.entriesWithoutCandidate == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  mkdict::CheckDictionary(input);

  mkdict::InputEncoding encoding = mkdict::InputEncoding::kEucJp;
  std::string coding = mkdict::CookieCoding(input);
  if (!coding.empty() && !mkdict::EncodingOfCoding(coding, &encoding)) return 0;
  mkdict::DictionaryImporter importer;
  std::string error;
  if (!importer.AddInput(input, "input", encoding, &error)) return 0;
  std::string dictionary = importer.Output();
  const mkdict::ImportCounts& counts = importer.counts();
  if (counts.entriesWritten == 0) {
    Require(dictionary.empty(), "bytes written without an entry");
    return 0;
  }

  mkdict::FormatCheck check = mkdict::CheckDictionary(dictionary);
  Require(check.problems.empty(), "the written dictionary does not check clean",
          mkdict::FormatReport(check, "written"));
  Require(check.readingLines == counts.entriesWritten, "not one reading line per entry");
  Require(check.lines == counts.entriesWritten, "a line besides the entries");

  std::string skk = SkkSource(dictionary);
  mkdict::DictionaryImporter again;
  Require(again.AddInput(skk, "again", mkdict::InputEncoding::kUtf8, &error),
          "the written-back SKK dictionary does not read", error + "\n");
  std::string rewritten = again.Output();
  Require(rewritten == dictionary, "converting it back gives other bytes", skk);
  Require(DroppedNothing(again.counts()), "converting it back drops something",
          mkdict::FormatSummary(again.counts()));
  return 0;
}
