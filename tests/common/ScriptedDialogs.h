// A stand-in for the modal dialogs: answers from a script and records what was asked.
#pragma once

#include "Dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>

class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs() { Dialogs::install(this); }
    ~ScriptedDialogs() override { Dialogs::install(nullptr); }

    std::deque<QString> openAnswers;      // each open dialog takes the next; empty string = Cancel
    std::deque<QString> saveAnswers;
    std::deque<QString> folderAnswers;    // each folder dialog takes the next; empty string = Cancel
    std::deque<std::optional<bool>> yesNoAnswers;   // missing answer = No; none = Cancel
    std::deque<bool> printAnswers;        // missing answer = Cancel
    // Each question with buttons of its own takes the next (a button's caption); a missing answer
    // closes the box (Escape).
    std::deque<QString> choiceAnswers;
    QList<QStringList> choiceButtons;     // the buttons each such question offered
    // Called on the printer when a print dialog is confirmed (for example to print to a PDF file).
    std::function<void(QPrinter&)> onPrinterChosen;

    QStringList asked;                    // "open: title", "save: title", "question: text", ...
    QList<FileDialogRequest> fileRequests;
    QStringList folderStarts;             // the folder each folder dialog opened in
    QList<PrintDialogRequest> printRequests;
    QStringList errors;                   // texts of error boxes
    QStringList errorCaptions;
    QStringList warnings;

    QString openFileName(QWidget*, const FileDialogRequest& request) override
    {
        asked << QStringLiteral("open: ") + request.title;
        fileRequests << request;
        return take(openAnswers, QString());
    }
    QString saveFileName(QWidget*, const FileDialogRequest& request) override
    {
        asked << QStringLiteral("save: ") + request.title;
        fileRequests << request;
        return take(saveAnswers, QString());
    }
    QString existingFolder(QWidget*, const QString& title, const QString& startFolder) override
    {
        asked << QStringLiteral("folder: ") + title;
        folderStarts << startFolder;
        return take(folderAnswers, QString());
    }
    bool askYesNo(QWidget*, const QString&, const QString& text) override
    {
        asked << QStringLiteral("question: ") + text;
        return take(yesNoAnswers, std::optional<bool>(false)).value_or(false);
    }
    std::optional<bool> askYesNoCancel(QWidget*, const QString&, const QString& text) override
    {
        asked << QStringLiteral("question: ") + text;
        return take(yesNoAnswers, std::optional<bool>(false));
    }
    int choose(QWidget*, const QString&, const QString& text, const QStringList& buttons, int escapeIndex) override
    {
        asked << QStringLiteral("choice: ") + text;
        choiceButtons << buttons;
        const QString answer = take(choiceAnswers, QString());
        if (answer.isEmpty())
            return escapeIndex;
        const int index = int(buttons.indexOf(answer));
        if (index < 0)
            qFatal("scripted answer \"%s\" is none of the buttons offered", qPrintable(answer));
        return index;
    }
    void showError(QWidget*, const QString& caption, const QString& text) override
    {
        asked << QStringLiteral("error: ") + text;
        errors << text;
        errorCaptions << caption;
    }
    void showWarning(QWidget*, const QString&, const QString& text) override
    {
        asked << QStringLiteral("warning: ") + text;
        warnings << text;
    }
    bool choosePrinter(QWidget*, QPrinter& printer, const PrintDialogRequest& request) override
    {
        asked << QStringLiteral("print");
        printRequests << request;
        const bool ok = take(printAnswers, false);
        if (ok && onPrinterChosen)
            onPrinterChosen(printer);
        return ok;
    }

private:
    template <class T>
    static T take(std::deque<T>& answers, T fallback)
    {
        if (answers.empty())
            return fallback;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
