#include "commands/drawing/handlers.h"
#include "commands/registry/families.h"

namespace yura {

void RegisterDrawingHandlers(TDispatcher& dispatcher) {
  RegisterTextOutputHandlers(dispatcher);
  RegisterShapeHandlers(dispatcher);
  RegisterColorHandlers(dispatcher);
  RegisterPictureHandlers(dispatcher);
  RegisterEffectHandlers(dispatcher);
  RegisterImageFileHandlers(dispatcher);
  RegisterFadeHandlers(dispatcher);
  RegisterPrintingHandlers(dispatcher);
}

}  // namespace yura
