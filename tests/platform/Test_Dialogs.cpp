/*
 * Checks the dialog layer in two modes. Install_Scripted_Dialogs puts in a scripted back end that
 * records every dialog in Shown and takes answers from queues such as Msg_Answers, Open_Answers,
 * Color_Answers, Font_Answers, Font_Cancels and Print_Answers, one per dialog shown; a dialog with
 * no queued answer gets its default button or counts as cancelled. The Qt tests build Font_Dialog,
 * Print_Setup_Dialog and Help_Window directly, or install Make_Qt_Dialogs and drive real message
 * boxes from zero-delay timers that fire inside the modal loop. Each test that installs the Qt
 * dialogs reinstalls the scripted ones at its end.
 */
#include <gtest/gtest.h>
#include "platform/Common_Dialog.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Help_Window.h"
#include "platform/Qt_Dialogs.h"
#include "platform/VbError.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <tuple>
#include <QComboBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <fstream>

TEST(ScriptedDialogs, UnansweredBoxesGetTheirDefaultButton)
{
    Scripted_Dialogs& d = Install_Scripted_Dialogs();
    // Unanswered boxes: OK alone gives OK, and a Yes/No box gives its first button.
    EXPECT_EQ(MsgBox("Saved."), Vb::vbOK);
    EXPECT_EQ(MsgBox("Save?", Vb::vbYesNo + Vb::vbExclamation), Vb::vbYes);
    // DefaultButton2 picks the second button, No.
    EXPECT_EQ(MsgBox("Save?", Vb::vbYesNoCancel + Vb::vbDefaultButton2), Vb::vbNo);
    // DefaultButton3 on a two-button box falls back to the first button, Retry.
    EXPECT_EQ(MsgBox("Again?", Vb::vbRetryCancel + Vb::vbDefaultButton3), Vb::vbRetry); // no third button
    // A queued answer overrides the default for the next box only.
    d.Msg_Answers = {Vb::vbNo};
    EXPECT_EQ(MsgBox("Save?", Vb::vbYesNo, "Own title"), Vb::vbNo);
    ASSERT_EQ(d.Shown.size(), 5u);
    // A box shown without a title is recorded with the title "Tamberlox".
    EXPECT_EQ(d.Shown[0].Title, "Tamberlox");
    EXPECT_EQ(d.Shown[1].Buttons, Vb::vbYesNo + Vb::vbExclamation);
    EXPECT_EQ(d.Shown[4].Title, "Own title");
    EXPECT_EQ(d.Shown[4].Answer, Vb::vbNo);
    MsgBox("one\r\ntwo\rthree");
    // Messages() gives title, a tab, then the text, with CR LF and a lone CR both turned into LF.
    EXPECT_EQ(d.Messages().back(), "Tamberlox\tone\ntwo\nthree");
    // Default_Answer computes the default without showing anything: DefaultButton2 of OK/Cancel is
    // Cancel.
    EXPECT_EQ(Default_Answer(Vb::vbOKCancel + Vb::vbDefaultButton2), Vb::vbCancel);
}

TEST(ScriptedDialogs, CommonDialogCancelRaises32755OnlyWhenAsked)
{
    Scripted_Dialogs& d = Install_Scripted_Dialogs();
    Common_Dialog cd;
    cd.FileName = "preset.vbp";
    // With CancelError false, a cancelled open raises nothing and leaves FileName as it was.
    cd.ShowOpen(); // no answer: cancelled quietly
    EXPECT_EQ(cd.FileName, "preset.vbp");
    // With CancelError set, the same cancel raises VbError number 32755.
    cd.CancelError = true;
    try {
        cd.ShowOpen();
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 32755);
    }
    // A colour answer of -1 and a font cancel both count as cancelled, so both raise.
    d.Color_Answers = {-1};
    EXPECT_THROW(cd.ShowColor(), VbError);
    d.Font_Cancels = {true};
    EXPECT_THROW(cd.ShowFont(), VbError);
    // Four dialogs were shown: two opens, the colour and the font dialog; an open records the
    // preset FileName as its Text.
    EXPECT_EQ(d.Shown.size(), 4u);
    EXPECT_EQ(d.Shown[0].Kind, "open");
    EXPECT_EQ(d.Shown[0].Text, "preset.vbp");
}

