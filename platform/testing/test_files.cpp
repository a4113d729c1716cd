/*
 * Gives tests real files to work on: a directory that lives as long as its TempDir object, and
 * whole-file reads, writes and copies that report failure by throwing. CopyDefaultDictionary joins
 * the two by placing its copy inside a TempDir, so that object must outlive every use of the
 * returned path.
 */
#include "test_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "encoding/utf8.h"

namespace testing_files {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hanaboe-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real directory name only after
  // this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void CopyBytes(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

std::string DefaultDictionaryPath() { return HANABOE_DEFAULT_DICT; }

std::string CopyDefaultDictionary(const TempDir& dir, const std::string& name) {
  std::string copy = dir.File(name);
  CopyBytes(DefaultDictionaryPath(), copy);
  return copy;
}

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  if (!utf8::ToUtf16(utf8, out)) throw std::runtime_error("not UTF-8: " + utf8);
  return out;
}

std::string SourceDir() { return HANABOE_SOURCE_DIR; }
std::string BinDir() { return HANABOE_BIN_DIR; }

}  // namespace testing_files
