// Standard MIDI files: what the MML compiler writes, and what the player reads
// to know how long a MIDI file plays and to start it part-way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yura {

// One event at its absolute tick, as the file holds it without its delta:
// a channel message with its status byte (running status written out), a
// meta event (FF type length data) or a system-exclusive one (F0/F7 length
// data). The end of a track is not an event: it is the track's EndTick.
struct TMidiEvent {
  std::uint64_t Tick = 0;
  std::string Bytes;
};

struct TMidiTrack {
  std::vector<TMidiEvent> Events;  // in tick order
  std::uint64_t EndTick = 0;
};

struct TMidiFile {
  int Format = 1;
  std::uint16_t Division = 480;  // ticks a quarter note, or SMPTE when the top bit is set
  std::vector<TMidiTrack> Tracks;
};

// True when the bytes begin like a MIDI file (plain, or wrapped in RIFF RMID);
// the first kMidiMagicBytes tell.
inline constexpr std::size_t kMidiMagicBytes = 12;
bool LooksLikeMidi(std::string_view bytes);
// The file, or nothing when it is not a well-formed MIDI file.
std::optional<TMidiFile> ReadMidiFile(std::string_view bytes);
std::string WriteMidiFile(const TMidiFile& file);

// Milliseconds from the start to the end of the longest track.
std::uint32_t MidiLengthMs(const TMidiFile& file);
// The file cut at `ms`: what sounded before is left out, the settings made
// before it (tempo, programs, controllers, ...) are made at its start.
std::string MidiFrom(const TMidiFile& file, std::uint32_t ms);

// Writes the variable-length quantity of a MIDI file.
void AppendVariableLength(std::string& out, std::uint32_t value);

}  // namespace yura
