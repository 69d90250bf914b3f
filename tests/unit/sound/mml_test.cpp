// The MML compiler and the MIDI file reader: tunes compiled to the expected
// bytes, read back as a MIDI file, and the faults that name their place.
#include <gtest/gtest.h>

#include <string>

#include "commands/sound/midifile.h"
#include "commands/sound/mml.h"

namespace yura {
namespace {

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[(static_cast<unsigned char>(c) >> 4) & 15];
    out += digits[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

std::string Compiled(std::string_view mml) {
  std::string smf, error;
  EXPECT_TRUE(CompileMml(mml, smf, error)) << error;
  return smf;
}

// The body of track `index` (0 is the conductor), as hexadecimal.
std::string TrackHex(const std::string& smf, int index) {
  std::size_t at = 14;
  for (int i = 0;; ++i) {
    if (at + 8 > smf.size() || smf.substr(at, 4) != "MTrk") return "no track";
    const std::size_t size = (static_cast<unsigned char>(smf[at + 4]) << 24) |
                             (static_cast<unsigned char>(smf[at + 5]) << 16) |
                             (static_cast<unsigned char>(smf[at + 6]) << 8) | static_cast<unsigned char>(smf[at + 7]);
    if (i == index) return Hex(smf.substr(at + 8, size));
    at += 8 + size;
  }
}

struct TTune {
  const char* Mml;
  const char* Track1;
};

TEST(MmlTest, TunesCompileToTheExpectedEvents) {
  const TTune tunes[] = {
      // Quarter notes at velocity 8 (68), middle C is o4c.
      {"cde", "00 90 3C 44 83 60 80 3C 00 00 90 3E 44 83 60 80 3E 00 00 90 40 44 83 60 80 40 00 00 FF 2F 00"},
      // Octave, dotted length, a rest, one octave up.
      {"o5 c8. r16 >c", "00 90 48 44 82 68 80 48 00 78 90 54 44 83 60 80 54 00 00 FF 2F 00"},
      // Sharps and flats, capitals, the default length.
      {"C+ d- e# L8 f", "00 90 3D 44 83 60 80 3D 00 00 90 3D 44 83 60 80 3D 00 00 90 41 44 83 60 80 41 00 "
                        "00 90 41 44 81 70 80 41 00 00 FF 2F 00"},
      // Velocity 15, instrument 1, a tie makes one whole note.
      {"v15 @1 c2&c2", "00 C0 00 00 90 3C 7F 8F 00 80 3C 00 00 FF 2F 00"},
      // A tie to another pitch ties nothing.
      {"c&d", "00 90 3C 44 83 60 80 3C 00 00 90 3E 44 83 60 80 3E 00 00 FF 2F 00"},
      // A loop, and a loop left at ":" the last time round.
      {"[c]3", "00 90 3C 44 83 60 80 3C 00 00 90 3C 44 83 60 80 3C 00 00 90 3C 44 83 60 80 3C 00 00 FF 2F 00"},
      {"l8[c:d]", "00 90 3C 44 81 70 80 3C 00 00 90 3E 44 81 70 80 3E 00 00 90 3C 44 81 70 80 3C 00 00 FF 2F 00"},
      // Silent notes keep the time; a rest at the end counts.
      {"v0 c v8 d r", "83 60 90 3E 44 83 60 80 3E 00 83 60 FF 2F 00"},
      // Loops inside loops.
      {"[[c]2 d]2", "00 90 3C 44 83 60 80 3C 00 00 90 3C 44 83 60 80 3C 00 00 90 3E 44 83 60 80 3E 00 "
                    "00 90 3C 44 83 60 80 3C 00 00 90 3C 44 83 60 80 3C 00 00 90 3E 44 83 60 80 3E 00 00 FF 2F 00"},
  };
  for (const TTune& tune : tunes) {
    const std::string smf = Compiled(tune.Mml);
    EXPECT_EQ(Hex(smf.substr(0, 14)), "4D 54 68 64 00 00 00 06 00 01 00 02 01 E0") << tune.Mml;
    EXPECT_EQ(TrackHex(smf, 1), tune.Track1) << tune.Mml;
  }
}

TEST(MmlTest, TempoGoesToTheConductorTrackAndPartsGetTheirOwnChannels) {
  const std::string smf = Compiled("t60 c; e");
  EXPECT_EQ(Hex(smf.substr(10, 2)), "00 03");
  EXPECT_EQ(TrackHex(smf, 0), "00 FF 51 03 0F 42 40 83 60 FF 2F 00");
  EXPECT_EQ(TrackHex(smf, 2), "00 91 40 44 83 60 81 40 00 00 FF 2F 00");
  // No tempo: 120 at the start; a change later in a part comes at its tick.
  EXPECT_EQ(TrackHex(Compiled("c t240 c"), 0), "00 FF 51 03 07 A1 20 83 60 FF 51 03 03 D0 90 83 60 FF 2F 00");
  // The tenth part skips channel 10, the drums.
  const std::string ten = Compiled("c;c;c;c;c;c;c;c;c;c");
  EXPECT_EQ(TrackHex(ten, 9), "00 98 3C 44 83 60 88 3C 00 00 FF 2F 00");
  EXPECT_EQ(TrackHex(ten, 10), "00 9A 3C 44 83 60 8A 3C 00 00 FF 2F 00");
  // Empty parts are left out.
  EXPECT_EQ(Hex(Compiled("c;;\r\n;").substr(10, 2)), "00 02");
}

TEST(MmlTest, TheFileReadsBackAsAMidiFile) {
  const std::optional<TMidiFile> file = ReadMidiFile(Compiled("t60 cd; l2 e"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Format, 1);
  EXPECT_EQ(file->Division, 480);
  ASSERT_EQ(file->Tracks.size(), 3u);
  EXPECT_EQ(file->Tracks[1].Events.size(), 4u);
  EXPECT_EQ(file->Tracks[1].EndTick, 960u);
  EXPECT_EQ(file->Tracks[2].Events[1].Tick, 960u);
  EXPECT_EQ(MidiLengthMs(*file), 2000u);
  EXPECT_EQ(MidiLengthMs(*ReadMidiFile(Compiled("cde"))), 1500u);
}

TEST(MmlTest, FaultsNameTheCharacter) {
  const struct {
    const char* Mml;
    const char* Error;
  } cases[] = {
      {"cdx", "MMLの3文字目の\"x\"は、使えない文字です。"},
      {"ドレミ", "MMLの1文字目の\"ド\"は、使えない文字です。"},
      {"c d [e", "MMLの5文字目の\"[\"が、閉じていません。"},
      {"c]", "MMLの2文字目の\"]\"に、対応する\"[\"がありません。"},
      {"c:", "MMLの2文字目の\":\"が、繰り返しの外にあります。"},
      {"o10b", "MMLの4文字目の音が、出せる高さの外です。"},
      {"o0<c-", "MMLの4文字目の音が、出せる高さの外です。"},
      {"l", "MMLの1文字目の\"l\"には、数値が必要です。"},
      {"t2 c", "MMLの1文字目の\"t\"の数値が、範囲の外です。"},
      {"c0", "MMLの1文字目の\"c\"の数値が、範囲の外です。"},
      {"@129", "MMLの1文字目の\"@\"の数値が、範囲の外です。"},
      {"[c]1000", "MMLの3文字目の\"]\"の数値が、範囲の外です。"},
      {"c;c;c;c;c;c;c;c;c;c;c;c;c;c;c;c", "MMLのパートが多すぎます。(15まで)"},
  };
  for (const auto& item : cases) {
    std::string smf, error;
    EXPECT_FALSE(CompileMml(item.Mml, smf, error)) << item.Mml;
    EXPECT_EQ(error, item.Error) << item.Mml;
  }
}

TEST(MmlTest, EndlessTunesStopWithAFault) {
  // Loops inside loops without a note, and with notes: neither runs for ever.
  for (const char* mml : {"[[[[[[r]999]999]999]999]999]999", "[[[[c64]999]999]999]999", "[[[]999]999]999"}) {
    std::string smf, error;
    EXPECT_FALSE(CompileMml(mml, smf, error)) << mml;
    EXPECT_NE(error.find("長くなりすぎました"), std::string::npos) << mml;
  }
}

TEST(MidiFileTest, CutsAndWrappersAndDamagedFiles) {
  const std::optional<TMidiFile> file = ReadMidiFile(Compiled("@5 cde"));
  ASSERT_TRUE(file);
  // Cut at the second note: the first is left out, the program stays.
  const std::string cut = MidiFrom(*file, 500);
  EXPECT_EQ(TrackHex(cut, 1), "00 C0 04 00 80 3C 00 00 90 3E 44 83 60 80 3E 00 00 90 40 44 83 60 80 40 00 00 FF 2F 00");
  EXPECT_EQ(MidiLengthMs(*ReadMidiFile(cut)), 1000u);
  // The same file inside RIFF RMID.
  const std::string smf = Compiled("cde");
  std::string riff = "RIFF";
  const std::uint32_t size = static_cast<std::uint32_t>(smf.size() + 12);
  for (int shift = 0; shift < 32; shift += 8) riff.push_back(static_cast<char>((size >> shift) & 0xFF));
  riff += "RMIDdata";
  for (int shift = 0; shift < 32; shift += 8) riff.push_back(static_cast<char>((smf.size() >> shift) & 0xFF));
  riff += smf;
  EXPECT_TRUE(LooksLikeMidi(riff));
  ASSERT_TRUE(ReadMidiFile(riff));
  EXPECT_EQ(MidiLengthMs(*ReadMidiFile(riff)), 1500u);
  // Running status is read; truncated and broken files are refused.
  std::string running = smf.substr(0, 14 + 8 + 12);  // the header and the conductor track
  const std::string body = std::string("\x00\x90\x3C\x40\x83\x60\x3C\x00\x00\xFF\x2F\x00", 12);
  running += "MTrk";
  running += std::string("\x00\x00\x00", 3) + static_cast<char>(body.size()) + body;
  const std::optional<TMidiFile> withRunning = ReadMidiFile(running);
  ASSERT_TRUE(withRunning);
  EXPECT_EQ(Hex(withRunning->Tracks[1].Events[1].Bytes), "90 3C 00");
  for (std::size_t length = 0; length < smf.size(); length += 7)
    EXPECT_FALSE(ReadMidiFile(smf.substr(0, length))) << length;
  std::string broken = smf;
  broken[18] = '\x7F';  // the conductor track's size now runs past the file
  EXPECT_FALSE(ReadMidiFile(broken));
  EXPECT_FALSE(LooksLikeMidi("RIFF"));
}

}  // namespace
}  // namespace yura
