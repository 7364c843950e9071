#include "platform/qt/FeedImportWindow.h"

#include "base/Cp1252.h"
#include "base/FlagGuard.h"
#include "platform/Dispatch.h"
#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

namespace zorvel {

FeedImportWindow::FeedImportWindow()
    : choose_(new QPushButton(QString::fromUtf8("&Choisir un fichier…"), this)),
      import_(new QPushButton("&Importer", this)), status_(new QLabel(this)), feeds_(new QListWidget(this)),
      failed_(new QLabel(this)) {
    setObjectName("feedImportWindow");
    setWindowTitle("Importer des flux (OPML)");
    setMinimumSize(560, 360);

    // What the file and the feeds, not the user, wrote: never read as markup.
    for (auto* label : {status_, failed_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    status_->setObjectName("status");
    failed_->setObjectName("failed");
    feeds_->setObjectName("feeds");
    status_->setText(QString::fromUtf8("Choisissez la liste de flux (OPML) qu'un autre lecteur a exportée."));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(choose_, QDialogButtonBox::ActionRole);
    buttons->addButton(import_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    import_->setEnabled(false);
    choose_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(feeds_, 1);
    layout->addWidget(failed_);
    layout->addWidget(buttons);

    adjustSize();
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(choose_, &QPushButton::clicked, this, [this] { Deliver("Choose", [this] { Choose(); }); });
    connect(import_, &QPushButton::clicked, this, [this] { Deliver("Import", [this] { Import(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FeedImportWindow::ShowInFront() {
    show();
    raise();
    activateWindow();
}

void FeedImportWindow::Choose() {
    if (busy_ || !actions_) return;
    const QString chosen = QFileDialog::getOpenFileName(
        this, "Liste de flux", QString(), "Listes de flux (*.opml *.xml);;Tous les fichiers (*)");
    if (!chosen.isEmpty()) ReadFile(std::filesystem::path(QFile::encodeName(chosen).toStdString()));
}

// The feeds are fetched with window messages flowing, so the buttons wait until it is over.
void FeedImportWindow::ReadFile(const std::filesystem::path& file) {
    if (busy_ || !actions_) return;
    import_->setEnabled(false);
    feeds_->clear();
    failed_->clear();
    status_->setText(QString::fromUtf8("Lecture des flux…"));
    FeedImportList list;
    {
        const FlagGuard busy(busy_);
        const std::unique_ptr<QPushButton, void (*)(QPushButton*)> held(
            choose_, [](QPushButton* button) { button->setEnabled(true); });
        choose_->setEnabled(false);
        list = actions_->Read(file);
    }
    Show(list);
}

void FeedImportWindow::Show(const FeedImportList& list) {
    if (!list.fileError.empty()) return status_->setText(ToQString(list.fileError));
    for (const auto& feed : list.feeds) {
        std::string text = feed.shown;
        for (const auto& headline : feed.headlines)
            text += "\n    " + headline;
        auto* item = new QListWidgetItem(ToQString(text), feeds_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    status_->setText(ToQString(list.feeds.empty() ? FromUtf8("Aucun flux ne peut être importé.")
                                                  : FromUtf8("Cochez les flux à ajouter à monzorvel.ini :")));
    std::string failed;
    for (const auto& failure : list.failed)
        failed += (failed.empty() ? FromUtf8("Flux non importés :\n") : std::string("\n")) + failure.shown +
                  " : " + failure.reason;
    failed_->setText(ToQString(failed));
    import_->setEnabled(!list.feeds.empty());
}

void FeedImportWindow::Import() {
    if (busy_ || !actions_) return;
    std::vector<bool> ticked;
    for (int row = 0; row < feeds_->count(); ++row)
        ticked.push_back(feeds_->item(row)->checkState() == Qt::Checked);
    if (!actions_->Import(ticked)) return;
    feeds_->clear();
    failed_->clear();
    import_->setEnabled(false);
    accept();
}

} // namespace zorvel
