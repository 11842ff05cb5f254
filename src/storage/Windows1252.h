// Windows-1252, the single-byte character set of test files, to and from QString.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace cp1252 {

// A character with no Windows-1252 byte (and a C1 control other than the five unused bytes)
// is written as "?"; a character outside the Basic Multilingual Plane gives a single "?".
QByteArray encode(QStringView text);

// Every byte has a character: the five bytes Windows-1252 leaves unused map to the C1 controls
// of the same number, so reading and writing a line gives back its bytes unchanged.
QString decode(QByteArrayView bytes);

// Whether encode() keeps every character of the text.
bool isEncodable(QStringView text);

}  // namespace cp1252
