// Parts that show structured content: グリッド (the sortable grid), ツリー (the
// path-indexed tree) and ブラウザ.
#pragma once

#include "host/gui/control.h"

namespace yura {

class TStrSortGrid;
class TTreeViewT;

class TGridControl final : public TQtControl, public TGridActions {
 public:
  explicit TGridControl(const TPartContext& context);
  TStrSortGrid* Grid() const;
  void SetRowSelect(bool on) override;

 protected:
  bool SetOwn(TProperty property, const TPropertyValue& value) override;
  std::optional<std::string> GetOwn(TProperty property) override;
  void ClearContents() override;
  std::vector<TInput> InputWidgets() const override;
  std::vector<QPalette::ColorRole> BackgroundRoles() const override { return {QPalette::Base}; }
};

class TTreeControl final : public TQtControl, public TTreeActions {
 public:
  explicit TTreeControl(const TPartContext& context);
  TTreeViewT* Tree() const;
  void AddPaths(std::string_view lines, const std::function<bool()>& beforeLine) override;
  bool DeletePath(std::string_view path) override;
  void ExpandPath(std::string_view path) override;
  void CollapsePath(std::string_view path) override;

 protected:
  bool SetOwn(TProperty property, const TPropertyValue& value) override;
  std::optional<std::string> GetOwn(TProperty property) override;
  std::vector<TInput> InputWidgets() const override;
};

// Local pages in a text browser, with a history of the pages shown.
class TBrowserControl final : public TQtControl, public TBrowserActions {
 public:
  explicit TBrowserControl(const TPartContext& context);
  ~TBrowserControl() override;
  void GoBack() override;
  void GoForward() override;

 protected:
  bool SetOwn(TProperty property, const TPropertyValue& value) override;
  std::optional<std::string> GetOwn(TProperty property) override;

 private:
  // The before-navigate event, then the navigation unless the script said
  // no; a new page cuts the forward part of the history.
  void Navigate(const std::string& url);
  // A step through the history, asked like any navigation.
  void Step(int offset);
  bool Allowed(const std::string& url);
  void Show(const std::string& url);

  std::vector<std::string> history_;
  std::size_t current_ = 0;  // the shown page's place in history_
  QMetaObject::Connection link_;
};

}  // namespace yura
