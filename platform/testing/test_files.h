// Files for tests, benchmarks and fuzzers: a temporary folder removed afterwards, whole-file
// reads and writes, and a private copy of the default dictionary (learning and registration
// change the file, so nothing works on the shared one).
#pragma once

#include <string>

namespace testing_files {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
void CopyBytes(const std::string& from, const std::string& to);

// The converted SKK-JISYO.L the build provides.
std::string DefaultDictionaryPath();
// Copies the default dictionary into dir and answers the copy's path.
std::string CopyDefaultDictionary(const TempDir& dir, const std::string& name = "L.dic");

// UTF-8 to the UTF-16 path the dictionary takes; throws on bytes that are not UTF-8.
std::u16string Utf16(const std::string& utf8);

std::string SourceDir();  // the repository's root
std::string BinDir();     // build/bin

}  // namespace testing_files
