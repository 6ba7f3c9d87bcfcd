/*
 * Shows the nodes of a Tree_Model in a QTreeWidget and keeps items_ in node order, so node i is
 * items_[i-1]. Each item stores its node index under Index_Role, and the Qt signals map back
 * through it to NodeClick, Expand and Collapse, with expansions written back to the model.
 * Node_Added, Nodes_Cleared and the _Changed methods keep the items in step with the model.
 * Key_Tree marks the span in which a key is being handled, so a keyboard move of the selection
 * counts as a node click while a mouse click is reported only once.
 */
#include "platform/TreeView.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/VbError.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace {

// Holds the node's index, counted from 1; an item without it reads as 0, which every handler
// treats as no node.
constexpr int Index_Role = Qt::UserRole + 1;

// The sixteen node pictures: odd numbers unmarked, the following even number marked.
QIcon Drawn_Image(int number)
{
    struct Look { QColor colour; const char* letter; };
    static const std::array<Look, 8> looks = {{
        {QColor(70, 90, 160), "P"},   // project
        {QColor(40, 130, 170), "F"},  // form
        {QColor(60, 140, 70), "M"},   // module
        {QColor(150, 100, 40), "C"},  // class
        {QColor(110, 110, 110), ""},  // procedure or declarations part
        {QColor(130, 60, 140), "D"},  // user document
        {QColor(160, 70, 70), "G"},   // property page
        {QColor(40, 120, 120), "U"},  // user control
    }};
    // Two numbers share each look: for example 7 and 8 both give (n-1)/2 = 3, the class look, and
    // 8 is the marked one. Only Tree_Image_Icon calls this, with 1 to 16.
    const Look& look = looks[static_cast<size_t>((number - 1) / 2)];
    const bool marked = number % 2 == 0;

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // An empty letter draws a small circle instead of a lettered square; a marked circle is filled
    // yellow.
    if (look.letter[0] == '\0') {
        painter.setPen(QPen(look.colour, 1));
        painter.setBrush(marked ? QColor(255, 210, 60) : QColor(240, 240, 240));
        painter.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    } else {
        painter.setPen(QPen(look.colour.darker(130), 1));
        painter.setBrush(look.colour);
        painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QString::fromLatin1(look.letter));
    }
    if (marked) {
        // A check mark in the lower right corner.
        painter.setPen(QPen(QColor(255, 255, 255), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(8, 11), QPointF(10.5, 13.5), QPointF(15, 8)}));
        painter.setPen(QPen(QColor(0, 150, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(8, 11), QPointF(10.5, 13.5), QPointF(15, 8)}));
    }
    painter.end();
    return QIcon(pixmap);
}

const QIcon& Tree_Image_Icon(int number)
{
    static std::array<QIcon, 16> icons;
    static bool made = false;
    // All sixteen icons are built on the first call and kept. A resource named after the number,
    // such as ":/icons/tree_03.png" for 3, takes the place of the drawn picture.
    if (!made) {
        for (int i = 1; i <= 16; ++i) {
            const QString resource = QStringLiteral(":/icons/tree_%1.png").arg(i, 2, 10, QLatin1Char('0'));
            icons[static_cast<size_t>(i - 1)] = QFile::exists(resource) ? QIcon(resource) : Drawn_Image(i);
        }
        made = true;
    }
    // The out-of-range result is static because callers get a reference to it.
    static const QIcon none;
    if (number < 1 || number > 16)
        return none;
    return icons[static_cast<size_t>(number - 1)];
}

