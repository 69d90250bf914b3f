#include "platform/audio.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/sdlapi.h"

namespace yura {
namespace {

// Every sound is mixed to this one format, so that a chunk's bytes map to
// time the same way for all of them.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrameBytes = 2 * kChannels;
constexpr int kFirstChannels = 16;
constexpr int kBeepHz = 880;
constexpr int kBeepMs = 120;

// General MIDI fonts, in the order they are tried when SDL_SOUNDFONTS names none.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
};

std::mutex gSharedMutex;
std::weak_ptr<TAudioDevice> gShared;
// The open device, for the mixer's callbacks (they carry no context).
std::atomic<TAudioDevice*> gLive{nullptr};

std::uint32_t FramesToMs(std::uint64_t frames) { return static_cast<std::uint32_t>(frames * 1000 / kRate); }
std::uint64_t MsToFrames(std::uint32_t ms) { return static_cast<std::uint64_t>(ms) * kRate / 1000; }
// Called only once the libraries are loaded (an open device, its tracks).
const TSdlApi& Sdl() { return *LoadSdlApi(); }

int MixerVolume(int permille) { return std::clamp(permille, 0, 1000) * MIX_MAX_VOLUME / 1000; }

}  // namespace

std::shared_ptr<TAudioDevice> TAudioDevice::Acquire(bool silent) {
  const std::lock_guard lock(gSharedMutex);
  if (std::shared_ptr<TAudioDevice> device = gShared.lock()) return device;
  std::shared_ptr<TAudioDevice> device(new TAudioDevice(silent));
  gShared = device;
  return device;
}

TAudioDevice::~TAudioDevice() {
  {
    const std::lock_guard lock(wakeMutex_);
    wakeUp_ = nullptr;
  }
  wave_.reset();
  if (!tried_) return;
  if (open_) {
    Sdl().Mix_HaltChannel(-1);
    Sdl().Mix_HaltMusic();
    if (beepChunk_ != nullptr) Sdl().Mix_FreeChunk(beepChunk_);
    Sdl().Mix_ChannelFinished(nullptr);
    Sdl().Mix_HookMusicFinished(nullptr);
    Sdl().Mix_CloseAudio();
    Sdl().Mix_Quit();
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
  }
  gLive = nullptr;
}

bool TAudioDevice::Open() {
  if (tried_) return open_;
  tried_ = true;
  if (LoadSdlApi() == nullptr) return false;
  // The runtime keeps its own signal handling.
  Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A driver the user named wins over the silent one: the environment beats
  // a hint of normal priority.
  if (silent_) Sdl().SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  auto start = [] {
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) return false;
    if (Sdl().Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) == 0) return true;
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
    return false;
  };
  open_ = start();
  if (!open_) {
    // No sound device: sounds still play, silently and in real time.
    Sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open_ = start();
  }
  if (!open_) return false;
  Sdl().Mix_Init(MIX_INIT_FLAC | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID);
  if (EnvironmentValue("SDL_SOUNDFONTS").empty()) {
    for (const char* font : kSoundFonts) {
      if (::access(font, R_OK) == 0) {
        Sdl().Mix_SetSoundFonts(font);
        break;
      }
    }
  }
  gLive = this;
  Sdl().Mix_ChannelFinished(&TAudioDevice::ChannelFinished);
  Sdl().Mix_HookMusicFinished(&TAudioDevice::MusicFinished);
  channelCount_ = Sdl().Mix_AllocateChannels(kFirstChannels);
  for (int channel = channelCount_ - 1; channel >= 0; --channel) freeChannels_.push_back(channel);
  return true;
}

void TAudioDevice::SetWakeUp(std::function<void()> wakeUp) {
  const std::lock_guard lock(wakeMutex_);
  wakeUp_ = std::move(wakeUp);
}

void TAudioDevice::Wake() {
  const std::lock_guard lock(wakeMutex_);
  if (wakeUp_) wakeUp_();
}

void TAudioDevice::ChannelFinished(int) {
  if (TAudioDevice* device = gLive.load()) device->Wake();
}

void TAudioDevice::MusicFinished() {
  if (TAudioDevice* device = gLive.load()) device->Wake();
}

