// Line-by-line text output on a printer.
#include "LinePrinter.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPrinter>

namespace {

QString openFailure(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            return QStringLiteral("No file name was given for the PDF file");
        return QStringLiteral("Cannot write the file %1")
            .arg(QFileInfo(printer.outputFileName()).absoluteFilePath());
    }
    return QStringLiteral("The printer %1 cannot start the print job").arg(printer.printerName());
}

}  // namespace

core::Error printFailure(const QString& reason)
{
    return core::Error{core::ErrorCode::PrintFailed, reason.toStdString()};
}

LinePrinter::LinePrinter(QPrinter& printer) : m_printer(printer) {}

// Closes a job left open when a caller returns before end(), while the printer it refers to must
// still exist.
LinePrinter::~LinePrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

core::Expected<void> LinePrinter::begin()
{
    // Clears what an earlier job left, so that a page due or failed then does not affect this one.
    m_y = 0;
    m_pages = 0;
    m_pageDue = false;
    m_newPageFailed = false;
    if (!m_painter.begin(&m_printer))
        return printFailure(openFailure(m_printer));
    m_pages = 1;
    // Text on paper is black whatever the screen's colour scheme.
    m_painter.setPen(Qt::black);
    return {};
}

core::Expected<void> LinePrinter::end()
{
    if (!m_painter.isActive())
        return printFailure(QStringLiteral("The print job was not started"));
    // The painter is ended before the printer's state is read, so that an error raised while
    // finishing the job is reported too.
    const bool ended = m_painter.end();
    if (!ended || failed())
        return printFailure(m_newPageFailed ? QStringLiteral("The printer could not start a new page")
                                            : QStringLiteral("The printer reported an error while printing"));
    return {};
}

bool LinePrinter::failed() const
{
    return m_newPageFailed || m_printer.printerState() == QPrinter::Error
           || m_printer.printerState() == QPrinter::Aborted;
}

void LinePrinter::setFont(const QFont& font)
{
    m_painter.setFont(font);
}

int LinePrinter::pageWidth() const
{
    return m_printer.width();
}

int LinePrinter::pageHeight() const
{
    return m_printer.height();
}

// Breaks between characters, not words: each pass writes the longest head that fits and goes on
// with the rest. Without an active job it does nothing.
void LinePrinter::writeLine(const QString& text)
{
    if (!m_painter.isActive())
        return;
    const QFontMetrics metrics = m_painter.fontMetrics();
    const int width = pageWidth();
    QString rest = text;
    while (metrics.horizontalAdvance(rest) > width) {
        // The longest head that fits, but at least one character so that the line always moves on.
        qsizetype fits = 0;
        qsizetype next = 0;
        while (next < rest.size()) {
            qsizetype after = next + 1;
            // A character outside the basic plane takes two code units; cutting between them would
            // leave two halves that are no characters.
            if (rest.at(next).isHighSurrogate() && after < rest.size() && rest.at(after).isLowSurrogate())
                ++after;
            if (fits > 0 && metrics.horizontalAdvance(rest.left(after)) > width)
                break;
            fits = after;
            next = after;
        }
        writeOneRow(rest.left(fits));
        rest = rest.mid(fits);
    }
    writeOneRow(rest);
}

void LinePrinter::writeOneRow(const QString& text)
{
    const QFontMetrics metrics = m_painter.fontMetrics();
    const int lineHeight = metrics.height() + 2;
    // A row needs its own height and one more below it. On a page 1000 high with rows of 20, a row
    // at 960 still fits, while one at 961 goes to the top of the next page.
    if (m_y + 2 * lineHeight > pageHeight()) {
        m_pageDue = true;
        m_y = 0;
    }
    if (!text.isEmpty()) {
        ensurePage();
        m_painter.drawText(QPoint(0, m_y + metrics.ascent()), text);
        m_y += lineHeight;
    } else {
        // An empty row draws nothing, so it moves down without starting a page that is due.
        m_y += metrics.height();
    }
}

void LinePrinter::newPage()
{
    m_pageDue = true;
    m_y = 0;
}

// Fetch the painter again after newPage(): the due page starts in this call, not when drawing
// through a reference kept from before.
QPainter& LinePrinter::painter()
{
    ensurePage();
    return m_painter;
}

void LinePrinter::ensurePage()
{
    if (!m_pageDue || !m_painter.isActive())
        return;
    // Cleared before the attempt, so a failed page is not tried again for every row; end() reports
    // the failure from the flag.
    m_pageDue = false;
    if (m_printer.newPage())
        ++m_pages;
    else
        m_newPageFailed = true;
}
