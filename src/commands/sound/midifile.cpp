#include "commands/sound/midifile.h"

#include <algorithm>
#include <cmath>

namespace yura {
namespace {

constexpr std::uint32_t kDefaultTempo = 500000;  // microseconds a quarter note: 120 beats a minute

std::uint32_t Big32(std::string_view bytes, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
         static_cast<unsigned char>(bytes[at + 3]);
}
std::uint16_t Big16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                    static_cast<unsigned char>(bytes[at + 1]));
}
std::uint32_t Little32(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24);
}
void AppendBig(std::string& out, std::uint32_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The SMF inside a RIFF RMID file, or the bytes themselves.
std::string_view Unwrapped(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "RMID") return bytes;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = Little32(bytes, at + 4);
    if (size > bytes.size() - at - 8) return {};
    if (bytes.substr(at, 4) == "data") return bytes.substr(at + 8, size);
    at += 8 + size + (size & 1);
  }
  return {};
}

class TReader {
 public:
  explicit TReader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  bool Byte(unsigned char& value) {
    if (at_ >= bytes_.size()) return false;
    value = static_cast<unsigned char>(bytes_[at_++]);
    return true;
  }
  bool VariableLength(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      unsigned char byte = 0;
      if (!Byte(byte)) return false;
      value = (value << 7) | (byte & 0x7F);
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Take(std::size_t count, std::string_view& out) {
    if (count > bytes_.size() - at_) return false;
    out = bytes_.substr(at_, count);
    at_ += count;
    return true;
  }
  std::size_t Offset() const { return at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

int DataBytesOf(unsigned char status) {
  const unsigned char kind = status & 0xF0;
  return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

bool ReadTrack(std::string_view data, TMidiTrack& track) {
  TReader in(data);
  std::uint64_t tick = 0;
  unsigned char running = 0;
  while (!in.AtEnd()) {
    std::uint32_t delta = 0;
    unsigned char first = 0;
    if (!in.VariableLength(delta) || !in.Byte(first)) return false;
    tick += delta;
    TMidiEvent event;
    event.Tick = tick;
    if (first == 0xFF) {
      unsigned char type = 0;
      std::uint32_t length = 0;
      std::string_view body;
      if (!in.Byte(type) || !in.VariableLength(length) || !in.Take(length, body)) return false;
      if (type == 0x2F) {
        track.EndTick = tick;
        return true;
      }
      event.Bytes.push_back(static_cast<char>(0xFF));
      event.Bytes.push_back(static_cast<char>(type));
      AppendVariableLength(event.Bytes, length);
      event.Bytes.append(body);
    } else if (first == 0xF0 || first == 0xF7) {
      std::uint32_t length = 0;
      std::string_view body;
      if (!in.VariableLength(length) || !in.Take(length, body)) return false;
      event.Bytes.push_back(static_cast<char>(first));
      AppendVariableLength(event.Bytes, length);
      event.Bytes.append(body);
      running = 0;
    } else {
      unsigned char status = first;
      int needed = 0;
      if (first & 0x80) {
        if (first >= 0xF0) return false;  // system messages have no place in a file
        running = first;
        needed = DataBytesOf(status);
      } else {
        if (running == 0) return false;
        status = running;
        needed = DataBytesOf(status) - 1;
        event.Bytes.push_back(static_cast<char>(status));
        event.Bytes.push_back(static_cast<char>(first));
      }
      if (first & 0x80) event.Bytes.push_back(static_cast<char>(status));
      for (int i = 0; i < needed; ++i) {
        unsigned char value = 0;
        if (!in.Byte(value) || (value & 0x80)) return false;
        event.Bytes.push_back(static_cast<char>(value));
      }
    }
    track.Events.push_back(std::move(event));
  }
  // A track without its end event ends after its last event.
  track.EndTick = tick;
  return true;
}

struct TTempoChange {
  std::uint64_t Tick;
  std::uint32_t MicrosecondsPerQuarter;
};

// The tempo changes of every track, in tick order.
std::vector<TTempoChange> TempoMap(const TMidiFile& file) {
  std::vector<TTempoChange> changes;
  for (const TMidiTrack& track : file.Tracks)
    for (const TMidiEvent& event : track.Events)
      if (event.Bytes.size() == 6 && static_cast<unsigned char>(event.Bytes[0]) == 0xFF && event.Bytes[1] == 0x51 &&
          event.Bytes[2] == 3)
        changes.push_back({event.Tick, (static_cast<std::uint32_t>(static_cast<unsigned char>(event.Bytes[3])) << 16) |
                                           (static_cast<std::uint32_t>(static_cast<unsigned char>(event.Bytes[4])) << 8) |
                                           static_cast<unsigned char>(event.Bytes[5])});
  std::stable_sort(changes.begin(), changes.end(),
                   [](const TTempoChange& a, const TTempoChange& b) { return a.Tick < b.Tick; });
  return changes;
}

bool IsSmpte(const TMidiFile& file) { return (file.Division & 0x8000) != 0; }

double SmpteTicksPerSecond(const TMidiFile& file) {
  const int frames = -static_cast<std::int8_t>(file.Division >> 8);
  const int perFrame = file.Division & 0xFF;
  return (frames == 29 ? 29.97 : frames) * perFrame;
}

// Microseconds from the start to `tick`.
double MicrosecondsAt(const TMidiFile& file, const std::vector<TTempoChange>& tempo, std::uint64_t tick) {
  if (IsSmpte(file)) {
    const double perSecond = SmpteTicksPerSecond(file);
    return perSecond > 0 ? tick * 1e6 / perSecond : 0;
  }
  const double division = std::max<int>(1, file.Division);
  double micro = 0;
  std::uint64_t from = 0;
  std::uint32_t current = kDefaultTempo;
  for (const TTempoChange& change : tempo) {
    if (change.Tick >= tick) break;
    micro += (change.Tick - from) * static_cast<double>(current) / division;
    from = change.Tick;
    current = change.MicrosecondsPerQuarter;
  }
  return micro + (tick - from) * static_cast<double>(current) / division;
}

// The first tick at or after `ms`.
std::uint64_t TickAt(const TMidiFile& file, const std::vector<TTempoChange>& tempo, std::uint32_t ms) {
  const double target = ms * 1000.0;
  if (IsSmpte(file)) return static_cast<std::uint64_t>(std::ceil(target * SmpteTicksPerSecond(file) / 1e6));
  const double division = std::max<int>(1, file.Division);
  double micro = 0;
  std::uint64_t from = 0;
  std::uint32_t current = kDefaultTempo;
  for (const TTempoChange& change : tempo) {
    const double next = micro + (change.Tick - from) * static_cast<double>(current) / division;
    if (next >= target) break;
    micro = next;
    from = change.Tick;
    current = change.MicrosecondsPerQuarter;
  }
  return from + static_cast<std::uint64_t>(std::ceil((target - micro) * division / std::max<std::uint32_t>(1, current)));
}

bool SoundsANote(const std::string& bytes) {
  const unsigned char kind = static_cast<unsigned char>(bytes[0]) & 0xF0;
  return kind == 0x80 || kind == 0x90 || kind == 0xA0;
}

}  // namespace

void AppendVariableLength(std::string& out, std::uint32_t value) {
  char buffer[5];
  int count = 0;
  buffer[count++] = static_cast<char>(value & 0x7F);
  while ((value >>= 7) != 0) buffer[count++] = static_cast<char>((value & 0x7F) | 0x80);
  while (count > 0) out.push_back(buffer[--count]);
}

bool LooksLikeMidi(std::string_view bytes) {
  return bytes.substr(0, 4) == "MThd" || (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "RMID");
}

std::optional<TMidiFile> ReadMidiFile(std::string_view bytes) {
  bytes = Unwrapped(bytes);
  if (bytes.size() < 14 || bytes.substr(0, 4) != "MThd") return std::nullopt;
  const std::uint32_t headerSize = Big32(bytes, 4);
  if (headerSize < 6 || headerSize > bytes.size() - 8) return std::nullopt;
  TMidiFile file;
  file.Format = Big16(bytes, 8);
  const std::uint16_t trackCount = Big16(bytes, 10);
  file.Division = Big16(bytes, 12);
  if (file.Format > 2 || file.Division == 0) return std::nullopt;
  std::size_t at = 8 + headerSize;
  while (file.Tracks.size() < trackCount && at + 8 <= bytes.size()) {
    const std::uint32_t size = Big32(bytes, at + 4);
    if (size > bytes.size() - at - 8) return std::nullopt;
    if (bytes.substr(at, 4) == "MTrk") {
      TMidiTrack track;
      if (!ReadTrack(bytes.substr(at + 8, size), track)) return std::nullopt;
      file.Tracks.push_back(std::move(track));
    }
    at += 8 + size;
  }
  if (file.Tracks.size() != trackCount) return std::nullopt;
  return file;
}

std::string WriteMidiFile(const TMidiFile& file) {
  std::string out = "MThd";
  AppendBig(out, 6, 4);
  AppendBig(out, static_cast<std::uint32_t>(file.Format), 2);
  AppendBig(out, static_cast<std::uint32_t>(file.Tracks.size()), 2);
  AppendBig(out, file.Division, 2);
  for (const TMidiTrack& track : file.Tracks) {
    std::string body;
    std::uint64_t last = 0;
    for (const TMidiEvent& event : track.Events) {
      AppendVariableLength(body, static_cast<std::uint32_t>(event.Tick - last));
      body += event.Bytes;
      last = event.Tick;
    }
    AppendVariableLength(body, static_cast<std::uint32_t>(std::max(track.EndTick, last) - last));
    body += "\xFF\x2F";
    body.push_back('\0');
    out += "MTrk";
    AppendBig(out, static_cast<std::uint32_t>(body.size()), 4);
    out += body;
  }
  return out;
}

std::uint32_t MidiLengthMs(const TMidiFile& file) {
  std::uint64_t end = 0;
  for (const TMidiTrack& track : file.Tracks) end = std::max(end, track.EndTick);
  const double ms = MicrosecondsAt(file, TempoMap(file), end) / 1000.0;
  return ms >= 4294967295.0 ? UINT32_MAX : static_cast<std::uint32_t>(std::llround(ms));
}

std::string MidiFrom(const TMidiFile& file, std::uint32_t ms) {
  const std::uint64_t cut = TickAt(file, TempoMap(file), ms);
  TMidiFile part;
  part.Format = file.Format;
  part.Division = file.Division;
  for (const TMidiTrack& track : file.Tracks) {
    TMidiTrack kept;
    for (const TMidiEvent& event : track.Events) {
      if (event.Tick >= cut)
        kept.Events.push_back({event.Tick - cut, event.Bytes});
      else if (!SoundsANote(event.Bytes))
        kept.Events.push_back({0, event.Bytes});
    }
    kept.EndTick = track.EndTick > cut ? track.EndTick - cut : 0;
    part.Tracks.push_back(std::move(kept));
  }
  return WriteMidiFile(part);
}

}  // namespace yura
