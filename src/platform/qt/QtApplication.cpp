#include "platform/qt/QtApplication.h"

#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/SessionPlatform.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <optional>
#include <vector>

namespace zorvel {

namespace {

// The command line with the platform asked for on it: a variable set in the environment would
// reach the programs the band starts, such as the browser.
struct Arguments {
    Arguments(int argc, char** argv, const std::string& platform) : words(argv, argv + argc) {
        if (!platform.empty()) words.insert(words.end(), {"-platform", platform});
        for (auto& word : words)
            pointers.push_back(word.data());
        pointers.push_back(nullptr);
        count = static_cast<int>(words.size());
    }
    std::vector<std::string> words;
    std::vector<char*> pointers;
    int count = 0;
};

// The band's window is small: drawn through shared memory, each frame it shows costs two more
// wake-ups (the server's completion event, read on one thread and handed to the other) than the
// copy it saves. The toolkit reads the switch once, as it connects to the display; it is taken
// away again at once, so that it never reaches the programs the band starts.
class WithoutSharedMemory {
public:
    WithoutSharedMemory() : ours_(!qEnvironmentVariableIsSet(kSwitch)) {
        if (ours_) qputenv(kSwitch, "1");
    }
    void Connected() const {
        if (ours_) qunsetenv(kSwitch);
    }

private:
    static constexpr const char* kSwitch = "QT_XCB_NO_MITSHM";
    bool ours_;
};

} // namespace

struct QtApplication::Impl {
    Impl(int argc, char** argv, const std::string& platformName)
        : arguments(argc, argv, platformName), application(arguments.count, arguments.pointers.data()) {
        withoutSharedMemory.Connected();
        // The band hides at shutdown; the application decides when the process ends.
        QApplication::setQuitOnLastWindowClosed(false);
        // Set once here, every window, dialog and message box inherits it.
        QApplication::setWindowIcon(QIcon(kProgramIcon));
        platform.emplace();
        if (QGuiApplication::platformName().startsWith("wayland")) std::fputs(kWaylandLimitsNotice, stderr);
    }
    // The toolkit keeps the command line it was given for as long as it runs.
    Arguments arguments;
    WithoutSharedMemory withoutSharedMemory;
    QApplication application;
    std::optional<QtPlatform> platform;
};

QtApplication::QtApplication(int& argc, char** argv, const std::string& platform)
    : impl_(std::make_unique<Impl>(argc, argv, platform)) {}

QtApplication::~QtApplication() = default;

Platform& QtApplication::GetPlatform() {
    return *impl_->platform;
}

int QtApplication::Run() {
    return impl_->platform->EndRequested() ? 0 : QApplication::exec();
}

} // namespace zorvel
