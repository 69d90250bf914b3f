#include "commands/archive/filetimes.h"

#include <chrono>
#include <filesystem>

namespace yura {

namespace fs = std::filesystem;

std::optional<std::int64_t> ModificationTime(const std::string& nativePath) {
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(nativePath, error);
  if (error) return std::nullopt;
  const auto system = std::chrono::file_clock::to_sys(time);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

void SetModificationTime(const std::string& nativePath, std::int64_t unixSeconds) {
  const std::chrono::sys_seconds system{std::chrono::seconds(unixSeconds)};
  std::error_code ignored;
  fs::last_write_time(nativePath, std::chrono::file_clock::from_sys(system), ignored);
}

}  // namespace yura
