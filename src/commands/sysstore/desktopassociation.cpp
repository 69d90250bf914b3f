#include "commands/sysstore/desktopassociation.h"

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/fileops.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/xdgdirs.h"
#include "textutil/inifile.h"

namespace yura {
namespace {

constexpr std::string_view kDefaultSection = "Default Applications";
constexpr std::string_view kAddedSection = "Added Associations";
constexpr std::uint64_t kToolMilliseconds = 10000;

struct TDesktopFiles {
  std::string Type;     // application/x-yurahosi-EXT
  std::string Entry;    // yurahosi-EXT.desktop
  std::string Package;  // native paths
  std::string Application;
  std::string Defaults;
  std::string MimeFolder, ApplicationsFolder;
};

std::string Identifier(std::string_view sjisExtension) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string id;
  for (const char c : SjisToUtf8(sjisExtension)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') {
      id += static_cast<char>(byte - 'A' + 'a');
    } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
      id += c;
    } else {
      id += '_';
      id += kHex[byte >> 4];
      id += kHex[byte & 15];
    }
  }
  return id;
}

TDesktopFiles FilesOf(std::string_view sjisExtension) {
  const std::string id = Identifier(sjisExtension);
  const std::string data = XdgDataHome(), config = XdgConfigHome();
  TDesktopFiles files;
  files.Type = "application/x-yurahosi-" + id;
  files.Entry = "yurahosi-" + id + ".desktop";
  files.MimeFolder = data + "/mime";
  files.ApplicationsFolder = data + "/applications";
  files.Package = files.MimeFolder + "/packages/yurahosi-" + id + ".xml";
  files.Application = files.ApplicationsFolder + "/" + files.Entry;
  files.Defaults = config + "/mimeapps.list";
  return files;
}

std::string XmlEscaped(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A value of a desktop entry: backslashes and control characters escaped.
std::string EntryValue(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// One argument of the Exec key: in double quotes, with ", `, $ and \ escaped
// by a backslash, and % doubled so that it is no field code.
std::string ExecArgument(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
    if (c == '%') out += '%';
  }
  return out + "\"";
}

bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes) {
  TReplacingFile file;
  return file.Open(FromNativePath(nativePath)) && file.WriteAt(0, bytes) && file.Commit();
}

// Runs a cache tool of the desktop, when it is installed, and gives it a
// while to finish.
void RunTool(const char* tool, const std::string& nativeFolder, const std::function<void()>& pump) {
  if (!IsExecutableProgram(tool)) return;
  TChildProcess child;
  if (!child.Start({std::string(tool), FromNativePath(nativeFolder)}, {})) return;
  const std::uint64_t end = MonotonicMilliseconds() + kToolMilliseconds;
  while (child.Running() && MonotonicMilliseconds() < end) {
    if (pump) pump();
    SleepMilliseconds(20);
  }
}

void UpdateCaches(const TDesktopFiles& files, const std::function<void()>& pump) {
  RunTool("update-mime-database", files.MimeFolder, pump);
  RunTool("update-desktop-database", files.ApplicationsFolder, pump);
}

bool EditDefaults(const TDesktopFiles& files, bool add) {
  const std::string path = FromNativePath(files.Defaults);
  TIniFile defaults;
  if (!LoadIniFile(path, defaults)) return false;
  if (add) {
    defaults.Write(kDefaultSection, files.Type, files.Entry);
    defaults.Write(kAddedSection, files.Type, files.Entry + ";");
  } else {
    const bool wasDefault = defaults.Remove(kDefaultSection, files.Type);
    const bool wasAdded = defaults.Remove(kAddedSection, files.Type);
    if (!wasDefault && !wasAdded) return true;  // nothing of ours to take away
  }
  return CreateFolders(FromNativePath(XdgConfigHome())) && SaveIniFile(path, defaults);
}

}  // namespace

std::string DesktopTypeName(std::string_view sjisExtension) { return FilesOf(sjisExtension).Type; }

std::string DesktopEntryText(const TDesktopAssociation& association) {
  const TDesktopFiles files = FilesOf(association.Extension);
  std::string exec;
  for (const std::string& argument : association.Command) exec += ExecArgument(SjisToUtf8(argument)) + " ";
  exec += "%f";
  const std::string name =
      association.Description.empty() ? "." + SjisToUtf8(association.Extension) : SjisToUtf8(association.Description);
  std::string text = "[Desktop Entry]\nType=Application\nName=" + EntryValue(name) + "\nExec=" + EntryValue(exec) +
                     "\nMimeType=" + files.Type + ";\nNoDisplay=true\n";
  if (!association.Icon.empty()) text += "Icon=" + EntryValue(SjisToUtf8(association.Icon)) + "\n";
  return text;
}

std::string MimePackageText(const TDesktopAssociation& association) {
  const TDesktopFiles files = FilesOf(association.Extension);
  const std::string comment =
      association.Description.empty() ? "." + SjisToUtf8(association.Extension) : SjisToUtf8(association.Description);
  // The weight puts our pattern ahead of the desktop's own types for the extension.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" +
         files.Type +
         "\">\n"
         "    <comment>" +
         XmlEscaped(comment) +
         "</comment>\n"
         "    <glob pattern=\"*." +
         XmlEscaped(SjisToUtf8(association.Extension)) +
         "\" weight=\"80\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

bool InstallDesktopAssociation(const TDesktopAssociation& association, const std::function<void()>& pump,
                               std::string& failedPath) {
  const TDesktopFiles files = FilesOf(association.Extension);
  const std::pair<const std::string&, std::string> writes[] = {{files.Package, MimePackageText(association)},
                                                               {files.Application, DesktopEntryText(association)}};
  bool written = true;
  for (const auto& [path, text] : writes) {
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!CreateFolders(FromNativePath(folder)) || !WriteFileAtomically(path, text)) {
      failedPath = FromNativePath(path);
      written = false;
      break;
    }
  }
  if (written && !EditDefaults(files, true)) {
    failedPath = FromNativePath(files.Defaults);
    written = false;
  }
  UpdateCaches(files, pump);
  return written;
}

bool RemoveDesktopAssociation(std::string_view sjisExtension, const std::function<void()>& pump,
                              std::string& failedPath) {
  const TDesktopFiles files = FilesOf(sjisExtension);
  bool removed = true;
  for (const std::string& path : {files.Package, files.Application}) {
    const std::string sjisPath = FromNativePath(path);
    if (FileExists(sjisPath) && !RemoveFile(sjisPath)) {
      failedPath = sjisPath;
      removed = false;
    }
  }
  if (!EditDefaults(files, false)) {
    failedPath = FromNativePath(files.Defaults);
    removed = false;
  }
  UpdateCaches(files, pump);
  return removed;
}

}  // namespace yura
