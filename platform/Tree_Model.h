#pragma once
// The nodes of a tree: numbered from 1 in the order they were added, each with a key, text,
// image number, tag, parent and the path of the file it stands for. The model is plain data;
// a TreeView shows it on screen and follows each change through the model's viewer.
#include <string>
#include <unordered_map>
#include <vector>

struct Tree_Node {
    int Index = 0;          // 1-based
    std::string Key;        // "" when none
    std::string Text;       // bytes in the ANSI code page, decoded only for the screen
    int Image = 0;          // image number in the tree's image list (1..16)
    std::string Tag;
    std::string Path;       // the file the node stands for, bytes as the disk spells them; "" when none
    int Parent = 0;         // index of the parent node, 0 for a root
    int Children = 0;
    bool Expanded = false;
};

class Tree_Model {
public:
    // What shows the model: told of every change after it is made.
    class Viewer {
    public:
        virtual ~Viewer() = default;
        virtual void Node_Added(int index) = 0;
        virtual void Nodes_Cleared() = 0;
        virtual void Image_Changed(int index) = 0;
        virtual void Expanded_Changed(int index) = 0;
        virtual void Path_Changed(int index) = 0;
    };

    Tree_Model() = default;
    Tree_Model(const Tree_Model&) = delete;
    Tree_Model& operator=(const Tree_Model&) = delete;

    // Adds a node as the last child of the node with key parentKey ("" for a root).
    // Raises 35602 when the key is already used, 35601 when the parent key is unknown.
    // Keys compare without regard to letter case.
    int Add(const std::string& parentKey, const std::string& key, const std::string& text, int image);
    // The same with the parent given by index (0 for a root); raises 35600 out of range.
    int Add_Child(int parent, const std::string& key, const std::string& text, int image);
    void Clear();
    int Count() const { return static_cast<int>(nodes_.size()); }
    // Node by index (1..Count); raises 35600 when out of range.
    const Tree_Node& Nodes(int index) const;
    int Index_Of_Key(const std::string& key) const; // 0 when none
    void Set_Image(int index, int image);
    void Set_Tag(int index, const std::string& tag);
    void Set_Expanded(int index, bool expanded);
    // The file the node stands for: a viewer shows it as the node's tooltip.
    void Set_Path(int index, const std::string& path);

    // One viewer at a time; nullptr when none.
    void Set_Viewer(Viewer* viewer) { viewer_ = viewer; }
    Viewer* Current_Viewer() const { return viewer_; }

private:
    std::vector<Tree_Node> nodes_;
    std::unordered_map<std::string, int> keys_;  // folded key -> index
    Viewer* viewer_ = nullptr;
};