// The tree widget reports each key before it acts on it, and marks the time in which a
// key moves the current node, so that such a move counts as a node click.
class Key_Tree : public QTreeWidget {
public:
    explicit Key_Tree(QWidget* parent) : QTreeWidget(parent) {}
    std::function<void(int, int)> On_Key;
    bool In_Key = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        try {
            // Runs before the tree's own key handling, so KeyDown comes before any NodeClick
            // caused by the same key.
            if (On_Key)
                On_Key(Keys::Key_Code(event), Keys::Shift_State(event));
        } catch (...) {
            // Handlers report their own errors; nothing may leave an event.
        }
        // In_Key is true only while the base class acts on the key; currentItemChanged reads it to
        // tell keyboard moves from other moves.
        In_Key = true;
        try {
            QTreeWidget::keyPressEvent(event);
        } catch (...) {
        }
        In_Key = false;
    }
};

} // namespace

TreeView::TreeView(QWidget* parent, Tree_Model* model) : QWidget(parent)
{
    // Without a model the view makes and owns one; a model passed in is not owned.
    if (!model) {
        own_model_ = std::make_unique<Tree_Model>();
        model = own_model_.get();
    }
    model_ = model;
    auto* tree = new Key_Tree(this);
    tree->On_Key = [this](int keyCode, int shift) { emit KeyDown(keyCode, shift); };
    tree_ = tree;
    tree_->setObjectName(QStringLiteral("TreeView1_Tree"));
    tree_->setColumnCount(1);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setUniformRowHeights(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setExpandsOnDoubleClick(true);
    tree_->setIconSize(QSize(16, 16));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    // Focus given to the view goes to the tree.
    setFocusProxy(tree_);

    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        const int index = item ? item->data(0, Index_Role).toInt() : 0;
        if (index > 0)
            emit NodeClick(index);
    });
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        // The selection moved by keyboard: a node click on the new node.
        if (!static_cast<Key_Tree*>(tree_)->In_Key || !current)
            return;
        const int index = current->data(0, Index_Role).toInt();
        if (index > 0)
            emit NodeClick(index);
    });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        const int index = item ? item->data(0, Index_Role).toInt() : 0;
        // Items whose index is not a node now held are ignored.
        if (index < 1 || index > Count())
            return;
        model_->Set_Expanded(index, false);
        emit Collapse(index);
        // The selection cannot stay on a node that is now hidden: it moves to the collapsed
        // node, and that move is a node click, as any move of the selection is.
        bool hidden = false;
        // The walk starts at the current item's parent and goes up: if the collapsed item is an
        // ancestor, the current item is now hidden.
        for (QTreeWidgetItem* up = tree_->currentItem() ? tree_->currentItem()->parent() : nullptr; up;
             up = up->parent()) {
            if (up == item) {
                hidden = true;
                break;
            }
        }
        if (hidden) {
            tree_->setCurrentItem(item);
            // During a key (for example Left), setCurrentItem triggers currentItemChanged while
            // In_Key is set, and that handler has already sent NodeClick.
            if (!static_cast<Key_Tree*>(tree_)->In_Key)  // a key's move is reported already
                emit NodeClick(index);
        }
    });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        const int index = item ? item->data(0, Index_Role).toInt() : 0;
        if (index < 1 || index > Count())
            return;
        model_->Set_Expanded(index, true);
        emit Expand(index);
    });

    // Shows the nodes the model holds already, then follows its changes.
    for (int i = 1; i <= model_->Count(); ++i)
        Node_Added(i);
    // The view is made the model's viewer only after the existing nodes are shown.
    model_->Set_Viewer(this);
}

TreeView::~TreeView()
{
    // The viewer is cleared only if it is still this view, so a view that has taken over is not
    // detached.
    if (model_->Current_Viewer() == this)
        model_->Set_Viewer(nullptr);
}

const QIcon& TreeView::Image(int number)
{
    return Tree_Image_Icon(number);
}

void TreeView::Node_Added(int index)
{
    const Tree_Node& node = model_->Nodes(index);
    auto* item = new QTreeWidgetItem();
    item->setText(0, Files::Decode(node.Text));
    item->setIcon(0, Tree_Image_Icon(node.Image));
    item->setData(0, Index_Role, node.Index);
    if (!node.Path.empty())
        item->setToolTip(0, Files::Decode_Name(node.Path));
    if (node.Parent)
        items_[static_cast<size_t>(node.Parent - 1)]->addChild(item);
    else
        tree_->addTopLevelItem(item);
    // push_back puts the item at items_[index-1] only when nodes arrive in index order, one at a
    // time.
    items_.push_back(item);
    if (node.Expanded)
        item->setExpanded(true);
}