TEST(ScriptedDialogs, OpenChoiceGivesTheFullPathAndMakesItsFolderCurrent)
{
    QTemporaryDir dir;
    std::string root = dir.path().toStdString();
    // The current folder is saved and restored at the end because a successful open changes it.
    std::string saved = Files::Current_Folder();
    std::string file = Files::Join(root, "Quillet.vbp");
    std::ofstream(file) << "x";
    Scripted_Dialogs& d = Install_Scripted_Dialogs();
    Common_Dialog cd;
    // With Flags 0x1000 the test expects an answered name that does not exist to be refused with
    // VbError.
    cd.Flags = 0x1000;
    cd.CancelError = true;
    // Two answers are queued and consumed in order: the missing file first, then the real one.
    d.Open_Answers = {Files::Join(root, "Missing.vbp"), file};
    EXPECT_THROW(cd.ShowOpen(), VbError); // a file that must exist and does not
    cd.ShowOpen();
    EXPECT_EQ(cd.FileName, file);
    EXPECT_EQ(Files::Current_Folder(), root);
    Files::Change_Folder(saved);
}

TEST(ScriptedDialogs, FontColourAndPrintAnswersComeBack)
{
    Scripted_Dialogs& d = Install_Scripted_Dialogs();
    Common_Dialog cd;
    cd.FontName = "Arial";
    Font_Request f;
    f.FontName = "Courier New";
    f.FontSize = 9;
    f.Bold = true;
    f.Color = 255;
    // The queued font answer replaces name, size, bold and colour in the Common_Dialog.
    d.Font_Answers = {f};
    cd.ShowFont();
    EXPECT_EQ(cd.FontName, "Courier New");
    EXPECT_EQ(cd.FontSize, 9);
    EXPECT_TRUE(cd.FontBold);
    EXPECT_EQ(cd.Color, 255);
    d.Color_Answers = {0x00FF00};
    cd.ShowColor();
    EXPECT_EQ(cd.Color, 0x00FF00);

    Print_Request r;
    r.DeviceName = "Queue";
    r.MaxPage = 4;
    Print_Request answer;
    // The answer asks for Selection; the test expects All back because the request did not offer a
    // selection, while Copies comes from the answer and DeviceName stays the request's.
    answer.Range = Print_Request::Selection;
    answer.Copies = 2;
    d.Print_Answers = {answer};
    ASSERT_TRUE(Dialogs().Print_Dialog(r));
    EXPECT_EQ(r.Range, Print_Request::All); // selection was not offered
    EXPECT_EQ(r.Copies, 2);
    EXPECT_EQ(r.DeviceName, "Queue");
    // The one print answer was used up, so this dialog counts as cancelled and returns false.
    EXPECT_FALSE(Dialogs().Print_Dialog(r)); // unanswered: cancelled

    Dialogs().Show_Help("/x/TAMBER~1.HLP", 110);
    Dialogs().Quit_Help();
    // Show_Help is recorded as "help" with the context number as its text, Quit_Help as
    // "quit-help".
    EXPECT_EQ(d.Shown[d.Shown.size() - 2].Kind, "help");
    EXPECT_EQ(d.Shown[d.Shown.size() - 2].Text, "110");
    EXPECT_EQ(d.Shown.back().Kind, "quit-help");
}

TEST(QtDialogs, FiltersOfferEveryPatternInEitherCase)
{
    // The filter string alternates description and patterns, split by "|", with the trailing "|"
    // yielding nothing; each pattern is offered in lower and upper case, space-separated after the
    // description.
    QStringList f = Qt_Name_Filters("Projects (*.VBP,*.MAK)|*.vbp;*.mak|Code Files (*.BAS,*.CLS)|*.bas;*.cls|");
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0], "Projects (*.VBP,*.MAK) (*.vbp *.VBP *.mak *.MAK)");
    EXPECT_EQ(f[1], "Code Files (*.BAS,*.CLS) (*.bas *.BAS *.cls *.CLS)");
    EXPECT_TRUE(Qt_Name_Filters("").isEmpty());
}

