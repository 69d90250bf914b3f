#include "commands/database/qt/qtsqlservice.h"

#include <QDate>
#include <QDateTime>
#include <QLibrary>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QUrl>
#include <QVariant>
#include <charconv>

#include "commands/database/dbmessages.h"
#include "core/format.h"
#include "engine/numbers.h"
#include "platform/paths.h"
#include "platform/qtext.h"

namespace yura {
namespace {

// Seconds a server may take to answer a connection.
constexpr int kConnectTimeoutSeconds = 15;

// The database's own words, else the driver's: SQLite answers "not an error"
// for what only the driver refuses (several statements in one text).
std::string ErrorText(const QSqlError& error) {
  const QString database = error.databaseText().trimmed();
  const bool useDriver = database.isEmpty() || database == QLatin1String("not an error");
  return FromQString(useDriver ? error.driverText().trimmed() : database);
}

template <typename TInteger>
void AppendInteger(std::string& out, TInteger value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// A field's value as a script text: NULL as the empty text, numbers in the
// language's number form, dates as yyyy/mm/dd, binary data as its bytes.
void AppendFieldText(std::string& out, const QVariant& value) {
  if (value.isNull()) return;
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
      AppendInteger(out, value.toLongLong());
      return;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
      AppendInteger(out, value.toULongLong());
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      out += NumberText(static_cast<TNumber>(value.toDouble()));
      return;
    case QMetaType::Bool:
      out += value.toBool() ? "True" : "False";
      return;
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
      return;
    }
    case QMetaType::QDate:
      out += FromQString(value.toDate().toString(QStringLiteral("yyyy/MM/dd")));
      return;
    case QMetaType::QTime:
      out += FromQString(value.toTime().toString(QStringLiteral("hh:mm:ss")));
      return;
    case QMetaType::QDateTime: {
      const QDateTime moment = value.toDateTime();
      out += FromQString(moment.time() == QTime(0, 0) ? moment.date().toString(QStringLiteral("yyyy/MM/dd"))
                                                      : moment.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
      return;
    }
    default:
      out += FromQString(value.toString());
  }
}

class TQtSqlRows final : public TDbRowSource {
 public:
  explicit TQtSqlRows(QSqlQuery query) : query_(std::move(query)), fieldCount_(query_.record().count()) {}

  std::size_t FieldCount() const override { return static_cast<std::size_t>(fieldCount_); }

  bool FetchRow(std::string& cells, std::vector<std::size_t>& cellEnds) override {
    if (!query_.next()) {
      if (query_.lastError().isValid()) throw EDatabaseError(ErrorText(query_.lastError()));
      return false;
    }
    for (int i = 0; i < fieldCount_; ++i) {
      AppendFieldText(cells, query_.value(i));
      cellEnds.push_back(cells.size());
    }
    return true;
  }

 private:
  QSqlQuery query_;
  int fieldCount_;
};

class TQtSqlConnection final : public TDbConnection {
 public:
  explicit TQtSqlConnection(QString name) : name_(std::move(name)) {}
  ~TQtSqlConnection() override {
    Close();
    QSqlDatabase::removeDatabase(name_);
  }

  std::unique_ptr<TDbRowSource> Execute(std::string_view sjisSql) override {
    QSqlQuery query(QSqlDatabase::database(name_, false));
    query.setForwardOnly(true);
    if (!query.exec(ToQString(sjisSql))) throw EDatabaseError(ErrorText(query.lastError()));
    if (!query.isSelect()) return nullptr;
    return std::make_unique<TQtSqlRows>(std::move(query));
  }

  void Close() override {
    QSqlDatabase database = QSqlDatabase::database(name_, false);
    if (database.isOpen()) database.close();
  }

