// The out-of-date mark of the Normal page's results: while the document's results do not follow
// its values (an input changed and no Calculate All followed), the page's result texts are greyed
// and its graphs say so; the window hears of it to say so in the status strip.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;
class TestDocument;

class StaleResults : public QObject {
    Q_OBJECT
public:
    // The status strip's text while the results are out of date.
    static QString message();

    explicit StaleResults(QObject* parent = nullptr);

    // The document whose results are marked; not owned.
    void setDocument(const TestDocument* document);
    // What shows the mark: result texts are greyed, graphs get a washed-over notice.
    void addResultText(QLabel* label);
    void addGraph(QWidget* graph);

    bool isStale() const { return m_stale; }
    // What the status strip says while the results are out of date.
    QString statusText() const { return m_statusText; }

signals:
    // The mark came or went, or now says something else (statusText()).
    void markChanged(bool stale);

private:
    // The mark follows the document.
    void follow();
    void show(bool stale);

    const TestDocument* m_document = nullptr;
    QString m_statusText;
    QList<QPointer<QLabel>> m_texts;
    QList<QPointer<QWidget>> m_overlays;
    bool m_stale = false;
};
