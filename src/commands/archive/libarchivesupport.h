// What every use of libarchive in this family shares: owned handles, the
// reader set up for every format this runtime reads, the UTF-8 locale its
// name conversions need, and its error texts as script text.
#pragma once

#include <locale.h>

#include <memory>
#include <string>

struct archive;

namespace yura {

struct TArchiveReadCloser {
  void operator()(archive* handle) const;
};
struct TArchiveWriteCloser {
  void operator()(archive* handle) const;
};
using TArchiveReader = std::unique_ptr<archive, TArchiveReadCloser>;
using TArchiveWriter = std::unique_ptr<archive, TArchiveWriteCloser>;

// libarchive converts names between the archive's character set and the
// current locale's; inside this scope the thread's locale is C.UTF-8, so
// names arrive and leave as UTF-8 whatever the process locale is.
class TUtf8LocaleScope {
 public:
  TUtf8LocaleScope();
  ~TUtf8LocaleScope();
  TUtf8LocaleScope(const TUtf8LocaleScope&) = delete;
  TUtf8LocaleScope& operator=(const TUtf8LocaleScope&) = delete;

 private:
  locale_t utf8_ = static_cast<locale_t>(nullptr);
  locale_t previous_ = static_cast<locale_t>(nullptr);
};

// A reader for every format and filter, with the names of LZH archives and
// of ZIP entries without the UTF-8 flag read as code page 932. Empty when the
// file cannot be opened; `error` then holds libarchive's reason.
TArchiveReader OpenArchiveReader(const std::string& nativePath, std::string* error = nullptr);

// libarchive's text for the last failure, as script text.
std::string ArchiveErrorText(archive* handle);

}  // namespace yura
