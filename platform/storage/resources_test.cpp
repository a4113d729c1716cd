// The resource lookups over tables bound to instances: which table a call searches, the
// accelerator tables TranslateAcceleratorW may walk, icon images decoded at every depth,
// broken icons refused, icon handles and the system cursors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/resource_handles.h"
#include "device/resource_table.h"
#include "platform/win32_message.h"
#include "platform/win32_resource.h"

namespace {

// The lookups use a handle only as a map key and never read through it, so made-up numbers will
// do. They are all non-null, which matters to LoadCursorW.
HINSTANCE Instance(uintptr_t n) { return reinterpret_cast<HINSTANCE>(0x5000 + n); }

// Binds a table for the test's lifetime; entries point into the test's own byte vectors.
class BoundTable {
 public:
  // The binding keeps the address of table_, which in turn points into entries_, so a copied or
  // moved object would not carry the binding along. The Bytes behind the entries must be declared
  // before the BoundTable, so that they are destroyed after it.
  BoundTable(HINSTANCE instance, std::vector<ResourceEntry> entries)
      : instance_(instance), entries_(std::move(entries)), table_{entries_.data(), entries_.size()} {
    BindResourceTable(instance_, &table_);
  }
  // Unbinds before the members go, so no lookup can reach a dead table. Erasing an instance that
  // is already unbound does nothing.
  ~BoundTable() { BindResourceTable(instance_, nullptr); }

 private:
  HINSTANCE instance_;
  // Must stay declared before table_: members are initialised in this order, and table_ takes its
  // pointer and count from here.
  std::vector<ResourceEntry> entries_;
  ResourceTable table_;
};

// Resource bytes kept 4-byte aligned, as the compiled tables keep them.
struct Bytes {
  // The word count rounds up while size keeps the true length: 3 bytes take (3 + 3) / 4 = 1 word,
  // whose last byte stays zero.
  explicit Bytes(std::vector<BYTE> bytes) : words((bytes.size() + 3) / 4), size(bytes.size()) {
    std::memcpy(words.data(), bytes.data(), bytes.size());
  }
  // The entry borrows the words' storage, so this object must outlive each table that holds it.
  // The size passed on is the unpadded one.
  ResourceEntry Entry(WORD type, WORD name) const {
    return ResourceEntry{type, name, 0x0409, reinterpret_cast<const BYTE*>(words.data()),
                         static_cast<DWORD>(size)};
  }
  std::vector<uint32_t> words;
  size_t size;
};

// A failed lookup needs no check on the way: LoadResource turns a null resource into null and
// LockResource hands that on. The bytes have no terminator, so SizeofResource gives the string its
// length.
std::string Loaded(HINSTANCE instance, WORD name, LPCWSTR type) {
  HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(name), type);
  const void* data = LockResource(LoadResource(instance, resource));
  return data == nullptr ? "(none)"
                         : std::string(static_cast<const char*>(data), SizeofResource(instance, resource));
}

