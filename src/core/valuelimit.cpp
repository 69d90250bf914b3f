#include "core/valuelimit.h"

#include <string>

#include "core/errors.h"

namespace yura {

void CheckValueSize(std::uint64_t count, std::uint64_t bytesEach) {
  std::uint64_t bytes = 0;
  if (__builtin_mul_overflow(count, bytesEach, &bytes) || bytes > kMaxValueBytes)
    throw EPlainError(std::string(kMsgValueTooLarge));
}

}  // namespace yura
