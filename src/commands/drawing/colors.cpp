// RGB and CMYK: colour numbers from their components.
#include <cmath>

#include "commands/drawing/handlers.h"
#include "commands/registry/arguments.h"
#include "commands/registry/dispatch.h"
#include "core/errors.h"
#include "core/platform_errors.h"
#include "engine/engine.h"
#include "engine/numbers.h"

namespace yura {
namespace {

// A component rounded to the nearest integer, halves to the even one (the
// language's Round: 0.5 -> 0, 1.5 -> 2); beyond 64 bits the range error.
std::int64_t PopRoundedComponent(TEngine& engine) {
  const TNumber value = engine.PopNumber();
  const auto rounded = TruncateToInt64(std::nearbyint(value));
  if (!rounded) throw EPlainError(std::string(kMsgRangeCheck));
  return *rounded;
}

std::int64_t ColorNumber(std::int64_t red, std::int64_t green, std::int64_t blue) {
  return red + green * 256 + blue * 65536;
}

// Components of 256 or more keep their low byte; -1 is the range error and
// anything lower an argument error.
void Rgb(TEngine& engine, THashNode& entry) {
  std::int64_t components[3];
  for (int i = 2; i >= 0; --i) {
    const std::int64_t value = PopRoundedComponent(engine);
    if (value == -1) throw EPlainError(std::string(kMsgRangeCheck));
    if (value < -1) RaiseArgumentError(engine, entry);
    components[i] = value & 0xFF;
  }
  engine.SetSoreNumber(static_cast<TNumber>(ColorNumber(components[0], components[1], components[2])));
}

void Cmyk(TEngine& engine, THashNode&) {
  std::int64_t components[4];
  for (int i = 3; i >= 0; --i) {
    components[i] = PopRoundedComponent(engine);
    if (components[i] < 0 || components[i] > 255) throw EPlainError(std::string(kMsgRangeCheck));
  }
  const std::int64_t black = components[3];
  auto channel = [black](std::int64_t ink) { return std::max<std::int64_t>(0, 255 - (ink + black)); };
  engine.SetSoreNumber(
      static_cast<TNumber>(ColorNumber(channel(components[0]), channel(components[1]), channel(components[2]))));
}

}  // namespace

void RegisterColorHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(145, Rgb);
  dispatcher.Register(411, Cmyk);
}

}  // namespace yura
