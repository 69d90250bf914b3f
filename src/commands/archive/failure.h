// The one failure of the archive bridge. Its text is script text (code page
// 932), complete, and is shown inside the command's own error frame.
#pragma once

#include <stdexcept>
#include <string>

namespace yura {

class EArchiver : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace yura
