// Every hiragana reading of the default dictionary (SKK-JISYO.L, converted), typed as romaji,
// must come back as its kana, and show as katakana code point by code point. The romaji is
// spelled here from a kana-to-romaji list of the test's own, independent of the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kana/code_points_testing.h"
#include "kana/romaji_composer.h"
#include "test_files.h"

namespace {

using kana_testing::SjisOf;
using testing_files::Sjis;
using testing_files::Utf8;

// Shift-JIS kana to the romaji that types it on its own; っ and ん depend on what follows.
std::map<std::string, std::string> KanaToRomaji() {
  const char* pairs[][2] = {
      {"あ", "a"},  {"い", "i"},  {"う", "u"},   {"え", "e"},   {"お", "o"},   {"か", "ka"},
      {"き", "ki"}, {"く", "ku"}, {"け", "ke"},  {"こ", "ko"},  {"が", "ga"},  {"ぎ", "gi"},
      {"ぐ", "gu"}, {"げ", "ge"}, {"ご", "go"},  {"さ", "sa"},  {"し", "shi"}, {"す", "su"},
      {"せ", "se"}, {"そ", "so"}, {"ざ", "za"},  {"じ", "ji"},  {"ず", "zu"},  {"ぜ", "ze"},
      {"ぞ", "zo"}, {"た", "ta"}, {"ち", "chi"}, {"つ", "tsu"}, {"て", "te"},  {"と", "to"},
      {"だ", "da"}, {"ぢ", "di"}, {"づ", "du"},  {"で", "de"},  {"ど", "do"},  {"な", "na"},
      {"に", "ni"}, {"ぬ", "nu"}, {"ね", "ne"},  {"の", "no"},  {"は", "ha"},  {"ひ", "hi"},
      {"ふ", "fu"}, {"へ", "he"}, {"ほ", "ho"},  {"ば", "ba"},  {"び", "bi"},  {"ぶ", "bu"},
      {"べ", "be"}, {"ぼ", "bo"}, {"ぱ", "pa"},  {"ぴ", "pi"},  {"ぷ", "pu"},  {"ぺ", "pe"},
      {"ぽ", "po"}, {"ま", "ma"}, {"み", "mi"},  {"む", "mu"},  {"め", "me"},  {"も", "mo"},
      {"や", "ya"}, {"ゆ", "yu"}, {"よ", "yo"},  {"ら", "ra"},  {"り", "ri"},  {"る", "ru"},
      {"れ", "re"}, {"ろ", "ro"}, {"わ", "wa"},  {"を", "wo"},  {"ぁ", "la"},  {"ぃ", "li"},
      {"ぅ", "lu"}, {"ぇ", "le"}, {"ぉ", "lo"},  {"ゃ", "lya"}, {"ゅ", "lyu"}, {"ょ", "lyo"},
      {"ー", "-"},  {"っ", "っ"}, {"ん", "ん"},
  };
  std::map<std::string, std::string> map;
  for (const auto& pair : pairs) map[Sjis(pair[0])] = pair[1];
  return map;
}

// The romaji for a reading, or empty when it holds a character the list lacks.
std::string RomajiFor(const std::string& reading, const std::map<std::string, std::string>& map) {
  std::vector<std::string> units;
  for (size_t i = 0; i + 1 < reading.size(); i += 2) {
    auto found = map.find(reading.substr(i, 2));
    if (found == map.end()) return "";
    units.push_back(found->second);
  }
  if (units.size() * 2 != reading.size()) return "";
  // From the end, so that what follows is already spelled: っ doubles a following consonant
  // (but not n, which would give ん), ん is a single n only before a consonant other than y.
  for (size_t i = units.size(); i-- > 0;) {
    char next = i + 1 < units.size() ? units[i + 1][0] : 0;
    bool consonant = next != 0 && std::string("aiueoy").find(next) == std::string::npos;
    if (units[i] == "っ") {
      units[i] = consonant && next != 'n' && next != '-' ? std::string(1, next) : "ltu";
    }
    if (units[i] == "ん") units[i] = consonant && next != 'n' ? "n" : "nn";
  }
  std::string romaji;
  for (const std::string& unit : units) romaji += unit;
  return romaji;
}

TEST(TypingReadingsTest, EveryHiraganaReadingOfTheDefaultDictionaryTypesBack) {
  if (!std::filesystem::exists(testing_files::DefaultDictionaryPath())) {
    GTEST_SKIP() << "no default dictionary at " << testing_files::DefaultDictionaryPath();
  }
  testing_files::TempDir dir;
  std::istringstream lines(testing_files::ReadBytes(testing_files::CopyDefaultDictionary(dir)));
  std::map<std::string, std::string> map = KanaToRomaji();
  // The katakana of a hiragana is its code point plus 0x60; ー stays.
  std::map<std::string, std::string> katakanaOf = {{Sjis("ー"), Sjis("ー")}};
  for (char32_t point = 0x3041; point <= 0x3093; point++) {
    katakanaOf[SjisOf(point)] = SjisOf(point + 0x60);
  }
  int typed = 0, failures = 0;
  std::string line;
  while (std::getline(lines, line) && failures < 20) {
    std::string reading = line.substr(0, line.find(' '));
    std::string romaji = RomajiFor(reading, map);
    if (romaji.empty() || romaji.size() > RomajiComposer::kMaxRomaji) continue;
    RomajiComposer composition;
    for (char key : romaji) composition.AddChar(static_cast<unsigned char>(key));
    char kana[256];
    composition.KanaText(0, kana, sizeof kana);
    composition.ChooseTransform(9);
    char katakana[256];
    composition.Transform(katakana, sizeof katakana);

    std::string expectedKatakana;
    for (size_t i = 0; i < reading.size(); i += 2) {
      expectedKatakana += katakanaOf[reading.substr(i, 2)];
    }
    typed++;
    if (reading != kana || expectedKatakana != katakana) {
      failures++;
      ADD_FAILURE() << romaji << " gave " << Utf8(kana) << " / " << Utf8(katakana) << ", not "
                    << Utf8(reading);
    }
  }
  EXPECT_GT(typed, 50000);
  RecordProperty("readings", typed);
}

}  // namespace
