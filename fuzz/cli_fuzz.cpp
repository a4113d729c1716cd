// Runs its input as a hanaboe-cli script against a small fixture dictionary and checks,
// after every line, the answer and the composition:
// - every answer is one well-formed JSON object with the members of the protocol, its strings
//   valid UTF-8; an error line changes nothing;
// - every text the engine writes is terminated within its buffer and is the longest prefix of
//   the whole text that fits, cut at a character boundary; with --hex (a first line "# --hex")
//   the answer shows exactly those bytes, commits included;
// - the segments are intact, the romaji text within its bound, and while a candidate shows
//   Composition::span lies within the segments.
//
// `open` lines are pointed at files in the fixture's folder (the fixture, a copy of it, a
// missing file, a path over 259 units): a script never opens or changes any other file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/composition.h"
#include "dictionary/dictionary.h"
#include "encoding/cp932.h"
#include "test_files.h"
#include "tools/hanaboe-cli/cli_session.h"
#include "tools/hanaboe-cli/decimal_argument.h"
#include "tools/hanaboe-cli/text_encoding.h"

namespace {

constexpr int kCapacity = CliSession::kTextCapacity;
constexpr int kAmple = 2048;  // room for any whole text of the fixture

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "cli_fuzz: %s\n", what);
  std::abort();
}

// The fixture: a few blocks with okurigana readings, an entry without candidates, a line
// over 512 bytes, candidates long enough to overflow the 256-byte buffers, and fields that
// learning must refuse (text before the first slash, an empty piece, a TAB in the key).
std::string FixtureBytes() {
  std::vector<std::string> lines = {
      ";; fixture for cli_fuzz",
      "あい /愛/藍/",
      "か /蚊/可/",
      "かk /書/描/",
      "かn /",
      "かく /各/核/",
      "かっ /没/",
      "かん /感/缶/間/",
      "かんじ /漢字/感じ/幹事/監事/莞爾/",
      "きく /菊/聞く/",
      "さ 差/左/",
      "さい /才//歳/",
      "しか\t /鹿/歯科/",
  };
  std::string longest = "ながい /";
  for (int i = 0; i < 127; ++i) longest += "長";
  longest += "/";
  for (int i = 0; i < 127; ++i) longest += "永";
  lines.push_back(longest + "x/短/");
  std::string many = "こう /";
  for (int i = 0; i < 120; ++i) many += "光" + std::to_string(i) + "/";
  lines.push_back(many);
  lines.push_back("ん /ン/");
  std::string bytes;
  for (const std::string& line : lines) {
    std::string sjis;
    Require(cli_text::Utf8ToCp932(line, &sjis) == cli_text::WordError::None, "fixture not CP932");
    bytes += sjis + "\r\n";
  }
  return bytes;
}