TEST(ResourceLookups, SearchTheTableOfTheInstanceGiven) {
  const Bytes first({'o', 'n', 'e'});
  const Bytes second({'t', 'w', 'o'});
  BoundTable a(Instance(1), {first.Entry(5, 102)});
  // Both tables hold type 5, name 102 with different bytes, so the text that comes back tells
  // which table was searched.
  BoundTable b(Instance(2), {second.Entry(5, 102), first.Entry(9, 103)});

  EXPECT_EQ(Loaded(Instance(1), 102, RT_DIALOG), "one");
  EXPECT_EQ(Loaded(Instance(2), 102, RT_DIALOG), "two");
  EXPECT_EQ(Loaded(Instance(1), 103, RT_ACCELERATOR), "(none)") << "not in this instance's table";
  EXPECT_EQ(Loaded(Instance(2), 102, RT_MENU), "(none)") << "another type";
  EXPECT_EQ(Loaded(Instance(3), 102, RT_DIALOG), "(none)") << "an instance without a table";
  // A pointer to text counts as number 0, which FindResourceW refuses before it looks at any
  // entry.
  EXPECT_EQ(FindResourceW(Instance(1), u"DIALOG", RT_DIALOG), nullptr) << "names are numbers";

  // A resource handle belongs to its instance.
  HRSRC ofFirst = FindResourceW(Instance(1), MAKEINTRESOURCEW(102), RT_DIALOG);
  // The handle is the address of an entry in the first table; comparing it with the addresses in
  // the second finds no match.
  EXPECT_EQ(LoadResource(Instance(2), ofFirst), nullptr);
  EXPECT_EQ(SizeofResource(Instance(2), ofFirst), 0u);

  // Unbinds while a is still alive, to show that the binding decides and not the table's lifetime.
  BindResourceTable(Instance(1), nullptr);
  EXPECT_EQ(Loaded(Instance(1), 102, RT_DIALOG), "(none)");
}

TEST(ResourceLookups, AcceleratorTablesMustEndInsideTheirBytes) {
  // Each entry takes 8 bytes, with flags first, the key at 2 and the command at 4, low byte first:
  // 0x15, 0x27 is 0x2715, or 10005. The second entry's flags, 0x93, contain the 0x80 that marks
  // the last entry.
  const Bytes twoEntries({0x13, 0, 'J', 0, 0x15, 0x27, 0, 0, 0x93, 0, 'X', 0, 0x41, 0x9C, 0, 0});
  const Bytes noLastEntry({0x13, 0, 'J', 0, 0x15, 0x27, 0, 0});
  // The last-entry flag is present at byte 8, but that entry would end at 16 and only 12 bytes
  // exist, so the scan stops before it.
  const Bytes lastInACutEntry({0x13, 0, 'J', 0, 0x15, 0x27, 0, 0, 0x93, 0, 'X', 0});
  BoundTable table(Instance(1), {twoEntries.Entry(9, 1), noLastEntry.Entry(9, 2),
                                 lastInACutEntry.Entry(9, 3)});

  HACCEL accelerators = LoadAcceleratorsW(Instance(1), MAKEINTRESOURCEW(1));
  ASSERT_NE(accelerators, nullptr);
  const auto* entries = reinterpret_cast<const ACCELTABLEENTRY*>(accelerators);
  EXPECT_EQ(entries[0].wAnsi, 'J');
  EXPECT_EQ(entries[0].wId, 10005);
  EXPECT_EQ(entries[1].fFlags, FLASTENTRY | FALT | FNOINVERT | FVIRTKEY);
  EXPECT_EQ(entries[1].wId, 40001);
  EXPECT_EQ(LoadAcceleratorsW(Instance(1), MAKEINTRESOURCEW(2)), nullptr);
  EXPECT_EQ(LoadAcceleratorsW(Instance(1), MAKEINTRESOURCEW(3)), nullptr);
  EXPECT_EQ(LoadAcceleratorsW(Instance(1), MAKEINTRESOURCEW(4)), nullptr);
}