TEST(QtDialogs, FontDialogKeepsItsSizeRangeAndEffects)
{
    Font_Request r;
    r.FontName = "Arial";
    r.FontSize = 10;
    r.Min = 6;
    r.Max = 14;
    r.Color = 0x0000FF;
    Font_Dialog dialog(r);
    // The size list holds only sizes within Min to Max, here 6 to 14.
    for (int i = 0; i < dialog.Size->count(); ++i) {
        double s = dialog.Size->itemText(i).toDouble();
        EXPECT_GE(s, 6);
        EXPECT_LE(s, 14);
    }
    dialog.Size->setEditText("20");
    // 20 is above Max, so accept leaves the dialog not Accepted.
    dialog.accept(); // refused: out of range (the warning box is not modal offscreen)
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.Size->setEditText("12");
    dialog.Bold->setChecked(true);
    dialog.Strikethru->setChecked(true);
    // Result reads the widgets without accept; name and colour pass through from the request.
    Font_Request out = dialog.Result();
    EXPECT_EQ(out.FontSize, 12);
    EXPECT_TRUE(out.Bold);
    EXPECT_TRUE(out.Strikethru);
    EXPECT_FALSE(out.Underline);
    EXPECT_EQ(out.Color, 0x0000FF);
    EXPECT_EQ(out.FontName, "Arial");

    // With Effects off, the effect check boxes are ignored and Result keeps the request's
    // Underline.
    r.Effects = false;
    r.Underline = true;
    Font_Dialog plain(r);
    plain.Underline->setChecked(false);
    EXPECT_TRUE(plain.Result().Underline); // effects not offered: kept as they were
}

// The sizes are listed with the point; a size typed with the locale's decimal separator
// (10,5 under de_DE) is that size.
TEST(QtDialogs, FontDialogTakesASizeTypedWithTheLocalesDecimalSeparator)
{
    // Restores the system locale on every way out of the test, so later tests do not run under the
    // last locale set here.
    struct Default_Back {
        ~Default_Back() { QLocale::setDefault(QLocale::system()); }
    } back;
    Font_Request r;
    r.FontName = "Arial";
    r.FontSize = 8.25;
    r.Min = 6;
    r.Max = 14;
    // Each row is a locale, the typed text and the size it must give; German takes both comma and
    // point.
    for (const auto& [language, country, typed, size] :
         {std::tuple{QLocale::German, QLocale::Germany, "10,5", 10.5}, {QLocale::German, QLocale::Germany, "10.5", 10.5},
          {QLocale::English, QLocale::UnitedStates, "10.5", 10.5}, {QLocale::Russian, QLocale::Russia, "9,75", 9.75}}) {
        QLocale::setDefault(QLocale(language, country));
        SCOPED_TRACE(QLocale().name().toStdString() + " " + typed);
        Font_Dialog dialog(r);
        // The preset 8.25 is listed with the point in every locale.
        EXPECT_EQ(dialog.Size->currentText(), "8.25");
        dialog.Size->setEditText(typed);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Result().FontSize, size);
    }
    // Where the point is the decimal separator a comma makes no size.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Font_Dialog dialog(r);
    dialog.Size->setEditText("10,5");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST(QtDialogs, PrintDialogReportsItsChoices)
{
    Print_Request r;
    r.DeviceName = "No such queue";
    r.MinPage = 1;
    r.MaxPage = 5;
    r.FromPage = 1;
    r.ToPage = 5;
    r.Allow_Selection = false;
    // A DeviceName naming no printer is expected to select the PDF choice; Allow_Selection false
    // disables the selection range.
    Print_Setup_Dialog dialog(r);
    EXPECT_FALSE(dialog.RangeSelection->isEnabled());
    EXPECT_EQ(dialog.PrinterBox->currentText(), Print_Setup_Dialog::Pdf_Choice());
    // From 4 and To 2 come back ordered as 2 to 4 with Range Pages; Landscape gives Orientation 2
    // and duplex index 1 gives Duplex 2.
    dialog.FromBox->setValue(4);
    dialog.ToBox->setValue(2);
    dialog.Landscape->setChecked(true);
    dialog.CopiesBox->setValue(3);
    dialog.DuplexBox->setCurrentIndex(1);
    Print_Request out = dialog.Result();
    EXPECT_EQ(out.Range, Print_Request::Pages);
    EXPECT_EQ(out.FromPage, 2);
    EXPECT_EQ(out.ToPage, 4);
    EXPECT_EQ(out.Orientation, 2);
    EXPECT_EQ(out.Copies, 3);
    EXPECT_EQ(out.Duplex, 2);
    EXPECT_FALSE(out.Pdf_File.empty());
    // Choosing the PDF entry fills Pdf_File and uses that file as DeviceName.
    EXPECT_EQ(out.DeviceName, out.Pdf_File);

    // A PDF printer comes back with its own file.
    r.DeviceName = "/tmp/Listing Out.pdf";
    Print_Setup_Dialog pdf(r);
    EXPECT_EQ(pdf.Result().Pdf_File, "/tmp/Listing Out.pdf");
}