struct Fixture {
  testing_files::TempDir dir;
  std::string bytes = FixtureBytes();
  std::string main = dir.File("fixture.dic");
  std::string copy = dir.File("copy.dic");
  std::string missing = dir.File("missing.dic");
  std::string tooLong = dir.File(std::string(300, 'x') + ".dic");
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

// The text written into capacity bytes by write, checked to be terminated there.
template <typename Writer>
std::string Written(Writer write, int capacity) {
  std::unique_ptr<char[]> buffer(new char[capacity]);  // exactly capacity: ASan sees overruns
  std::memset(buffer.get(), 'Z', static_cast<size_t>(capacity));
  if (capacity > 0) buffer[0] = 0;
  write(buffer.get(), capacity);
  size_t length = strnlen(buffer.get(), static_cast<size_t>(capacity));
  Require(length < static_cast<size_t>(capacity), "text not terminated within its buffer");
  return std::string(buffer.get(), length);
}

bool EndsWithLoneLead(const char* text) {
  size_t at = 0;
  size_t length = std::strlen(text);
  while (at < length) {
    if (cp932::IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 == length) return true;
    at += cp932::IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
  }
  return false;
}

bool HoldsLeadByte(const char* text) {
  for (; *text != 0; ++text) {
    if (cp932::IsLeadByte(static_cast<unsigned char>(*text))) return true;
  }
  return false;
}

// Whether a lead byte may end one piece of a text and so be followed by a byte of the next
// piece it does not pair with: then the whole text alone does not tell its characters.
bool PiecesMayEndInALeadByte() {
  Composition& c = TheComposition;
  if (HoldsLeadByte(c.pending)) return true;
  for (RingNode* node = c.tail; node != nullptr;) {
    node = node->next;
    if (HoldsLeadByte(static_cast<KanaSegment*>(node)->romaji)) return true;
    if (node == c.tail) break;
  }
  if (c.candidate != nullptr && EndsWithLoneLead(c.candidate->text)) return true;
  if (c.entry != nullptr && c.entry->candidates.tail != nullptr) {
    RingNode* node = c.entry->candidates.tail;
    do {
      node = node->next;
      if (EndsWithLoneLead(static_cast<Candidate*>(node)->text)) return true;
    } while (node != c.entry->candidates.tail);
  }
  return false;
}

// text, written into capacity bytes, against whole, the same text written with ample room.
// Where a piece may end in a lead byte (ambiguous) the characters are not checked.
void RequireCut(const std::string& whole, const std::string& text, int capacity, bool ambiguous) {
  Require(whole.compare(0, text.size(), text) == 0, "text is not a prefix of the whole text");
  if (text.size() == whole.size()) return;
  size_t room = static_cast<size_t>(capacity > 0 ? capacity - 1 : 0);
  Require(whole.size() > room, "text cut although the whole text fits");
  Require(text.size() + 2 >= room, "text cut shorter than one character from the end");
  if (ambiguous) return;
  size_t at = 0;  // the first byte of the character that did not fit
  while (at < text.size()) at += cp932::IsLeadByte(static_cast<unsigned char>(whole[at])) ? 2 : 1;
  Require(at == text.size(), "text cut inside a double-byte character");
  bool twoBytes = cp932::IsLeadByte(static_cast<unsigned char>(whole[at])) && at + 1 < whole.size();
  Require(text.size() + (twoBytes ? 2 : 1) > room, "text cut before a character that fits");
}

// Checks a text operation at the tool's capacity and at the smallest ones, where a
// double-byte character is at once too long.
template <typename Writer>
void CheckedText(Writer write, bool ambiguous) {
  std::string whole = Written(write, kAmple);
  for (int capacity : {kCapacity, 1, 2, 3}) RequireCut(whole, Written(write, capacity), capacity, ambiguous);
}

// The engine's texts and fields as the tool prints them.
struct Texts {
  std::string render, kana, romaji, pending, candidate;
  int mode;
  int32_t span;
  uint32_t ordinal;
  bool hasCandidate;
  bool operator==(const Texts&) const = default;
};

Texts Snapshot(int32_t width) {
  Composition& c = TheComposition;
  Texts texts;
  texts.render = Written([width](char* d, int n) { TheComposition.Render(d, width, n); }, kCapacity);
  texts.kana = Written([](char* d, int n) { TheComposition.KanaText(0, d, n); }, kCapacity);
  texts.romaji = Written([](char* d, int n) { TheComposition.RomajiText(d, n); }, kCapacity);
  texts.candidate = Written([](char* d, int n) { TheComposition.CandidateText(d, n); }, kCapacity);
  size_t pendingLength = strnlen(c.pending, sizeof c.pending);
  Require(pendingLength < sizeof c.pending, "pending romaji not terminated");
  texts.pending.assign(c.pending, pendingLength);
  texts.hasCandidate = c.HasCandidate() != 0;
  texts.mode = static_cast<int>(c.mode);
  texts.span = c.span;
  texts.ordinal = c.ordinal;
  return texts;
}

// Every text operation at several capacities, and the segments, the romaji bound and the span.
void CheckComposition(int32_t width) {
  Composition& c = TheComposition;
  bool ambiguous = PiecesMayEndInALeadByte();
  for (int32_t each : {width, 0, 2147483647}) {
    CheckedText([each](char* d, int n) { TheComposition.Render(d, each, n); }, ambiguous);
  }
  for (int skip : {0, 1, 100}) {
    CheckedText([skip](char* d, int n) { TheComposition.KanaText(skip, d, n); }, ambiguous);
  }
  CheckedText([](char* d, int n) { TheComposition.RomajiText(d, n); }, ambiguous);
  CheckedText([](char* d, int n) { TheComposition.ResultText(d, n); }, ambiguous);
  CheckedText([](char* d, int n) { TheComposition.FirstSegmentKana(d, n); }, ambiguous);
  CheckedText([](char* d, int n) { TheComposition.Transform(d, n); }, ambiguous);
  CheckedText([](char* d, int n) { TheComposition.CandidateText(d, n); }, ambiguous);

  Require(c.Count() == c.count, "segment count differs from the ring");
  size_t romajiLength = strnlen(c.pending, sizeof c.pending);
  Require(romajiLength < sizeof c.pending, "pending romaji not terminated");
  for (RingNode* node = c.tail; node != nullptr;) {
    node = node->next;
    auto* segment = static_cast<KanaSegment*>(node);
    size_t romaji = strnlen(segment->romaji, sizeof segment->romaji);
    size_t kana = strnlen(segment->kana, sizeof segment->kana);
    Require(romaji >= 1 && romaji <= 3, "segment romaji not 1 to 3 characters");
    Require(kana >= 1 && kana <= 4, "segment kana not 1 to 4 bytes");
    romajiLength += romaji;
    if (node == c.tail) break;
  }
  Require(romajiLength <= static_cast<size_t>(Composition::kMaxRomaji), "romaji text over its bound");
  Require(c.span >= 0, "negative span");
  if (c.HasCandidate()) {
    Require(c.span >= 1 && c.span <= c.Count(), "span outside the segments while a candidate shows");
  }
}

struct Member {
  std::string key;
  std::string value;  // strings unescaped, other values as written
  bool isString;
};

// Parses a flat JSON object of strings, integers and nulls, with only the escapes the tool
// writes (\" \\ and \u00xx in lowercase hex for control bytes) and valid UTF-8 strings.
std::vector<Member> ParseAnswer(std::string_view line) {
  std::vector<Member> members;
  size_t at = 0;
  auto expect = [&](char c) {
    Require(at < line.size() && line[at] == c, "answer is not a flat JSON object");
    ++at;
  };
  auto string = [&]() {
    expect('"');
    std::string value;
    while (at < line.size() && line[at] != '"') {
      unsigned char byte = static_cast<unsigned char>(line[at]);
      Require(byte >= 0x20 && byte != 0x7F, "raw control byte in a string");
      if (byte != '\\') {
        value += line[at++];
        continue;
      }
      Require(at + 1 < line.size(), "string ends in an escape");
      char kind = line[at + 1];
      if (kind == '"' || kind == '\\') {
        value += kind;
        at += 2;
        continue;
      }
      Require(kind == 'u' && line.substr(at + 2, 2) == "00" && at + 6 <= line.size(), "unknown escape");
      std::string code;
      Require(cli_text::FromHex(line.substr(at + 4, 2), &code), "bad \\u escape");
      Require(line.substr(at + 4, 2) == cli_text::ToHex(code), "\\u escape not in lowercase");
      unsigned char escaped = static_cast<unsigned char>(code[0]);
      Require(escaped < 0x20 || escaped == 0x7F, "escaped a byte that needs none");
      value += code;
      at += 6;
    }
    expect('"');
    Require(cli_text::RepairUtf8(value) == value, "string is not valid UTF-8");
    return value;
  };
  expect('{');
  while (true) {
    Member member;
    member.key = string();
    expect(':');
    member.isString = at < line.size() && line[at] == '"';
    if (member.isString) {
      member.value = string();
    } else {
      size_t end = line.find_first_of(",}", at);
      Require(end != std::string_view::npos, "answer ends inside a value");
      member.value = std::string(line.substr(at, end - at));
      std::string_view digits = member.value;
      if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
      bool integer = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos &&
                     (digits[0] != '0' || digits.size() == 1);
      Require(member.value == "null" || integer, "value is neither a string, an integer nor null");
      at = end;
    }
    members.push_back(member);
    if (at < line.size() && line[at] == '}') break;
    expect(',');
  }
  expect('}');
  Require(at == line.size(), "text after the answer's object");
  return members;
}

// The bytes a --hex text member shows.
std::string HexMember(const Member& member) {
  Require(member.isString, "text member is not a string");
  std::string bytes;
  Require(cli_text::FromHex(member.value, &bytes), "text member is not hex");
  return bytes;
}

bool IsCommit(std::string_view line) {
  return line == "commit-all" || line == "commit-candidate" || line == "commit-first" ||
         line == "commit-transform";
}

// The whole text a commit line will write, taken before it runs.
std::string WholeCommit(std::string_view line) {
  Composition& c = TheComposition;
  char* buffer = new char[kAmple];
  buffer[0] = 0;
  if (line == "commit-all") c.ResultText(buffer, kAmple);
  if (line == "commit-candidate") c.CandidateText(buffer, kAmple);
  if (line == "commit-first") c.FirstSegmentKana(buffer, kAmple);
  if (line == "commit-transform") c.Transform(buffer, kAmple);
  std::string whole(buffer);
  delete[] buffer;
  return whole;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fixture& fixture = TheFixture();
  std::string_view script(reinterpret_cast<const char*>(data), size);
  bool hex = script.substr(0, 8) == "# --hex\n";

  // A fresh start: the fixture files as written, nothing composed, the fixture bound.
  TheDictionary.Close();
  testing_files::WriteBytes(fixture.main, fixture.bytes);
  testing_files::WriteBytes(fixture.copy, fixture.bytes);
  TheComposition.Clear();
  TheComposition.SetTransform(0);
  CliSession session(hex, CliSession::kDefaultWidth);
  Require(session.OpenDictionary(fixture.main) == 1, "fixture does not open");
  int32_t width = CliSession::kDefaultWidth;

  const std::string* targets[] = {&fixture.main, &fixture.copy, &fixture.missing, &fixture.tooLong};
  const std::vector<std::string> kStateKeys = {"op", "result", "committed", "render", "kana", "romaji",
                                               "pending", "mode", "span", "ordinal", "candidate"};
  size_t begin = 0;
  while (begin < script.size()) {
    size_t end = script.find('\n', begin);
    if (end == std::string_view::npos) end = script.size();
    std::string line(script.substr(begin, end - begin));
    begin = end + 1;
    if (line.rfind("open ", 0) == 0 && line.size() > 5) {
      line = "open " + *targets[static_cast<unsigned char>(line[5]) % 4];
    }

    Texts before = Snapshot(width);
    std::string command = line;
    if (!command.empty() && command.back() == '\r') command.pop_back();
    bool commit = IsCommit(command);
    std::string wholeCommit = commit ? WholeCommit(command) : std::string();
    bool ambiguousCommit = PiecesMayEndInALeadByte();

    std::string answer = session.Run(line);
    if (answer.empty()) {
      Require(command.empty() || command[0] == '#', "no answer to an operation line");
      Require(Snapshot(width) == before, "a line without an answer changed the state");
      continue;
    }
    std::vector<Member> members = ParseAnswer(answer);
    if (members.size() == 2) {
      Require(members[0].key == "op" && members[1].key == "error", "error answer with other members");
      Require(Snapshot(width) == before, "an error line changed the state");
      continue;
    }
    Require(members.size() == kStateKeys.size(), "state answer with other members");
    for (size_t i = 0; i < members.size(); ++i) Require(members[i].key == kStateKeys[i], "members out of order");
    if (command.rfind("render ", 0) == 0) cli_number::ParseClampedSigned(command.substr(7), &width);

    CheckComposition(width);
    Texts after = Snapshot(width);
    const Member& committed = members[2];
    Require(commit == committed.isString, "committed present exactly for a commit");
    if (!hex) continue;
    if (commit) RequireCut(wholeCommit, HexMember(committed), kCapacity, ambiguousCommit);
    Require(HexMember(members[3]) == after.render, "render member differs from the engine's");
    Require(HexMember(members[4]) == after.kana, "kana member differs from the engine's");
    Require(HexMember(members[5]) == after.romaji, "romaji member differs from the engine's");
    Require(HexMember(members[6]) == after.pending, "pending member differs from the engine's");
    Require(members[7].value == std::to_string(after.mode), "mode member differs");
    Require(members[8].value == std::to_string(after.span), "span member differs");
    Require(members[9].value == std::to_string(after.ordinal), "ordinal member differs");
    Require(after.hasCandidate ? HexMember(members[10]) == after.candidate : members[10].value == "null",
            "candidate member differs from the engine's");
  }
  return 0;
}
