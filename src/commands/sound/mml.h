// The MML compiler: music written as text, turned into a standard MIDI file
// (format 1, 480 ticks a quarter note; a conductor track with the tempo, then
// one track for each part separated by ";").
//
//   c d e f g a b   notes; + or # sharp, - flat; then a length and dots
//   r               a rest, with a length and dots like a note
//   o n             octave (default 4; o4c is middle C, note 60)
//   > <             one octave up, one down
//   l n             default length (default 4, a quarter; dots allowed)
//   t n             tempo in quarter notes a minute, 4 to 1000 (default 120)
//   v n             velocity 0 to 15 (default 8), scaled to 0 to 127
//   @ n             instrument 1 to 128 (program n - 1)
//   &               ties the note to the next one of the same pitch
//   [ ... ]n        plays the part n times (default 2, 1 to 999); ":" inside
//                   leaves the last time round there
//   ;               starts the next part (at most 15 parts; channel 10, the
//                   drums, is left out)
// Letters may be capitals; blanks and line ends are ignored.
#pragma once

#include <string>
#include <string_view>

namespace yura {

// The MIDI file of `sjisMml`; on a fault, false with a message that names
// the character where it was found.
bool CompileMml(std::string_view sjisMml, std::string& smf, std::string& error);

}  // namespace yura
