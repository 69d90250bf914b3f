// Helpers shared by the fuzz targets: an input cut into pieces at NUL bytes,
// and an engine on a fake host for the targets that need the interpreter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yura::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The first `count - 1` pieces end at a NUL byte; the last takes the rest.
inline std::vector<std::string_view> Pieces(std::string_view text, std::size_t count) {
  std::vector<std::string_view> pieces;
  while (pieces.size() + 1 < count) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) break;
    pieces.push_back(text.substr(0, nul));
    text.remove_prefix(nul + 1);
  }
  pieces.push_back(text);
  while (pieces.size() < count) pieces.emplace_back();
  return pieces;
}

}  // namespace yura::fuzz
