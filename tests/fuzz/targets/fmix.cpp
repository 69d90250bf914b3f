// The fMix container reader: the input is a container file, opened and
// every member read.
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "fuzz_input.h"
#include "packed/fmix.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int file = ::memfd_create("fmix", 0);
  if (file < 0) return 0;
  ::ftruncate(file, 0);
  if (::pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(file);
  std::string error;
  const auto reader = yura::TFileMixReader::Open(path, 0, error);
  if (!reader) return 0;
  for (const std::string& name : reader->MemberNames()) {
    reader->ReadMember(name);
    reader->ReadMemberText(name);
  }
  reader->ContainerBytes();
  yura::FindOverlay(path);
  return 0;
}
