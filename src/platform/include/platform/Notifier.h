#pragma once

#include <functional>
#include <string>

namespace zorvel {

// A message of the desktop's own, shown apart from the program's windows. Texts are
// Plain text: nothing in them is read as markup.
struct DesktopNotice {
    std::string title;
    // One line per item.
    std::string text;
    // A click on the notice; it may never come.
    std::function<void()> opened;
};

// The desktop's notices. Where the desktop shows none, a notice is dropped without a word:
// nothing waits for an answer.
class Notifier {
public:
    virtual ~Notifier() = default;

    virtual void Notify(DesktopNotice notice) = 0;
};

} // namespace zorvel
