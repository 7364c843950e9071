#pragma once

#include "platform/InformationWindow.h"

#include <QLabel>
#include <QWidget>

namespace zorvel {

// "Information Zorvel": a fixed-size tool window with a close box only, centred on the desktop,
// showing one message of the service host and a link to its site. It deletes itself once closed.
class InformationDialog : public QWidget {
public:
    explicit InformationDialog(InformationWindow window);

    QLabel* Info() const { return info_; }
    QLabel* GoToSite() const { return goToSite_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    InformationWindow window_;
    QLabel* info_;
    QLabel* goToSite_;
};

} // namespace zorvel
