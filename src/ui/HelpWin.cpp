// The help window: topic list, title strip and one page per topic. The pages
// are read from the resources when the window is made; each paragraph, heading
// and step becomes a label, so the window keeps its own fonts and layout, and a
// picture is drawn from its SVG file when its topic is first shown.
#include "HelpWin.h"

#include "LayoutFont.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr int ListLeft = 12;
constexpr int PanelTop = 16;
constexpr int ListSize = 129;
constexpr int ItemHeight = 13;
constexpr int WindowFontPixels = 11;
constexpr int BackLeft = ListLeft + ListSize + 14;
constexpr int BackWidth = 609;
constexpr int BackHeight = 504;
constexpr int StripHeight = 41;

QFont sansFont(int pixelSize)
{
    return layoutFont(pixelSize);
}

QFont titleFont()
{
    return layoutFont(19);
}

QUrl indexPage()
{
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

// ---------------------------------------------------------------------------
// Pictures

// A picture of a page at the size the page gives it. Read and drawn only when
// its topic is shown, so start-up does not pay for it.
class PagePicture final : public QWidget {
public:
    PagePicture(QString fileName, QSize size, QWidget* parent)
        : QWidget(parent)
        , m_fileName(std::move(fileName))
    {
        setFixedSize(size);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_fileName);
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        m_renderer->render(&p, QRectF(rect()));
    }

private:
    QString m_fileName;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

// ---------------------------------------------------------------------------
// Topic list

// Single selection without the Ctrl+click that would leave nothing selected:
// an empty selection would show the last topic.
class TopicList final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override
    {
        auto flags = QListWidget::selectionCommand(index, event);
        if (index.isValid() && selectionModel()->isSelected(index)
            && (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
            return QItemSelectionModel::NoUpdate;
        return flags;
    }
};

// ---------------------------------------------------------------------------
// Reading the pages

QString readPageText(const QUrl& url)
{
    QFile file(helpResourceFile(url));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// ---------------------------------------------------------------------------
// Page layout

QLabel* textLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Lays out a page's texts into `column`, in the font of its page; consecutive
// steps share one grid so that their numbers line up. Pictures are placed by
// the caller.
void addBlocks(QVBoxLayout* column, const std::vector<HelpBlock>& blocks)
{
    QGridLayout* steps = nullptr;
    for (const HelpBlock& block : blocks) {
        if (block.kind != HelpBlock::Step)
            steps = nullptr;
        switch (block.kind) {
        case HelpBlock::Paragraph:
            column->addWidget(textLabel(block.text));
            break;
        case HelpBlock::Heading: {
            QLabel* label = textLabel(block.text);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            column->addSpacing(4);
            column->addWidget(label);
            break;
        }
        case HelpBlock::Step: {
            if (!steps) {
                steps = new QGridLayout;
                steps->setContentsMargins(8, 0, 0, 0);
                steps->setHorizontalSpacing(8);
                steps->setVerticalSpacing(8);
                steps->setColumnStretch(1, 1);
                column->addLayout(steps);
            }
            const int row = steps->rowCount();
            // Numbered steps stand in the window's font, smaller than the topic's paragraphs.
            QLabel* number = textLabel(QString::number(block.number) + u'.');
            number->setWordWrap(false);
            number->setAlignment(Qt::AlignRight | Qt::AlignTop);
            number->setFont(sansFont(WindowFontPixels));
            steps->addWidget(number, row, 0);
            QLabel* text = textLabel(block.text);
            text->setFont(sansFont(WindowFontPixels));
            steps->addWidget(text, row, 1);
            break;
        }
        case HelpBlock::Picture:
            break;
        }
    }
}

} // namespace

QString helpResourceFile(const QUrl& url)
{
    return url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
}

std::vector<HelpTopic> helpTopics()
{
    QTextDocument index;
    index.setHtml(readPageText(indexPage()));
    std::vector<HelpTopic> topics;
    for (QTextBlock block = index.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextCharFormat format = piece.fragment().charFormat();
            if (format.isAnchor())
                topics.push_back(
                    {piece.fragment().text().trimmed(), indexPage().resolved(QUrl(format.anchorHref()))});
        }
    }
    return topics;
}

HelpPage readHelpPage(const QUrl& url)
{
    QTextDocument document;
    document.setHtml(readPageText(url));
    HelpPage page;
    page.title = document.metaInformation(QTextDocument::DocumentTitle).trimmed();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextCharFormat format = piece.fragment().charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                const QUrl source = url.resolved(QUrl(image.name()));
                page.links.push_back(source);
                page.blocks.push_back({HelpBlock::Picture, helpResourceFile(source), 0,
                                       QSize(qRound(image.width()), qRound(image.height()))});
            } else if (format.isAnchor()) {
                page.links.push_back(url.resolved(QUrl(format.anchorHref())));
            }
        }
        // A picture stands in the text as one replacement character.
        const QString text = block.text().remove(QChar::ObjectReplacementCharacter).trimmed();
        if (text.isEmpty())
            continue;
        if (const QTextList* list = block.textList())
            page.blocks.push_back({HelpBlock::Step, text, list->itemNumber(block) + 1, {}});
        else if (block.blockFormat().headingLevel() > 0)
            page.blocks.push_back({HelpBlock::Heading, text, 0, {}});
        else
            page.blocks.push_back({HelpBlock::Paragraph, text, 0, {}});
    }
    return page;
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Cordale Traywise Help"));
    setFixedSize(779, 553);
    setFont(sansFont(WindowFontPixels));
    // Closing the main window ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Escape puts it away, as it does a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    escape->setObjectName(QStringLiteral("CloseHelpShortcut"));

    // The window has room for its nine topics; a topic the index lacks shows an empty page.
    std::vector<HelpTopic> topics = helpTopics();
    topics.resize(TopicCount);

    ListBox1 = new TopicList(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(ListLeft, PanelTop, ListSize, ListSize);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const HelpTopic& topic : topics) {
        auto* item = new QListWidgetItem(topic.name, ListBox1);
        item->setSizeHint(QSize(ListSize - 4, ItemHeight));
    }
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &THelpWindow::ListBox1Click);

    BackPanel = new QFrame(this);
    BackPanel->setObjectName(QStringLiteral("BackPanel"));
    BackPanel->setGeometry(BackLeft, PanelTop, BackWidth, BackHeight);
    BackPanel->setFrameShape(QFrame::NoFrame);
    BackPanel->setAutoFillBackground(true);
    // The palette's roles rather than fixed white, silver and blue, so that a dark or
    // high-contrast desktop reads right: the page in the field colour, the strip as a button's
    // face, its title in the link colour.
    QPalette white = BackPanel->palette();
    white.setColor(QPalette::Window, white.color(QPalette::Base));
    BackPanel->setPalette(white);

    TopPanel = new QFrame(BackPanel);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    TopPanel->setGeometry(0, 0, BackWidth, StripHeight);
    TopPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    TopPanel->setLineWidth(1);
    TopPanel->setAutoFillBackground(true);
    QPalette silver = TopPanel->palette();
    silver.setColor(QPalette::Window, silver.color(QPalette::Button));
    silver.setColor(QPalette::WindowText, silver.color(QPalette::Dark));
    TopPanel->setPalette(silver);

    TopicLabel = new QLabel(topics.front().name, TopPanel);
    TopicLabel->setObjectName(QStringLiteral("TopicLabel"));
    TopicLabel->setFont(titleFont());
    QPalette blue = TopicLabel->palette();
    blue.setColor(QPalette::WindowText, blue.color(QPalette::Link));
    TopicLabel->setPalette(blue);
    TopicLabel->setGeometry(14, 1, BackWidth - 28, StripHeight - 2);
    TopicLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const QColor pageColour = palette().color(QPalette::Base);
    const QFont body = sansFont(13);
    for (int i = 0; i < TopicCount; ++i) {
        auto* panel = new QWidget(BackPanel);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setGeometry(0, StripHeight, BackWidth, BackHeight - StripHeight);
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, pageColour);
        // The text that goes with the field colour, whatever the desktop's palette.
        pal.setColor(QPalette::WindowText, pal.color(QPalette::Text));
        panel->setPalette(pal);

        // A long topic scrolls instead of being cut off at the bottom.
        auto* scroll = new QScrollArea(panel);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* page = new QWidget;
        page->setAutoFillBackground(true);
        page->setPalette(pal);
        page->setFont(body);
        const HelpPage content = topics[i].page.isEmpty() ? HelpPage {} : readHelpPage(topics[i].page);
        auto* column = new QVBoxLayout;
        column->setSpacing(10);
        // A page's pictures stand at its left, beside its text.
        const auto isPicture = [](const HelpBlock& block) { return block.kind == HelpBlock::Picture; };
        if (std::any_of(content.blocks.begin(), content.blocks.end(), isPicture)) {
            auto* row = new QHBoxLayout(page);
            row->setContentsMargins(16, 16, 20, 16);
            row->setSpacing(20);
            auto* pictures = new QVBoxLayout;
            pictures->setSpacing(10);
            for (const HelpBlock& block : content.blocks) {
                if (!isPicture(block))
                    continue;
                auto* picture = new PagePicture(block.text, block.size, page);
                if (!Image1) {
                    Image1 = picture;
                    Image1->setObjectName(QStringLiteral("Image1"));
                }
                pictures->addWidget(picture);
            }
            pictures->addStretch(1);
            row->addLayout(pictures);
            row->addLayout(column, 1);
        } else {
            column->setContentsMargins(20, 16, 24, 16);
            page->setLayout(column);
        }
        // Into the scroll area before the texts: set the other way round, the scroll area lays out
        // and wraps every paragraph of all nine topics at once, which held up the first paint of
        // the main window. Now the layout waits until a topic is shown.
        scroll->setWidget(page);
        addBlocks(column, content.blocks);
        column->addStretch(1);

        auto* fill = new QVBoxLayout(panel);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(scroll);
        panel->setVisible(i == 0);
        Panels[i] = panel;
    }
}

