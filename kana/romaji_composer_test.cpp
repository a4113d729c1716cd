#include "kana/romaji_composer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sjis_text.h"

namespace {

using testing_files::Sjis;
using testing_files::Utf8;

void Type(RomajiComposer& composition, const std::string& keys) {
  for (char key : keys) composition.AddChar(static_cast<unsigned char>(key));
}

// The segments as "romaji:kana" in UTF-8, separated by spaces.
std::string Segments(const RomajiComposer& composition) {
  std::string text;
  for (int32_t i = 0; i < composition.count; i++) {
    auto* segment = static_cast<KanaSegment*>(composition.Nth(static_cast<uint32_t>(i)));
    if (!text.empty()) text += " ";
    text += std::string(segment->romaji) + ":" + Utf8(segment->kana);
  }
  return text;
}

std::string Kana(RomajiComposer& composition, int skip = 0) {
  char text[256];
  composition.KanaText(skip, text, sizeof text);
  return Utf8(text);
}

std::string Romaji(RomajiComposer& composition) {
  char text[256];
  composition.RomajiText(text, sizeof text);
  return text;
}

struct TypingCase {
  const char* keys;
  const char* segments;
  const char* pending;
};

const TypingCase kTyping[] = {
    {"k", "", "k"},
    {"ky", "", "ky"},
    {"kya", "kya:きゃ", ""},
    {"KyA", "KyA:きゃ", ""},  // the segment keeps the case as typed
    {"Ka", "Ka:か", ""},
    {"kka", "k:っ ka:か", ""},
    {"tte", "t:っ te:て", ""},
    {"yya", "y:っ ya:や", ""},
    {"sshi", "s:っ shi:し", ""},
    {"cchi", "c:っ chi:ち", ""},
    {"na", "na:な", ""},
    {"nya", "nya:にゃ", ""},
    {"n", "", "n"},
    {"nka", "n:ん ka:か", ""},
    {"nn", "n:ん", ""},  // two n give one ん with romaji n
    {"nnn", "n:ん", "n"},
    {"NN", "N:ん", ""},
    {"nN", "n:ん", ""},
    {"nna", "n:ん a:あ", ""},
    {"n'", "n:ん ':’", ""},   // the apostrophe converts on its own
    {"n1", "n:ん 1:１", ""},  // one character, two segments
    {"kanji", "ka:か n:ん ji:じ", ""},
    {"ltu", "ltu:っ", ""},
    {"xt", "", "xt"},
    {"xtu", "", "xtu"},  // no XTU entry: the front blocks everything after it
    {"xtuka", "", "xtuka"},
    {"k1", "", "k1"},  // the front k blocks the digit
    {"1", "1:１", ""},
    {",", ",:、", ""},
    {"-", "-:ー", ""},
    {"vu", "vu:ヴ", ""},
    {"qq", "q:っ", "q"},  // doubled letters give っ even with no syllable to follow
};

TEST(RomajiComposerTest, TypingTurnsTheFrontOfThePendingRomajiIntoSegments) {
  for (const TypingCase& c : kTyping) {
    RomajiComposer composition;
    Type(composition, c.keys);
    EXPECT_EQ(Segments(composition), c.segments) << "typed " << c.keys;
    EXPECT_STREQ(composition.pending, c.pending) << "typed " << c.keys;
  }
}

TEST(RomajiComposerTest, OnlyTheLowByteOfACharacterCountsAndNulIsIgnored) {
  RomajiComposer composition;
  Type(composition, "k");
  composition.AddChar(0);
  composition.AddChar(0x100);
  EXPECT_EQ(Segments(composition), "");
  EXPECT_STREQ(composition.pending, "k");
  composition.AddChar(0x161);  // low byte a
  EXPECT_EQ(Segments(composition), "ka:か");
}

TEST(RomajiComposerTest, DropLastTypedTakesThePendingRomajiFirstThenSegments) {
  RomajiComposer composition;
  composition.DropLastTyped();  // nothing at all: nothing happens
  EXPECT_EQ(composition.HasComposition(), 0);

  Type(composition, "kaky");
  composition.DropLastTyped();
  EXPECT_STREQ(composition.pending, "k");
  EXPECT_EQ(Segments(composition), "ka:か");
  composition.DropLastTyped();
  composition.DropLastTyped();
  EXPECT_EQ(composition.HasComposition(), 0);
}

TEST(RomajiComposerTest, ClearTypedEmptiesEverythingButKeepsTheMode) {
  RomajiComposer composition;
  Type(composition, "kak");
  composition.ChooseTransform(9);
  composition.ClearTyped();
  EXPECT_EQ(composition.HasComposition(), 0);
  EXPECT_EQ(composition.count, 0);
  EXPECT_EQ(composition.mode, TransformMode::Katakana);
}

TEST(RomajiComposerTest, KanaTextSkipsSegmentsAndEndsWithThePendingRomaji) {
  RomajiComposer composition;
  Type(composition, "kannk");  // か ん, pending k
  EXPECT_EQ(Kana(composition, 0), "かんk");
  EXPECT_EQ(Kana(composition, 1), "んk");
  EXPECT_EQ(Kana(composition, 2), "k");
  EXPECT_EQ(Kana(composition, 9), "k");
  EXPECT_EQ(Romaji(composition), "kank");  // the second n is not kept
  EXPECT_EQ(composition.KanaLength(), 4);
}

TEST(RomajiComposerTest, EachTransformShowsTheCompositionItsOwnWay) {
  const struct {
    int key;
    TransformMode mode;
    std::string text;
  } kModes[] = {
      {21, TransformMode::Hiragana, Sjis("かなk")},
      {9, TransformMode::Katakana, Sjis("カナk")},
      {15, TransformMode::HalfKana, "\xb6\xc5k"},
      {16, TransformMode::WideRomaji, Sjis("ｋａｎａｋ")},
  };
  for (const auto& c : kModes) {
    RomajiComposer composition;
    Type(composition, "kanak");
    composition.ChooseTransform(c.key);
    EXPECT_EQ(composition.mode, c.mode) << c.key;
    char text[256];
    EXPECT_EQ(composition.Transform(text, sizeof text), 1);
    EXPECT_EQ(std::string(text), c.text) << c.key;
  }
  RomajiComposer composition;
  Type(composition, "kanak");
  composition.ChooseTransform(16);
  composition.ChooseTransform(15);
  char text[256];
  composition.Transform(text, sizeof text);
  EXPECT_STREQ(text, "kanak");
}

// The answer tells the composition whether the key switched transforms off (0), which ends a
// conversion, or was a transform key (1), even one that found nothing to show.
TEST(RomajiComposerTest, TransformKeysChooseTheMode) {
  const struct {
    const char* typed;
    int keys[3];  // 0-terminated unless all three are used
    TransformMode mode;
    int answer;  // to the last key
  } kCases[] = {
      {"ka", {15}, TransformMode::HalfKana, 1},
      {"ka", {16, 15}, TransformMode::Romaji, 1},
      {"ka", {16, 15, 15}, TransformMode::Romaji, 1},  // stays on romaji as typed
      {"ka", {15, 15}, TransformMode::HalfKana, 1},
      {"ka", {21}, TransformMode::Hiragana, 1},
      {"ka", {0x100 + 9}, TransformMode::Katakana, 1},  // the low 8 bits choose
      {"ka", {9, 'x'}, TransformMode::None, 0},         // any other code switches off
      {"ka", {9, 0x100}, TransformMode::None, 0},       // ... its low byte 0 included
      {"", {21}, TransformMode::None, 1},               // nothing to show
      {"k", {16}, TransformMode::WideRomaji, 1},        // pending romaji alone is enough
  };
  for (const auto& c : kCases) {
    RomajiComposer composition;
    Type(composition, c.typed);
    int answer = -1;
    for (int key : c.keys) {
      if (key == 0) break;
      answer = composition.ChooseTransform(key);
    }
    EXPECT_EQ(composition.mode, c.mode) << c.typed << " " << c.keys[0] << " " << c.keys[1];
    EXPECT_EQ(answer, c.answer) << c.typed << " " << c.keys[0] << " " << c.keys[1];
  }
}

TEST(RomajiComposerTest, TransformWritesNothingWithoutAModeOrADestination) {
  RomajiComposer composition;
  Type(composition, "ka");
  char text[8] = "old";
  EXPECT_EQ(composition.Transform(text, sizeof text), 0);
  EXPECT_STREQ(text, "old");
  composition.ChooseTransform(9);
  EXPECT_EQ(composition.Transform(nullptr, 8), 0);
}

TEST(RomajiComposerTest, TextsCutAtACharacterBoundary) {
  RomajiComposer composition;
  Type(composition, "kannk");  // かんk
  composition.ChooseTransform(9);
  const struct {
    int capacity;
    std::string kana;
    std::string katakana;
    std::string romaji;
  } kCuts[] = {
      {6, Sjis("かんk"), Sjis("カンk"), "kank"},
      {5, Sjis("かん"), Sjis("カン"), "kank"},
      {4, Sjis("か"), Sjis("カ"), "kan"},  // k would fit, but after the cut of ん
      {2, "", "", "k"},
      {1, "", "", ""},
  };
  for (const auto& c : kCuts) {
    char kana[16], katakana[16], romaji[16];
    std::memset(kana, 'Z', sizeof kana);
    std::memset(katakana, 'Z', sizeof katakana);
    std::memset(romaji, 'Z', sizeof romaji);
    composition.KanaText(0, kana, c.capacity);
    composition.Transform(katakana, c.capacity);
    composition.RomajiText(romaji, c.capacity);
    EXPECT_EQ(std::string(kana), c.kana) << c.capacity;
    EXPECT_EQ(std::string(katakana), c.katakana) << c.capacity;
    EXPECT_EQ(std::string(romaji), c.romaji) << c.capacity;
    EXPECT_EQ(kana[c.capacity], 'Z');
    EXPECT_EQ(katakana[c.capacity], 'Z');
    EXPECT_EQ(romaji[c.capacity], 'Z');
  }
}

// Whatever is typed, the romaji text stops at kMaxRomaji bytes and every text of the
// composition fits a 256-byte buffer whole.
TEST(RomajiComposerTest, TheRomajiTextIsBoundedAndEveryTextFits256Bytes) {
  const struct {
    const char* unit;
    const char* pending;  // what stays pending once the bound is reached
  } kFills[] = {
      {"x", "x"},        // っ for every x after the first: 253 bytes of kana
      {"va", "v"},       // 4 bytes of kana for 2 of romaji
      {"nn", "n"},       // the second n is refused: it would keep the romaji at 127
      {"xtu", nullptr},  // nothing converts: all 127 characters pending
      {"ka", "k"},
  };
  for (const auto& c : kFills) {
    RomajiComposer composition;
    for (int i = 0; i < 200; i++) Type(composition, c.unit);
    char romaji[512];
    composition.RomajiText(romaji, sizeof romaji);
    EXPECT_EQ(std::strlen(romaji), static_cast<size_t>(RomajiComposer::kMaxRomaji)) << c.unit;
    if (c.pending != nullptr) {
      EXPECT_STREQ(composition.pending, c.pending) << c.unit;
    }

    char whole[1024], bounded[256];
    composition.KanaText(0, whole, sizeof whole);
    composition.KanaText(0, bounded, sizeof bounded);
    EXPECT_STREQ(bounded, whole) << c.unit << " kana";
    for (TransformMode mode :
         {TransformMode::Hiragana, TransformMode::Katakana, TransformMode::HalfKana,
          TransformMode::WideRomaji, TransformMode::Romaji}) {
      composition.mode = mode;
      composition.Transform(whole, sizeof whole);
      composition.Transform(bounded, sizeof bounded);
      EXPECT_STREQ(bounded, whole) << c.unit << " mode " << static_cast<int>(mode);
      EXPECT_LE(std::strlen(whole), 254u);
    }
  }
  RomajiComposer composition;
  for (int i = 0; i < 200; i++) composition.AddChar('x');
  composition.DropLastTyped();  // makes room for one character again
  composition.AddChar('q');
  EXPECT_STREQ(composition.pending, "q");
  composition.AddChar('q');
  EXPECT_STREQ(composition.pending, "q");
}

}  // namespace
