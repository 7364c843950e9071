/*
 * A small window of fixed size that shows a text and, under it, a caption acting as a link. The
 * InformationWindow given at construction is kept in a member, because its click handler is needed
 * for as long as the window lives. A click goes from LinkLabel through Deliver to that handler.
 */
#include "platform/qt/InformationDialog.h"

#include "base/Cp1252.h"
#include "platform/Dispatch.h"
#include "platform/qt/QtText.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace zorvel {
namespace {

// A label that reports a click with the left button, as a link does.
class LinkLabel : public QLabel {
public:
    LinkLabel(QWidget* parent, std::function<void()> clicked)
        : QLabel(parent), clicked_(std::move(clicked)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must fall inside the label: pressing on it, dragging away and letting go
        // cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            Deliver("clicked_", clicked_);
    }

private:
    std::function<void()> clicked_;
};

} // namespace

InformationDialog::InformationDialog(InformationWindow window)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      window_(std::move(window)), info_(new QLabel(this)), goToSite_(new LinkLabel(this, [this] {
          // An empty handler is allowed: calling an empty std::function would throw, so the click
          // then does nothing.
          if (window_.goToSiteClick) window_.goToSiteClick();
      })) {
    setObjectName("informationWindow");
    // Closing deletes the object, so it must be created with new, and no pointer to it may be used
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Information Zorvel");
    setFixedSize(371, 193);
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QPalette colours = palette();
    // The background takes the colour of buttons; it is painted because automatic filling is
    // turned on below.
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    QFont font;
    font.setFamilies({"MS Sans Serif", "Arial"});
    font.setPointSize(8);
    setFont(font);

    info_->setObjectName("information");
    info_->setGeometry(3, 5, 365, 171);
    info_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    info_->setWordWrap(true);
    // The service's words are shown as written, never read as markup.
    info_->setTextFormat(Qt::PlainText);
    info_->setText(ToQParagraphs(window_.text));

    goToSite_->setObjectName("goToSite");
    goToSite_->setGeometry(104, 176, 175, 13);
    goToSite_->setTextFormat(Qt::PlainText);
    goToSite_->setCursor(Qt::PointingHandCursor);
    goToSite_->setStyleSheet("color: blue; text-decoration: underline;");
    goToSite_->setText(ToQString(window_.siteCaption));
}

// Shown, the window comes to the foreground of the desktop.
void InformationDialog::showEvent(QShowEvent* event) {
    // The base class handles the event first, then the window is raised and asks for the focus,
    // each time it is shown.
    QWidget::showEvent(event);
    raise();
    activateWindow();
}

} // namespace zorvel
