// The sound commands: 演奏, 繰り返し演奏, 演奏停止, 演奏状態, MCI送信, BEEP, MML演奏.
#include "commands/files/filenames.h"
#include "commands/registry/dispatch.h"
#include "commands/registry/families.h"
#include "commands/sound/mci.h"
#include "commands/sound/messages.h"
#include "commands/sound/mml.h"
#include "commands/sound/soundservice.h"
#include "core/errors.h"
#include "core/format.h"
#include "core/yurabase.h"
#include "engine/engine.h"
#include "platform/audio.h"
#include "platform/filesystem.h"
#include "platform/paths.h"

namespace yura {
namespace {

// The MIDI file of MML演奏, in the run's private temporary folder.
constexpr std::string_view kMmlFileName = "~yurahosi_with_torune_play.mid";

TSoundService& Sound(TEngine& engine) { return engine.Host().Sound(); }

std::string RepeatSetting(TEngine& engine) {
  const TNodeRef& node = engine.State().PlayRepeatNode;
  return node ? node->Value() : std::string("0");
}

bool IsWaveFile(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.size() - dot != 4) return false;
  const std::string_view extension = name.substr(dot + 1);
  auto is = [&](std::size_t i, char lower) { return extension[i] == lower || extension[i] == lower - 'a' + 'A'; };
  return is(0, 'w') && is(1, 'a') && is(2, 'v');
}

void PlayFile(TEngine& engine, const std::string& name) {
  TSoundService& sound = Sound(engine);
  const std::string path = ResolveForReading(engine, name);
  if (!FileExists(path)) engine.Raise(kMsgNoFile, {name});
  const std::string repeat = RepeatSetting(engine);
  // A wave file, or a file that is not there, leaves the media player and
  // the notification of its end alone: background music keeps repeating
  // while sound effects play.
  if (IsWaveFile(path)) {
    sound.Output().PlayWave(path, repeat != "0");
    return;
  }
  // Whatever the last play's end would have done is dropped.
  sound.DropPlayerNotification();
  engine.State().MediaState = repeat == "1";
  TMediaDevice& player = sound.Player();
  int error = player.Open(path);
  if (error == kMciOk) error = player.Play(0, std::nullopt, false);
  if (error != kMciOk) {
    player.Close();
    throw EPlainError(std::string(MciErrorText(error)));
  }
  sound.PlayerStarted(engine.State().MediaState);
}

// 演奏 (22).
void Play(TEngine& engine, THashNode&) { PlayFile(engine, engine.PopValue()); }

// 繰り返し演奏 (318): 演奏繰り返し is "1" for this one play, and comes back as
// it was however the play ends.
void PlayRepeating(TEngine& engine, THashNode&) {
  const std::string name = engine.PopValue();
  const TNodeRef node = engine.State().PlayRepeatNode;
  if (!node) return PlayFile(engine, name);
  const std::string saved = node->Value();
  node->SetValue("1");
  try {
    PlayFile(engine, name);
  } catch (...) {
    node->SetValue(saved);
    throw;
  }
  node->SetValue(saved);
}

// 演奏停止 (23).
void StopPlaying(TEngine& engine, THashNode&) {
  TSoundService& sound = Sound(engine);
  sound.DropPlayerNotification();
  TMediaDevice& player = sound.Player();
  if (player.Mode() == TMediaMode::Playing) {
    player.Seek(0);
    player.Stop();
  } else {
    sound.Output().StopWave();
  }
  player.Close();
}

// 演奏状態 (210).
void PlayingState(TEngine& engine, THashNode&) {
  const auto mode = static_cast<std::size_t>(Sound(engine).Player().Mode());
  engine.SetSore(std::string(mode < std::size(kModeTexts) ? kModeTexts[mode] : kModeTexts[0]), kTagString);
}

// MCI送信 (338): the reply, or "MCIエラー:" and the error's text; never a failure.
void SendMci(TEngine& engine, THashNode&) {
  const std::string command = engine.PopValue();
  int error = kMciOk;
  std::string reply = RunMciCommand(engine, Sound(engine), command, error);
  if (error != kMciOk) reply = std::string(kMciErrorPrefix) + std::string(MciErrorText(error));
  engine.SetSore(std::move(reply), kTagString);
}

// BEEP (409).
void Beep(TEngine& engine, THashNode&) {
  if (engine.Host().IsConsoleMode())
    RingTerminalBell();
  else
    Sound(engine).Output().Beep();
}

// MML演奏 (485): the tune becomes a MIDI file, which 演奏 plays.
void PlayMml(TEngine& engine, THashNode&) {
  const std::string mml = engine.PopValue();
  std::string smf, error;
  if (!CompileMml(mml, smf, error)) engine.Raise(kMsgMmlFrame, {error});
  TYuraBase& state = engine.State();
  const std::string& folder = state.TempFolder.Path();
  const std::string path = folder + std::string(kMmlFileName);
  // The same file every time: the last tune's file gives way.
  if (!folder.empty() && FileExists(path)) RemoveFile(path);
  if (folder.empty() || state.TempFolder.CreateFile(kMmlFileName, smf).empty())
    engine.Raise(kMsgMmlFrame, {FormatMessage(kMsgMmlCannotWrite, {path})});
  PlayFile(engine, path);
}

}  // namespace

void RegisterSoundHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(22, Play);
  dispatcher.Register(318, PlayRepeating);
  dispatcher.Register(23, StopPlaying);
  dispatcher.Register(210, PlayingState);
  dispatcher.Register(338, SendMci);
  dispatcher.Register(409, Beep);
  dispatcher.Register(485, PlayMml);
}

}  // namespace yura
