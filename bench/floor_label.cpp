// The floor for the running band: a minimal Qt 6 program that moves a label every 75 ms.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setFixedSize(320, 69);
    QLabel label("Obtention des donnees...", &window);
    label.setGeometry(5, 40, 272, 40);
    int top = 60;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        top = top < -14 ? 60 : top - 1;
        label.move(5, top);
    });
    timer.start(75);
    window.show();
    return QApplication::exec();
}
