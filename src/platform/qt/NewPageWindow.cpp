#include "platform/qt/NewPageWindow.h"

#include "base/Cp1252.h"
#include "base/FlagGuard.h"
#include "platform/Dispatch.h"
#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

namespace zorvel {

NewPageWindow::NewPageWindow()
    : address_(new QLineEdit(this)), headline_(new QLineEdit(this)), caption_(new QLineEdit(this)),
      suggest_(new QPushButton(QString::fromUtf8("&Suggérer"), this)),
      add_(new QPushButton("&Ajouter", this)), result_(new QLabel(this)),
      useMoved_(new QPushButton("&Utiliser la nouvelle adresse", this)) {
    setObjectName("newPageWindow");
    setWindowTitle("Ajouter une page");
    setMinimumWidth(520);

    auto* form = new QFormLayout;
    form->addRow("Adresse de la page :", address_);
    form->addRow(QString::fromUtf8("Titre tel qu'il se lit sur la page :"), headline_);
    form->addRow(QString::fromUtf8("Légende :"), caption_);
    address_->setObjectName("address");
    headline_->setObjectName("headline");
    caption_->setObjectName("caption");

    // What the page, not the user, wrote: never read as markup.
    result_->setObjectName("result");
    result_->setTextFormat(Qt::PlainText);
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setText(QString::fromUtf8("Remplissez les champs, puis « Suggérer »."));
    // Offered while the page last read says it has moved.
    useMoved_->setObjectName("useMoved");
    useMoved_->hide();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(suggest_, QDialogButtonBox::ActionRole);
    buttons->addButton(add_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    add_->setEnabled(false);
    suggest_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(result_);
    layout->addWidget(useMoved_, 0, Qt::AlignLeft);
    layout->addWidget(buttons);

    // Centred once, clear of the band, which sits near an edge; then where the user puts it.
    adjustSize();
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(suggest_, &QPushButton::clicked, this, [this] { Deliver("Suggest", [this] { Suggest(); }); });
    connect(add_, &QPushButton::clicked, this, [this] { Deliver("Add", [this] { Add(); }); });
    connect(useMoved_, &QPushButton::clicked, this, [this] { Deliver("UseMoved", [this] { UseMoved(); }); });
    // Every way of closing it (the button, Escape, the window's own) ends in `finished`.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] {
        Deliver("Closed", [this] {
            if (actions_) actions_->Closed();
        });
    });
    // Edited fields no longer match the suggestion shown.
    for (auto* field : {address_, headline_, caption_})
        connect(field, &QLineEdit::textEdited, add_, [this] { add_->setEnabled(false); });
}

void NewPageWindow::ShowInFront() {
    show();
    raise();
    activateWindow();
}

NewPageFields NewPageWindow::Fields() const {
    return {FromQString(address_->text().trimmed()), FromQString(headline_->text()),
            FromQString(caption_->text().trimmed())};
}

// The fetch keeps window messages flowing, so the buttons wait until it is over, however it ends.
void NewPageWindow::Suggest() {
    if (busy_ || !actions_) return;
    add_->setEnabled(false);
    useMoved_->hide();
    movedTo_.clear();
    result_->setText(QString::fromUtf8("Lecture de la page…"));
    const NewPageFields asked = Fields();
    NewPageCheck check;
    {
        const FlagGuard busy(busy_);
        const std::unique_ptr<QPushButton, void (*)(QPushButton*)> held(
            suggest_, [](QPushButton* button) { button->setEnabled(true); });
        suggest_->setEnabled(false);
        check = actions_->Suggest(asked);
    }
    // Fields typed into while the page was read are not those the entries were made for.
    add_->setEnabled(check.found && Fields() == asked);
    movedTo_ = check.movedTo;
    useMoved_->setVisible(!movedTo_.empty());
    result_->setText(check.found ? ToQString(FromUtf8("Titre extrait : ") + check.headline + "\n" +
                                             FromUtf8("Lien extrait : ") + check.link)
                                 : ToQString(check.reason));
}

// The address the page moved to takes the place of the one typed, and is read at once.
void NewPageWindow::UseMoved() {
    if (busy_ || movedTo_.empty()) return;
    address_->setText(ToQString(movedTo_));
    Suggest();
}

void NewPageWindow::Add() {
    if (busy_ || !actions_ || !actions_->Add(Fields())) return;
    for (auto* field : {address_, headline_, caption_})
        field->clear();
    add_->setEnabled(false);
    useMoved_->hide();
    result_->clear();
    accept();
}

} // namespace zorvel
