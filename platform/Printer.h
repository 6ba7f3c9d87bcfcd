#pragma once
// The program's printer: at first the system's default CUPS queue, else (no queue
// installed) a PDF file. Paper size, orientation and colour mode use the Windows codes the
// settings hold (paper 1 letter, 5 legal, 9 A4, 12 B4 250 x 354 mm, ...; orientation
// 1 portrait, 2 landscape; colour 1 monochrome, 2 colour) and are mapped to Qt's page
// layout here, which measures text; the document itself is a PDF file written by
// Pdf_Writer, handed to the queue with lp or moved to the PDF file when it ends.
// The document starts with the first drawing call; NewPage never leaves a blank last page;
// KillDoc lets nothing reach the queue or the file. Raises 482 when no printer can be had.
#include "platform/Dialogs.h"
#include "platform/Surface.h"
#include <memory>
#include <string>
#include <vector>

class QPrinter;

struct Printer_Info {
    std::string DeviceName;
    bool Is_Default = false;
};

class Printer_Object : public Surface {
public:
    Printer_Object();
    ~Printer_Object() override;

    // Where output goes: a named CUPS queue, or a PDF file.
    void Use_Queue(const std::string& queueName);
    void Use_Pdf(const std::string& pdfPath);
    // Back to the system default queue (or the fallback PDF file when none exists).
    void Use_Default();
    // No printer at all: every use raises 482 (tests; what a machine without any printer
    // and without a writable fallback folder gives).
    void Use_None();
    // The PDF file the program writes when no queue is installed.
    static std::string Fallback_Pdf_Path();
    // Applies what the print dialog returned: the chosen queue (matched without regard to
    // case; an unknown name keeps the printer) or PDF file becomes the printer, with its own
    // paper size and colour mode; then copies, duplex and orientation are set, each kept as
    // it was when refused. Returns true when the printer changed.
    bool Apply_Print_Choice(const Print_Request& choice);
    std::string DeviceName() const;
    bool Is_Pdf() const;
    std::string Pdf_Path() const;

    // Windows codes. Setting raises 482 when no printer can be had, 380 for a code the
    // printer does not know.
    int PaperSize() const;
    void Set_PaperSize(int code);
    int Orientation() const;
    void Set_Orientation(int code);
    int ColorMode() const;
    void Set_ColorMode(int code);
    int Copies() const;
    void Set_Copies(int n);
    int Duplex() const; // 1 simplex, 2 long edge, 3 short edge
    void Set_Duplex(int code);

    // Opens the document now (it otherwise opens at the first drawing call), so that a
    // printer that cannot take one fails here. Nothing when a document is open.
    void Begin_Document();
    // Starts a new page (the next drawing call opens it). The pen goes to the top.
    void NewPage();
    // Ends the document and sends it to the queue or writes the file.
    void EndDoc();
    // Abandons the document: nothing is printed, no file is left.
    void KillDoc();
    // Raises 482, naming the reason, once the open document's file could not be written (a
    // full disk, say). Drawing goes on without a word meanwhile: the caller asks between
    // pages.
    void Check_Document() const;
    bool Document_Open() const;
    int Pages_Started() const;
    // The queue's id of the last document that EndDoc handed to a queue ("Queue-123"), ""
    // when that document went to a PDF file.
    std::string Last_Job_Id() const;
    // The document's title in the queue (the print job names it after what is printed).
    std::string Job_Title = "Tamberlox";

    void Print(const std::string& text) override;
    void Line(double x1, double y1, double x2, double y2, long color) override;
    void Fill_Box(double x1, double y1, double x2, double y2, long color) override;
    size_t Texts_Drawn() const override;
    bool Take_Back_Texts(size_t mark) override;
    double TextWidth(const std::string& text) override;
    double TextHeight(const std::string& text) override;
    void Cls() override; // same as NewPage on a printer
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;

    // Installed CUPS queues.
    static std::vector<Printer_Info> Printers();
    // Paper size in twips (portrait) of a Windows paper code; false when unknown.
    static bool Paper_Twips(int code, double& width, double& height);

protected:
    double Device_Width() const override;
    double Device_Height() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The one printer object.
Printer_Object& Printer();
// Replaces the printer object with a fresh one on the default target (tests).
void Reset_Printer();
