// The user keyword list of the General tab: up to three keywords typed into the keyword
// box, each with a font of its own kept in the settings record.
#include "options/fonts/Font_Options.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/FrmMain.h"
#include "app/settings/Option_Controls.h"
#include "settings/Print_Settings.h"
#include "options/fonts/Keyword_Combo.h"
#include "options/fonts/frmKeyword.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/VbStrings.h"

namespace {

// Both flags use -1 for set. Each call sets them, and nothing in this file clears them.
void Mark_Changed()
{
    Settings().Layout_Changed = -1;
    Settings().Settings_Changed = -1;
}

// Box and item texts go through Files::Encode so that they compare with Keyword1 .. Keyword3 as
// the settings record holds them.
std::string Box_Text(const QComboBox* box)
{
    return Files::Encode(box->currentText());
}

void Set_Box_Text(QComboBox* box, const std::string& text)
{
    box->setEditText(Files::Decode(text));
}

// An index past the last item gives an empty string, so with two items Keyword3 comes out empty.
std::string Item(const QComboBox* box, int index)
{
    return index < box->count() ? Files::Encode(box->itemText(index)) : std::string();
}

// Whether the word is one of the three keywords already.
bool Is_Keyword(const std::string& word)
{
    const auto& s = Print_Settings();
    return word == s.Keyword1 || word == s.Keyword2 || word == s.Keyword3;
}

// A new keyword starts with Arial, size 10 and colour 0; its other fields keep Font_Setting's
// defaults.
Font_Setting New_Keyword_Font()
{
    Font_Setting f;
    f.Name = "Arial";
    f.Size = 10;
    f.Color = 0;
    return f;
}

} // namespace

void Font_Options::cboKeywords_Change()
{
    Trap("FrmMain.cboKeywords_Change", [&] {
        // Text becomes pending, to be added when the box is left, only after a typed character and
        // while at most two items exist. With three items it stays not pending, so leaving the box
        // clears it with the limit message.
        if (Keyword_Typed && cboKeywords->count() <= 2) Keyword_Pending = -1;
    });
}

void Font_Options::cboKeywords_DropDown()
{
    Trap("FrmMain.cboKeywords_DropDown", [&] {
        // Opening the list means the next text is a pick rather than typing, so nothing typed
        // before stays pending.
        Keyword_List_Dropped = true;
        Keyword_Pending = 0;
    });
}

void Font_Options::cboKeywords_KeyDown(int keyCode, int)
{
    Trap("FrmMain.cboKeywords_KeyDown", [&] {
        // Key code 46 runs the Delete Keyword handler on whatever the box shows.
        if (keyCode == 46) cmdDelete_Keyword_Click();
    });
}

void Font_Options::cboKeywords_KeyPress(int keyAscii)
{
    Trap("FrmMain.cboKeywords_KeyPress", [&] {
        // A space does not count as typing, and neither does a code of zero or less.
        if (keyAscii > 0 && keyAscii != 32) Keyword_Typed = -1;
        if (keyAscii != 13) return;
        std::string message;
        // The checks run in order, and the last message set is the one shown; any message stops
        // before the keyword is added. For example "ab cd" with one keyword is trimmed, cut to
        // "ab" and answered with the spaces message, which leaves "ab" in the box for a second
        // Enter.
        if (!Box_Text(cboKeywords).empty() && cboKeywords->count() >= 3) {
            Set_Box_Text(cboKeywords, "");
            Keyword_Typed = 0;
            message = "There is a limit of 3 keywords.";
        }
        Set_Box_Text(cboKeywords, Vb::Trim(Box_Text(cboKeywords)));
        std::string text = Box_Text(cboKeywords);
        size_t space = text.find(' ');
        if (space != std::string::npos) {
            Set_Box_Text(cboKeywords, text.substr(0, space));
            Keyword_Typed = 0;
            message = "There are no spaces allowed.";
        }
        if (Is_Keyword(Box_Text(cboKeywords))) message = "Duplicate keywords!";
        if (!message.empty()) {
            MsgBox(message, Vb::vbOKOnly);
            return;
        }
        Set_Box_Text(cboKeywords, Vb::Trim(Box_Text(cboKeywords)));
        // Once the keyword is added, the box is emptied and both flags are cleared, ready for the
        // next word.
        AddKeyword();
        cmdKeyword_Font->setEnabled(true);
        cmdDelete_Keyword->setEnabled(true);
        Set_Box_Text(cboKeywords, "");
        Keyword_Typed = 0;
        Keyword_Pending = 0;
    });
}

