// THelpWindow: the help window with its nine topics, a list on the left and
// the chosen topic's page on the right. Modeless; closing it only hides it.
// The pages are HTML files in the resources (help/index.html lists them in
// order), their pictures SVG files beside them.
#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <array>
#include <vector>

// A topic of the help as its index lists it.
struct HelpTopic {
    QString name;
    QUrl page;
};

// A piece of a help page, in the window's terms: a paragraph, a heading, a
// numbered step (an item of a numbered list) or a picture.
struct HelpBlock {
    enum Kind { Paragraph, Heading, Step, Picture };
    Kind kind = Paragraph;
    QString text;  // plain text; a picture's file name (":/help/...svg")
    int number = 0;  // a step's number in its list
    QSize size;  // a picture's size as the page gives it
};

struct HelpPage {
    QString title;
    std::vector<HelpBlock> blocks;
    std::vector<QUrl> links;  // every page and picture it refers to, resolved
};

// The topics in the order of the index; empty when the index cannot be read.
std::vector<HelpTopic> helpTopics();
// A page from the resources (qrc:/help/...); an empty page when it cannot be read.
HelpPage readHelpPage(const QUrl& url);
// The file name of a resource URL, as QFile and QSvgRenderer take it.
QString helpResourceFile(const QUrl& url);

class QFrame;
class QLabel;
class QListWidget;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int TopicCount = 9;

    explicit THelpWindow(QWidget* parent = nullptr);

    void Invisiblise();

    // The window to centre over whenever this one is shown; without one the
    // parent, or else the active window, is used.
    void setCentreOn(QWidget* mainWindow);
    // Centres over mainWindow when hidden, then shows, raises and activates.
    // A visible window stays where the user put it.
    void showOver(QWidget* mainWindow);

    void setVisible(bool visible) override;

    QListWidget* ListBox1 = nullptr;
    QFrame* BackPanel = nullptr;
    QFrame* TopPanel = nullptr;
    QLabel* TopicLabel = nullptr;
    std::array<QWidget*, TopicCount> Panels{};
    QWidget* Image1 = nullptr;

public slots:
    void ListBox1Click();

private:
    void centreOverTarget();

    QPointer<QWidget> m_centreOn;
};
