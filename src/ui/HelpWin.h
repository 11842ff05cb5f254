// THelpWindow: the help window with its nine topics.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    void Invisiblise();

public slots:
    void ListBox1Click();
};
