// The editor grammar is read by editors that colour with Oniguruma: it must
// be valid JSON, every pattern must compile, and the patterns must find in a
// line what they are written for.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "oniguruma_search.h"

namespace yura::editor {
namespace {

QJsonDocument ReadJson(const QString& name) {
  QFile file(QStringLiteral(YURA_EDITOR_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << name.toStdString();
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << name.toStdString() << ": " << error.errorString().toStdString()
                                                   << " at " << error.offset;
  return document;
}

struct TPattern {
  std::string where;
  std::string text;
};

void CollectPatterns(const QJsonValue& value, const std::string& where, std::vector<TPattern>& out) {
  if (value.isArray()) {
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) CollectPatterns(array[i], where + "[" + std::to_string(i) + "]", out);
    return;
  }
  if (!value.isObject()) return;
  const QJsonObject object = value.toObject();
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string key = it.key().toStdString();
    if ((key == "match" || key == "begin" || key == "end" || key == "while") && it.value().isString())
      out.push_back({where + "." + key, it.value().toString().toStdString()});
    else
      CollectPatterns(it.value(), where + "." + key, out);
  }
}

class GrammarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeOniguruma(); }
  static void TearDownTestSuite() { EndOniguruma(); }
};

TEST_F(GrammarTest, EveryPatternCompilesWithOniguruma) {
  const QJsonDocument grammar = ReadJson("yurahosi.tmLanguage.json");
  ASSERT_TRUE(grammar.isObject());
  EXPECT_EQ(grammar["scopeName"].toString(), "source.yurahosi");
  EXPECT_EQ(grammar["fileTypes"].toArray(), QJsonArray{"yrh"});
  std::vector<TPattern> patterns;
  CollectPatterns(grammar.object(), "grammar", patterns);
  EXPECT_GT(patterns.size(), 20u);
  for (const TSyntax syntax : {TSyntax::Oniguruma, TSyntax::Ruby})
    for (const TPattern& pattern : patterns)
      EXPECT_EQ(CompileError(pattern.text, syntax), "") << pattern.where << ": " << pattern.text.substr(0, 200);
}

void CollectIncludes(const QJsonValue& value, std::vector<std::string>& out) {
  if (value.isArray()) {
    for (const QJsonValue& item : value.toArray()) CollectIncludes(item, out);
  } else if (value.isObject()) {
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (it.key() == "include")
        out.push_back(it.value().toString().toStdString());
      else
        CollectIncludes(it.value(), out);
    }
  }
}

TEST_F(GrammarTest, EveryIncludeNamesARepositoryEntry) {
  const QJsonDocument grammar = ReadJson("yurahosi.tmLanguage.json");
  const QJsonObject repository = grammar["repository"].toObject();
  std::vector<std::string> includes;
  CollectIncludes(grammar.object(), includes);
  EXPECT_FALSE(includes.empty());
  for (const std::string& include : includes) {
    ASSERT_EQ(include.rfind('#', 0), 0u) << include;
    EXPECT_TRUE(repository.contains(QString::fromStdString(include.substr(1)))) << include;
  }
}

TEST_F(GrammarTest, TheEditorPackageNamesTheGrammar) {
  const QJsonDocument package = ReadJson("package.json");
  const QJsonObject grammar = package["contributes"]["grammars"][0].toObject();
  EXPECT_EQ(grammar["scopeName"].toString(), "source.yurahosi");
  EXPECT_EQ(grammar["path"].toString(), "./yurahosi.tmLanguage.json");
  EXPECT_EQ(package["contributes"]["languages"][0]["extensions"].toArray(), QJsonArray{".yrh"});
  const QJsonDocument configuration = ReadJson("language-configuration.json");
  EXPECT_EQ(configuration["comments"]["lineComment"].toString(), "'");
}

// A pattern of the repository: its entry, the index in its list of patterns
// (or -1 for the entry itself) and the key.
struct TMatchCase {
  const char* entry;
  int index;
  const char* key;
  const char* line;
  std::optional<std::string> found;
};

TEST_F(GrammarTest, PatternsFindWhatTheyAreWrittenFor) {
  const QJsonObject repository = ReadJson("yurahosi.tmLanguage.json")["repository"].toObject();
  const TMatchCase cases[] = {
      {"comments", 0, "match", "Aは、1 ' 注釈", "' 注釈"},
      {"comments", 0, "match", "※ 注釈", "※ 注釈"},
      {"comments", 0, "match", "B = A // 注釈", "// 注釈"},
      {"comments", 0, "match", "B = A / 2", std::nullopt},
      {"comments", 1, "begin", "{ 注釈 }", "{"},
      {"label", -1, "match", "*サブ", "*サブ"},
      {"label", -1, "match", "B = 3*4", std::nullopt},
      {"string-literal", 0, "match", "Aは、『』", "『』"},
      {"string-expanded", -1, "begin", "「こんにちは」と、言う", "「"},
      {"string-expanded", -1, "end", "こんにちは」と、言う", "」"},
      {"expansion", -1, "end", "A+1}です」", "}"},
      // A quote inside {…} ends the string, braces or not.
      {"expansion", -1, "end", "A & 「x」}」", ""},
      {"control", 0, "match", "もし、Aが、5以上ならば「大きい」と、言う", "もし"},
      {"control", 0, "match", "「sub.yrh」を、取り込みます", "取り込みます"},
      {"control", 1, "match", "もし、Aが、5以上ならば「大きい」と、言う", "以上"},
      {"control", 3, "match", "3回(回数を、表示)", "回"},
      {"control", 3, "match", "回数を、表示", std::nullopt},
      {"commands", 0, "match", "「a」と、言います", "言います"},
      {"commands", 0, "match", "B = LEN(A)", "LEN"},
      {"commands", 0, "match", "Aを表示", std::nullopt},
      {"commands", 0, "match", "表示時間は、5", std::nullopt},
      {"variables", 0, "match", "それを、表示", "それ"},
      {"variables", 1, "match", "回数を、表示", "回数"},
      {"numbers", 1, "match", "X = 3.5", "3.5"},
      {"numbers", 1, "match", "A1は、2", "2"},
      {"particles", 0, "match", "「a」を、表示", "を"},
      {"particles", 0, "match", "Iを、1から、3まで、繰り返す", "を"},
      {"particles", 0, "match", "1から、3まで", "から"},
  };
  for (const TMatchCase& c : cases) {
    QJsonObject rule = repository[c.entry].toObject();
    if (c.index >= 0) rule = rule["patterns"].toArray()[c.index].toObject();
    const std::string pattern = rule[c.key].toString().toStdString();
    ASSERT_FALSE(pattern.empty()) << c.entry << "[" << c.index << "]." << c.key;
    ASSERT_EQ(CompileError(pattern, TSyntax::Oniguruma), "") << c.entry;
    EXPECT_EQ(FirstMatch(pattern, c.line), c.found) << c.entry << "[" << c.index << "]." << c.key << " on " << c.line;
  }
}

}  // namespace
}  // namespace yura::editor