std::uint32_t TAudioDevice::RangeReached(std::uint32_t, void*) {
  // The owner notices that its MIDI has reached the end of its range.
  if (TAudioDevice* device = gLive.load()) device->Wake();
  return 0;
}

int TAudioDevice::TakeChannel() {
  if (freeChannels_.empty()) {
    const int more = Sdl().Mix_AllocateChannels(channelCount_ * 2);
    for (int channel = more - 1; channel >= channelCount_; --channel) freeChannels_.push_back(channel);
    channelCount_ = more;
  }
  if (freeChannels_.empty()) return -1;
  const int channel = freeChannels_.back();
  freeChannels_.pop_back();
  return channel;
}

void TAudioDevice::GiveBackChannel(int channel) {
  if (channel >= 0) freeChannels_.push_back(channel);
}

std::unique_ptr<TAudioTrack> TAudioDevice::Load(std::string_view sjisPath, TAudioLoadError& error) {
  error = TAudioLoadError::None;
  if (!Open()) {
    error = TAudioLoadError::NoDevice;
    return nullptr;
  }
  SDL_RWops* file = Sdl().SDL_RWFromFile(ToNativePath(sjisPath).c_str(), "rb");
  // Closed here: the mixer leaves the file open when it cannot read it.
  Mix_Chunk* chunk = file != nullptr ? Sdl().Mix_LoadWAV_RW(file, 0) : nullptr;
  if (file != nullptr) Sdl().SDL_RWclose(file);
  if (chunk == nullptr) {
    error = TAudioLoadError::NotAudio;
    return nullptr;
  }
  std::unique_ptr<TAudioTrack> track(new TAudioTrack(*this));
  track->whole_ = chunk;
  track->lengthMs_ = FramesToMs(chunk->alen / kFrameBytes);
  return track;
}

std::unique_ptr<TAudioTrack> TAudioDevice::LoadMidi(std::string smf, std::uint32_t lengthMs, TAudioLoadError& error) {
  error = TAudioLoadError::None;
  if (!Open()) {
    error = TAudioLoadError::NoDevice;
    return nullptr;
  }
  std::unique_ptr<TAudioTrack> track(new TAudioTrack(*this));
  track->midi_ = true;
  track->smf_ = std::move(smf);
  track->lengthMs_ = lengthMs;
  // Loaded once now, so that a file the synthesizer cannot read fails here.
  if (!track->StartMidi(track->smf_)) {
    error = TAudioLoadError::NotAudio;
    return nullptr;
  }
  return track;
}

void TAudioDevice::PlayWave(std::string_view sjisPath, bool loop) {
  StopWave();
  TAudioLoadError error = TAudioLoadError::None;
  wave_ = Load(sjisPath, error);
  if (wave_ && !wave_->Play(0, wave_->LengthMs(), loop)) wave_.reset();
}

void TAudioDevice::StopWave() { wave_.reset(); }

bool TAudioDevice::WavePlaysOnce() {
  return wave_ && !wave_->Looping() && wave_->State() == TAudioTrack::TState::Playing;
}

bool TAudioDevice::WavePlaying() { return wave_ && wave_->State() == TAudioTrack::TState::Playing; }

bool TAudioDevice::TakeWaveEnded() { return wave_ && wave_->TakeEnded(); }

void TAudioDevice::Beep() {
  if (!Open()) return;
  if (beepChunk_ == nullptr) {
    const int frames = kRate * kBeepMs / 1000;
    beepSamples_.resize(static_cast<std::size_t>(frames) * kChannels);
    for (int i = 0; i < frames; ++i) {
      // A sine with short ramps at both ends, so that it does not click.
      const double ramp = std::min({1.0, i / 400.0, (frames - i) / 400.0});
      const auto sample = static_cast<std::int16_t>(8000 * ramp * std::sin(2 * M_PI * kBeepHz * i / kRate));
      for (int c = 0; c < kChannels; ++c) beepSamples_[static_cast<std::size_t>(i) * kChannels + c] = sample;
    }
    beepChunk_ = Sdl().Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(beepSamples_.data()),
                                   static_cast<Uint32>(beepSamples_.size() * sizeof(std::int16_t)));
    beepChannel_ = TakeChannel();
  }
  if (beepChunk_ != nullptr && beepChannel_ >= 0) Sdl().Mix_PlayChannel(beepChannel_, beepChunk_, 0);
}

