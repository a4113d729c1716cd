// Writes NUL-terminated Shift-JIS into a caller's buffer of fixed capacity. The result is the
// longest prefix of everything appended that fits together with its NUL, cut at a character
// boundary (a double-byte character is never split); after a cut nothing more is appended.
#pragma once

class BoundedText {
 public:
  // Starts the empty string in destination (nothing at all when capacity is below 1).
  BoundedText(char* destination, int capacity);

  void Append(const char* text);
  void Append(const char* text, int length);
  int Length() const { return length; }
  int WasCut() const { return cut; }

 private:
  char* destination;
  int capacity;
  int length = 0;  // bytes written so far, the NUL not counted
  int cut = 0;     // 1 once something did not fit
};
