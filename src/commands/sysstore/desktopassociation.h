// The desktop's side of a file association: a MIME type of our own for the
// extension ($XDG_DATA_HOME/mime/packages/yurahosi-EXT.xml), an application
// entry that opens it ($XDG_DATA_HOME/applications/yurahosi-EXT.desktop),
// and that entry as the type's default application ($XDG_CONFIG_HOME/
// mimeapps.list). The desktop's caches are brought up to date when their
// tools are installed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace yura {

struct TDesktopAssociation {
  std::string Extension;    // without the dot (Shift_JIS)
  std::string Description;  // the type's name (Shift_JIS)
  // The program that opens a file, as an argument vector (script paths);
  // the file's name follows it.
  std::vector<std::string> Command;
  std::string Icon;  // a picture file, or empty
};

// The type's name: application/x-yurahosi-EXT, the extension in lower case
// with anything but letters and digits written as _XX.
std::string DesktopTypeName(std::string_view sjisExtension);

// `pump` runs while the cache tools work. False, with the file's name, when
// a file could not be written or removed.
bool InstallDesktopAssociation(const TDesktopAssociation& association, const std::function<void()>& pump,
                               std::string& failedPath);
bool RemoveDesktopAssociation(std::string_view sjisExtension, const std::function<void()>& pump,
                              std::string& failedPath);

// The text of the application entry and of the type, for the tests.
std::string DesktopEntryText(const TDesktopAssociation& association);
std::string MimePackageText(const TDesktopAssociation& association);

}  // namespace yura
