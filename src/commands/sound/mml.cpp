#include "commands/sound/mml.h"

#include <algorithm>
#include <vector>

#include "commands/sound/messages.h"
#include "commands/sound/midifile.h"
#include "core/format.h"
#include "source/sjis.h"

namespace yura {
namespace {

constexpr int kTicksPerQuarter = 480;
constexpr int kWholeNote = kTicksPerQuarter * 4;
constexpr int kMaxParts = 15;
constexpr int kDrumChannel = 9;
// A delta time of a MIDI file has 28 bits; whole tunes stay below that.
constexpr std::uint64_t kMaxTicks = 0x0FFFFFFF;
// Loops inside loops could run for ever without a note: the steps are counted.
constexpr std::uint64_t kMaxSteps = 20'000'000;
constexpr std::size_t kMaxEvents = 2'000'000;
constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g

// One character of the text: the byte (0 for a double-byte one) and where
// it stands, counted in characters from 1.
struct TChar {
  char Byte;
  std::size_t Position;
  std::string_view Text;
};

struct TFault {
  std::string Message;
};

[[noreturn]] void Fail(std::string_view messageTemplate, const TChar& at) {
  throw TFault{FormatMessage(messageTemplate, {std::to_string(at.Position), at.Text})};
}

// The parts of the text, blanks left out.
std::vector<std::vector<TChar>> SplitParts(std::string_view mml) {
  std::vector<std::vector<TChar>> parts(1);
  std::size_t position = 0;
  for (std::size_t i = 0; i < mml.size();) {
    const std::size_t length = CharLengthAt(mml, i);
    const std::string_view text = mml.substr(i, length);
    ++position;
    i += length;
    if (text == " " || text == "\t" || text == "\r" || text == "\n" || text == "　") continue;
    if (text == ";") {
      parts.emplace_back();
      continue;
    }
    parts.back().push_back({length == 1 ? text[0] : '\0', position, text});
  }
  std::erase_if(parts, [](const std::vector<TChar>& part) { return part.empty(); });
  return parts;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class TPartCompiler {
 public:
  TPartCompiler(const std::vector<TChar>& text, int channel, TMidiTrack& track,
                std::vector<std::pair<std::uint64_t, std::uint32_t>>& tempo)
      : text_(text), channel_(channel), track_(track), tempo_(tempo) {}

  void Compile() {
    MatchLoops();
    std::size_t i = 0;
    while (i < text_.size()) {
      if (++steps_ > kMaxSteps) Fail(kMsgMmlTooLong, text_[i]);
      const TChar& at = text_[i];
      const char c = Lower(at.Byte);
      ++i;
      if (c >= 'a' && c <= 'g') {
        Note(at, kSemitones[c - 'a'], i);
      } else if (c == 'r') {
        const std::uint64_t length = Length(at, i);
        CloseNote();
        tie_ = false;
        Advance(length, at);
      } else if (c == 'o') {
        octave_ = static_cast<int>(Number(at, i, 0, 10));
      } else if (c == '>') {
        ++octave_;
      } else if (c == '<') {
        --octave_;
      } else if (c == 'l') {
        defaultLength_ = Length(at, i, true);
      } else if (c == 't') {
        const std::uint64_t bpm = Number(at, i, 4, 1000);
        tempo_.emplace_back(tick_, static_cast<std::uint32_t>(60'000'000 / bpm));
      } else if (c == 'v') {
        velocity_ = static_cast<int>((Number(at, i, 0, 15) * 127 + 7) / 15);
      } else if (c == '@') {
        const std::uint64_t program = Number(at, i, 1, 128);
        Emit({static_cast<char>(0xC0 | channel_), static_cast<char>(program - 1)}, at);
      } else if (c == '&') {
        tie_ = true;
      } else if (c == '[') {
        const std::size_t close = closeOf_[i - 1];
        loops_.push_back({i - 1, countOf_[close] - 1});
      } else if (c == ']') {
        TLoop& loop = loops_.back();
        if (loop.Left > 0) {
          --loop.Left;
          i = loop.Open + 1;
        } else {
          i = afterClose_[i - 1];
          loops_.pop_back();
        }
      } else if (c == ':') {
        if (loops_.empty()) Fail(kMsgMmlStrayBreak, at);
        if (loops_.back().Left == 0) {
          i = afterClose_[closeOf_[loops_.back().Open]];
          loops_.pop_back();
        }
      } else {
        Fail(kMsgMmlBadCharacter, at);
      }
    }
    CloseNote();
    track_.EndTick = tick_;
  }

 private:
  struct TLoop {
    std::size_t Open;
    std::uint64_t Left;  // times round still to go after this one
  };

  // Pairs the brackets and reads each loop's count.
  void MatchLoops() {
    closeOf_.assign(text_.size(), 0);
    countOf_.assign(text_.size(), 0);
    afterClose_.assign(text_.size(), 0);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (text_[i].Byte == '[') {
        open.push_back(i);
      } else if (text_[i].Byte == ']') {
        if (open.empty()) Fail(kMsgMmlStrayClose, text_[i]);
        closeOf_[open.back()] = i;
        open.pop_back();
        std::size_t next = i + 1;
        countOf_[i] = HasNumber(next) ? Number(text_[i], next, 1, 999) : 2;
        afterClose_[i] = next;
      }
    }
    if (!open.empty()) Fail(kMsgMmlUnclosedLoop, text_[open.back()]);
  }

  bool HasNumber(std::size_t i) const { return i < text_.size() && IsDigit(text_[i].Byte); }

  // A number that must follow `command`, within [low, high].
  std::uint64_t Number(const TChar& command, std::size_t& i, std::uint64_t low, std::uint64_t high) {
    if (!HasNumber(i)) Fail(kMsgMmlNoNumber, command);
    std::uint64_t value = 0;
    while (HasNumber(i)) {
      value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(text_[i].Byte - '0'), 1'000'000);
      ++i;
    }
    if (value < low || value > high) Fail(kMsgMmlBadNumber, command);
    return value;
  }

