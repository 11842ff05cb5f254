// Line-by-line text output on a printer: lines from the left edge, wrapped at the page width,
// a new page when the text comes near the bottom.
#pragma once

#include "Expected.h"

#include <QFont>
#include <QPainter>
#include <QString>

class QPrinter;

// A printing failure with the reason the user reads.
core::Error printFailure(const QString& reason);

class LinePrinter {
public:
    explicit LinePrinter(QPrinter& printer);
    ~LinePrinter();
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    // Starts the print job; the error (PrintFailed) says why the printer cannot be opened.
    core::Expected<void> begin();
    // Ends the print job; the error (PrintFailed) says what the printer reported.
    core::Expected<void> end();
    bool isActive() const { return m_painter.isActive(); }

    void setFont(const QFont& font);
    // Writes one line; a line wider than the page goes on at the left of the next line.
    void writeLine(const QString& text);

    // Goes on at the top of a new page, started when something is drawn on it.
    void newPage();

    // For drawing of its own on the current page (the graph). Starts a pending page first.
    QPainter& painter();

    int y() const { return m_y; }   // top of the next line, printer pixels
    int pageCount() const { return m_pages; }
    int pageWidth() const;
    int pageHeight() const;

private:
    void writeOneRow(const QString& text);
    void ensurePage();
    bool failed() const;

    QPrinter& m_printer;
    QPainter m_painter;
    int m_y = 0;
    int m_pages = 0;
    bool m_pageDue = false;   // the next page is started only when something is drawn on it
    bool m_newPageFailed = false;
};
