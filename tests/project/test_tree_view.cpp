// The tree control on its own: nodes, keys, errors, and the events a user's mouse and keys raise.
#include <gtest/gtest.h>
#include "support/Error_Of.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include "platform/TreeView.h"
#include "platform/VbError.h"

namespace {

struct Events {
    std::vector<std::string> seen;
    explicit Events(TreeView& tree)
    {
        QObject::connect(&tree, &TreeView::NodeClick, [this](int i) { seen.push_back("click " + std::to_string(i)); });
        QObject::connect(&tree, &TreeView::Collapse, [this](int i) { seen.push_back("collapse " + std::to_string(i)); });
        QObject::connect(&tree, &TreeView::KeyDown, [this](int k, int s) {
            seen.push_back("key " + std::to_string(k) + " " + std::to_string(s));
        });
    }
};

// A project, two files, procedures under the first.
void Fill(TreeView& tree)
{
    tree.Add("", "PROJECT", "P.vbp", 1);
    tree.Add("PROJECT", "a.frm", "a.frm", 3);
    tree.Add("a.frm", "", "One", 9);
    tree.Add("a.frm", "", "Two", 9);
    tree.Add("PROJECT", "b.bas", "b.bas", 5);
    tree.Set_Expanded(1, true);
}

void Mouse_Click(QWidget* viewport, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

} // namespace

TEST(TreeView, NodesKeysAndErrors)
{
    TreeView tree;
    Fill(tree);
    ASSERT_EQ(tree.Count(), 5);
    EXPECT_EQ(tree.Nodes(1).Children, 2);
    EXPECT_EQ(tree.Nodes(2).Children, 2);
    EXPECT_EQ(tree.Nodes(4).Parent, 2);
    EXPECT_EQ(tree.Nodes(5).Parent, 1);
    EXPECT_EQ(tree.Nodes(5).Index, 5);
    EXPECT_TRUE(tree.Nodes(1).Expanded);
    EXPECT_FALSE(tree.Nodes(2).Expanded);
    // The screen shows the same nodes: each item knows its node.
    EXPECT_EQ(tree.Widget()->topLevelItemCount(), 1);
    EXPECT_EQ(tree.Widget()->topLevelItem(0)->child(0)->child(1)->text(0), "Two");

    EXPECT_EQ(tree.Index_Of_Key("B.BAS"), 5);
    EXPECT_EQ(Error_Of([&] { tree.Add("PROJECT", "A.FRM", "A.FRM", 3); }), 35602);
    EXPECT_EQ(Error_Of([&] { tree.Add("nothing", "", "x", 9); }), 35601);
    EXPECT_EQ(Error_Of([&] { tree.Nodes(0); }), 35600);
    EXPECT_EQ(Error_Of([&] { tree.Nodes(6); }), 35600);
    EXPECT_EQ(tree.Count(), 5);

    // Node texts are bytes in the code page (Windows-1252 in the tests), shown decoded.
    const int sized = tree.Add("b.bas", "", "Gr\xF6\xDF" "e \x80", 9);
    EXPECT_EQ(tree.Nodes(sized).Text, "Gr\xF6\xDF" "e \x80");
    EXPECT_EQ(tree.Widget()->topLevelItem(0)->child(1)->child(0)->text(0), QString::fromUtf8("Größe €"));

    tree.Set_Tag(3, "12");
    tree.Set_Image(3, 10);
    EXPECT_EQ(tree.Nodes(3).Tag, "12");
    EXPECT_EQ(tree.Nodes(3).Image, 10);

    tree.Set_DropHighlight(4);
    EXPECT_EQ(tree.DropHighlight(), 4);
    tree.Ensure_Visible(4);
    EXPECT_TRUE(tree.Nodes(2).Expanded);

    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.DropHighlight(), 0);
    EXPECT_EQ(tree.Index_Of_Key("PROJECT"), 0);
    EXPECT_EQ(tree.Widget()->topLevelItemCount(), 0);
    EXPECT_EQ(tree.Add("", "PROJECT", "Q.vbp", 1), 1);
}

