// Program entry.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Cordale Traywise"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral(" Cordale Traywise 1.1"));
    window.resize(1000, 760);
    window.show();
    return app.exec();
}
