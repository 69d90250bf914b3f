#include "commands/sound/soundservice.h"

#include "core/host.h"
#include "engine/engine.h"
#include "engine/events.h"

namespace yura {

TSoundService::TSoundService(THost& host, bool silent)
    : host_(host), output_(TAudioDevice::Acquire(silent)), player_(output_) {
  probeId_ = host_.EventSources().Add([this] { return Armed(); });
}

TSoundService::~TSoundService() {
  host_.EventSources().Remove(probeId_);
  output_->SetWakeUp(nullptr);
  mciDevices_.clear();
  player_.Close();
  output_->StopWave();
}

void TSoundService::SetWakeUp(std::function<void()> wakeUp) {
  if (!wakeUp) {
    output_->SetWakeUp(nullptr);
    return;
  }
  // Many ends at once bring one poll.
  output_->SetWakeUp([this, wakeUp = std::move(wakeUp)] {
    if (!wakeQueued_.exchange(true)) wakeUp();
  });
}

bool TSoundService::Armed() {
  // A sound that plays once can still end and notify; a repeating one
  // cannot end by itself.
  if (notificationPending_) return true;
  if (notifyArmed_ && player_.EndPending()) return true;
  if (player_.PlaysOnce() && !playerRepeats_) return true;
  if (output_->WavePlaysOnce()) return true;
  for (auto& [alias, entry] : mciDevices_)
    if (entry.Device->PlaysOnce()) return true;
  return false;
}

void TSoundService::PlayerStarted(bool repeat) {
  ++playGeneration_;
  playerRepeats_ = repeat;
  notifyArmed_ = true;
}

void TSoundService::Poll(TEngine& engine) {
  wakeQueued_ = false;
  bool changed = output_->TakeWaveEnded();
  for (auto& [alias, entry] : mciDevices_) changed = entry.Device->TakeEnded() || changed;
  if (player_.TakeEnded() && notifyArmed_) {
    notifyArmed_ = false;
    notificationPending_ = true;
    const std::uint64_t generation = playGeneration_;
    engine.Events().PostNotification([this, generation] { PlayerEnded(generation); });
  }
  if (changed) host_.EventSourcesChanged();
}

void TSoundService::PlayerEnded(std::uint64_t generation) {
  notificationPending_ = false;
  // Only the end of the play that is still the player's counts: a sound
  // stopped or replaced since never starts again on its own.
  if (generation == playGeneration_ && player_.IsOpen()) {
    if (playerRepeats_ && player_.Play(0, std::nullopt, false) == 0) {
      notifyArmed_ = true;
    } else {
      player_.Close();
    }
  }
  host_.EventSourcesChanged();
}

}  // namespace yura
