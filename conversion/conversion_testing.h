// What the conversion tests share: a composition bound to a dictionary of the test's own (a
// few lines written by the test, or a private copy of the default dictionary), typing, and
// UTF-8 views of the Shift-JIS texts so that expectations read as Japanese.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/composition.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_testing.h"
#include "sjis_text.h"
#include "test_files.h"

namespace conversion_testing {

using testing_files::Sjis;
using testing_files::Utf8;

// A few blocks in file order; the か block mixes plain readings with okurigana readings (a
// romaji letter after the kana) and holds one entry without candidates (かn).
inline const std::vector<std::string> kSmallDictionary = {
    ";; a comment line",
    "あい /愛/藍/",
    "か /蚊/可/",
    "かk /書/描/",
    "かn /",
    "かt /勝/買/",
    "かく /各/核/",
    "かっ /没/",
    "かった /勝った/",
    "かん /感/缶/間/",
    "かんじ /漢字/感じ/幹事/監事/莞爾/",
    "きく /菊/",
};

class ConversionTest : public ::testing::Test {
 protected:
  // Writes the UTF-8 lines, each ended with CR LF, as a Shift-JIS dictionary and binds it.
  void OpenFixture(const std::vector<std::string>& lines) {
    path = dir.File("fixture.dic");
    testing_files::WriteBytes(path, dictionary_testing::SjisLines(lines));
    Reopen();
  }

  // Binds a private copy of the converted SKK-JISYO.L.
  void OpenDefault() {
    path = testing_files::CopyDefaultDictionary(dir);
    Reopen();
  }

  // Opens path again, as a new start of the program would, and binds it.
  void Reopen() {
    ASSERT_EQ(dictionary.Open(testing_files::Utf16(path).c_str()), 1) << path;
    composition.SetDictionary(&dictionary);
  }

  void Type(const std::string& romaji) {
    for (char c : romaji) composition.AddChar(static_cast<unsigned char>(c));
  }

  // The current candidate and its span as "漢字/3", or "-" when none shows.
  std::string Current() {
    if (!composition.HasCandidate()) return "-";
    char text[256];
    composition.CandidateText(text, sizeof text);
    return Utf8(text) + "/" + std::to_string(composition.span);
  }

  // Every candidate NextCandidate offers from here on, as Current() writes them.
  std::vector<std::string> Walk() {
    std::vector<std::string> offered;
    while (composition.NextCandidate() && offered.size() < 2000) offered.push_back(Current());
    return offered;
  }

  std::string Result() {
    char text[256];
    composition.ResultText(text, sizeof text);
    return Utf8(text);
  }

  std::string Kana() {
    char text[256];
    composition.KanaText(0, text, sizeof text);
    return Utf8(text);
  }

  std::string FileText() { return Utf8(testing_files::ReadBytes(path)); }

  testing_files::TempDir dir;
  std::string path;
  Dictionary dictionary;
  Composition composition;
};

}  // namespace conversion_testing
