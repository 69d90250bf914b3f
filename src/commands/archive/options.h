// The LHA-style option language of the archive commands: 圧縮オプション,
// 解凍オプション and 自己解凍書庫オプション hold texts such as "-a1 -r2 -x1";
// each known switch takes one digit, −1 standing for "not given".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace yura {

// The numeric switches, in the order the option list keeps them.
enum class TSwitch : std::uint8_t {
  a, c, e, f, h, i, l, m, n, o, p, r, s, t, u, x, y, z,
  jc, jd, je, jf, jh, ji, jm, jn, jp, jr,
  jsb, jsc, jsd, jse, jsf, jsl, jso, jss, jst, jsv, jsz, jw,
  jyc, jyd, jyk, jyn, jyo,
  ga, gd, ge, gf, gj, gm, gn, go, gp, gs, gu, gw,
  Count
};

class TArchiverOptions {
 public:
  static constexpr int kNotGiven = -1;

  // Every switch not given.
  void Reset() { values_.fill(kNotGiven); }

  // Parses an option text into reset options: the text is cut at each space,
  // every piece trimmed; a leading "-" is dropped; the last character must be
  // a digit (the value) and the rest a switch name, compared exactly. Pieces
  // that fit no switch are ignored.
  static TArchiverOptions Parse(std::string_view text);

  int Get(TSwitch which) const { return values_[static_cast<std::size_t>(which)]; }
  void Set(TSwitch which, int value) { values_[static_cast<std::size_t>(which)] = static_cast<std::int8_t>(value); }

  // The switches as the LHA-style command line shows them: "-+" followed by
  // "-" + name + digit for every switch that was given, in list order.
  std::string CommandLineSwitches() const;

 private:
  std::array<std::int8_t, static_cast<std::size_t>(TSwitch::Count)> values_{};
};

std::string_view SwitchName(TSwitch which);

}  // namespace yura
