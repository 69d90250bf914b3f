// Office services for the engine's unit tests: a database of canned results
// and an office suite whose helper answers from a queue.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/database/dbservice.h"
#include "commands/office/officeservices.h"
#include "commands/office/suiteservice.h"

namespace yura {

// A result: its rows of field texts; `FailAfter` rows, the next fetch fails.
struct TFakeResult {
  std::size_t Fields = 0;
  std::vector<std::vector<std::string>> Rows;
  std::size_t FailAfter = SIZE_MAX;
};

class TFakeRows final : public TDbRowSource {
 public:
  explicit TFakeRows(TFakeResult result) : result_(std::move(result)) {}
  std::size_t FieldCount() const override { return result_.Fields; }
  bool FetchRow(std::string& cells, std::vector<std::size_t>& cellEnds) override {
    if (next_ == result_.FailAfter) throw EDatabaseError("connection lost");
    if (next_ >= result_.Rows.size()) return false;
    for (const std::string& cell : result_.Rows[next_]) {
      cells += cell;
      cellEnds.push_back(cells.size());
    }
    ++next_;
    return true;
  }
  std::size_t Fetched() const { return next_; }

 private:
  TFakeResult result_;
  std::size_t next_ = 0;
};

class TFakeDatabase final : public TDatabaseService {
 public:
  class TConnection final : public TDbConnection {
   public:
    explicit TConnection(TFakeDatabase& owner) : owner_(owner) {}
    std::unique_ptr<TDbRowSource> Execute(std::string_view sql) override {
      owner_.Statements.emplace_back(sql);
      const auto found = owner_.Results.find(std::string(sql));
      if (found == owner_.Results.end()) throw EDatabaseError("syntax error");
      if (found->second.Fields == 0) return nullptr;
      return std::make_unique<TFakeRows>(found->second);
    }
    void Close() override { ++owner_.Closed; }

   private:
    TFakeDatabase& owner_;
  };

  std::unique_ptr<TDbConnection> Open(const TDbTarget& target) override {
    Targets.push_back(target);
    if (!OpenFailure.empty()) throw EDatabaseError(OpenFailure);
    return std::make_unique<TConnection>(*this);
  }

  std::map<std::string, TFakeResult> Results;  // by SQL text
  std::vector<TDbTarget> Targets;
  std::vector<std::string> Statements;
  std::string OpenFailure;
  int Closed = 0;
};

// A helper that answers each request with the next queued reply (none left:
// it never answers), and remembers the requests.
class TFakeSuiteHelper final : public TSuiteHelper {
 public:
  explicit TFakeSuiteHelper(std::shared_ptr<std::vector<TSuiteRequest>> log, std::deque<TSuiteReply> replies)
      : log_(std::move(log)), replies_(std::move(replies)) {}
  bool Send(const TSuiteRequest& request) override {
    log_->push_back(request);
    pending_ = true;
    return true;
  }
  std::optional<TSuiteReply> Receive(int) override {
    if (!pending_ || replies_.empty()) return std::nullopt;
    pending_ = false;
    TSuiteReply reply = replies_.front();
    replies_.pop_front();
    return reply;
  }
  bool Running() override { return true; }

 private:
  std::shared_ptr<std::vector<TSuiteRequest>> log_;
  std::deque<TSuiteReply> replies_;
  bool pending_ = false;
};

class TFakeSuite final : public TSuiteService {
 public:
  bool Installed() override { return IsInstalled; }
  std::unique_ptr<TSuiteHelper> Start(std::string_view, TSuiteStartFailure& failure) override {
    ++Starts;
    failure = StartFailure;
    if (StartFailure != TSuiteStartFailure::None) return nullptr;
    return std::make_unique<TFakeSuiteHelper>(Requests, Replies);
  }

  bool IsInstalled = false;
  TSuiteStartFailure StartFailure = TSuiteStartFailure::None;
  std::deque<TSuiteReply> Replies;  // handed to the helper when it starts
  std::shared_ptr<std::vector<TSuiteRequest>> Requests = std::make_shared<std::vector<TSuiteRequest>>();
  int Starts = 0;
};

class TFakeOfficeServices final : public TOfficeServices {
 public:
  TDatabaseService& Database() override { return FakeDatabase; }
  TSuiteService& Suite() override { return FakeSuite; }
  TFakeDatabase FakeDatabase;
  TFakeSuite FakeSuite;
};

}  // namespace yura
