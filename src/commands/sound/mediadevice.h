// One device of the multimedia interface: a sound file opened, then played,
// paused, sought and closed. The media player of 演奏 is one, and so is every
// device that MCI送信 opens.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commands/sound/midifile.h"
#include "platform/audio.h"

namespace yura {

// In the order the media player numbers them.
enum class TMediaMode { NotReady = 0, Stopped, Playing, Recording, Seeking, Paused, Open };

class TMediaDevice {
 public:
  explicit TMediaDevice(std::shared_ptr<TAudioDevice> output) : output_(std::move(output)) {}

  // Opens a file (a closed device first); the multimedia error number, 0 on success.
  int Open(const std::string& sjisPath);
  void Close();
  bool IsOpen() const { return track_ != nullptr; }
  const std::string& FileName() const { return fileName_; }

  // Plays from `from` (where it stands when not given) to `to` (the end when
  // not given); with `loop` over and over.
  int Play(std::optional<std::uint32_t> from, std::optional<std::uint32_t> to, bool loop);
  void Stop();
  void Pause();
  void Resume();
  int Seek(std::uint32_t ms);

  TMediaMode Mode();
  std::uint32_t LengthMs() const;
  std::uint32_t PositionMs();
  void SetVolume(int permille);
  int Volume() const;

  // True once after the sound has ended by itself.
  bool TakeEnded();
  bool EndPending();
  // Playing, and will end by itself.
  bool PlaysOnce();

 private:
  // Declared first: the track goes before the output it plays on.
  std::shared_ptr<TAudioDevice> output_;
  std::unique_ptr<TAudioTrack> track_;
  std::optional<TMidiFile> midi_;
  std::string fileName_;
};

}  // namespace yura
