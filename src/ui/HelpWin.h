// THelpWindow: the help window with its nine topics, a list on the left and
// the chosen topic's page on the right. Modeless; closing it only hides it.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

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
