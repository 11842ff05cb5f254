// Finding controls by their objectName: the windows keep their controls private, and a test
// reaches them as a user names them.
#pragma once

#include "TextEdit.h"
#include "TrayFieldGrid.h"

#include <QLabel>
#include <QObject>
#include <QString>

// The control of that name and type under root; a test that names a control that is not there
// stops at once with the name, rather than failing later on a null pointer.
template <class T>
T* control(const QObject* root, const char* name)
{
    T* found = root->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control \"%s\" of the expected type under \"%s\"", name, qPrintable(root->objectName()));
    return found;
}

// Tray field ExtendEdit(index + 1) of the grid under root, so index runs 0..143 like an array's.
inline TExtendEdit* trayField(const QObject* root, int index)
{
    return control<TExtendEdit>(root, qPrintable(QStringLiteral("ExtendEdit%1").arg(index + 1)));
}

// Grid label Label(index + 1): the column numbers 0..11, then the row letters 12..23.
inline QLabel* gridLabel(const QObject* root, int index)
{
    return control<QLabel>(root, qPrintable(QStringLiteral("Label%1").arg(index + 1)));
}

inline traygrid::Fields trayFields(const QObject* root)
{
    traygrid::Fields fields{};
    for (int k = 0; k < core::TrayFieldCount; ++k)
        fields[k] = trayField(root, k);
    return fields;
}

inline traygrid::Labels gridLabels(const QObject* root)
{
    traygrid::Labels labels{};
    for (int i = 0; i < 24; ++i)
        labels[i] = gridLabel(root, i);
    return labels;
}
