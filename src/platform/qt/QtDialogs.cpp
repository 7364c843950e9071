// The Qt platform's dialogs: message boxes in French, the information window and the dialogs
// that add a page, import feeds and repair broken pages.
#include "platform/qt/InformationDialog.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/WindowClearance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace zorvel {

// The dialogs' buttons speak the product's language. Loaded on the first dialog, since most
// runs never show one and start-up is faster without it.
void QtPlatform::LoadDialogTranslation() {
    if (translator_) return;
    translator_ = std::make_unique<QTranslator>();
    if (translator_->load(QLocale(QLocale::French), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator_.get());
}

void QtPlatform::ShowError(const std::string& text) {
    RunMessageBox(QMessageBox::Critical, text, QMessageBox::Ok);
}

bool QtPlatform::ShowErrorOffering(const std::string& text, const std::string& offer) {
    return RunMessageBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok, offer) ==
           kOfferChosen;
}

// Message boxes show what scripts, pages and the service host wrote: as plain text, since a
// tag taken as markup would vanish from the message.
int QtPlatform::RunMessageBox(QMessageBox::Icon icon, const std::string& text,
                              QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                              const std::string& offer) {
    LoadDialogTranslation();
    QMessageBox box(icon, QApplication::applicationName(), ToQParagraphs(text), buttons);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    if (offer.empty()) {
        MoveClearOfBand(box, band_);
        return box.exec();
    }
    // Escape and the window's close button then stand for the default, not for the offer.
    const auto* offered = box.addButton(ToQString(offer), QMessageBox::ActionRole);
    box.setEscapeButton(defaultButton);
    MoveClearOfBand(box, band_);
    const int chosen = box.exec();
    return box.clickedButton() == offered ? kOfferChosen : chosen;
}

bool QtPlatform::AskYesNo(const std::string& text) {
    return RunMessageBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

void QtPlatform::ShowInformation(const std::string& text) {
    RunMessageBox(QMessageBox::Information, text, QMessageBox::Ok);
}

// The dialog comes to the front as it shows, whether asked or not.
void QtPlatform::ShowInformationWindow(InformationWindow window, BringToFront) {
    auto* dialog = new InformationDialog(std::move(window));
    MoveClearOfBand(*dialog, band_);
    dialog->show();
    dialog->setFocus();
}

// A dialog that is kept once made: shown clear of the band the first time and whenever it was
// closed, and where the user left it while it is open.
template <class Window, class Actions>
void QtPlatform::ShowKeptDialog(std::unique_ptr<Window>& window, Actions& actions) {
    LoadDialogTranslation();
    if (!window) window = std::make_unique<Window>();
    window->SetActions(actions);
    if (!window->isVisible()) MoveClearOfBand(*window, band_);
    window->ShowInFront();
}

void QtPlatform::ShowNewPageDialog(NewPageActions& actions) {
    ShowKeptDialog(newPage_, actions);
}

void QtPlatform::ShowRepairDialog(RepairActions& actions) {
    ShowKeptDialog(repair_, actions);
}

void QtPlatform::ShowFeedImportDialog(FeedImportActions& actions) {
    LoadDialogTranslation();
    if (!feedImport_) feedImport_ = std::make_unique<FeedImportWindow>();
    feedImport_->SetActions(actions);
    if (!feedImport_->isVisible()) MoveClearOfBand(*feedImport_, band_);
    feedImport_->ShowInFront();
}

std::vector<Rect> QtPlatform::ShownWindows() {
    std::vector<Rect> shown;
    for (const auto* window : ShownProgramWindows(band_))
        shown.push_back(ToRect(window->frameGeometry()));
    return shown;
}

} // namespace zorvel
