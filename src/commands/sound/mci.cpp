#include "commands/sound/mci.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "commands/files/filenames.h"
#include "commands/sound/messages.h"
#include "commands/sound/soundservice.h"
#include "core/yurabase.h"
#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "source/sjis.h"

namespace yura {
namespace {

constexpr std::string_view kDeviceTypes[] = {"waveaudio", "sequencer", "mpegvideo", "avivideo"};
// Commands of the interface that these devices do not carry out.
constexpr std::string_view kUnsupportedVerbs[] = {
    "record", "save",  "cue",    "capability", "info",    "sysinfo", "window",  "where",   "put",
    "load",   "delete", "cut",   "copy",       "paste",   "undo",    "signal",  "spin",    "step",
    "realize", "update", "configure", "freeze", "unfreeze", "escape", "break", "sound",   "list",
    "settimecode", "settuner", "monitor", "quality", "reserve", "restore", "setvideo", "mark", "index"};
constexpr std::string_view kDeviceVerbs[] = {"play", "stop",   "pause", "resume", "seek",
                                             "close", "status", "set",   "setaudio"};
constexpr std::uint32_t kWaitSliceMs = 10;

struct TToken {
  std::string Text;   // as written, quotes removed
  std::string Lower;  // ASCII letters in lower case, for keywords
};

struct TMciFault {
  int Code;
};

template <std::size_t N>
bool OneOf(const std::string& word, const std::string_view (&list)[N]) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); i += CharLengthAt(out, i))
    if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
  return out;
}

std::vector<TToken> Tokenize(std::string_view command) {
  std::vector<TToken> tokens;
  std::size_t i = 0;
  while (i < command.size()) {
    if (command[i] == ' ' || command[i] == '\t' || command[i] == '\r' || command[i] == '\n') {
      ++i;
      continue;
    }
    std::string text;
    if (command[i] == '"') {
      const std::size_t close = command.find('"', i + 1);
      if (close == std::string_view::npos) throw TMciFault{kMciNoClosingQuote};
      text = command.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const std::size_t start = i;
      while (i < command.size() && command[i] != ' ' && command[i] != '\t' && command[i] != '\r' &&
             command[i] != '\n')
        i += CharLengthAt(command, i);
      text = command.substr(start, std::min(i, command.size()) - start);
    }
    tokens.push_back({text, AsciiLower(text)});
  }
  return tokens;
}

// The words after the device name, with the flags every command takes
// (wait, notify) taken out.
struct TArguments {
  std::vector<TToken> Words;
  bool Wait = false;
};

TArguments ArgumentsOf(const std::vector<TToken>& tokens) {
  TArguments arguments;
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    if (tokens[i].Lower == "wait")
      arguments.Wait = true;
    else if (tokens[i].Lower != "notify")
      arguments.Words.push_back(tokens[i]);
  }
  return arguments;
}

std::uint32_t NumberAt(const std::vector<TToken>& words, std::size_t i) {
  if (i >= words.size()) throw TMciFault{kMciMissingParameter};
  const std::string& text = words[i].Text;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) throw TMciFault{kMciBadInteger};
  return value;
}

class TMciCommand {
 public:
  TMciCommand(TEngine& engine, TSoundService& sound, std::vector<TToken> tokens)
      : engine_(engine), sound_(sound), tokens_(std::move(tokens)) {}

