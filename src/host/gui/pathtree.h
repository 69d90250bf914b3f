// The path-indexed tree: a node is known by its path, the captions from the
// top level down joined by "\". Node order is the absolute index order (each
// node before its children); where two nodes share a path, the first in that
// order is the one the path names.
#pragma once

#include <QTreeWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace yura {

class TTreeViewT final : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TTreeViewT(QWidget* parent);

  // Adds each line as a path; the levels that exist are reused and missing
  // ones made. `beforeLine` (when given) runs before each line; false stops.
  void AddPaths(std::string_view lines, const std::function<bool()>& beforeLine = {});
  // Every node's path (Shift_JIS), in absolute index order.
  std::vector<std::string> Paths() const;
  std::vector<QTreeWidgetItem*> Nodes() const;
  // The node a path names (a trailing "\" ignored), or null.
  QTreeWidgetItem* NodeAt(std::string_view path) const;

  // The path of the selected node, empty when none.
  std::string SelectedPath() const;
  // The absolute index of the selected node, -1 when none.
  int SelectedIndex() const;
  void SelectIndex(int index);

  // The node and everything below it.
  void SetExpandedBelow(QTreeWidgetItem* node, bool expanded);

  bool Editable() const { return editable_; }
  void SetEditable(bool on);

 private:
  struct TIndexEntry {
    std::string Path;
    QTreeWidgetItem* Node;
  };
  // Every node with its path, in absolute index order.
  std::vector<TIndexEntry> Index() const;
  QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& caption);

  bool editable_ = true;
};

}  // namespace yura