TAudioTrack::~TAudioTrack() {
  Halt();
  FreeMusic();
  if (whole_ != nullptr) Sdl().Mix_FreeChunk(whole_);
  device_.GiveBackChannel(channel_);
}

void TAudioTrack::DisarmRangeTimer() {
  if (rangeTimer_ != 0) {
    Sdl().SDL_RemoveTimer(rangeTimer_);
    rangeTimer_ = 0;
  }
}

void TAudioTrack::ArmRangeTimer(std::uint32_t ms) {
  DisarmRangeTimer();
  // A tick late rather than early: the owner then finds the end reached.
  rangeTimer_ = Sdl().SDL_AddTimer(ms + 1, &TAudioDevice::RangeReached, nullptr);
}

std::uint64_t TAudioTrack::ElapsedPosition() const { return basePosition_ + (Sdl().SDL_GetTicks64() - startTicks_); }

void TAudioTrack::Halt() {
  DisarmRangeTimer();
  if (midi_) {
    if (device_.musicOwner_ == this) {
      device_.musicOwner_ = nullptr;
      Sdl().Mix_HaltMusic();
    }
    return;
  }
  if (channel_ >= 0) Sdl().Mix_HaltChannel(channel_);
  if (part_ != nullptr) {
    Sdl().Mix_FreeChunk(part_);
    part_ = nullptr;
  }
}

void TAudioTrack::FreeMusic() {
  if (music_ == nullptr) return;
  if (device_.musicOwner_ == this) device_.musicOwner_ = nullptr;
  Sdl().Mix_FreeMusic(music_);
  music_ = nullptr;
}

bool TAudioTrack::StartMidi(std::string smf) {
  FreeMusic();
  playingSmf_ = std::move(smf);
  SDL_RWops* source = Sdl().SDL_RWFromConstMem(playingSmf_.data(), static_cast<int>(playingSmf_.size()));
  music_ = source != nullptr ? Sdl().Mix_LoadMUSType_RW(source, MUS_MID, 1) : nullptr;
  return music_ != nullptr;
}

bool TAudioTrack::Play(std::uint32_t fromMs, std::uint32_t toMs, bool loop, std::string midiFromHere) {
  Halt();
  ended_ = false;
  if (fromMs > lengthMs_) return false;
  toMs = std::min(toMs, lengthMs_);
  if (toMs < fromMs) return false;
  fromMs_ = fromMs;
  toMs_ = toMs;
  loop_ = loop;
  basePosition_ = fromMs;
  startTicks_ = Sdl().SDL_GetTicks64();
  const auto endAtOnce = [this] {
    // Nothing to play: it has ended already.
    state_ = TState::Stopped;
    ended_ = true;
    device_.Wake();
    return true;
  };
  if (toMs == fromMs) return endAtOnce();
  if (midi_) {
    if (music_ == nullptr || musicFromMs_ != fromMs) {
      if (!StartMidi(fromMs > 0 ? std::move(midiFromHere) : smf_)) return false;
      musicFromMs_ = fromMs;
    }
    if (music_ == nullptr) return false;
    device_.musicOwner_ = this;
    Sdl().Mix_VolumeMusic(MixerVolume(volume_));
    // The synthesizer rings on for seconds after the last event; the file
    // ends at its length, by the clock, and loops are played again from here.
    if (Sdl().Mix_PlayMusic(music_, 0) != 0) {
      device_.musicOwner_ = nullptr;
      return false;
    }
    // The clock starts once the music is loaded and sounding.
    startTicks_ = Sdl().SDL_GetTicks64();
    ArmRangeTimer(toMs - fromMs);
    state_ = TState::Playing;
    return true;
  }
  if (channel_ < 0) channel_ = device_.TakeChannel();
  const std::uint64_t first = MsToFrames(fromMs) * kFrameBytes;
  const std::uint64_t last = std::min<std::uint64_t>(MsToFrames(toMs) * kFrameBytes, whole_->alen);
  if (channel_ < 0 || last <= first) return channel_ >= 0 && endAtOnce();
  part_ = Sdl().Mix_QuickLoad_RAW(whole_->abuf + first, static_cast<Uint32>(last - first));
  if (part_ == nullptr) return false;
  Sdl().Mix_Volume(channel_, MixerVolume(volume_));
  if (Sdl().Mix_PlayChannel(channel_, part_, loop ? -1 : 0) < 0) return false;
  startTicks_ = Sdl().SDL_GetTicks64();
  state_ = TState::Playing;
  return true;
}