TEST(Help, TopicsSplitByContextAnchors)
{
    QString head;
    // Topics splits the HTML at anchors named context-N into a map keyed by N; each topic runs to
    // the next anchor, stops before the body's end, and the head section goes to the out
    // parameter.
    auto topics = Help_Window::Topics(
        "<html><head><title>T</title></head><body>\n"
        "<a name=\"context-10\"></a><h2>Intro</h2><p>one <a href=\"#context-20\">more</a></p>\n"
        "<a name=\"context-20\"></a><h2>Format</h2>\n</body></html>",
        &head);
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_TRUE(topics[10].contains("Intro"));
    EXPECT_FALSE(topics[10].contains("Format"));
    EXPECT_TRUE(topics[20].contains("Format"));
    EXPECT_FALSE(topics[20].contains("</body>"));
    EXPECT_TRUE(head.contains("<title>T</title>"));
}

TEST(Help, TheShippedHelpFileHasATopicForEveryContext)
{
    std::string file = std::string(TAMBERLOX_SOURCE_DIR) + "/resources/program/TAMBER~1.HLP";
    ASSERT_TRUE(Files::Exists(file));
    Help_Window w;
    // Every listed context must give a real topic, over 200 characters and without the placeholder
    // text.
    for (int context : {10, 20, 60, 110, 120, 260, 280, 290}) {
        ASSERT_TRUE(w.Show_Context(file, context));
        EXPECT_EQ(w.Shown_Context(), context);
        EXPECT_FALSE(w.Shown_Html().contains("No help topic")) << context;
        EXPECT_GT(w.Shown_Html().size(), 200) << context;
    }
    // An unknown context still shows, with the "No help topic" page, while a missing file returns
    // false.
    EXPECT_TRUE(w.Show_Context(file, 999));
    EXPECT_TRUE(w.Shown_Html().contains("No help topic"));
    EXPECT_FALSE(w.Show_Context("/no/such/TAMBER~1.HLP", 10));
}

namespace {
// What the timer callback read from the live box, checked after MsgBox returns.
struct Box_Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};
}

