// The sound output: SDL's mixer with FluidSynth for MIDI. Sampled sounds
// (WAV, OGG, MP3, FLAC, whatever the installed mixer reads) are decoded whole
// and play each on a channel of their own, so any number sound at once; MIDI
// streams through the mixer's one music channel, so one MIDI plays at a time
// (a newer MIDI takes the channel from the older one).
//
// Where no sound device opens, and in console mode unless SDL_AUDIODRIVER
// names a driver, the output is SDL's silent driver, which consumes sound in
// real time: positions and ends come exactly as with a loudspeaker.
//
// Threads: the mixer calls back on its own thread; those calls only run the
// wake-up function. Everything else is called from one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace yura {

class TAudioTrack;

enum class TAudioLoadError { None, NotAudio, NoDevice };

class TAudioDevice {
 public:
  // The one output of the process, shared by its users; `silent` asks for
  // the silent driver when the user named none.
  static std::shared_ptr<TAudioDevice> Acquire(bool silent);
  ~TAudioDevice();
  TAudioDevice(const TAudioDevice&) = delete;
  TAudioDevice& operator=(const TAudioDevice&) = delete;

  // Opens the output on first use; false when not even the silent one opens.
  bool Open();
  // A sampled sound file ready to play, or nothing with the reason.
  std::unique_ptr<TAudioTrack> Load(std::string_view sjisPath, TAudioLoadError& error);
  // A standard MIDI file (its bytes) whose length the caller has measured.
  std::unique_ptr<TAudioTrack> LoadMidi(std::string smf, std::uint32_t lengthMs, TAudioLoadError& error);

  // Run on the mixer's thread whenever a sound may have ended (and when a
  // MIDI reaches the end of its range, which the clock decides); it must
  // only hand over to the thread that owns the sounds.
  void SetWakeUp(std::function<void()> wakeUp);

  // The wave player: one sound at a time, a new one taking the place of the
  // last; a file it cannot play is passed over in silence.
  void PlayWave(std::string_view sjisPath, bool loop);
  void StopWave();
  // True while the wave player plays a sound that will end by itself.
  bool WavePlaysOnce();
  bool WavePlaying();
  // True once after the wave player's sound has ended by itself.
  bool TakeWaveEnded();

  // A short tone: the message beep.
  void Beep();

 private:
  friend class TAudioTrack;
  explicit TAudioDevice(bool silent) : silent_(silent) {}
  int TakeChannel();
  void GiveBackChannel(int channel);
  void Wake();
  static void ChannelFinished(int channel);
  static void MusicFinished();
  static std::uint32_t RangeReached(std::uint32_t interval, void* context);

  bool silent_;
  bool tried_ = false;
  bool open_ = false;
  int channelCount_ = 0;
  std::vector<int> freeChannels_;
  int beepChannel_ = -1;
  std::vector<std::int16_t> beepSamples_;
  Mix_Chunk* beepChunk_ = nullptr;
  TAudioTrack* musicOwner_ = nullptr;
  std::unique_ptr<TAudioTrack> wave_;
  std::mutex wakeMutex_;
  std::function<void()> wakeUp_;
};

// One loaded sound on a voice of its own. Positions are milliseconds.
class TAudioTrack {
 public:
  enum class TState { Stopped, Playing, Paused };

  ~TAudioTrack();
  TAudioTrack(const TAudioTrack&) = delete;
  TAudioTrack& operator=(const TAudioTrack&) = delete;

  bool IsMidi() const { return midi_; }
  std::uint32_t LengthMs() const { return lengthMs_; }
  // Plays from `fromMs` up to `toMs` (the end when past it), over and over
  // when `loop`; false when the sound cannot start there. A MIDI that starts
  // part-way plays `midiFromHere`: the file cut at `fromMs`.
  bool Play(std::uint32_t fromMs, std::uint32_t toMs, bool loop, std::string midiFromHere = {});
  // Stops where it is.
  void Stop();
  // Stops and stands at `ms` (at most the end).
  void Seek(std::uint32_t ms);
  void Pause();
  void Resume();
  // Notices a natural end: a playing sound that has run out is stopped.
  TState State();
  // True once after a natural end.
  bool TakeEnded();
  // A natural end not yet taken.
  bool EndPending() {
    State();
    return ended_;
  }
  std::uint32_t PositionMs();
  // 0 silent .. 1000 full.
  void SetVolume(int permille);
  int Volume() const { return volume_; }
  bool Looping() const { return loop_; }

 private:
  friend class TAudioDevice;
  explicit TAudioTrack(TAudioDevice& device) : device_(device) {}
  void Halt();
  void ArmRangeTimer(std::uint32_t ms);
  void DisarmRangeTimer();
  // Where the sound would stand by the clock, loops not counted.
  std::uint64_t ElapsedPosition() const;
  bool StartMidi(std::string smf);
  void FreeMusic();

  // Its users keep the device alive longer than the track.
  TAudioDevice& device_;
  // Sampled: the whole sound decoded, and the part of it that plays.
  Mix_Chunk* whole_ = nullptr;
  Mix_Chunk* part_ = nullptr;
  int channel_ = -1;
  // MIDI: the file's bytes (the music reads from them) and the music.
  bool midi_ = false;
  std::string smf_;
  std::string playingSmf_;
  _Mix_Music* music_ = nullptr;
  std::uint32_t musicFromMs_ = 0;  // where the loaded music begins
  int rangeTimer_ = 0;

  std::uint32_t lengthMs_ = 0;
  TState state_ = TState::Stopped;
  bool ended_ = false;
  bool loop_ = false;
  std::uint32_t fromMs_ = 0, toMs_ = 0;
  // Where the sound stood when it last started or stopped, and when it started.
  std::uint32_t basePosition_ = 0;
  std::uint64_t startTicks_ = 0;
  int volume_ = 1000;
};

// Console mode's beep: the BEL character on standard error when that is a
// terminal, else nothing.
void RingTerminalBell();

}  // namespace yura
