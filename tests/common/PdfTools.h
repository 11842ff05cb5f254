// Reading back printed PDF files in tests: text by layout, words with their boxes, rendered pages.
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pdf {

inline bool haveTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
}

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, as pdftotext -layout places it; pages separated by form feeds.
inline QString layoutText(const QString& file)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// The pages' texts, each a list of its non-empty lines with their blanks collapsed.
inline QList<QStringList> pageLines(const QString& file)
{
    QList<QStringList> pages;
    QStringList texts = layoutText(file).split(QLatin1Char('\f'));
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
        texts.removeLast();
    for (const QString& text : texts) {
        QStringList lines;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QString simple = line.simplified();
            if (!simple.isEmpty())
                lines << simple;
        }
        pages << lines;
    }
    return pages;
}

inline QStringList allLines(const QString& file)
{
    QStringList lines;
    for (const QStringList& page : pageLines(file))
        lines << page;
    return lines;
}

struct Word {
    int page = 0;   // from 1
    QString text;
    QRectF box;     // PDF points from the page's top left
};

inline QList<Word> words(const QString& file)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    QList<Word> result;
    static const QRegularExpression token(QStringLiteral(
        R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        Word word;
        word.page = page;
        word.box = QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                          QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        word.text = match.captured(5)
                        .replace(QLatin1String("&amp;"), QLatin1String("&"))
                        .replace(QLatin1String("&lt;"), QLatin1String("<"))
                        .replace(QLatin1String("&gt;"), QLatin1String(">"))
                        .replace(QLatin1String("&quot;"), QLatin1String("\""));
        result << word;
    }
    return result;
}

inline Word findWord(const QList<Word>& list, const QString& text)
{
    for (const Word& word : list)
        if (word.text == text)
            return word;
    return Word{};
}

struct Image {
    int page = 0;
    QSize pixels;
    double ppiX = 0, ppiY = 0;   // pixels per inch as placed on the page
    QString encoding;            // "image" (lossless), "jpeg", ...
};

// The pictures in the file, as pdfimages -list reports them.
inline QList<Image> images(const QString& file)
{
    QList<Image> result;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() < 14 || f.at(2) != QLatin1String("image"))
            continue;
        result << Image{f.at(0).toInt(), QSize(f.at(3).toInt(), f.at(4).toInt()), f.at(12).toDouble(),
                        f.at(13).toDouble(), f.at(8)};
    }
    return result;
}

// The pictures in the file as they were put there, in their own pixels.
inline QList<QImage> extractImages(const QString& file)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("picture"));
    run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), file, prefix});
    QList<QImage> pictures;
    for (int i = 0;; ++i) {
        const QImage picture(prefix + QStringLiteral("-%1.png").arg(i, 3, 10, QLatin1Char('0')));
        if (picture.isNull())
            return pictures;
        pictures << picture;
    }
}

// One page rendered at the given resolution (72 gives one pixel per point).
inline QImage renderPage(const QString& file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), file, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Bounding box of the pixels the predicate accepts; empty when there are none.
template <class Predicate>
QRect boundingBox(const QImage& image, Predicate accept)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int left = rgb.width(), top = rgb.height(), right = -1, bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (accept(QColor(row[x]))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

inline bool isColoured(const QColor& c)
{
    return c.hsvSaturation() > 80 && c.value() > 60;
}

}  // namespace pdf
