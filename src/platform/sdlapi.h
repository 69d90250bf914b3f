// SDL and its mixer, loaded when the first sound is opened rather than linked:
// with what they pull in (FluidSynth, the sound servers' clients, the codecs)
// they would cost every run tens of milliseconds of linking at start-up.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace yura {

#define YURA_SDL_FUNCTIONS(X)                                                                              \
  X(SDL_SetHint) X(SDL_SetHintWithPriority) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_AddTimer)     \
  X(SDL_RemoveTimer) X(SDL_RWFromFile) X(SDL_RWFromConstMem) X(SDL_RWclose) X(SDL_GetTicks64)
#define YURA_MIXER_FUNCTIONS(X)                                                                            \
  X(Mix_OpenAudioDevice) X(Mix_CloseAudio) X(Mix_Init) X(Mix_Quit) X(Mix_SetSoundFonts)                   \
  X(Mix_AllocateChannels) X(Mix_ChannelFinished) X(Mix_HookMusicFinished) X(Mix_LoadWAV_RW)               \
  X(Mix_LoadMUSType_RW) X(Mix_QuickLoad_RAW) X(Mix_FreeChunk) X(Mix_FreeMusic) X(Mix_PlayChannelTimed)    \
  X(Mix_PlayMusic) X(Mix_HaltChannel) X(Mix_HaltMusic) X(Mix_Pause) X(Mix_Resume) X(Mix_PauseMusic)       \
  X(Mix_ResumeMusic) X(Mix_Playing) X(Mix_PlayingMusic) X(Mix_Volume) X(Mix_VolumeMusic)

struct TSdlApi {
#define YURA_SDL_POINTER(name) decltype(&::name) name = nullptr;
  YURA_SDL_FUNCTIONS(YURA_SDL_POINTER)
  YURA_MIXER_FUNCTIONS(YURA_SDL_POINTER)
#undef YURA_SDL_POINTER
  // Mix_PlayChannel is a macro over the timed form.
  int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) const {
    return Mix_PlayChannelTimed(channel, chunk, loops, -1);
  }
};

// The loaded libraries' functions, or null when they cannot be loaded (then
// there is no sound output at all).
const TSdlApi* LoadSdlApi();

}  // namespace yura
