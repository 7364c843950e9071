// The floor for the running band: a minimal Qt 6 program that moves a label every 75 ms.
// Built a second time with FLOOR_WITH_HTTP, it also loads the band's HTTP library and makes one
// refused request at start, as the band does: what that library alone costs.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#ifdef FLOOR_WITH_HTTP
#include <curl/curl.h>
#endif

int main(int argc, char** argv) {
#ifdef FLOOR_WITH_HTTP
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (CURL* request = curl_easy_init()) {
        curl_easy_setopt(request, CURLOPT_URL, "http://127.0.0.1:9/");
        curl_easy_perform(request);
        curl_easy_cleanup(request);
    }
#endif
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
