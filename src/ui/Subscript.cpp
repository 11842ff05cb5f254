// Subscripts set into the blanks of their captions.
#include "Subscript.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

void placeSubscript(QLabel* caption, QLabel* subscript, int top)
{
    const QString text = caption->text();
    const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
    qsizetype open = close;
    while (open > 0 && text.at(open - 1) == QLatin1Char(' '))
        --open;
    const QFontMetricsF metrics(caption->font());
    const qreal room =
        metrics.horizontalAdvance(text.left(close)) - metrics.horizontalAdvance(text.left(open));
    // A pixel clear of the letters on each side; a face wider than the blanks is narrowed to fit.
    const qreal wanted = room - 2.0;
    QFont font = subscript->font();
    const qreal width = QFontMetricsF(font).horizontalAdvance(subscript->text());
    if (width > wanted && wanted > 0) {
        font.setStretch(std::max(50, int(std::floor(100.0 * wanted / width))));
        subscript->setFont(font);
    }
    subscript->adjustSize();
    const qreal start = metrics.horizontalAdvance(text.left(open));
    subscript->move(caption->x() + caption->contentsRect().left() + int(std::round(start)) + 1, top);
}
