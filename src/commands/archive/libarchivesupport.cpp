#include "commands/archive/libarchivesupport.h"

#include <archive.h>

#include "platform/codepage.h"

namespace yura {

void TArchiveReadCloser::operator()(archive* handle) const { archive_read_free(handle); }
void TArchiveWriteCloser::operator()(archive* handle) const { archive_write_free(handle); }

TUtf8LocaleScope::TUtf8LocaleScope() {
  utf8_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8_ != static_cast<locale_t>(nullptr)) previous_ = uselocale(utf8_);
}

TUtf8LocaleScope::~TUtf8LocaleScope() {
  if (utf8_ == static_cast<locale_t>(nullptr)) return;
  uselocale(previous_);
  freelocale(utf8_);
}

TArchiveReader OpenArchiveReader(const std::string& nativePath, std::string* error) {
  TArchiveReader reader(archive_read_new());
  if (!reader) return reader;
  archive_read_support_filter_all(reader.get());
  archive_read_support_format_all(reader.get());
  // Names without a charset mark come from this platform's users in code
  // page 932; a format without such an option ignores it.
  archive_read_set_format_option(reader.get(), "zip", "hdrcharset", "CP932");
  archive_read_set_format_option(reader.get(), "lha", "hdrcharset", "CP932");
  if (archive_read_open_filename(reader.get(), nativePath.c_str(), 64 * 1024) != ARCHIVE_OK) {
    if (error != nullptr) *error = ArchiveErrorText(reader.get());
    reader.reset();
  }
  return reader;
}

std::string ArchiveErrorText(archive* handle) {
  const char* text = handle != nullptr ? archive_error_string(handle) : nullptr;
  return text != nullptr ? Utf8ToSjis(text) : std::string();
}

}  // namespace yura
