// The printed report, the screen print, the field sheet and Export Trays: a test going out in
// another form than its own file.
#pragma once

#include "Dialogs.h"

#include <QObject>
#include <QString>

#include <functional>

class NormalPage;
class TMainWin;
class TestDocument;

class OutputCommands final : public QObject {
    Q_OBJECT
public:
    // What the commands read and where they report; nothing of it is owned.
    struct Context {
        TMainWin* window;
        TestDocument* document;
        const NormalPage* normalPage;
        std::function<bool()> onNormalPage;   // the Normal page is the one shown
        std::function<void(const QString&)> showStatus;
    };

    OutputCommands(const Context& context, QObject* parent);

    // Print Report: the Normal page's test as a report; another page prints as it looks.
    void printReport();
    // Print Screen: the window as it looks, without its screen-only controls.
    void printScreen();
    void printFieldSheet();
    void exportTrays();
    FileDialogRequest exportDialogRequest() const;

private:
    // Before the Normal page's results are printed: whether they follow the inputs, and when they
    // do not, the user's choice to calculate first (Calculate All runs here) or to print them as
    // shown; Cancelled also when that calculation failed.
    enum class PrintedResults { Current, AsShown, Cancelled };
    PrintedResults resultsToPrint();

    Context m_context;
    QString m_lastExportName;
};