  std::string Run() {
    if (tokens_.empty()) throw TMciFault{kMciMissingCommandString};
    const std::string& verb = tokens_[0].Lower;
    const bool device = OneOf(verb, kDeviceVerbs);
    if (verb != "open" && !device && !OneOf(verb, kUnsupportedVerbs)) throw TMciFault{kMciUnrecognizedCommand};
    if (tokens_.size() < 2) throw TMciFault{kMciMissingDeviceName};
    if (verb == "open") return Open();
    if (!device) throw TMciFault{kMciUnsupportedFunction};
    const TArguments arguments = ArgumentsOf(tokens_);
    if (tokens_[1].Lower == "all" && (verb == "close" || verb == "stop")) {
      if (!arguments.Words.empty()) throw TMciFault{kMciUnrecognizedKeyword};
      for (auto& [alias, entry] : sound_.MciDevices()) entry.Device->Stop();
      if (verb == "close") sound_.MciDevices().clear();
      return {};
    }
    auto found = sound_.MciDevices().find(tokens_[1].Lower);
    if (found == sound_.MciDevices().end()) throw TMciFault{kMciInvalidDeviceName};
    TMediaDevice& media = *found->second.Device;
    const std::vector<TToken>& words = arguments.Words;
    if (verb == "play") return Play(media, arguments);
    if (verb == "status") return Status(media, words);
    if (verb == "seek") return Seek(media, words);
    if (verb == "set") return Set(words);
    if (verb == "setaudio") return SetAudio(media, words);
    if (!words.empty()) throw TMciFault{kMciUnrecognizedKeyword};
    if (verb == "stop") {
      media.Stop();
    } else if (verb == "pause") {
      media.Pause();
    } else if (verb == "resume") {
      media.Resume();
    } else if (verb == "close") {
      sound_.MciDevices().erase(found);
    }
    return {};
  }

 private:
  std::string Open() {
    std::string element = tokens_[1].Text;
    if (const std::size_t bang = element.find('!'); bang != std::string::npos) element.erase(0, bang + 1);
    std::string alias;
    for (std::size_t i = 2; i < tokens_.size(); ++i) {
      const std::string& word = tokens_[i].Lower;
      if (word == "type" || word == "alias") {
        if (i + 1 >= tokens_.size()) throw TMciFault{kMciMissingStringArgument};
        ++i;
        if (word == "alias")
          alias = tokens_[i].Lower;
        else if (!OneOf(tokens_[i].Lower, kDeviceTypes))
          throw TMciFault{kMciInvalidDeviceName};
      } else if (word != "shareable" && word != "wait" && word != "notify") {
        throw TMciFault{kMciUnrecognizedKeyword};
      }
    }
    const std::string lowerElement = AsciiLower(element);
    if (lowerElement == "new") throw TMciFault{kMciUnsupportedFunction};
    if (element.empty() || OneOf(lowerElement, kDeviceTypes)) throw TMciFault{kMciFilenameRequired};
    const std::string name = alias.empty() ? AsciiLower(tokens_[1].Text) : alias;
    if (sound_.MciDevices().contains(name)) throw TMciFault{alias.empty() ? kMciDeviceOpen : kMciDuplicateAlias};
    const std::string path = ResolveForReading(engine_, element);
    if (!FileExists(path)) throw TMciFault{kMciFileNotFound};
    auto media = std::make_unique<TMediaDevice>(sound_.SharedOutput());
    if (const int error = media->Open(path); error != kMciOk) throw TMciFault{error};
    const int id = sound_.NextMciId();
    sound_.MciDevices().emplace(name, TMciDevice{id, std::move(media)});
    return std::to_string(id);
  }