  // A length after `command` (1 whole, 4 quarter, ...; none: the default
  // unless `required`) and its dots.
  std::uint64_t Length(const TChar& command, std::size_t& i, bool required = false) {
    std::uint64_t ticks = defaultLength_;
    if (required || HasNumber(i)) ticks = kWholeNote / Number(command, i, 1, kWholeNote);
    std::uint64_t added = ticks;
    while (i < text_.size() && text_[i].Byte == '.') {
      added /= 2;
      ticks += added;
      ++i;
    }
    return ticks;
  }

  void Note(const TChar& at, int semitone, std::size_t& i) {
    int pitch = semitone;
    while (i < text_.size() && (text_[i].Byte == '+' || text_[i].Byte == '#' || text_[i].Byte == '-')) {
      pitch += text_[i].Byte == '-' ? -1 : 1;
      ++i;
    }
    const std::uint64_t length = Length(at, i);
    pitch += (octave_ + 1) * 12;
    if (pitch < 0 || pitch > 127) Fail(kMsgMmlNoteRange, at);
    const bool tied = tie_ && open_ && openPitch_ == pitch;
    tie_ = false;
    if (!tied) {
      CloseNote();
      if (velocity_ > 0) {
        Emit({static_cast<char>(0x90 | channel_), static_cast<char>(pitch), static_cast<char>(velocity_)}, at);
        open_ = true;
        openPitch_ = pitch;
      }
    }
    Advance(length, at);
  }

  void CloseNote() {
    if (!open_) return;
    open_ = false;
    track_.Events.push_back({tick_, {static_cast<char>(0x80 | channel_), static_cast<char>(openPitch_), '\0'}});
  }

  void Emit(std::string bytes, const TChar& at) {
    if (track_.Events.size() >= kMaxEvents) Fail(kMsgMmlTooLong, at);
    track_.Events.push_back({tick_, std::move(bytes)});
  }

  void Advance(std::uint64_t ticks, const TChar& at) {
    tick_ += ticks;
    if (tick_ > kMaxTicks) Fail(kMsgMmlTooLong, at);
  }

  const std::vector<TChar>& text_;
  int channel_;
  TMidiTrack& track_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>>& tempo_;
  std::vector<std::size_t> closeOf_, afterClose_;
  std::vector<std::uint64_t> countOf_;
  std::vector<TLoop> loops_;
  std::uint64_t steps_ = 0;
  std::uint64_t tick_ = 0;
  std::uint64_t defaultLength_ = kTicksPerQuarter;
  int octave_ = 4;
  int velocity_ = (8 * 127 + 7) / 15;
  bool tie_ = false;
  bool open_ = false;
  int openPitch_ = 0;
};

void AppendTempo(TMidiTrack& conductor, std::uint64_t tick, std::uint32_t microseconds) {
  std::string bytes = "\xFF\x51\x03";
  bytes.push_back(static_cast<char>((microseconds >> 16) & 0xFF));
  bytes.push_back(static_cast<char>((microseconds >> 8) & 0xFF));
  bytes.push_back(static_cast<char>(microseconds & 0xFF));
  conductor.Events.push_back({tick, std::move(bytes)});
}

}  // namespace

bool CompileMml(std::string_view sjisMml, std::string& smf, std::string& error) {
  try {
    const std::vector<std::vector<TChar>> parts = SplitParts(sjisMml);
    if (parts.size() > static_cast<std::size_t>(kMaxParts)) throw TFault{std::string(kMsgMmlTooManyParts)};
    TMidiFile file;
    file.Format = 1;
    file.Division = kTicksPerQuarter;
    file.Tracks.resize(parts.size() + 1);
    std::vector<std::pair<std::uint64_t, std::uint32_t>> tempo;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const int channel = static_cast<int>(k) < kDrumChannel ? static_cast<int>(k) : static_cast<int>(k) + 1;
      TPartCompiler(parts[k], channel, file.Tracks[k + 1], tempo).Compile();
    }
    // The conductor track: 120 at the start unless a part says otherwise;
    // of several changes at one tick the last one counts.
    std::stable_sort(tempo.begin(), tempo.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    TMidiTrack& conductor = file.Tracks[0];
    if (tempo.empty() || tempo.front().first != 0) AppendTempo(conductor, 0, 500000);
    for (std::size_t i = 0; i < tempo.size(); ++i)
      if (i + 1 == tempo.size() || tempo[i + 1].first != tempo[i].first)
        AppendTempo(conductor, tempo[i].first, tempo[i].second);
    for (const TMidiTrack& track : file.Tracks) conductor.EndTick = std::max(conductor.EndTick, track.EndTick);
    smf = WriteMidiFile(file);
    return true;
  } catch (const TFault& fault) {
    error = fault.Message;
    return false;
  }
}

}  // namespace yura