 private:
  QString name_;
};

QString NextConnectionName() {
  static unsigned counter = 0;
  return QStringLiteral("yurahosi-db-%1").arg(++counter);
}

// An SQLite file as a URI, so that the mode decides whether it may be made.
QString SqliteUri(const TDbTarget& target) {
  const char* mode = target.FileMode == TDbFileMode::Create     ? "rwc"
                     : target.FileMode == TDbFileMode::ReadOnly ? "ro"
                                                                : "rw";
  const QString path = QString::fromUtf8(ToNativePath(target.FilePath));
  return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) + QStringLiteral("?mode=") +
         QLatin1String(mode);
}

// Qt's ODBC driver prefixes "DSN=" to a name that holds neither "DRIVER=" nor
// "SERVER=", and "FILEDSN=" to one holding ".dsn": give it what it expects.
QString QtOdbcName(const QString& connection) {
  if (connection.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) ||
      connection.contains(QLatin1String("SERVER="), Qt::CaseInsensitive))
    return connection;
  for (QLatin1String prefix : {QLatin1String("FILEDSN="), QLatin1String("DSN=")})
    if (connection.startsWith(prefix, Qt::CaseInsensitive)) return connection.mid(prefix.size());
  return connection;
}

struct TDriverChoice {
  QString Name;
  std::string_view Package;
};

TDriverChoice DriverFor(TDbRoute route) {
  switch (route) {
    case TDbRoute::Odbc:
      return {QStringLiteral("QODBC"), kPackageOdbcDriver};
    case TDbRoute::PostgreSql:
      return {QStringLiteral("QPSQL"), kPackagePostgresDriver};
    case TDbRoute::SqliteFile:
      break;
  }
  return {QStringLiteral("QSQLITE"), kPackageSqliteDriver};
}

// ODBC drivers (the SQLite one among them) load the driver manager's
// installer library for every connection and unload it again, dropping the
// settings it read each time without freeing them. Held once for the whole
// run, it stays loaded and keeps what it read.
void HoldOdbcInstaller() {
  static QLibrary installer(QStringLiteral("odbcinst"), 2);
  if (!installer.isLoaded()) installer.load();
}

void Configure(QSqlDatabase& database, const TDbTarget& target) {
  switch (target.Route) {
    case TDbRoute::SqliteFile:
      database.setDatabaseName(SqliteUri(target));
      database.setConnectOptions(target.FileMode == TDbFileMode::ReadOnly
                                     ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY")
                                     : QStringLiteral("QSQLITE_OPEN_URI"));
      return;
    case TDbRoute::Odbc:
      HoldOdbcInstaller();
      database.setDatabaseName(QtOdbcName(ToQString(target.OdbcConnection)));
      database.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kConnectTimeoutSeconds));
      return;
    case TDbRoute::PostgreSql:
      database.setHostName(ToQString(target.Host));
      if (target.Port > 0) database.setPort(target.Port);
      database.setDatabaseName(ToQString(target.DatabaseName));
      database.setUserName(ToQString(target.User));
      database.setPassword(ToQString(target.Password));
      database.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(kConnectTimeoutSeconds));
      return;
  }
}

}  // namespace

std::unique_ptr<TDbConnection> TQtSqlService::Open(const TDbTarget& target) {
  const TDriverChoice driver = DriverFor(target.Route);
  if (!QSqlDatabase::isDriverAvailable(driver.Name))
    throw EDatabaseError(FormatMessage(kMsgMissingQtDriver, {FromQString(driver.Name), driver.Package}));
  const QString name = NextConnectionName();
  bool opened = false;
  std::string failure;
  {
    QSqlDatabase database = QSqlDatabase::addDatabase(driver.Name, name);
    Configure(database, target);
    opened = database.open();
    if (!opened) {
      failure = ErrorText(database.lastError());
      // The driver manager itself could not load the driver the target needs.
      if (!target.OdbcDriverPackage.empty() && failure.find("Driver Manager") != std::string::npos)
        failure = FormatMessage(kMsgMissingOdbcDriver, {target.OdbcDriverPackage, failure});
    }
  }
  if (!opened) {
    QSqlDatabase::removeDatabase(name);
    throw EDatabaseError(failure);
  }
  return std::make_unique<TQtSqlConnection>(name);
}

}  // namespace yura