void THelpWindow::Invisiblise()
{
    for (QWidget* panel : Panels)
        panel->hide();
}

void THelpWindow::ListBox1Click()
{
    int index = TopicCount - 1;
    for (int i = 0; i < TopicCount - 1; ++i) {
        if (ListBox1->item(i)->isSelected()) {
            index = i;
            break;
        }
    }
    Invisiblise();
    TopicLabel->setText(ListBox1->item(index)->text());
    Panels[index]->show();
}

void THelpWindow::setCentreOn(QWidget* mainWindow)
{
    m_centreOn = mainWindow;
}

void THelpWindow::showOver(QWidget* mainWindow)
{
    setCentreOn(mainWindow);
    show();
    raise();
    activateWindow();
}

void THelpWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        centreOverTarget();
    QWidget::setVisible(visible);
}

void THelpWindow::centreOverTarget()
{
    QWidget* target = m_centreOn ? m_centreOn.data() : parentWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        target = target->window();
    if (!target || target == this || !target->isVisible())
        return;

    // Client areas rather than frames: before the first show the frame is not
    // known yet, and both windows carry the same title bar.
    QRect client = geometry();
    client.moveCenter(target->geometry().center());
    // Keep the window on the screen when the main window is near an edge.
    if (QScreen* screen = target->screen()) {
        const QRect avail = screen->availableGeometry();
        client.moveLeft(std::max(avail.left(), std::min(client.left(), avail.right() - client.width() + 1)));
        client.moveTop(std::max(avail.top(), std::min(client.top(), avail.bottom() - client.height() + 1)));
    }
    setGeometry(client);
}
