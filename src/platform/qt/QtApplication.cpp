#include "platform/qt/QtApplication.h"

#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <optional>

namespace zorvel {

struct QtApplication::Impl {
    Impl(int& argc, char** argv) : application(argc, argv) {
        // The band hides at shutdown; the application decides when the process ends.
        QApplication::setQuitOnLastWindowClosed(false);
        platform.emplace();
    }
    QApplication application;
    std::optional<QtPlatform> platform;
};

QtApplication::QtApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

QtApplication::~QtApplication() = default;

Platform& QtApplication::GetPlatform() {
    return *impl_->platform;
}

int QtApplication::Run() {
    return impl_->platform->EndRequested() ? 0 : QApplication::exec();
}

} // namespace zorvel
