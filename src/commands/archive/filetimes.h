// Modification times of files as Unix seconds, read and set through the
// standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace yura {

std::optional<std::int64_t> ModificationTime(const std::string& nativePath);
void SetModificationTime(const std::string& nativePath, std::int64_t unixSeconds);

}  // namespace yura
