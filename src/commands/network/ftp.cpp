// The FTP commands. Every command but FTP接続 and FTP切断 needs the
// connection FTP接続 made, and shows the progress window while it works.
#include <algorithm>
#include <string>
#include <vector>

#include "commands/files/filenames.h"
#include "commands/network/ftpsession.h"
#include "commands/network/netcommands.h"
#include "commands/network/netmessages.h"
#include "commands/network/netstate.h"
#include "commands/network/spool.h"
#include "commands/registry/dispatch.h"
#include "core/format.h"
#include "engine/engine.h"
#include "guard/fileguard.h"
#include "platform/fileops.h"
#include "platform/filestream.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "source/textlines.h"
#include "textutil/wildcard.h"

namespace yura {
namespace {

// Names go into command lines: a line break would start another command.
bool FitsCommandLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

// The connection for a command; the reference keeps it alive while the
// command runs, whatever an event does meanwhile.
std::shared_ptr<TFtpSession> Connection(TEngine& engine) {
  std::shared_ptr<TFtpSession> session = NetworkOf(engine.State()).Ftp;
  if (!session || session->Curl().Busy()) engine.Raise(netmsg::kFtpNotConnected);
  return session;
}

void Connect(TEngine& engine, THashNode&) {
  TNetworkState& network = NetworkOf(engine.State());
  if (network.Ftp && network.Ftp->Curl().Busy()) engine.Raise(netmsg::kFtpNotConnected);
  network.Ftp.reset();
  const TYuraBase::TFtpNodes& nodes = engine.State().Ftp;
  const std::string connectFailed(netmsg::kFtpConnectFailed);
  const std::optional<TServerAddress> server = ServerAddress(PresetValue(nodes.Host), "ftp", "ftps");
  if (!server) engine.Raise(FormatMessage(netmsg::kFtpError, {connectFailed}));
  std::string mode(Trim(PresetValue(nodes.Mode)));
  std::transform(mode.begin(), mode.end(), mode.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  auto session = std::make_shared<TFtpSession>(*server, std::string(Trim(PresetValue(nodes.UserId))),
                                               std::string(Trim(PresetValue(nodes.Password))), mode == "PASV");
  const TTransferOutcome outcome = session->Login(engine);
  if (!outcome.Succeeded()) engine.Raise(FormatMessage(netmsg::kFtpError, {connectFailed + outcome.Detail()}));
  NetworkOf(engine.State()).Ftp = session;
}

void Disconnect(TEngine& engine, THashNode&) {
  TNetworkState& network = NetworkOf(engine.State());
  // Logging out happens when the last user of the connection lets it go.
  network.Ftp.reset();
}

void Upload(TEngine& engine, THashNode&) {
  const std::string remoteName = engine.PopValue();
  const std::string localName = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  const std::string local = ResolveForReading(engine, localName);
  if (FolderExists(local)) engine.Raise(netmsg::kFtpFolderUpload);
  TProgressScope progress(engine, FormatMessage(netmsg::kFtpUploading, {localName}), &session->Curl());
  TFileStream file;
  if (!file.Open(local, TOpenMode::Read)) engine.Raise(netmsg::kFtpUploadFailed, {localName});
  const std::string remote = remoteName.empty() ? std::string(FileNamePart(local)) : remoteName;
  const TTransferOutcome outcome = session->Upload(engine, session->Resolve(remote), file.Size(),
                                                   [&](char* buffer, std::size_t room) { return file.Read(buffer, room); });
  if (!outcome.Succeeded()) engine.Raise(netmsg::kFtpUploadFailed, {localName});
}

// Every file of the local folder under its own name, then every subfolder
// the same way inside a remote folder of its name; failures are passed over.
void UploadTree(TEngine& engine, TFtpSession& session, TProgressScope& progress, const std::string& localFolder,
                int depth) {
  constexpr int kMaxDepth = 64;
  const std::optional<std::vector<TDirEntry>> entries = ListFolder(localFolder);
  if (!entries || depth > kMaxDepth) return;
  for (const TDirEntry& entry : *entries) {
    if (entry.IsFolder) continue;
    progress.Message(FormatMessage(netmsg::kFtpUploadingInFolder, {entry.Name}));
    TFileStream file;
    if (!file.Open(localFolder + entry.Name, TOpenMode::Read)) continue;
    session.Upload(engine, session.Resolve(entry.Name), file.Size(),
                   [&](char* buffer, std::size_t room) { return file.Read(buffer, room); });
  }
  for (const TDirEntry& entry : *entries) {
    // Links to folders are not followed: a loop of links cannot be walked.
    if (!entry.IsFolder || entry.IsLink) continue;
    if (!FitsCommandLine(entry.Name)) continue;
    const std::string parent = session.Folder();
    session.Command(engine, {"MKD " + entry.Name});
    if (!session.ChangeFolder(engine, session.Resolve(entry.Name)).Succeeded()) continue;
    UploadTree(engine, session, progress, localFolder + entry.Name + "/", depth + 1);
    session.ChangeFolder(engine, parent);
  }
}

void UploadFolder(TEngine& engine, THashNode&) {
  const std::string remoteFolder = engine.PopValue();
  const std::string localFolder = WithTrailingSeparator(WithSlashes(engine.PopValue()));
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  TProgressScope progress(engine, FormatMessage(netmsg::kFtpUploadingInFolder, {localFolder}), &session->Curl());
  if (!remoteFolder.empty()) {
    if (FitsCommandLine(remoteFolder)) session->Command(engine, {"MKD " + remoteFolder});
    if (!session->ChangeFolder(engine, session->Resolve(remoteFolder)).Succeeded())
      engine.Raise(netmsg::kFtpChangeFolderFailed, {remoteFolder});
  }
  UploadTree(engine, *session, progress, localFolder, 0);
}

void Download(TEngine& engine, THashNode&) {
  const std::string localName = engine.PopValue();
  const std::string remoteName = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  if (ConfirmFileAccess(engine.State(), localName, FormatMessage(netmsg::kQuestionSave, {localName}))) return;
  TProgressScope progress(engine, FormatMessage(netmsg::kFtpDownloading, {remoteName}), &session->Curl());
  // Written beside the file and put in its place only when complete.
  TReplacingFile file;
  if (!file.Open(localName)) engine.Raise(netmsg::kFtpDownloadFailed, {remoteName});
  std::uint64_t written = 0;
  const TTransferOutcome outcome = session->Download(engine, session->Resolve(remoteName), [&](std::string_view bytes) {
    if (!file.WriteAt(written, bytes)) return false;
    written += bytes.size();
    return true;
  });
  if (!outcome.Succeeded() || !file.Commit()) engine.Raise(netmsg::kFtpDownloadFailed, {remoteName});
}

void TransferMode(TEngine& engine, THashNode&) {
  const std::string mode = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  session->Binary = mode.find("バイナリ") != std::string::npos;
}

// A command without data: the progress window shows `message`, a failure
// raises `failure` with `name`.
void RunCommand(TEngine& engine, TFtpSession& session, std::string_view message, std::string_view failure,
                const std::string& name, const std::vector<std::string>& commands) {
  TProgressScope progress(engine, message, &session.Curl());
  const bool fits = std::all_of(commands.begin(), commands.end(), [](const std::string& c) { return FitsCommandLine(c); });
  if (!fits || !session.Command(engine, commands).Succeeded()) engine.Raise(failure, {name});
}

void ChangeFolder(TEngine& engine, THashNode&) {
  const std::string folder = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  TProgressScope progress(engine, FormatMessage(netmsg::kFtpChangingFolder, {folder}), &session->Curl());
  if (!session->ChangeFolder(engine, session->Resolve(folder)).Succeeded())
    engine.Raise(netmsg::kFtpChangeFolderFailed, {folder});
}

void MakeFolder(TEngine& engine, THashNode&) {
  const std::string folder = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  RunCommand(engine, *session, FormatMessage(netmsg::kFtpMakingFolder, {folder}), netmsg::kFtpMakeFolderFailed,
             folder, {"MKD " + folder});
}

void DeleteFile(TEngine& engine, THashNode&) {
  const std::string name = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  RunCommand(engine, *session, FormatMessage(netmsg::kFtpDeletingFile, {name}), netmsg::kFtpDeleteFileFailed, name,
             {"DELE " + name});
}

void DeleteFolder(TEngine& engine, THashNode&) {
  const std::string folder = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  RunCommand(engine, *session, FormatMessage(netmsg::kFtpDeletingFolder, {folder}), netmsg::kFtpDeleteFolderFailed,
             folder, {"RMD " + folder});
}

void Rename(TEngine& engine, THashNode&) {
  const std::string newName = engine.PopValue();
  const std::string oldName = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  RunCommand(engine, *session, FormatMessage(netmsg::kFtpRenaming, {oldName}), netmsg::kFtpRenameFailed, newName,
             {"RNFR " + oldName, "RNTO " + newName});
}

void ChangeAttributes(TEngine& engine, THashNode&) {
  const std::string attributes = engine.PopValue();
  const std::string name = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  RunCommand(engine, *session, FormatMessage(netmsg::kFtpChangingAttributes, {name}), netmsg::kFtpAttributesFailed,
             name, {"SITE CHMOD " + attributes + " " + name});
}

void ToParent(TEngine& engine, THashNode&) {
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  TProgressScope progress(engine, netmsg::kFtpToParent, &session->Curl());
  if (!session->ChangeFolder(engine, session->Parent()).Succeeded()) engine.Raise(netmsg::kFtpToParentFailed);
}

// The lines of a listing request; a failed listing gives what came.
void ListLines(TEngine& engine, TFtpSession& session, const std::string& request,
               const std::function<void(std::string_view)>& take) {
  TSpoolFile spool;
  if (!FitsCommandLine(request) || !spool.Open(engine.State())) return;
  session.List(engine, request, [&](std::string_view bytes) { return spool.Write(bytes); });
  spool.ForEachLine(take);
}

void ListFiles(TEngine& engine, THashNode&) {
  const std::string mask = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  engine.SetSore("", kTagString);
  TProgressScope progress(engine, FormatMessage(netmsg::kFtpListingFiles, {mask}), &session->Curl());
  std::string names;
  ListLines(engine, *session, mask.empty() ? "NLST" : "NLST " + mask, [&](std::string_view line) {
    if (line.empty()) return;
    names.append(line);
    names += "\r\n";
  });
  engine.SetSore(std::move(names), kTagString);
}

void ListFolders(TEngine& engine, THashNode&) {
  const std::string pattern = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  TProgressScope progress(engine, FormatMessage(netmsg::kFtpListingFolders, {pattern}), &session->Curl());
  std::vector<std::string> names;
  ListLines(engine, *session, "LIST", [&](std::string_view line) {
    const std::string_view text = Trim(line);
    const std::size_t firstEnd = text.find(' ');
    const std::string_view first = text.substr(0, firstEnd);
    if (first == "total" || first.empty() || first.front() != 'd') return;
    const std::size_t lastSpace = text.rfind(' ');
    const std::string_view name = lastSpace == std::string_view::npos ? text : text.substr(lastSpace + 1);
    try {
      if (!pattern.empty() && !WildcardMatch(name, pattern)) return;
    } catch (const EWildcardError&) {
      return;
    }
    names.emplace_back(name);
  });
  engine.SetSore(std::string(Trim(JoinLinesWithEnds(names))), kTagString);
}

void FileInformation(TEngine& engine, THashNode&) {
  const std::string name = engine.PopValue();
  const std::shared_ptr<TFtpSession> session = Connection(engine);
  engine.SetSore("", kTagString);
  TProgressScope progress(engine, FormatMessage(netmsg::kFtpReadingInfo, {name}), &session->Curl());
  std::string lines;
  ListLines(engine, *session, "LIST " + name, [&](std::string_view line) {
    lines.append(line);
    lines += "\r\n";
  });
  engine.SetSore(std::move(lines), kTagString);
}

}  // namespace

void RegisterFtpHandlers(TDispatcher& dispatcher) {
  dispatcher.Register(232, Connect);
  dispatcher.Register(235, Disconnect);
  dispatcher.Register(233, Upload);
  dispatcher.Register(499, UploadFolder);
  dispatcher.Register(234, Download);
  dispatcher.Register(320, TransferMode);
  dispatcher.Register(321, ChangeFolder);
  dispatcher.Register(326, MakeFolder);
  dispatcher.Register(322, DeleteFile);
  dispatcher.Register(323, DeleteFolder);
  dispatcher.Register(448, Rename);
  dispatcher.Register(426, ChangeAttributes);
  dispatcher.Register(427, ToParent);
  dispatcher.Register(324, ListFiles);
  dispatcher.Register(325, ListFolders);
  dispatcher.Register(433, FileInformation);
}

}  // namespace yura
