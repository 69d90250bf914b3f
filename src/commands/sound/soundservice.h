// What the sound commands keep while a script runs: the sound output, the
// media player of 演奏 with its end-of-play notification, the wave player and
// the devices MCI送信 opened. The host makes one and lets it know, from its
// own thread, when the output says that a sound may have ended.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "commands/sound/mediadevice.h"
#include "platform/audio.h"

namespace yura {

class TEngine;
class THost;

// A device opened by MCI送信, under its alias.
struct TMciDevice {
  int Id = 0;
  std::unique_ptr<TMediaDevice> Device;
};

class TSoundService {
 public:
  // `silent`: console mode, where sound plays on the silent driver unless
  // the user named one.
  TSoundService(THost& host, bool silent);
  ~TSoundService();
  TSoundService(const TSoundService&) = delete;
  TSoundService& operator=(const TSoundService&) = delete;

  // The host's hand-over: run on the output's thread, it must bring a call
  // of Poll onto the host's thread.
  void SetWakeUp(std::function<void()> wakeUp);
  // On the host's thread: what has ended. The media player's end enters the
  // interpreter as a notification of the event runner.
  void Poll(TEngine& engine);

  TAudioDevice& Output() { return *output_; }

  // --- The media player of 演奏 ---
  TMediaDevice& Player() { return player_; }
  // A play has started that notifies its end; `repeat` plays it again then.
  void PlayerStarted(bool repeat);
  // Whatever comes of an earlier play's end is dropped (演奏停止, a new 演奏).
  void DropPlayerNotification() { ++playGeneration_; }

  // --- MCI送信 ---
  std::map<std::string, TMciDevice>& MciDevices() { return mciDevices_; }
  int NextMciId() { return ++lastMciId_; }
  std::shared_ptr<TAudioDevice> SharedOutput() { return output_; }

 private:
  void PlayerEnded(std::uint64_t generation);
  bool Armed();

  THost& host_;
  std::shared_ptr<TAudioDevice> output_;
  TMediaDevice player_;
  bool playerRepeats_ = false;
  bool notifyArmed_ = false;
  bool notificationPending_ = false;
  std::uint64_t playGeneration_ = 0;
  std::map<std::string, TMciDevice> mciDevices_;
  int lastMciId_ = 0;
  std::size_t probeId_ = 0;
  std::atomic<bool> wakeQueued_{false};
};

}  // namespace yura