TEST(QtDialogs, MessageBoxesShowTheOriginalButtonsIconsAndAnswers)
{
    Install_Dialogs(Make_Qt_Dialogs());
    struct Case {
        int style;
        QStringList buttons;
        QMessageBox::Icon icon;
        QString defaultButton;
        QMessageBox::StandardButton press;
        int answer;
    };
    const Case cases[] = {
        {Vb::vbOKOnly, {"OK"}, QMessageBox::NoIcon, "OK", QMessageBox::Ok, Vb::vbOK},
        {Vb::vbYesNo + Vb::vbExclamation, {"Yes", "No"}, QMessageBox::Warning, "Yes", QMessageBox::No, Vb::vbNo},
        {Vb::vbYesNoCancel + Vb::vbQuestion + Vb::vbDefaultButton3, {"Yes", "No", "Cancel"}, QMessageBox::Question,
         "Cancel", QMessageBox::Yes, Vb::vbYes},
        {Vb::vbOKCancel + Vb::vbCritical + Vb::vbDefaultButton2, {"OK", "Cancel"}, QMessageBox::Critical, "Cancel",
         QMessageBox::Cancel, Vb::vbCancel},
        {Vb::vbRetryCancel + Vb::vbInformation, {"Retry", "Cancel"}, QMessageBox::Information, "Retry",
         QMessageBox::Retry, Vb::vbRetry},
        {Vb::vbAbortRetryIgnore, {"Abort", "Retry", "Ignore"}, QMessageBox::NoIcon, "Abort", QMessageBox::Ignore,
         Vb::vbIgnore},
    };
    for (const Case& c : cases) {
        Box_Seen seen;
        // A zero-delay timer fires inside MsgBox's modal loop, where the box is the active modal
        // widget; clicking c.press ends that loop; a failed ASSERT here returns only from the
        // lambda.
        QTimer::singleShot(0, [&seen, &c] {
            auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            // Mnemonic ampersands are stripped, and the button lists are compared sorted because
            // their order differs by platform style.
            for (QAbstractButton* b : box->buttons()) seen.buttons << b->text().remove('&');
            if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text().remove('&');
            box->button(c.press)->click();
        });
        // The narrow text holds the byte 0xE9 and is expected to show as é.
        int answer = MsgBox("Caf\xe9 is closed.", c.style);
        EXPECT_EQ(answer, c.answer) << c.style;
        EXPECT_EQ(seen.title, "Tamberlox");
        EXPECT_EQ(seen.text, QString::fromUtf8("Caf\u00e9 is closed."));
        EXPECT_EQ(seen.icon, c.icon) << c.style;
        QStringList sortedSeen = seen.buttons, sortedWant = c.buttons;
        sortedSeen.sort();
        sortedWant.sort();
        EXPECT_EQ(sortedSeen, sortedWant) << c.style;
        EXPECT_EQ(seen.defaultButton, c.defaultButton) << c.style;
    }
    // Esc answers Cancel where there is one.
    QTimer::singleShot(0, [] {
        if (auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Escape on a Yes/No/Cancel box is expected to answer Cancel.
            QApplication::sendEvent(box, &esc);
        }
    });
    EXPECT_EQ(MsgBox("Save?", Vb::vbYesNoCancel, "Own"), Vb::vbCancel);
    // Scripted dialogs go back in so later tests never wait on a real box.
    Install_Scripted_Dialogs();
}

// A box with more than one button and no Cancel waits for a choice: Escape and the window's
// close leave it open, and it has no close button. Every other box takes Escape as Cancel,
// or as its only button.
TEST(QtDialogs, EscapeAnswersOnlyABoxWithCancelOrOneButton)
{
    Install_Dialogs(Make_Qt_Dialogs());
    const struct {
        int style;
        int escape; // the answer Escape gives; 0: none
        QMessageBox::StandardButton press = QMessageBox::NoButton; // then clicked, answering
        int answer = 0;
    } cases[] = {
        {Vb::vbOKOnly, Vb::vbOK},
        {Vb::vbOKCancel, Vb::vbCancel},
        {Vb::vbYesNoCancel + Vb::vbDefaultButton2, Vb::vbCancel},
        {Vb::vbRetryCancel, Vb::vbCancel},
        {Vb::vbYesNo + Vb::vbExclamation, 0, QMessageBox::No, Vb::vbNo},
        {Vb::vbYesNo + Vb::vbDefaultButton2, 0, QMessageBox::Yes, Vb::vbYes},
        {Vb::vbAbortRetryIgnore, 0, QMessageBox::Abort, Vb::vbAbort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        bool seen = false, open_after_escape = false, open_after_close = false, close_button = false;
        // Waits for the box to be active, presses Escape on its focus widget and records whether
        // it stayed open; only a box still open is then closed through the window and, if still
        // open, answered by clicking c.press.
        QTimer::singleShot(0, [&] {
            auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            seen = true;
            close_button = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QApplication::processEvents();
            open_after_escape = box->isVisible();
            if (!open_after_escape) return;
            box->close();
            QApplication::processEvents();
            open_after_close = box->isVisible();
            box->button(c.press)->click();
        });
        const int answer = MsgBox("Go on?", c.style);
        ASSERT_TRUE(seen);
        EXPECT_EQ(open_after_escape, c.escape == 0);
        EXPECT_EQ(open_after_close, c.escape == 0);
        // A close button is expected exactly on the boxes Escape can answer.
        EXPECT_EQ(close_button, c.escape != 0);
        EXPECT_EQ(answer, c.escape ? c.escape : c.answer);
    }
    Install_Scripted_Dialogs();
}