void TreeView::Nodes_Cleared()
{
    // The blocker keeps clear() from sending currentItemChanged, which would otherwise report
    // clicks on items being removed. drop_ is reset because its item is gone.
    const QSignalBlocker blocker(tree_);
    tree_->clear();
    items_.clear();
    drop_ = 0;
}

void TreeView::Image_Changed(int index)
{
    items_[static_cast<size_t>(index - 1)]->setIcon(0, Tree_Image_Icon(model_->Nodes(index).Image));
}

void TreeView::Expanded_Changed(int index)
{
    items_[static_cast<size_t>(index - 1)]->setExpanded(model_->Nodes(index).Expanded);
}

void TreeView::Path_Changed(int index)
{
    const std::string& path = model_->Nodes(index).Path;
    items_[static_cast<size_t>(index - 1)]->setToolTip(0, path.empty() ? QString() : Files::Decode_Name(path));
}

void TreeView::Ensure_Visible(int index)
{
    // The result is discarded: Nodes is called before items_ is indexed.
    Nodes(index);
    // Expands the node's ancestors and scrolls it into view.
    for (int p = Nodes(index).Parent; p > 0; p = Nodes(p).Parent) {
        if (!Nodes(p).Expanded)
            Set_Expanded(p, true);
    }
    tree_->scrollToItem(items_[static_cast<size_t>(index - 1)]);
}

int TreeView::SelectedItem() const
{
    const QTreeWidgetItem* item = tree_->currentItem();
    // Returns 0 when no item is current.
    return item ? item->data(0, Index_Role).toInt() : 0;
}

void TreeView::Set_SelectedItem(int index)
{
    // 0 clears the selection; no node is looked up.
    if (index == 0) {
        tree_->setCurrentItem(nullptr);
        return;
    }
    Nodes(index);
    tree_->setCurrentItem(items_[static_cast<size_t>(index - 1)]);
}

int TreeView::DropHighlight() const
{
    return drop_;
}

void TreeView::Set_DropHighlight(int index)
{
    if (index != 0)
        Nodes(index);
    // Resetting both roles to an empty QVariant brings back the palette's usual colours.
    if (drop_ > 0 && drop_ <= Count()) {
        QTreeWidgetItem* old = items_[static_cast<size_t>(drop_ - 1)];
        old->setData(0, Qt::BackgroundRole, QVariant());
        old->setData(0, Qt::ForegroundRole, QVariant());
    }
    // 0 clears the highlight and draws nothing.
    drop_ = index;
    if (index > 0) {
        QTreeWidgetItem* item = items_[static_cast<size_t>(index - 1)];
        const QPalette palette = tree_->palette();
        item->setData(0, Qt::BackgroundRole, palette.brush(QPalette::Highlight));
        item->setData(0, Qt::ForegroundRole, palette.brush(QPalette::HighlightedText));
    }
}

void TreeView::Click(int index)
{
    Nodes(index);
    // setCurrentItem sends no NodeClick here because In_Key is false, so the explicit emit reports
    // the click exactly once, even when the node was already selected.
    tree_->setCurrentItem(items_[static_cast<size_t>(index - 1)]);
    emit NodeClick(index);
}

void TreeView::Press_Key(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // sendEvent delivers the key at once through Key_Tree::keyPressEvent, so KeyDown and any
    // NodeClick from a keyboard move happen before this returns, just as for a typed key.
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    QApplication::sendEvent(tree_, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
    QApplication::sendEvent(tree_, &release);
}

bool TreeView::eventFilter(QObject* watched, QEvent* event)
{
    // Passes every event on unchanged.
    return QWidget::eventFilter(watched, event);
}
