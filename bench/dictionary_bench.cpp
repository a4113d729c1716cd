// The dictionary on a private copy of the converted SKK-JISYO.L: the open with its index pass
// (and, to compare, one read of the whole file), the load of the し block (the largest) and
// the heap it takes, a learning, and a registration near the start of the file, which shifts
// nearly all of it, with a plain copy of the same bytes to compare. Learning and registration
// end with a flush to the disk, so their figures depend on the storage that TMPDIR names.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "test_files.h"

// Every allocation of the program is counted, so that the heap a block takes can be read off.
namespace {
size_t heapInUse = 0;  // bytes of the live allocations, as malloc_usable_size counts them
size_t heapPeak = 0;
size_t allocations = 0;

void* CountedAllocation(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) return nullptr;
  heapInUse += malloc_usable_size(memory);
  if (heapInUse > heapPeak) heapPeak = heapInUse;
  allocations += 1;
  return memory;
}

void CountedFree(void* memory) {
  if (memory == nullptr) return;
  heapInUse -= malloc_usable_size(memory);
  std::free(memory);
}
}  // namespace

void* operator new(std::size_t size) {
  void* memory = CountedAllocation(size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
void operator delete(void* memory) noexcept { CountedFree(memory); }
void operator delete[](void* memory) noexcept { CountedFree(memory); }
void operator delete(void* memory, std::size_t) noexcept { CountedFree(memory); }
void operator delete[](void* memory, std::size_t) noexcept { CountedFree(memory); }

namespace {

const char kShi[] = "\x82\xB5";          // し
const char kKou[] = "\x82\xB1\x82\xA4";  // こう: the longest field, 722 bytes

struct BenchFile {
  BenchFile()
      : path(testing_files::CopyDefaultDictionary(dir)), path16(testing_files::Utf16(path)) {}
  testing_files::TempDir dir;
  std::string path;
  std::u16string path16;
};

BenchFile& SharedFile() {
  static BenchFile file;
  return file;
}

void OpenOrExit(Dictionary& dictionary, const std::u16string& path) {
  if (!dictionary.Open(path.c_str())) {
    std::fprintf(stderr, "cannot open the dictionary copy\n");
    std::exit(1);
  }
}

void BM_Open(benchmark::State& state) {
  BenchFile& file = SharedFile();
  Dictionary dictionary;
  for (auto _ : state) benchmark::DoNotOptimize(dictionary.Open(file.path16.c_str()));
  dictionary.Close();
  int64_t size = static_cast<int64_t>(testing_files::ReadBytes(file.path).size());
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// The same file opened and read once into one buffer of its size, through the same device.
void BM_OneLargeRead(benchmark::State& state) {
  BenchFile& file = SharedFile();
  std::vector<char> buffer(testing_files::ReadBytes(file.path).size());
  for (auto _ : state) {
    HANDLE handle = CreateFileW(file.path16.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD got = 0;
    ReadFile(handle, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr);
    CloseHandle(handle);
    benchmark::DoNotOptimize(got);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_OneLargeRead)->Unit(benchmark::kMillisecond);

// The same file read in 512-byte pieces without looking at the bytes: what the index pass
// costs in calls alone.
void BM_ReadIn512BytePieces(benchmark::State& state) {
  BenchFile& file = SharedFile();
  char buffer[512];
  for (auto _ : state) {
    HANDLE handle = CreateFileW(file.path16.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD got = 0;
    while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      benchmark::DoNotOptimize(buffer);
    }
    CloseHandle(handle);
  }
}
BENCHMARK(BM_ReadIn512BytePieces)->Unit(benchmark::kMillisecond);

// The し block read from the file each time, as after an open or a registration.
void BM_LoadShiBlockCold(benchmark::State& state) {
  Dictionary dictionary;
  OpenOrExit(dictionary, SharedFile().path16);
  for (auto _ : state) {
    dictionary.loadedLetter = -1;
    benchmark::DoNotOptimize(dictionary.LoadLetter(kShi));
  }
  state.counters["entries"] = dictionary.entryCount;
}
BENCHMARK(BM_LoadShiBlockCold)->Unit(benchmark::kMillisecond);

void BM_LoadShiBlockRepeated(benchmark::State& state) {
  Dictionary dictionary;
  OpenOrExit(dictionary, SharedFile().path16);
  dictionary.LoadLetter(kShi);
  for (auto _ : state) benchmark::DoNotOptimize(dictionary.LoadLetter(kShi));
}
BENCHMARK(BM_LoadShiBlockRepeated);

// The heap of the loaded し block: every reading, candidate and node, and the array. One
// iteration is enough; the figures are counters.
void BM_ShiBlockHeap(benchmark::State& state) {
  Dictionary dictionary;
  OpenOrExit(dictionary, SharedFile().path16);
  for (auto _ : state) {
    dictionary.loadedLetter = -1;
    dictionary.DestroyBlock();
    dictionary.FreeEntryArray();
    size_t before = heapInUse;
    heapPeak = heapInUse;
    size_t allocationsBefore = allocations;
    size_t mallocBefore = mallinfo2().uordblks;
    dictionary.LoadLetter(kShi);
    state.counters["held_bytes"] = static_cast<double>(heapInUse - before);
    state.counters["peak_bytes"] = static_cast<double>(heapPeak - before);
    state.counters["malloc_bytes"] = static_cast<double>(mallinfo2().uordblks - mallocBefore);
    state.counters["allocations"] = static_cast<double>(allocations - allocationsBefore);
  }
  int32_t candidates = 0;
  for (uint32_t i = 0; i < static_cast<uint32_t>(dictionary.entryCount); ++i) {
    candidates += dictionary.Entry(i)->candidates.count;
  }
  state.counters["entries"] = dictionary.entryCount;
  state.counters["candidates"] = candidates;
}
BENCHMARK(BM_ShiBlockHeap)->Iterations(1)->Unit(benchmark::kMillisecond);

// Learning: the last candidate of こう goes to the front, its field written back and flushed.
void BM_SaveEntry(benchmark::State& state) {
  Dictionary dictionary;
  OpenOrExit(dictionary, SharedFile().path16);
  dictionary.LoadLetter(kKou);
  DictEntry* entry = nullptr;
  for (uint32_t i = 0; i < static_cast<uint32_t>(dictionary.entryCount); ++i) {
    if (std::string(dictionary.Entry(i)->reading) == kKou) entry = dictionary.Entry(i);
  }
  for (auto _ : state) {
    entry->candidates.MoveToFront(entry->candidates.tail);
    if (!dictionary.SaveEntry(entry)) state.SkipWithError("SaveEntry failed");
  }
  state.counters["field_bytes"] = entry->fieldLength;
}
BENCHMARK(BM_SaveEntry)->Unit(benchmark::kMicrosecond);

// What a registration near the start moves, copied plainly through the same device: the file
// from the second reading on read with one ReadFile and written back one byte further with
// one WriteFile, then the flush. (Each copy moves the same number of bytes one further on; the
// file grows by a byte each time.)
void BM_PlainCopyOfTheShiftedBytes(benchmark::State& state) {
  testing_files::TempDir dir;
  std::string path = testing_files::CopyDefaultDictionary(dir);
  std::u16string path16 = testing_files::Utf16(path);
  Dictionary dictionary;
  OpenOrExit(dictionary, path16);
  dictionary.LoadLetter("\x82\xA0");  // あ
  const int32_t from = dictionary.Entry(dictionary.entryCount - 2)->lineStart;
  dictionary.Close();
  const size_t moved = testing_files::ReadBytes(path).size() - static_cast<size_t>(from);
  std::vector<char> bytes(moved);
  HANDLE file = CreateFileW(path16.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  for (auto _ : state) {
    DWORD done = 0;
    SetFilePointer(file, from, nullptr, FILE_BEGIN);
    ReadFile(file, bytes.data(), static_cast<DWORD>(moved), &done, nullptr);
    SetFilePointer(file, from + 1, nullptr, FILE_BEGIN);
    WriteFile(file, bytes.data(), done, &done, nullptr);
    if (done != moved || !FlushFileBuffers(file)) state.SkipWithError("copy failed");
  }
  CloseHandle(file);
  state.counters["moved_bytes"] = static_cast<double>(moved);
}
BENCHMARK(BM_PlainCopyOfTheShiftedBytes)->Unit(benchmark::kMillisecond);

// Registration of a new word for the file's second reading: the shift moves all but a few
// dozen bytes of the file. The あ block, which each registration leaves unloaded, is loaded
// again outside the timing.
void BM_AddWordNearTheStart(benchmark::State& state) {
  testing_files::TempDir dir;
  std::string path = testing_files::CopyDefaultDictionary(dir);
  Dictionary dictionary;
  OpenOrExit(dictionary, testing_files::Utf16(path));
  const char kA[] = "\x82\xA0";  // あ
  dictionary.LoadLetter(kA);
  std::string reading = dictionary.Entry(dictionary.entryCount - 2)->reading;
  int32_t offset = dictionary.Entry(dictionary.entryCount - 2)->candidateOffset;
  int word = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dictionary.LoadLetter(kA);
    std::string text(1, 'w');
    text += std::to_string(word++);
    state.ResumeTiming();
    if (!dictionary.AddWord(reading.c_str(), text.c_str())) state.SkipWithError("AddWord failed");
  }
  dictionary.Close();
  state.counters["shifted_bytes"] =
      static_cast<double>(testing_files::ReadBytes(path).size()) - offset;
}
BENCHMARK(BM_AddWordNearTheStart)->Unit(benchmark::kMillisecond);

}  // namespace
