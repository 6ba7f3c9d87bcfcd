#pragma once
// Layout runs on the recording picture. Layout_Base: Arial 10 in every font, brackets
// indented, procedures separated and half-inch margins. Layout_Fixture: a layout run as
// the preview starts it, with the printer's paper and orientation and the picture sized
// for them at 100 percent, comments in italics and declarations in bold, blank lines
// around structures, files separated and page numbers running on.
#include "Listing_Fixture.h"
#include "app/settings/Settings_Text.h"
#include "pages/Page_Services.h"
#include "platform/Pdf_Tools.h"
#include "platform/Printer.h"
#include "platform/Surface.h"

// `n` source lines, each `line` with its "#" replaced by the line's number (from 1).
inline std::vector<std::string> Repeat(const std::string& line, int n)
{
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) {
        std::string l = line;
        const size_t at = l.find('#');
        if (at != std::string::npos)
            l.replace(at, 1, std::to_string(i));
        out.push_back(l);
    }
    return out;
}

// Runs of source lines, one after the other.
inline std::vector<std::string> Join(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A table case's description as a test's name: letters and digits kept, all else "_".
inline std::string Test_Name_Of(const char* description)
{
    std::string n;
    for (const char* p = description; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

class Layout_Base : public Listing_Test {
protected:
    Recording_Surface Picture{12240, 15840};

    void SetUp() override
    {
        Listing_Test::SetUp();
        auto& S = Print_Settings();
        for (Font_Setting* f : {&S.Code_Font, &S.Comment_Font, &S.Procedure_Font, &S.Header_Font, &S.Footer_Font}) {
            f->Name = "Arial";
            f->Size = 10;
        }
        S.Brack_Indent = 2;
        S.Proced_Sep_Line = -1;
        S.Margin_Units_Inch = -1;
        S.Margin_Top = S.Margin_Bottom = S.Margin_Left = S.Margin_Right = 0.5f;
        Listing().Layout_Picture = &Picture;
        Settings().Layout_Changed = -1;
    }

    // Sub Long, a Do loop of `statements` lines "x = x + i": long enough to break pages.
    static std::vector<std::string> Long_Sub(int statements)
    {
        std::vector<std::string> lines = {"Sub Long()", "Do"};
        for (int i = 0; i < statements; ++i)
            lines.push_back("x = x + " + std::to_string(i));
        lines.push_back("Loop");
        lines.push_back("End Sub");
        return lines;
    }
};

class Layout_Fixture : public Layout_Base {
protected:
    void SetUp() override
    {
        Layout_Base::SetUp();
        auto& S = Print_Settings();
        S.Comment_Font.Italic = true;
        S.Procedure_Font.Bold = true;
        S.Use_Spacing = 1;
        S.Lines_Before = 1;
        S.File_Sep_Line = -1;
        S.Page_Num_Cont = -1;
        Paper(1, false);
    }
    void TearDown() override
    {
        Printer().Set_Orientation(1);
        Listing_Test::TearDown();
    }

    // Paper of a Windows code (1 letter, 9 A4, 12 B4...), portrait or landscape, as the preview
    // sets them.
    void Paper(int code, bool landscape)
    {
        auto& S = Print_Settings();
        S.Landscape = landscape ? -1 : 0;
        S.Portrait = landscape ? 0 : -1;
        Printer().Set_PaperSize(code);
        Printer().Set_Orientation(landscape ? 2 : 1);
        double w = code == 9 ? 11906 : 12240, h = code == 9 ? 16838 : 15840;
        if (code != 1 && code != 9)
            Printer_Object::Paper_Twips(code, w, h);
        if (landscape)
            std::swap(w, h);
        Picture.Set_Size(w, h);
        Listing().Zoom = 1;
        Listing().Indent_Unit = 150;
    }

    // The preview at zoom `z` of a page `w` by `h` twips at 100 percent: below 100 percent
    // its picture is 1500 twips wider, scaled.
    void Zoom_To(double z, double w, double h)
    {
        auto& L = Listing();
        L.Zoom = z;
        L.Indent_Unit = 150 * z;
        Picture.Set_Size(z == 1 ? w : z * w + z * 1500, z * h);
        Printing::Margins_To_Twips();
        L.Footer_Measured = 0;
    }

    // The sample project's settings, with `records` (number, text) in place of its own.
    void Load_Sample_Settings(const std::vector<std::pair<int, std::string>>& records)
    {
        const std::string bytes = Read_File(fs::path(TAMBERLOX_SOURCE_DIR) / "resources" / "program" / "Quillet.kov");
        std::vector<std::string> lines = Settings_Text::Record_Lines(bytes);
        ASSERT_EQ(lines.size(), 22u);
        for (const auto& [record, text] : records)
            lines[static_cast<size_t>(record - 1)] = text;
        for (int record = 1; record <= 22; ++record) {
            Settings_Text::Item_Reader line(lines[static_cast<size_t>(record - 1)]);
            line.Read_One_Line();
            ASSERT_FALSE(Settings_Text::Read_Record(line, Print_Settings(), record)) << "record " << record;
        }
    }

    // The stored pages printed to a PDF file as the print job sends them: a page to a sheet,
    // or two side by side in landscape.
    void Print_Listing(const std::string& pdf, int paper, bool landscape)
    {
        Printer().Use_Pdf(pdf);
        Send_Pages(paper, landscape);
    }

    // The stored pages printed through the CUPS test queue as one job; the PDF file the
    // queue wrote ("" when none).
    std::string Print_Listing_To_Queue(int paper, bool landscape)
    {
        Printer().Use_Queue(Pdf_Tools::Test_Queue);
        const std::string before = Printer().Last_Job_Id();
        Send_Pages(paper, landscape);
        const std::string job = Printer().Last_Job_Id();
        EXPECT_NE(job, before);
        return job == before ? std::string() : Pdf_Tools::Job_File(job);
    }

    void Send_Pages(int paper, bool landscape)
    {
        auto& L = Listing();
        Printer().Set_PaperSize(paper);
        Printer().Set_Orientation(landscape ? 2 : 1);
        L.To_Printer = -1;
        L.Zoom = 1;
        L.Indent_Unit = 150;
        Printing::Margins_To_Twips();
        const int pages = static_cast<int>(L.PageArray.size()) - 1;
        for (int p = 1; p <= pages; ++p) {
            L.Current_Page = p;
            std::string text = L.PageArray[static_cast<size_t>(p)];
            Printing::Feed_PageArray(text);
            if (!landscape || p % 2 == 0 || p == pages)
                Printer().NewPage();
        }
        Printer().EndDoc();
        L.To_Printer = 0;
    }

    // Lays out one whole marked file.
    void Lay_Out(const std::vector<std::string>& lines, const std::string& name = "Module1.bas")
    {
        Add_Source(name, Crlf(lines));
        Host.Add(name, 0, true);
        Picture.Calls.clear();
        Printing::Build_Listing();
    }

    std::string All_Pages() const
    {
        std::string all;
        for (size_t i = 0; i < Listing().PageArray.size(); ++i)
            all += std::to_string(i) + ": " + Listing().PageArray[i] + "\n";
        return all;
    }

    // The text lines of a stored page as the replay reads them, with their marks.
    static std::vector<std::string> Lines_Of(const std::string& page)
    {
        std::vector<std::string> out;
        for (const auto& r : Page_Store::Read_Stored_Page(page).Records)
            if (r.Kind_Of == Page_Store::Page_Record::Text_Line)
                out.push_back(r.Mark + r.Text);
        return out;
    }

    // Every stored page as text, for a failure's message; `opened` tells whether a page after
    // the first opens with a stored line (mark and text) that begins with `opens`.
    static std::string Stored_Pages(const char* opens, bool& opened)
    {
        const auto& pages = Listing().PageArray;
        std::string stored;
        opened = false;
        for (size_t p = 1; p < pages.size(); ++p) {
            stored += "page " + std::to_string(p) + ": " + pages[p] + "\n";
            const auto texts = Lines_Of(pages[p]);
            opened = opened || (opens && p > 1 && !texts.empty() && texts[0].rfind(opens, 0) == 0);
        }
        return stored;
    }

    // The placed words of the layout, "x,y font size style|text" each.
    std::vector<std::string> Placed() const
    {
        std::vector<std::string> out;
        for (const auto& c : Picture.Calls)
            if (c.rfind("place ", 0) == 0)
                out.push_back(c.substr(6));
        return out;
    }
};

// A layout fixture whose tests print the stored pages: the printer is put back, and the PDF
// file a test named in `pdf` removed, afterwards.
class Printed_Layout_Fixture : public Layout_Fixture {
protected:
    std::string pdf;

    void TearDown() override
    {
        Listing().To_Printer = 0;
        if (!pdf.empty())
            Files::Remove(pdf);
        Reset_Printer();
        Layout_Fixture::TearDown();
    }
};