// Low byte first; bits above the sixteenth are dropped.
void Put16(std::vector<BYTE>& out, uint32_t value) {
  out.push_back(static_cast<BYTE>(value));
  out.push_back(static_cast<BYTE>(value >> 8));
}
void Put32(std::vector<BYTE>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// An RT_ICON image drawn as rows of characters: '.' lets the background show, a digit is an
// index into colours (0xAARRGGBB; through the palette up to 8 bits per pixel, written directly
// above). Colour rows and mask rows are stored from the bottom up, padded to 4 bytes.
std::vector<BYTE> IconImage(int bitCount, const std::vector<uint32_t>& colours,
                            const std::vector<std::string>& rows) {
  // Needs at least one row, and rows of equal length, since the first one sets the width.
  const int width = static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  std::vector<BYTE> out;
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  // An icon's header counts the colour rows and the mask rows together, so a picture 2 rows high
  // says 4.
  Put32(out, static_cast<uint32_t>(height * 2));
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bitCount));
  for (int i = 0; i < 6; ++i) Put32(out, 0);  // no compression, sizes, colours used: all
  // With colours used left at 0 the palette must be full length, 1 << bitCount entries; those
  // beyond colours are black.
  if (bitCount <= 8) {
    for (int i = 0; i < (1 << bitCount); ++i) {
      Put32(out, i < static_cast<int>(colours.size()) ? colours[i] & 0xFFFFFF : 0);
    }
  }
  // Strides round the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, giving
  // 12 bytes, and their mask row takes 4.
  const size_t colourStride = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
  const size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
  std::vector<BYTE> mask;
  for (int y = height - 1; y >= 0; --y) {
    std::vector<BYTE> row(colourStride, 0);
    std::vector<BYTE> maskRow(maskStride, 0);
    for (int x = 0; x < width; ++x) {
      const char c = rows[y][x];
      const uint32_t index = c == '.' ? 0 : static_cast<uint32_t>(c - '0');
      if (c == '.') maskRow[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
      if (bitCount <= 8) {
        const size_t bit = static_cast<size_t>(x) * bitCount;
        // The leftmost pixel sits in the highest bits. At 2 bits per pixel, x = 1 starts at bit 2,
        // so the index shifts left by 8 - 2 - 2 = 4.
        row[bit / 8] |= static_cast<BYTE>(index << (8 - bitCount - bit % 8));
      } else {
        const uint32_t colour = c == '.' ? 0 : colours[index];
        // Blue goes first, then green and red; only 32-bit images have a fourth byte, which keeps
        // the alpha.
        for (int b = 0; b < bitCount / 8; ++b) row[x * (bitCount / 8) + b] = static_cast<BYTE>(colour >> (8 * b));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
    mask.insert(mask.end(), maskRow.begin(), maskRow.end());
  }
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

// An RT_GROUP_ICON listing images stored as RT_ICON ids firstId, firstId + 1, ...
std::vector<BYTE> IconGroup(const std::vector<std::vector<BYTE>>& images, WORD firstId) {
  std::vector<BYTE> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(images.size()));
  for (size_t i = 0; i < images.size(); ++i) {
    const std::vector<BYTE>& image = images[i];
    out.push_back(image[4]);  // width and height from the image's header
    // Halves the doubled height again. Only the low byte is read, so this holds for pictures up to
    // 127 rows high.
    out.push_back(static_cast<BYTE>(image[8] / 2));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, image[14]);
    Put32(out, static_cast<uint32_t>(image.size()));
    Put16(out, static_cast<uint32_t>(firstId + i));
  }
  return out;
}

// The '.' is in column 2 above and column 1 below, so an image decoded upside down fails the pixel
// checks.
const std::vector<std::string> kArrow = {"01.", "1.0"};  // 3 x 2, the rows unlike

struct Depth {
  int bitCount;
  std::vector<uint32_t> colours;
};

// GoogleTest finds this by argument type and uses it to print the parameter in failure messages.
void PrintTo(const Depth& depth, std::ostream* out) { *out << depth.bitCount << " bits"; }

class IconDepths : public ::testing::TestWithParam<Depth> {};

TEST_P(IconDepths, DecodeTopRowFirstWithTheMaskForTransparency) {
  const Depth& depth = GetParam();
  const Bytes image(IconImage(depth.bitCount, depth.colours, kArrow));
  const Bytes group(IconGroup({IconImage(depth.bitCount, depth.colours, kArrow)}, 1));
  BoundTable table(Instance(1), {image.Entry(3, 1), group.Entry(14, 7)});

  HICON icon = static_cast<HICON>(LoadImageW(Instance(1), MAKEINTRESOURCEW(7), IMAGE_ICON, 0, 0, 0));
  const LoadedIcon* loaded = LoadedIconOf(icon);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width, 3);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->bitCount, depth.bitCount);
  // No colour in the suite carries alpha, not even at 32 bits, so the expected opacity there has
  // to come from the mask.
  const uint32_t opaque = 0xFF000000u;
  const auto colour = [&](int index) { return opaque | depth.colours[index]; };
  EXPECT_EQ(loaded->pixels[0], colour(0));
  EXPECT_EQ(loaded->pixels[1], colour(1));
  // Only the alpha of a masked pixel is checked; its colour is left open. Index 3 starts the
  // second row, the width being 3.
  EXPECT_EQ(loaded->pixels[2] >> 24, 0u);
  EXPECT_EQ(loaded->pixels[3], colour(1));
  EXPECT_EQ(loaded->pixels[4] >> 24, 0u);
  EXPECT_EQ(loaded->pixels[5], colour(0));
  EXPECT_TRUE(DestroyIcon(icon));
}

