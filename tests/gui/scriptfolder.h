// A private folder for the scripts a window test writes and runs.
#pragma once

#include <fstream>
#include <string>

#include "platform/tempfolder.h"

namespace yura {

class TScriptFolder {
 public:
  // Writes the bytes as the script `name`; its path.
  std::string Write(const char* name, const std::string& content) {
    const std::string path = temp_.Path() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

 private:
  TTempFolder temp_;
};

}  // namespace yura
