#include "commands/office/qt/qtsuiteservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include "platform/paths.h"
#include "platform/qtext.h"
#include "unohelper_source.h"

namespace yura {
namespace {

constexpr int kStartMilliseconds = 10'000;  // the helper process itself
constexpr int kHelloMilliseconds = 15'000;  // its first line
constexpr int kEndMilliseconds = 20'000;    // closing the suite at the end
constexpr int kKillMilliseconds = 3'000;
constexpr const char* kHelperName = "unohelper.py";
constexpr const char* kProfileName = "office-profile";

bool IsProgram(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

QString LocateSuite() {
  if (qEnvironmentVariableIsSet("YURAHOSI_SOFFICE")) {
    const QString chosen = qEnvironmentVariable("YURAHOSI_SOFFICE");
    return !chosen.isEmpty() && IsProgram(chosen) ? chosen : QString();
  }
  for (const QString& name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")})
    if (QString found = QStandardPaths::findExecutable(name); !found.isEmpty()) return found;
  QStringList places{QStringLiteral("/usr/lib/libreoffice/program/soffice")};
  const QDir opt(QStringLiteral("/opt"));
  for (const QString& folder : opt.entryList({QStringLiteral("libreoffice*")}, QDir::Dirs, QDir::Name | QDir::Reversed))
    places << opt.filePath(folder + QStringLiteral("/program/soffice"));
  for (const QString& place : places)
    if (IsProgram(place)) return place;
  return {};
}

// The Pythons that may have the suite's bridge: the suite's own, then the
// system's.
QStringList PythonCandidates(const QString& suite) {
  QStringList candidates;
  const QString program = QFileInfo(QFileInfo(suite).canonicalFilePath()).absolutePath();
  for (const QString& path : {program + QStringLiteral("/python"), QStringLiteral("/usr/bin/python3"),
                              QStandardPaths::findExecutable(QStringLiteral("python3"))})
    if (!path.isEmpty() && IsProgram(path) && !candidates.contains(path)) candidates << path;
  return candidates;
}

// The helper's source in the run's private folder (made 0700, so a file
// already there is our own from an earlier start).
QString WriteHelper(const QString& folder) {
  const QString path = folder + QLatin1String(kHelperName);
  if (QFileInfo::exists(path)) return path;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return {};
  const qint64 size = static_cast<qint64>(sizeof kUnoHelperSource - 1);
  if (file.write(reinterpret_cast<const char*>(kUnoHelperSource), size) != size) return {};
  return path;
}

class TQtSuiteHelper final : public TSuiteHelper {
 public:
  TQtSuiteHelper() { process_.setStandardErrorFile(QProcess::nullDevice()); }

  // Standard input closed ends the helper, which closes the suite; a helper
  // that does not end in time is ended.
  ~TQtSuiteHelper() override {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (process_.waitForFinished(kEndMilliseconds)) return;
    process_.terminate();
    if (process_.waitForFinished(kKillMilliseconds)) return;
    process_.kill();
    process_.waitForFinished(kKillMilliseconds);
  }

  bool Launch(const QString& python, const QStringList& arguments) {
    process_.start(python, arguments);
    return process_.waitForStarted(kStartMilliseconds);
  }

  // The first line: whether the bridge loaded. Nothing when none came.
  std::optional<QJsonObject> Hello() {
    QJsonObject hello;
    if (!ReadLine(kHelloMilliseconds, hello)) return std::nullopt;
    return hello;
  }

  bool Send(const TSuiteRequest& request) override {
    QJsonArray arguments;
    for (const std::string& argument : request.Arguments) arguments.append(ToQString(argument));
    const QJsonObject object{{QStringLiteral("op"), QString::fromLatin1(request.Operation)},
                             {QStringLiteral("args"), arguments}};
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    return process_.state() == QProcess::Running && process_.write(line) == line.size() &&
           process_.waitForBytesWritten(kStartMilliseconds);
  }

  std::optional<TSuiteReply> Receive(int milliseconds) override {
    QJsonObject object;
    if (!ReadLine(milliseconds, object)) return std::nullopt;
    TSuiteReply reply;
    reply.Ok = object.value(QStringLiteral("ok")).toBool();
    if (const QJsonValue number = object.value(QStringLiteral("number")); number.isDouble())
      reply.Number = number.toDouble();
    reply.Text = FromQString(object.value(QStringLiteral("text")).toString());
    reply.ErrorCode = object.value(QStringLiteral("code")).toString().toStdString();
    reply.ErrorDetail = FromQString(object.value(QStringLiteral("detail")).toString());
    return reply;
  }

  bool Running() override { return process_.state() == QProcess::Running || process_.canReadLine(); }

 private:
  bool ReadLine(int milliseconds, QJsonObject& object) {
    if (!process_.canReadLine()) process_.waitForReadyRead(milliseconds);
    if (!process_.canReadLine()) return false;
    object = QJsonDocument::fromJson(process_.readLine()).object();
    return true;
  }

  QProcess process_;
};

QString PipeName() {
  return QStringLiteral("yurahosi-%1-%2")
      .arg(QCoreApplication::applicationPid())
      .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

}  // namespace

const QString& TQtSuiteService::SuiteProgram() {
  if (!suiteProgram_) suiteProgram_ = LocateSuite();
  return *suiteProgram_;
}

bool TQtSuiteService::Installed() { return !SuiteProgram().isEmpty(); }

std::unique_ptr<TSuiteHelper> TQtSuiteService::Start(std::string_view sjisPrivateFolder, TSuiteStartFailure& failure) {
  failure = TSuiteStartFailure::NotInstalled;
  const QString suite = SuiteProgram();
  if (suite.isEmpty()) return nullptr;
  failure = TSuiteStartFailure::NoHelper;
  if (sjisPrivateFolder.empty()) return nullptr;
  const QString folder = QString::fromUtf8(ToNativePath(WithTrailingSeparator(sjisPrivateFolder)));
  const QString helper = WriteHelper(folder);
  if (helper.isEmpty()) return nullptr;
  const QStringList arguments{helper,
                              QStringLiteral("--soffice"),
                              suite,
                              QStringLiteral("--profile"),
                              folder + QLatin1String(kProfileName),
                              QStringLiteral("--pipe"),
                              PipeName()};
  for (const QString& python : PythonCandidates(suite)) {
    auto process = std::make_unique<TQtSuiteHelper>();
    if (!process->Launch(python, arguments)) continue;
    const std::optional<QJsonObject> hello = process->Hello();
    if (hello && hello->value(QStringLiteral("ready")).toBool()) {
      failure = TSuiteStartFailure::None;
      return process;
    }
    if (hello) failure = TSuiteStartFailure::NoBridge;
  }
  return nullptr;
}

}  // namespace yura
