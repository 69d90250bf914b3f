// Named blocks of 256 bytes shared by the processes of one user (POSIX
// shared memory). A block lives while a process holds it: the holders'
// process ids are kept in a header of the same shared object, changed only
// under a lock on it; the last holder to let go removes the block, and a
// block whose recorded holders have all died is taken over (emptied) by the
// next one that holds it, or removed by a reader.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace yura {

class TSharedBlock {
 public:
  static constexpr std::size_t kSize = 256;

  TSharedBlock() = default;
  ~TSharedBlock();
  TSharedBlock(const TSharedBlock&) = delete;
  TSharedBlock& operator=(const TSharedBlock&) = delete;

  // Opens or creates the block and makes this process one of its holders;
  // false when the block cannot be made or was made by someone else.
  bool Hold(std::string_view sjisName);
  // The bytes, cut to 256 and padded with zero bytes.
  bool Write(std::string_view bytes);

  // The 256 bytes of a block some live process holds; nothing when there is
  // no such block or it cannot be read.
  static std::optional<std::string> Read(std::string_view sjisName);

  // The name of the shared object for a script's block name: non-ASCII and
  // punctuation are written as %XX of their UTF-8 bytes; empty when too long.
  static std::string ObjectName(std::string_view sjisName);

 private:
  void Release();

  std::string objectName_;
  int descriptor_ = -1;
  void* mapping_ = nullptr;
};

}  // namespace yura
