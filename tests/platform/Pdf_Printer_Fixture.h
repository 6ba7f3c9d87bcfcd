#pragma once
// Tests of the printer that print to a PDF file in a folder of their own.
#include <gtest/gtest.h>
#include "platform/Files.h"
#include "platform/Printer.h"
#include <QTemporaryDir>
#include <string>

class PdfPrinter : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string root;
    std::string pdf;
    void SetUp() override
    {
        root = dir.path().toStdString();
        pdf = Files::Join(root, "listing.pdf");
        Reset_Printer();
        Printer().Use_Pdf(pdf);
    }
    void TearDown() override { Reset_Printer(); }
};
