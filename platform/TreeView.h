#pragma once
// A tree on screen: shows the nodes of a Tree_Model in a Qt tree, exactly those nodes, each
// with its file's path (as the disk spells it) as its tooltip, and reports clicks, keys,
// collapses and expansions by node index. The node operations below act on the model it
// shows.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>
#include "platform/Tree_Model.h"

class QTreeWidget;
class QTreeWidgetItem;
class QIcon;

class TreeView : public QWidget, private Tree_Model::Viewer {
    Q_OBJECT
public:
    // Shows model, or a model of its own when none is given.
    explicit TreeView(QWidget* parent = nullptr, Tree_Model* model = nullptr);
    ~TreeView() override;

    Tree_Model& Model() const { return *model_; }

    // The model's operations (see Tree_Model).
    int Add(const std::string& parentKey, const std::string& key, const std::string& text, int image)
    {
        return model_->Add(parentKey, key, text, image);
    }
    int Add_Child(int parent, const std::string& key, const std::string& text, int image)
    {
        return model_->Add_Child(parent, key, text, image);
    }
    void Clear() { model_->Clear(); }
    int Count() const { return model_->Count(); }
    const Tree_Node& Nodes(int index) const { return model_->Nodes(index); }
    int Index_Of_Key(const std::string& key) const { return model_->Index_Of_Key(key); }
    void Set_Image(int index, int image) { model_->Set_Image(index, image); }
    void Set_Tag(int index, const std::string& tag) { model_->Set_Tag(index, tag); }
    void Set_Expanded(int index, bool expanded) { model_->Set_Expanded(index, expanded); }
    void Set_Path(int index, const std::string& path) { model_->Set_Path(index, path); }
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
    void Node_Added(int index) override;
    void Nodes_Cleared() override;
    void Image_Changed(int index) override;
    void Expanded_Changed(int index) override;
    void Path_Changed(int index) override;

    std::unique_ptr<Tree_Model> own_model_;
    Tree_Model* model_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    std::vector<QTreeWidgetItem*> items_;
    int drop_ = 0;
};
