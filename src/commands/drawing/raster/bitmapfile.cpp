#include "commands/drawing/raster/bitmapfile.h"

#include <unordered_map>

namespace yura {
namespace {

constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch
constexpr std::uint32_t kFileHeaderSize = 14, kInfoHeaderSize = 40;

void Put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

std::uint32_t RowBytes(std::int64_t width, int bits) {
  return static_cast<std::uint32_t>(((width * bits + 31) / 32) * 4);
}

void PutInfoHeader(std::string& out, const TPixelView& view, std::int32_t height, int bits, std::uint32_t imageSize,
                   std::uint32_t colours) {
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(view.Width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, 0);  // no compression
  Put32(out, imageSize);
  Put32(out, kPixelsPerMetre);
  Put32(out, kPixelsPerMetre);
  Put32(out, colours);
  Put32(out, 0);
}

void PutPalette(std::string& out, const std::vector<TPixel>& palette) {
  for (TPixel colour : palette) {
    out.push_back(static_cast<char>(BlueOf(colour)));
    out.push_back(static_cast<char>(GreenOf(colour)));
    out.push_back(static_cast<char>(RedOf(colour)));
    out.push_back(0);
  }
}

// The pixel rows, bottom row first.
void PutRows(std::string& out, const TPixelView& view, const TPictureFormat& format) {
  const int bits = format.Bits;
  std::unordered_map<TPixel, std::uint32_t> index;
  for (std::size_t i = 0; i < format.Palette.size(); ++i) index.try_emplace(format.Palette[i] | kOpaque, i);
  const std::uint32_t rowBytes = RowBytes(view.Width, bits);
  std::string row;
  for (std::int32_t y = view.Height - 1; y >= 0; --y) {
    row.assign(rowBytes, '\0');
    const TPixel* pixels = view.Row(y);
    for (std::int32_t x = 0; x < view.Width; ++x) {
      const TPixel p = pixels[x] | kOpaque;
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          const auto found = index.find(p);
          const std::uint32_t i = found != index.end() ? found->second : 0;
          const std::size_t bit = static_cast<std::size_t>(x) * bits;
          row[bit / 8] = static_cast<char>(row[bit / 8] | (i << (8 - bits - bit % 8)));
          break;
        }
        case 16: {
          const std::uint32_t v = ((RedOf(p) >> 3) << 10) | ((GreenOf(p) >> 3) << 5) | (BlueOf(p) >> 3);
          row[2 * x] = static_cast<char>(v & 0xFF);
          row[2 * x + 1] = static_cast<char>(v >> 8);
          break;
        }
        case 32:
          row[4 * x] = static_cast<char>(BlueOf(p));
          row[4 * x + 1] = static_cast<char>(GreenOf(p));
          row[4 * x + 2] = static_cast<char>(RedOf(p));
          row[4 * x + 3] = static_cast<char>(0xFF);
          break;
        default:
          row[3 * x] = static_cast<char>(BlueOf(p));
          row[3 * x + 1] = static_cast<char>(GreenOf(p));
          row[3 * x + 2] = static_cast<char>(RedOf(p));
      }
    }
    out += row;
  }
}

}  // namespace

std::string EncodeBitmapFile(const TPixelView& view, const TPictureFormat& format) {
  TPictureFormat written = format;
  if (written.Bits == 32 || (written.Bits != 1 && written.Bits != 4 && written.Bits != 8 && written.Bits != 16))
    written = {24, {}};
  const std::uint32_t imageSize = RowBytes(view.Width, written.Bits) * static_cast<std::uint32_t>(view.Height);
  const auto paletteBytes = static_cast<std::uint32_t>(written.Palette.size() * 4);
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
  std::string out;
  out.reserve(offset + imageSize);
  out += "BM";
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  PutInfoHeader(out, view, view.Height, written.Bits, imageSize, static_cast<std::uint32_t>(written.Palette.size()));
  PutPalette(out, written.Palette);
  PutRows(out, view, written);
  return out;
}

std::string EncodeIconFile(const TPixelView& view, const TPictureFormat& format) {
  const TPictureFormat written = format.Bits == 4 ? TPictureFormat{4, SystemPalette16()} : TPictureFormat{32, {}};
  const std::uint32_t imageSize = RowBytes(view.Width, written.Bits) * static_cast<std::uint32_t>(view.Height);
  const std::uint32_t maskSize = RowBytes(view.Width, 1) * static_cast<std::uint32_t>(view.Height);
  const auto paletteBytes = static_cast<std::uint32_t>(written.Palette.size() * 4);
  const std::uint32_t resourceSize = kInfoHeaderSize + paletteBytes + imageSize + maskSize;
  std::string out;
  out.reserve(22 + resourceSize);
  // The directory: one icon.
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  out.push_back(static_cast<char>(view.Width < 256 ? view.Width : 0));
  out.push_back(static_cast<char>(view.Height < 256 ? view.Height : 0));
  out.push_back(static_cast<char>(written.Bits == 4 ? 16 : 0));
  out.push_back(0);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(written.Bits));
  Put32(out, resourceSize);
  Put32(out, 22);
  // The image: its height counts the colour rows and the mask rows.
  PutInfoHeader(out, view, view.Height * 2, written.Bits, imageSize + maskSize, 0);
  PutPalette(out, written.Palette);
  PutRows(out, view, written);
  out.append(maskSize, '\0');  // every pixel opaque
  return out;
}

}  // namespace yura
