#include "commands/sound/mediadevice.h"

#include <fstream>

#include "commands/sound/messages.h"
#include "platform/filesystem.h"
#include "platform/paths.h"

namespace yura {

int TMediaDevice::Open(const std::string& sjisPath) {
  Close();
  // The first bytes tell a MIDI file, which is read here; the output reads
  // every other kind itself.
  std::ifstream head(ToNativePath(sjisPath), std::ios::binary);
  if (!head) return kMciFileNotFound;
  char magic[kMidiMagicBytes] = {};
  head.read(magic, sizeof magic);
  head.close();
  TAudioLoadError error = TAudioLoadError::None;
  std::unique_ptr<TAudioTrack> track;
  if (LooksLikeMidi(std::string_view(magic, sizeof magic))) {
    std::string bytes;
    if (!ReadWholeFile(sjisPath, bytes)) return kMciFileNotFound;
    std::optional<TMidiFile> midi = ReadMidiFile(bytes);
    if (!midi) return kMciInvalidFile;
    track = output_->LoadMidi(std::move(bytes), MidiLengthMs(*midi), error);
    if (track) midi_ = std::move(midi);
  } else {
    track = output_->Load(sjisPath, error);
  }
  if (!track) return error == TAudioLoadError::NoDevice ? kMciHardware : kMciInvalidFile;
  track_ = std::move(track);
  fileName_ = sjisPath;
  return kMciOk;
}

void TMediaDevice::Close() {
  track_.reset();
  midi_.reset();
}

int TMediaDevice::Play(std::optional<std::uint32_t> from, std::optional<std::uint32_t> to, bool loop) {
  if (!track_) return kMciInvalidDeviceName;
  const std::uint32_t start = from ? *from : PositionMs();
  const std::uint32_t end = to ? *to : track_->LengthMs();
  if (start > track_->LengthMs() || end > track_->LengthMs() || end < start) return kMciOutOfRange;
  std::string cut;
  if (midi_ && start > 0) cut = MidiFrom(*midi_, start);
  return track_->Play(start, end, loop, std::move(cut)) ? kMciOk : kMciHardware;
}

void TMediaDevice::Stop() {
  if (track_) track_->Stop();
}

void TMediaDevice::Pause() {
  if (track_) track_->Pause();
}

void TMediaDevice::Resume() {
  if (track_) track_->Resume();
}

int TMediaDevice::Seek(std::uint32_t ms) {
  if (!track_) return kMciInvalidDeviceName;
  if (ms > track_->LengthMs()) return kMciOutOfRange;
  track_->Seek(ms);
  return kMciOk;
}

TMediaMode TMediaDevice::Mode() {
  if (!track_) return TMediaMode::NotReady;
  switch (track_->State()) {
    case TAudioTrack::TState::Playing:
      return TMediaMode::Playing;
    case TAudioTrack::TState::Paused:
      return TMediaMode::Paused;
    default:
      return TMediaMode::Stopped;
  }
}

std::uint32_t TMediaDevice::LengthMs() const { return track_ ? track_->LengthMs() : 0; }
std::uint32_t TMediaDevice::PositionMs() { return track_ ? track_->PositionMs() : 0; }

void TMediaDevice::SetVolume(int permille) {
  if (track_) track_->SetVolume(permille);
}

int TMediaDevice::Volume() const { return track_ ? track_->Volume() : 1000; }

bool TMediaDevice::TakeEnded() { return track_ && track_->TakeEnded(); }
bool TMediaDevice::EndPending() { return track_ && track_->EndPending(); }
bool TMediaDevice::PlaysOnce() { return track_ && !track_->Looping() && Mode() == TMediaMode::Playing; }

}  // namespace yura
