#include "platform/Tree_Model.h"
#include "platform/Code_Page.h"
#include "platform/VbError.h"

namespace {

// Keys compare without regard to the letter case of A to Z: file names are keys, and two
// spellings of one file name name one file here. The letters fold as ASCII in every locale
// (under a Turkish locale the C library would leave I as it is).
std::string Fold(const std::string& key)
{
    std::string folded(key);
    // A double-byte character's second byte may be a letter: it stays as it is.
    for (size_t i = 0; i < folded.size(); i += Code_Page::Char_Size(folded, i))
        if (folded[i] >= 'A' && folded[i] <= 'Z') folded[i] = char(folded[i] - 'A' + 'a');
    return folded;
}

} // namespace

int Tree_Model::Add(const std::string& parentKey, const std::string& key, const std::string& text, int image)
{
    int parent = 0;
    if (!parentKey.empty()) {
        parent = Index_Of_Key(parentKey);
        if (parent == 0)
            Raise(35601, "Element not found");
    }
    return Add_Child(parent, key, text, image);
}

int Tree_Model::Add_Child(int parent, const std::string& key, const std::string& text, int image)
{
    if (parent != 0)
        Nodes(parent);
    std::string folded;
    if (!key.empty()) {
        folded = Fold(key);
        if (keys_.count(folded))
            Raise(Err::Key_Not_Unique, "Key is not unique in collection");
    }

    Tree_Node node;
    node.Index = Count() + 1;
    node.Key = key;
    node.Text = text;
    node.Image = image;
    node.Parent = parent;
    if (parent)
        nodes_[static_cast<size_t>(parent - 1)].Children += 1;
    nodes_.push_back(std::move(node));
    const int index = nodes_.back().Index;
    if (!folded.empty())
        keys_.emplace(std::move(folded), index);
    if (viewer_)
        viewer_->Node_Added(index);
    return index;
}

void Tree_Model::Clear()
{
    nodes_.clear();
    keys_.clear();
    if (viewer_)
        viewer_->Nodes_Cleared();
}

const Tree_Node& Tree_Model::Nodes(int index) const
{
    if (index < 1 || index > Count())
        Raise(35600, "Index out of bounds");
    return nodes_[static_cast<size_t>(index - 1)];
}

int Tree_Model::Index_Of_Key(const std::string& key) const
{
    if (key.empty())
        return 0;
    const auto found = keys_.find(Fold(key));
    return found == keys_.end() ? 0 : found->second;
}

void Tree_Model::Set_Image(int index, int image)
{
    Nodes(index);
    nodes_[static_cast<size_t>(index - 1)].Image = image;
    if (viewer_)
        viewer_->Image_Changed(index);
}

void Tree_Model::Set_Tag(int index, const std::string& tag)
{
    Nodes(index);
    nodes_[static_cast<size_t>(index - 1)].Tag = tag;
}

void Tree_Model::Set_Expanded(int index, bool expanded)
{
    Nodes(index);
    nodes_[static_cast<size_t>(index - 1)].Expanded = expanded;
    if (viewer_)
        viewer_->Expanded_Changed(index);
}

void Tree_Model::Set_Path(int index, const std::string& path)
{
    Nodes(index);
    nodes_[static_cast<size_t>(index - 1)].Path = path;
    if (viewer_)
        viewer_->Path_Changed(index);
}