INSTANTIATE_TEST_SUITE_P(
    Depths, IconDepths,
    ::testing::Values(Depth{1, {0x000000, 0xFFFFFF}}, Depth{2, {0x102030, 0xF26C9E}},
                      Depth{4, {0x7A1F3D, 0xF28CB0}}, Depth{8, {0x000001, 0xABCDEF}},
                      Depth{24, {0x010203, 0xA0B0C0}}, Depth{32, {0x010203, 0xA0B0C0}}),
    [](const auto& depth) { return std::to_string(depth.param.bitCount) + "Bits"; });

TEST(IconImages, AlphaOfThirtyTwoBitImagesReplacesTheMask) {
  const std::vector<uint32_t> colours = {0x80112233, 0xFF445566, 0x00778899};
  // No '.' in the row leaves the mask clear, so the third pixel can only be transparent through
  // its own alpha of 0.
  const Bytes image(IconImage(32, colours, {"012"}));
  const Bytes group(IconGroup({IconImage(32, colours, {"012"})}, 1));
  BoundTable table(Instance(1), {image.Entry(3, 1), group.Entry(14, 7)});
  HICON icon = static_cast<HICON>(LoadImageW(Instance(1), MAKEINTRESOURCEW(7), IMAGE_ICON, 0, 0, 0));
  ASSERT_NE(LoadedIconOf(icon), nullptr);
  EXPECT_EQ(LoadedIconOf(icon)->pixels, colours);
  DestroyIcon(icon);
}

// Each way an icon's bytes can be wrong loads no icon, and reads nothing outside them.
TEST(IconImages, BrokenImagesLoadNothing) {
  const std::vector<uint32_t> colours = {0, 0xFFFFFF};
  const std::vector<BYTE> good = IconImage(1, colours, {"01", "10"});
  // The good image is 40 header + 8 palette + 8 colour + 8 mask = 64 bytes; this one lacks the
  // last mask byte.
  std::vector<BYTE> cut(good.begin(), good.end() - 1);
  std::vector<BYTE> compressed = good;
  compressed[16] = 2;  // BI_RLE4
  std::vector<BYTE> threeBits = good;
  threeBits[14] = 3;
  std::vector<BYTE> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Padded to the good image's length, so that being short is not what gets it refused.
  png.resize(good.size(), 0);
  std::vector<BYTE> oddHeight = good;
  // An odd total cannot be split evenly between colour and mask rows.
  oddHeight[8] = 3;
  std::vector<BYTE> manyColours = good;
  manyColours[32] = 0xFF;  // 255 palette entries that the bytes do not hold
  const std::vector<std::vector<BYTE>> broken = {cut, compressed, threeBits, png, oddHeight, manyColours};
  for (size_t i = 0; i < broken.size(); ++i) {
    SCOPED_TRACE(i);
    const Bytes image(broken[i]);
    // The group always describes the good image, so a refusal comes from the image's bytes and not
    // from the group.
    const Bytes group(IconGroup({good}, 1));
    BoundTable table(Instance(1), {image.Entry(3, 1), group.Entry(14, 7)});
    EXPECT_EQ(LoadImageW(Instance(1), MAKEINTRESOURCEW(7), IMAGE_ICON, 0, 0, 0), nullptr);
  }
  // A group naming an image that is not there, and a group shorter than its count says.
  const Bytes image(good);
  // Names RT_ICON 2, while the table binds only 1.
  const Bytes missing(IconGroup({good}, 2));
  std::vector<BYTE> shortGroup = IconGroup({good}, 1);
  // Claims two images where the bytes hold 6 + 14 = 20, enough for one.
  shortGroup[4] = 2;
  const Bytes cutGroup(shortGroup);
  BoundTable table(Instance(1), {image.Entry(3, 1), missing.Entry(14, 7), cutGroup.Entry(14, 8)});
  EXPECT_EQ(LoadImageW(Instance(1), MAKEINTRESOURCEW(7), IMAGE_ICON, 0, 0, 0), nullptr);
  EXPECT_EQ(LoadImageW(Instance(1), MAKEINTRESOURCEW(8), IMAGE_ICON, 0, 0, 0), nullptr);
  EXPECT_EQ(LoadIconW(Instance(1), MAKEINTRESOURCEW(9)), nullptr);
}

