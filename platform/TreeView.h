#pragma once
// The project tree: nodes numbered from 1 in the order they were added, each with a key,
// text, image number, tag and parent, shown in a Qt tree. The nodes here are the data;
// the widget on screen shows exactly these nodes.
#include <QWidget>
#include <string>
#include <unordered_map>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QIcon;

struct Tree_Node {
    int Index = 0;          // 1-based
    std::string Key;        // "" when none
    std::string Text;       // Windows-1252 bytes, decoded only for the screen
    int Image = 0;          // image number in the tree's image list (1..16)
    std::string Tag;
    int Parent = 0;         // index of the parent node, 0 for a root
    int Children = 0;
    bool Expanded = false;
};

class TreeView : public QWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    // Adds a node as the last child of the node with key parentKey ("" for a root).
    // Raises 35602 when the key is already used, 35601 when the parent key is unknown.
    // Keys compare without regard to letter case.
    int Add(const std::string& parentKey, const std::string& key, const std::string& text, int image);
    // The same with the parent given by index (0 for a root); raises 35600 out of range.
    int Add_Child(int parent, const std::string& key, const std::string& text, int image);
    void Clear();
    int Count() const;
    // Node by index (1..Count); raises 35600 when out of range.
    const Tree_Node& Nodes(int index) const;
    int Index_Of_Key(const std::string& key) const; // 0 when none
    void Set_Image(int index, int image);
    void Set_Tag(int index, const std::string& tag);
    void Set_Expanded(int index, bool expanded);
    void Ensure_Visible(int index);
    int SelectedItem() const;           // 0 when none
    void Set_SelectedItem(int index);
    int DropHighlight() const;          // 0 when none
    void Set_DropHighlight(int index);

    QTreeWidget* Widget() const { return tree_; }

    // Picture number 1..16 of the tree's image list (odd unmarked, even marked).
    static const QIcon& Image(int number);

    // As a user would: a mouse click on a node (makes it current, then NodeClick), and a key
    // pressed in the tree (KeyDown first, then the tree's own move; a move is a NodeClick).
    void Click(int index);
    void Press_Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

signals:
    void NodeClick(int index);
    void Collapse(int index);
    void Expand(int index);
    // Key code as the original (13 Enter, 37-40 arrows, ...) and shift state.
    void KeyDown(int keyCode, int shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* tree_ = nullptr;
    std::vector<Tree_Node> nodes_;
    std::vector<QTreeWidgetItem*> items_;
    std::unordered_map<std::string, int> keys_;  // folded key -> index
    int drop_ = 0;
};
