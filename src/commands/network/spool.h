// Bytes received from a server, kept in a file of the run's private
// temporary folder until they are complete, then read back once: a large
// listing or response never sits in memory twice while it arrives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/filestream.h"

namespace yura {

class TYuraBase;

class TSpoolFile {
 public:
  TSpoolFile() = default;
  TSpoolFile(const TSpoolFile&) = delete;
  TSpoolFile& operator=(const TSpoolFile&) = delete;
  ~TSpoolFile();

  // Makes a new, empty file; false when the temporary folder cannot hold one.
  bool Open(TYuraBase& state);
  bool Write(std::string_view bytes);
  std::uint64_t Size() const { return size_; }
  const std::string& Path() const { return path_; }

  // Everything written, at once.
  bool ReadAll(std::string& bytes);
  // Every line without its line end (CR LF, LF or CR), in order.
  void ForEachLine(const std::function<void(std::string_view)>& take);

 private:
  TFileStream stream_;
  std::string path_;
  std::uint64_t size_ = 0;
};

}  // namespace yura
