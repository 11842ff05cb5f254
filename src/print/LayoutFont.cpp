/*
 * Builds the fonts for screen and paper: one function makes a font from the shared family list at
 * a pixel size, the other resizes a copy of the caller's font in points.
 */
#include "LayoutFont.h"

const QStringList& layoutFamilies()
{
    static const QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
    return families;
}

QFont layoutFont(int pixelSize)
{
    QFont font;
    font.setFamilies(layoutFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

QFont sizedFont(const QFont& face, double points, bool bold)
{
    QFont font = face;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
