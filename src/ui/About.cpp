// The about box: product name, version, credits and the two logos on a bevelled panel.
#include "About.h"

#include "LayoutFont.h"
#include "WindowPlacement.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <qdrawutil.h>

namespace {

// A panel with a lowered outer and a raised inner bevel, one pixel each, which QFrame's
// own styles cannot combine.
class BevelPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

QPixmap renderLogo(const QString& resource, QSize size, qreal ratio)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return pixmap;
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("About Cordale Traywise"));
    setModal(false);
    setFixedSize(290, 280);

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 274, 228);

    ProductName = addLabel(Panel1, "ProductName", QStringLiteral("Traywise"), QRect(14, 14, 170, 28));
    ProductName->setFont(layoutFont(21));
    // The palette's link colour: blue on a light desktop, and one that reads on a dark or
    // high-contrast one.
    QPalette blue = ProductName->palette();
    blue.setColor(QPalette::WindowText, blue.color(QPalette::Link));
    ProductName->setPalette(blue);

    Version =
        addLabel(Panel1, "Version", QStringLiteral("Version " TRAYWISE_VERSION), QRect(15, 46, 170, 18));
    addLabel(Panel1, "Comments",
             QStringLiteral("Catch-container test evaluation\nfor nursery irrigation"),
             QRect(15, 80, 244, 34));
    addLabel(Panel1, "Copyright", QStringLiteral("Copyright \u00A9 2026 Cordale"), QRect(15, 124, 244, 18));
    addLabel(Panel1, "Rights", QStringLiteral("All rights reserved"), QRect(15, 142, 244, 18));

    // The logos are drawn when the box is first shown: most starts of the program never show it.
    Image1 = addLabel(Panel1, "Image1", QString(), QRect(196, 12, 65, 54));
    Image2 = addLabel(Panel1, "Image2", QString(), QRect(12, 186, 94, 28));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(107, 246, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    centreOnScreen(this, QGuiApplication::primaryScreen());
}

void TAboutBox::showEvent(QShowEvent* event)
{
    if (Image1->pixmap().isNull()) {
        const qreal ratio = devicePixelRatio();
        Image1->setPixmap(renderLogo(QStringLiteral(":/pictures/traywise-mark.svg"), QSize(65, 54), ratio));
        Image2->setPixmap(renderLogo(QStringLiteral(":/pictures/cordale.svg"), QSize(94, 28), ratio));
    }
    QDialog::showEvent(event);
}

void TAboutBox::OKButtonClick()
{
    close();
}
