#include "commands/archive/options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace yura {
namespace {

using TExpected = std::initializer_list<std::pair<TSwitch, int>>;

void ExpectOnly(const TArchiverOptions& options, TExpected expected) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(TSwitch::Count); ++i) {
    const auto which = static_cast<TSwitch>(i);
    int want = TArchiverOptions::kNotGiven;
    for (const auto& [name, value] : expected)
      if (name == which) want = value;
    EXPECT_EQ(options.Get(which), want) << "switch " << SwitchName(which);
  }
}

TEST(ArchiverOptions, ParsesOnlyKnownSwitchesWithADigit) {
  struct TCase {
    const char* Text;
    TExpected Expected;
  };
  const TCase cases[] = {
      // Unknown names, names without a digit and text switches are ignored.
      {"-a1 -gx0 -zz -r", {{TSwitch::a, 1}}},
      {"-a1 -r2 -x1 -l1 -jp1 -o2 -ji0", {{TSwitch::a, 1}, {TSwitch::r, 2}, {TSwitch::x, 1}, {TSwitch::l, 1},
                                          {TSwitch::jp, 1}, {TSwitch::o, 2}, {TSwitch::ji, 0}}},
      // Names are case-sensitive; the dash is optional and only one is taken.
      {"-A1 R2 --c1 c1", {{TSwitch::c, 1}}},
      // Pieces are cut at spaces only, then trimmed; the last value wins.
      {"\t-jm9\t  -jm3 -jso1\r\n", {{TSwitch::jm, 3}, {TSwitch::jso, 1}}},
      // A name followed by two digits is another name.
      {"-a10 -w1 -jx1 -gw4", {{TSwitch::gw, 4}}},
      {"", {}},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Text);
    ExpectOnly(TArchiverOptions::Parse(test.Text), test.Expected);
  }
}

TEST(ArchiverOptions, CommandLineListsGivenSwitchesInListOrder) {
  TArchiverOptions options = TArchiverOptions::Parse("-gw4 -jso1 -x1 -a1 -jm0");
  EXPECT_EQ(options.CommandLineSwitches(), " -+ -a1 -x1 -jm0 -jso1 -gw4");
  options.Set(TSwitch::x, TArchiverOptions::kNotGiven);
  EXPECT_EQ(options.CommandLineSwitches(), " -+ -a1 -jm0 -jso1 -gw4");
}

}  // namespace
}  // namespace yura
