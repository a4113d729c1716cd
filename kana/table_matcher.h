// Lookup in a conversion table: which entry's key begins a text, and the whole-string
// transform that replaces every key it meets by the key's value.
//
// A table is one constant block of Shift-JIS bytes: entries of key, TAB (0x09), value, NUL,
// one after another, ended by an entry whose first byte is NUL. Keys and values are never
// empty and hold neither TAB nor NUL; no key is a prefix of another, so at most one entry
// matches at any position.
#pragma once

class TableMatcher {
 public:
  constexpr explicit TableMatcher(const char* table) : table(table) {}

  // 1 when an entry's key is a prefix of input: its key length and the address of its value
  // (inside the table, never to be changed or freed) are stored through keyLength and value.
  // 0 when none is; then nothing is stored. The entries are scanned in table order.
  int Match();

  const char* table;             // the first entry of the table; set once
  const char* input = nullptr;   // NUL-terminated text whose beginning is matched: "SHAK"
  int* keyLength = nullptr;      // receives the matched key's byte length: 3 for SHA
  const char** value = nullptr;  // receives the matched value: "しゃ" inside the table
};

// Writes source into destination with every key of matcher's table replaced by its value;
// bytes that begin no key are copied, a double-byte character without an entry whole. The
// result is the longest prefix that fits capacity with its NUL, cut at a character boundary;
// twice the source length plus one byte always suffices. Overwrites the matcher's arguments.
void TransformText(TableMatcher& matcher, const char* source, char* destination, int capacity);

// TransformText through the katakana, half-width and full-width tables.
void ToKatakana(const char* source, char* destination, int capacity);
void ToHalfKana(const char* source, char* destination, int capacity);
void ToWideAscii(const char* source, char* destination, int capacity);

// Changes a to z into A to Z in place and answers text. Every byte is examined alone, so the
// second byte of a double-byte character can change too: use it on romaji only.
char* UpperCaseAscii(char* text);