void TAudioTrack::Stop() {
  if (state_ == TState::Stopped) return;
  basePosition_ = PositionMs();
  state_ = TState::Stopped;
  Halt();
}

void TAudioTrack::Seek(std::uint32_t ms) {
  Stop();
  ended_ = false;
  basePosition_ = std::min(ms, lengthMs_);
}

void TAudioTrack::Pause() {
  if (State() != TState::Playing) return;
  basePosition_ = PositionMs();
  state_ = TState::Paused;
  if (midi_)
    Sdl().Mix_PauseMusic();
  else
    Sdl().Mix_Pause(channel_);
  DisarmRangeTimer();
}

void TAudioTrack::Resume() {
  if (state_ != TState::Paused) return;
  if (midi_ && device_.musicOwner_ != this) {
    // Another MIDI has taken the music channel meanwhile.
    state_ = TState::Stopped;
    return;
  }
  startTicks_ = Sdl().SDL_GetTicks64();
  state_ = TState::Playing;
  if (midi_) {
    Sdl().Mix_ResumeMusic();
    ArmRangeTimer(basePosition_ < toMs_ ? toMs_ - basePosition_ : 0);
  } else {
    Sdl().Mix_Resume(channel_);
  }
}

TAudioTrack::TState TAudioTrack::State() {
  if (state_ != TState::Playing) return state_;
  bool running = true;
  if (midi_) {
    if (device_.musicOwner_ != this) {
      // Taken over by another MIDI: stopped where it was, not ended.
      basePosition_ = PositionMs();
      state_ = TState::Stopped;
      Halt();
      return state_;
    }
    const bool reached = ElapsedPosition() >= toMs_;
    if (reached && loop_ && Sdl().Mix_PlayMusic(music_, 0) == 0) {
      basePosition_ = fromMs_;
      startTicks_ = Sdl().SDL_GetTicks64();
      ArmRangeTimer(toMs_ - fromMs_);
      return state_;
    }
    running = !reached && Sdl().Mix_PlayingMusic() != 0;
  } else {
    running = Sdl().Mix_Playing(channel_) != 0;
  }
  if (!running) {
    basePosition_ = toMs_;
    state_ = TState::Stopped;
    ended_ = true;
    Halt();
  }
  return state_;
}

bool TAudioTrack::TakeEnded() {
  State();
  const bool ended = ended_;
  ended_ = false;
  return ended;
}

std::uint32_t TAudioTrack::PositionMs() {
  if (state_ != TState::Playing) return basePosition_;
  const std::uint64_t position = ElapsedPosition();
  if (position < toMs_) return static_cast<std::uint32_t>(position);
  if (!loop_) return toMs_;
  const std::uint64_t span = toMs_ - fromMs_;
  return span == 0 ? fromMs_ : static_cast<std::uint32_t>(fromMs_ + (position - fromMs_) % span);
}

void TAudioTrack::SetVolume(int permille) {
  volume_ = std::clamp(permille, 0, 1000);
  if (midi_) {
    if (device_.musicOwner_ == this) Sdl().Mix_VolumeMusic(MixerVolume(volume_));
  } else if (channel_ >= 0) {
    Sdl().Mix_Volume(channel_, MixerVolume(volume_));
  }
}

void RingTerminalBell() {
  if (::isatty(STDERR_FILENO) == 1) {
    const ssize_t written = ::write(STDERR_FILENO, "\a", 1);
    (void)written;
  }
}

}  // namespace yura
