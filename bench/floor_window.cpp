// The floor for start-up: a minimal Qt 6 program that shows one frameless window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle("Zorvel");
    window.setFixedSize(320, 69);
    window.show();
    return QApplication::exec();
}
