// The floor for start-up: a minimal Qt 6 program that shows one frameless window.
// Built again with FLOOR_WITH_LABEL, the window shows one line of text, which costs the start of
// the font machinery; with FLOOR_WITH_HTTP too, the band's HTTP library is also loaded and set up.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#ifdef FLOOR_WITH_HTTP
#include <curl/curl.h>
#endif

int main(int argc, char** argv) {
#ifdef FLOOR_WITH_HTTP
    curl_global_init(CURL_GLOBAL_DEFAULT);
#endif
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle("Zorvel");
    window.setFixedSize(320, 69);
#ifdef FLOOR_WITH_LABEL
    QLabel label("Obtention des donnees...", &window);
    label.adjustSize();
#endif
    window.show();
    return QApplication::exec();
}
