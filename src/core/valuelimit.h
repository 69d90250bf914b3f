// The largest value a script can make: no single sentence may take all of
// memory, whatever size or index it names.
#pragma once

#include <cstdint>
#include <string_view>

namespace yura {

inline constexpr std::uint64_t kMaxValueBytes = std::uint64_t{1} << 30;
inline constexpr std::string_view kMsgValueTooLarge = "値が大きすぎます。1つの値は1GiB(1073741824バイト)までです。";

// Raises the error (as a failure of the command) when `count` items of
// `bytesEach` bytes would pass the limit.
void CheckValueSize(std::uint64_t count, std::uint64_t bytesEach = 1);

}  // namespace yura
