// What the dictionary tests share: Shift-JIS from UTF-8 so that fixtures read as Japanese,
// fixture files written by the test, and views of a Dictionary's index and loaded block.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "sjis_text.h"
#include "test_files.h"

namespace dictionary_testing {

using testing_files::Sjis;
using testing_files::Utf8;

// The two bytes of letter number letter (0 is ぁ), NUL-terminated.
inline std::string LetterText(int letter) {
  return std::string{'\x82', static_cast<char>(0x9F + letter)};
}

// The letter number of a hiragana written in UTF-8: 0 for ぁ, 82 for ん.
inline int LetterNumber(const std::string& utf8Kana) {
  return static_cast<unsigned char>(Sjis(utf8Kana)[1]) - 0x9F;
}

inline std::vector<int32_t> IndexOf(const Dictionary& dictionary) {
  return std::vector<int32_t>(dictionary.letterIndex.offsets,
                              dictionary.letterIndex.offsets + kLetterCount);
}

inline std::vector<std::string> CandidatesOf(const DictEntry* entry) {
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < static_cast<uint32_t>(entry->candidates.count); ++i) {
    texts.push_back(static_cast<Candidate*>(entry->candidates.Nth(i))->text);
  }
  return texts;
}

// The loaded block in file order, one "reading candidate/candidate/..." line per entry, in
// UTF-8: "あい 愛/藍".
inline std::vector<std::string> BlockOf(Dictionary& dictionary) {
  std::vector<std::string> lines;
  for (uint32_t i = dictionary.entryCount; i-- > 0;) {
    DictEntry* entry = dictionary.Entry(i);
    std::string line = Utf8(entry->reading) + " ";
    std::vector<std::string> texts = CandidatesOf(entry);
    for (size_t k = 0; k < texts.size(); ++k) {
      if (k > 0) line += "/";
      line += Utf8(texts[k]);
    }
    lines.push_back(line);
  }
  return lines;
}

// The entry of the loaded block with this Shift-JIS reading, or null.
inline DictEntry* FindEntry(Dictionary& dictionary, const std::string& reading) {
  for (uint32_t i = 0; i < static_cast<uint32_t>(dictionary.entryCount); ++i) {
    if (reading == dictionary.Entry(i)->reading) return dictionary.Entry(i);
  }
  return nullptr;
}

// The UTF-8 lines, each ended with CR LF, as the Shift-JIS text of a fixture file.
inline std::string SjisLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return Sjis(text);
}

// A test with a temporary folder, a Dictionary of its own and a fixture file in the folder.
class DictionaryTest : public ::testing::Test {
 protected:
  // Writes the bytes as the fixture file and opens it; answers Open's result.
  int OpenBytes(const std::string& bytes) {
    dictionary.Close();
    testing_files::WriteBytes(path, bytes);
    return Reopen();
  }
  // Writes the UTF-8 lines, each ended with CR LF, as a Shift-JIS fixture and opens it.
  int OpenLines(const std::vector<std::string>& lines) { return OpenBytes(SjisLines(lines)); }
  int Reopen() { return dictionary.Open(testing_files::Utf16(path).c_str()); }
  std::string FileBytes() const { return testing_files::ReadBytes(path); }
  int Load(const std::string& utf8Reading) {
    return dictionary.LoadLetter(Sjis(utf8Reading).c_str());
  }

  testing_files::TempDir dir;
  std::string path = dir.File("fixture.dic");
  Dictionary dictionary;
};

}  // namespace dictionary_testing