void Font_Options::cboKeywords_LostFocus()
{
    Trap("FrmMain.cboKeywords_LostFocus", [&] {
        // Non-empty text that was neither picked from the list nor made pending is dropped with
        // the limit message, as happens when it was typed while three keywords exist.
        if (!Keyword_List_Dropped && !Box_Text(cboKeywords).empty() && !Keyword_Pending) {
            MsgBox("There is a limit of 3 keywords.", Vb::vbOKOnly);
            Set_Box_Text(cboKeywords, "");
        }
        std::string text = Box_Text(cboKeywords);
        size_t space = text.find(' ');
        if (space != std::string::npos) {
            Set_Box_Text(cboKeywords, text.substr(0, space));
            MsgBox("There are no spaces allowed.", Vb::vbOKOnly);
            // This path returns before the list is copied back and before Keyword_List_Dropped is
            // reset.
            cboKeywords->setFocus();
            return;
        }
        if (!Box_Text(cboKeywords).empty() && Keyword_Pending) {
            // A word that is a keyword already is refused here as Enter refuses it; it
            // stays in the box, where "Delete Keyword" can still find it.
            if (Is_Keyword(Box_Text(cboKeywords))) {
                Keyword_Pending = 0;
                Keyword_Typed = 0;
                MsgBox("Duplicate keywords!", Vb::vbOKOnly);
            } else {
                AddKeyword();
                Keyword_Pending = 0;
                Keyword_Typed = 0;
                cmdKeyword_Font->setEnabled(true);
                cmdDelete_Keyword->setEnabled(true);
            }
        }
        // The keyword names are rebuilt from the list items in their order; the fonts are not
        // touched here.
        auto& s = Print_Settings();
        s.Keyword1 = Item(cboKeywords, 0);
        s.Keyword2 = Item(cboKeywords, 1);
        s.Keyword3 = Item(cboKeywords, 2);
        Keyword_List_Dropped = false;
    });
}

void Font_Options::AddKeyword()
{
    Trap("FrmMain.AddKeyword", [&] {
        auto& s = Print_Settings();
        std::string text = Box_Text(cboKeywords);
        int count = cboKeywords->count();
        QString shown = Files::Decode(text);
        // The keyword goes to the first slot that is empty or whose index equals the item count.
        // With one item and Keyword1 set, it becomes item 1 and Keyword2. With three slots filled
        // and three items nothing is added, yet the flags are still marked.
        if (s.Keyword1.empty() || count == 0) {
            Insert_Keyword_Item(cboKeywords, 0, shown);
            s.Keyword1 = text;
            s.Keyword1_Font = New_Keyword_Font();
        } else if (s.Keyword2.empty() || count == 1) {
            Insert_Keyword_Item(cboKeywords, 1, shown);
            s.Keyword2 = text;
            s.Keyword2_Font = New_Keyword_Font();
        } else if (s.Keyword3.empty() || count == 2) {
            Insert_Keyword_Item(cboKeywords, 2, shown);
            s.Keyword3 = text;
            s.Keyword3_Font = New_Keyword_Font();
        }
        Mark_Changed();
    });
}

void Font_Options::cmdDelete_Keyword_Click()
{
    Trap("FrmMain.cmdDelete_Keyword_Click", [&] {
        auto& s = Print_Settings();
        std::string text = Box_Text(cboKeywords);
        if (text.empty()) {
            MsgBox("You must first select a keyword", Vb::vbOKOnly);
        } else {
            // Removing an earlier keyword moves the later names and fonts up one slot, as the
            // list's later items move up, and then clears slot 3. Text that matches no keyword
            // removes nothing, but the box is still emptied and the flags are marked.
            if (text == s.Keyword1) {
                Remove_Keyword_Item(cboKeywords, 0);
                Keyword_1_to_2();
                Keyword_2_to_3();
                Keyword_Nothing();
            } else if (text == s.Keyword2) {
                Remove_Keyword_Item(cboKeywords, 1);
                Keyword_2_to_3();
                Keyword_Nothing();
            } else if (text == s.Keyword3) {
                Remove_Keyword_Item(cboKeywords, 2);
                Keyword_Nothing();
            }
            Set_Box_Text(cboKeywords, "");
            Mark_Changed();
        }
        // The font and delete buttons are disabled once no keyword is left; this also runs after
        // the empty-text message.
        if (s.Keyword1.empty() && s.Keyword2.empty() && s.Keyword3.empty()) {
            cmdKeyword_Font->setEnabled(false);
            cmdDelete_Keyword->setEnabled(false);
        }
    });
}

void Font_Options::Keyword_1_to_2()
{
    Trap("FrmMain.Keyword_1_to_2", [&] {
        auto& s = Print_Settings();
        // Callers run this before Keyword_2_to_3; in the other order Keyword3 would be copied into
        // both slots.
        s.Keyword1 = s.Keyword2;
        s.Keyword1_Font = s.Keyword2_Font;
    });
}

void Font_Options::Keyword_2_to_3()
{
    Trap("FrmMain.Keyword_2_to_3", [&] {
        auto& s = Print_Settings();
        s.Keyword2 = s.Keyword3;
        s.Keyword2_Font = s.Keyword3_Font;
    });
}

void Font_Options::Keyword_Nothing()
{
    Trap("FrmMain.Keyword_Nothing", [&] {
        auto& s = Print_Settings();
        // Slot 3 takes an empty name and a default-constructed font.
        s.Keyword3.clear();
        s.Keyword3_Font = Font_Setting();
    });
}

void Font_Options::cmdKeyword_Font_Click()
{
    Trap("FrmMain.cmdKeyword_Font_Click", [&] {
        const auto& s = Print_Settings();
        // At least one keyword must be non-empty before the dialog opens.
        if (s.Keyword1.empty() && s.Keyword2.empty() && s.Keyword3.empty()) {
            MsgBox("You must first create a keyword in the General tab.", Vb::vbOKOnly);
            return;
        }
        frmKeyword::Show_Modal();
    });
}