  std::string Play(TMediaDevice& media, const TArguments& arguments) {
    std::optional<std::uint32_t> from, to;
    bool repeat = false;
    const std::vector<TToken>& words = arguments.Words;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i].Lower == "from")
        from = NumberAt(words, ++i);
      else if (words[i].Lower == "to")
        to = NumberAt(words, ++i);
      else if (words[i].Lower == "repeat")
        repeat = true;
      else
        throw TMciFault{kMciUnrecognizedKeyword};
    }
    if (const int error = media.Play(from, to, repeat); error != kMciOk) throw TMciFault{error};
    if (arguments.Wait) {
      // Windows stay responsive; a stop of the run ends the wait.
      TYuraBase& state = engine_.State();
      while (media.Mode() == TMediaMode::Playing && !state.StopRequested) {
        engine_.Host().ProcessEvents();
        SleepMilliseconds(kWaitSliceMs);
      }
    }
    return {};
  }

  std::string Seek(TMediaDevice& media, const std::vector<TToken>& words) {
    if (words.empty() || words[0].Lower != "to") throw TMciFault{kMciMissingParameter};
    if (words.size() > 2) throw TMciFault{kMciUnrecognizedKeyword};
    std::uint32_t target = 0;
    if (words.size() > 1 && words[1].Lower == "end")
      target = media.LengthMs();
    else if (words.size() > 1 && words[1].Lower == "start")
      target = 0;
    else
      target = NumberAt(words, 1);
    if (const int error = media.Seek(target); error != kMciOk) throw TMciFault{error};
    return {};
  }

  std::string Status(TMediaDevice& media, const std::vector<TToken>& words) {
    if (words.empty()) throw TMciFault{kMciMissingParameter};
    std::string item;
    for (const TToken& word : words) item += (item.empty() ? "" : " ") + word.Lower;
    if (item == "mode") return ModeText(media.Mode());
    if (item == "length") return std::to_string(media.LengthMs());
    if (item == "position") return std::to_string(media.PositionMs());
    if (item == "start position") return "0";
    if (item == "ready" || item == "media present") return media.IsOpen() ? "true" : "false";
    if (item == "time format") return "milliseconds";
    if (item == "volume") return std::to_string(media.Volume());
    if (item == "number of tracks" || item == "current track") return "1";
    throw TMciFault{kMciUnrecognizedKeyword};
  }

  static std::string ModeText(TMediaMode mode) {
    switch (mode) {
      case TMediaMode::Stopped:
        return "stopped";
      case TMediaMode::Playing:
        return "playing";
      case TMediaMode::Recording:
        return "recording";
      case TMediaMode::Seeking:
        return "seeking";
      case TMediaMode::Paused:
        return "paused";
      case TMediaMode::Open:
        return "open";
      default:
        return "not ready";
    }
  }

  std::string Set(const std::vector<TToken>& words) {
    // Times are milliseconds, the one format these devices keep.
    if (words.size() >= 2 && words[0].Lower == "time" && words[1].Lower == "format") {
      if (words.size() != 3) throw TMciFault{words.size() < 3 ? kMciMissingParameter : kMciUnrecognizedKeyword};
      if (words[2].Lower != "milliseconds" && words[2].Lower != "ms") throw TMciFault{kMciBadTimeFormat};
      return {};
    }
    if (words.empty()) throw TMciFault{kMciMissingParameter};
    if (words[0].Lower == "audio" || words[0].Lower == "door" || words[0].Lower == "video")
      throw TMciFault{kMciUnsupportedFunction};
    throw TMciFault{kMciUnrecognizedKeyword};
  }

  std::string SetAudio(TMediaDevice& media, const std::vector<TToken>& words) {
    if (words.empty()) throw TMciFault{kMciMissingParameter};
    if (words[0].Lower != "volume") throw TMciFault{kMciUnrecognizedKeyword};
    const std::size_t at = (words.size() > 1 && words[1].Lower == "to") ? 2 : 1;
    if (words.size() > at + 1) throw TMciFault{kMciUnrecognizedKeyword};
    const std::uint32_t volume = NumberAt(words, at);
    if (volume > 1000) throw TMciFault{kMciOutOfRange};
    media.SetVolume(static_cast<int>(volume));
    return {};
  }

  TEngine& engine_;
  TSoundService& sound_;
  std::vector<TToken> tokens_;
};

}  // namespace

std::string RunMciCommand(TEngine& engine, TSoundService& sound, std::string_view command, int& error) {
  error = kMciOk;
  try {
    return TMciCommand(engine, sound, Tokenize(command)).Run();
  } catch (const TMciFault& fault) {
    error = fault.Code;
    return {};
  }
}

}  // namespace yura
