#include "platform/sdlapi.h"

#include "platform/dynlib.h"

namespace yura {
namespace {

TSdlApi* Load() {
  // The libraries stay loaded for the rest of the run: sounds may play until
  // the very end.
  void* sdl = LoadSystemLibrary("libSDL2-2.0.so.0", true);
  void* mixer = sdl != nullptr ? LoadSystemLibrary("libSDL2_mixer-2.0.so.0", true) : nullptr;
  if (mixer == nullptr) return nullptr;
  static TSdlApi api;
  bool complete = true;
#define YURA_SDL_FROM_SDL(name) complete = ResolveFunction(sdl, #name, api.name) && complete;
#define YURA_SDL_FROM_MIXER(name) complete = ResolveFunction(mixer, #name, api.name) && complete;
  YURA_SDL_FUNCTIONS(YURA_SDL_FROM_SDL)
  YURA_MIXER_FUNCTIONS(YURA_SDL_FROM_MIXER)
#undef YURA_SDL_FROM_SDL
#undef YURA_SDL_FROM_MIXER
  return complete ? &api : nullptr;
}

}  // namespace

const TSdlApi* LoadSdlApi() {
  static const TSdlApi* const api = Load();
  return api;
}

}  // namespace yura
