#include "host/gui/pathtree.h"

#include <unordered_map>

#include "platform/qtext.h"
#include "source/sjis.h"
#include "source/textlines.h"

namespace yura {

TTreeViewT::TTreeViewT(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  SetEditable(true);
}

QTreeWidgetItem* TTreeViewT::AddNode(QTreeWidgetItem* parent, const QString& caption) {
  auto* node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  node->setText(0, caption);
  if (editable_) node->setFlags(node->flags() | Qt::ItemIsEditable);
  return node;
}

// The path list is looked up once per segment, so it is kept as a map from
// path to the first node that has it; new nodes join it as they are made.
void TTreeViewT::AddPaths(std::string_view lines, const std::function<bool()>& beforeLine) {
  std::unordered_map<std::string, QTreeWidgetItem*> known;
  std::vector<TIndexEntry> index = Index();
  known.reserve(index.size() + lines.size() / 8);
  for (TIndexEntry& entry : index) known.emplace(std::move(entry.Path), entry.Node);
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);
  std::string path;
  for (std::string_view line : SplitLines(lines)) {
    if (beforeLine && !beforeLine()) break;
    path.clear();
    QTreeWidgetItem* current = nullptr;
    for (std::string_view segment : PathSegments(line)) {
      if (current != nullptr) path += '\\';
      path += segment;
      auto found = known.find(path);
      if (found == known.end()) found = known.emplace(path, AddNode(current, ToQString(segment))).first;
      current = found->second;
    }
  }
  setUpdatesEnabled(updates);
}

std::vector<TTreeViewT::TIndexEntry> TTreeViewT::Index() const {
  std::vector<TIndexEntry> entries;
  std::vector<std::pair<QTreeWidgetItem*, std::string>> pending;
  for (int i = topLevelItemCount() - 1; i >= 0; --i) pending.emplace_back(topLevelItem(i), std::string());
  while (!pending.empty()) {
    auto [node, prefix] = std::move(pending.back());
    pending.pop_back();
    std::string path =
        node->parent() == nullptr ? FromQString(node->text(0)) : prefix + '\\' + FromQString(node->text(0));
    for (int i = node->childCount() - 1; i >= 0; --i) pending.emplace_back(node->child(i), path);
    entries.push_back({std::move(path), node});
  }
  return entries;
}

std::vector<QTreeWidgetItem*> TTreeViewT::Nodes() const {
  std::vector<QTreeWidgetItem*> nodes;
  std::vector<QTreeWidgetItem*> pending;
  for (int i = topLevelItemCount() - 1; i >= 0; --i) pending.push_back(topLevelItem(i));
  while (!pending.empty()) {
    QTreeWidgetItem* node = pending.back();
    pending.pop_back();
    nodes.push_back(node);
    for (int i = node->childCount() - 1; i >= 0; --i) pending.push_back(node->child(i));
  }
  return nodes;
}

std::vector<std::string> TTreeViewT::Paths() const {
  std::vector<std::string> paths;
  for (TIndexEntry& entry : Index()) paths.push_back(std::move(entry.Path));
  return paths;
}

QTreeWidgetItem* TTreeViewT::NodeAt(std::string_view path) const {
  if (!path.empty() && path.back() == '\\' && IsCharBoundary(path, path.size() - 1)) path.remove_suffix(1);
  for (const TIndexEntry& entry : Index())
    if (entry.Path == path) return entry.Node;
  return nullptr;
}

std::string TTreeViewT::SelectedPath() const {
  const int index = SelectedIndex();
  return index < 0 ? std::string() : Paths()[static_cast<std::size_t>(index)];
}

int TTreeViewT::SelectedIndex() const {
  const QTreeWidgetItem* current = currentItem();
  if (current == nullptr || !current->isSelected()) return -1;
  const std::vector<QTreeWidgetItem*> nodes = Nodes();
  const auto found = std::find(nodes.begin(), nodes.end(), current);
  return found != nodes.end() ? static_cast<int>(found - nodes.begin()) : -1;
}

void TTreeViewT::SelectIndex(int index) {
  const std::vector<QTreeWidgetItem*> nodes = Nodes();
  if (index >= 0 && index < static_cast<int>(nodes.size())) setCurrentItem(nodes[index]);
}

void TTreeViewT::SetExpandedBelow(QTreeWidgetItem* node, bool expanded) {
  std::vector<QTreeWidgetItem*> pending{node};
  while (!pending.empty()) {
    QTreeWidgetItem* next = pending.back();
    pending.pop_back();
    next->setExpanded(expanded);
    for (int i = 0; i < next->childCount(); ++i) pending.push_back(next->child(i));
  }
}

void TTreeViewT::SetEditable(bool on) {
  editable_ = on;
  setEditTriggers(on ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                     : QAbstractItemView::NoEditTriggers);
  for (QTreeWidgetItem* node : Nodes())
    node->setFlags(on ? node->flags() | Qt::ItemIsEditable : node->flags() & ~Qt::ItemIsEditable);
}

}  // namespace yura