// A model filled before any view shows it, then changed under a view and after it: the
// screen always shows the model's nodes, icons, expansion and paths (as tooltips, decoded as
// file names).
TEST(TreeView, ShowsTheModelItIsGiven)
{
    Tree_Model model;
    model.Add("", "PROJECT", "P.vbp", 1);
    model.Add("PROJECT", "a.frm", "a.frm", 3);
    model.Add("a.frm", "", "One", 9);
    model.Set_Expanded(1, true);
    model.Set_Path(2, "/w/\xC3\xB1/a.frm");
    {
        TreeView tree(nullptr, &model);
        QTreeWidget* w = tree.Widget();
        ASSERT_EQ(w->topLevelItemCount(), 1);
        EXPECT_TRUE(w->topLevelItem(0)->isExpanded());
        EXPECT_EQ(w->topLevelItem(0)->child(0)->child(0)->text(0), "One");
        EXPECT_EQ(w->topLevelItem(0)->child(0)->toolTip(0), QString::fromUtf8("/w/\u00F1/a.frm"));
        EXPECT_EQ(w->topLevelItem(0)->child(0)->child(0)->toolTip(0), QString());
        model.Set_Path(1, "/w/P\xF1.vbp");
        EXPECT_EQ(w->topLevelItem(0)->toolTip(0), QString::fromUtf8("/w/P\u00F1.vbp"));

        model.Add("PROJECT", "b.bas", "b.bas", 5);
        EXPECT_EQ(w->topLevelItem(0)->childCount(), 2);
        const qint64 before = w->topLevelItem(0)->child(1)->icon(0).cacheKey();
        model.Set_Image(4, 6);
        EXPECT_NE(w->topLevelItem(0)->child(1)->icon(0).cacheKey(), before);
        EXPECT_EQ(w->topLevelItem(0)->child(1)->icon(0).cacheKey(), TreeView::Image(6).cacheKey());
        model.Set_Expanded(2, true);
        EXPECT_TRUE(w->topLevelItem(0)->child(0)->isExpanded());
        w->collapseItem(w->topLevelItem(0)->child(0));   // the user collapses a file
        EXPECT_FALSE(model.Nodes(2).Expanded);
        model.Clear();
        EXPECT_EQ(w->topLevelItemCount(), 0);
        model.Add("", "PROJECT", "Q.vbp", 1);
        EXPECT_EQ(w->topLevelItemCount(), 1);
    }
    // The view is gone: the model carries on alone.
    EXPECT_EQ(model.Current_Viewer(), nullptr);
    model.Add("PROJECT", "c.cls", "c.cls", 7);
    EXPECT_EQ(model.Count(), 2);
}

TEST(TreeView, MouseAndKeyEvents)
{
    TreeView tree;
    tree.resize(300, 400);
    tree.show();
    Fill(tree);
    Events events(tree);
    QTreeWidget* w = tree.Widget();

    // A mouse click on a node's text.
    const QRect b = w->visualItemRect(w->topLevelItem(0)->child(1));
    ASSERT_TRUE(b.isValid());
    Mouse_Click(w->viewport(), b.center());
    EXPECT_EQ(events.seen, std::vector<std::string>{"click 5"});
    EXPECT_EQ(tree.SelectedItem(), 5);

    // A key is reported first; the selection's move is then a click on the new node.
    events.seen.clear();
    tree.Press_Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"key 38 1", "click 2"}));

    // Programmatic selection raises nothing; collapsing does.
    events.seen.clear();
    tree.Set_SelectedItem(1);
    tree.Set_Expanded(1, false);
    EXPECT_EQ(events.seen, std::vector<std::string>{"collapse 1"});
    EXPECT_FALSE(tree.Nodes(1).Expanded);

    // Collapsing hides the selected node: the selection moves up, as a click.
    tree.Set_Expanded(1, true);
    tree.Set_Expanded(2, true);
    tree.Set_SelectedItem(4);
    events.seen.clear();
    tree.Set_Expanded(1, false);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"collapse 1", "click 1"}));
    EXPECT_EQ(tree.SelectedItem(), 1);
}
