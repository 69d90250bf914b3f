// Which archive format a file name stands for, and what this runtime can do
// with each format.
#pragma once

#include <string>
#include <string_view>

namespace yura {

enum class TArchiverType {
  atLha, atZip, atCab, atArj, atTar, atTgz, atBZ2, atRar, atBga, atYz1, atGCA, atBel, at7z, atNone, atAutoDetect
};

// The extension of the name's last component, dot included; empty when
// there is none.
std::string_view ExtensionOf(std::string_view name);

// The type a name's extension chooses (compared without regard to case);
// atAutoDetect for ".exe" (the content decides), atNone for anything else.
TArchiverType TypeFromExtension(std::string_view name);

// The type of an existing file by its content; atNone when nothing reads it.
TArchiverType TypeFromContent(const std::string& nativePath);

// False for the types that have no archiver at all (GCA and its kin).
bool HasArchiver(TArchiverType type);

// The format description and library file of the formats whose archiver
// needs a library that this runtime does not have; empty for the others.
struct TMissingLibrary {
  std::string_view Format;
  std::string_view Library;
};
TMissingLibrary MissingLibraryFor(TArchiverType type);

// The formats that can be packed, and how.
enum class TPackKind { Unsupported, Lzh, Zip, SevenZip, Tar, TarGzip, TarBzip2 };
TPackKind PackKindOf(TArchiverType type);

}  // namespace yura