TEST(IconImages, HandlesLiveUntilDestroyedUnlessShared) {
  const Bytes image(IconImage(1, {0, 0xFFFFFF}, {"01", "10"}));
  const Bytes group(IconGroup({IconImage(1, {0, 0xFFFFFF}, {"01", "10"})}, 1));
  BoundTable table(Instance(1), {image.Entry(3, 1), group.Entry(14, 7)});
  const auto load = [](UINT flags) {
    return static_cast<HICON>(LoadImageW(Instance(1), MAKEINTRESOURCEW(7), IMAGE_ICON, 2, 2, flags));
  };

  HICON own = load(0);
  EXPECT_NE(own, load(0)) << "each load makes its own icon";
  EXPECT_TRUE(DestroyIcon(own));
  // The handle is stale from here on: it must find no icon, and a second destroy must report
  // failure.
  EXPECT_EQ(LoadedIconOf(own), nullptr);
  EXPECT_FALSE(DestroyIcon(own));

  HICON shared = load(LR_SHARED);
  EXPECT_EQ(load(LR_SHARED), shared);
  // Destroying a shared icon reports success yet leaves it loaded.
  EXPECT_TRUE(DestroyIcon(shared));
  EXPECT_NE(LoadedIconOf(shared), nullptr) << "a shared icon stays";

  // The address of a live object that is no icon must be turned down like a stale handle.
  EXPECT_EQ(LoadedIconOf(reinterpret_cast<HICON>(&table)), nullptr);
  EXPECT_FALSE(DestroyIcon(nullptr));
  EXPECT_EQ(LoadImageW(Instance(1), MAKEINTRESOURCEW(7), IMAGE_BITMAP, 2, 2, 0), nullptr);
}

TEST(SystemCursors, StandForTheirIds) {
  EXPECT_EQ(SystemCursorOf(LoadCursorW(nullptr, IDC_WAIT)), 32514);
  EXPECT_EQ(SystemCursorOf(LoadCursorW(nullptr, IDC_ARROW)), 32512);
  // A cursor handle is the address of a fixed array element, so repeated loads give the same one.
  EXPECT_EQ(LoadCursorW(nullptr, IDC_WAIT), LoadCursorW(nullptr, IDC_WAIT));
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
  EXPECT_EQ(LoadCursorW(Instance(1), IDC_WAIT), nullptr) << "programs carry no cursors here";
  // Null matches no element's address, and 0 is the id of none of the cursors.
  EXPECT_EQ(SystemCursorOf(nullptr), 0);
}

}  // namespace
