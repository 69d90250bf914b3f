#include "platform/sdlapi.h"

#include <dlfcn.h>

namespace yura {
namespace {

TSdlApi* Load() {
  // The libraries stay loaded for the rest of the run: sounds may play until
  // the very end.
  void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
  void* mixer = sdl != nullptr ? dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL) : nullptr;
  if (mixer == nullptr) return nullptr;
  static TSdlApi api;
  bool complete = true;
#define YURA_SDL_RESOLVE_FROM(library)                                                      \
  [&](auto& pointer, const char* name) {                                                   \
    pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(dlsym(library, name)); \
    complete = complete && pointer != nullptr;                                             \
  }
  auto fromSdl = YURA_SDL_RESOLVE_FROM(sdl);
  auto fromMixer = YURA_SDL_RESOLVE_FROM(mixer);
#undef YURA_SDL_RESOLVE_FROM
#define YURA_SDL_FROM_SDL(name) fromSdl(api.name, #name);
#define YURA_SDL_FROM_MIXER(name) fromMixer(api.name, #name);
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
