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
namespace {

constexpr int kMostHeadlines = 20;
constexpr int kHeadlinesByDefault = 5;

} // namespace

NewPageWindow::NewPageWindow()
    : address_(new QLineEdit(this)), headline_(new QLineEdit(this)), caption_(new QLineEdit(this)),
      suggest_(new QPushButton(QString::fromUtf8("&Suggérer"), this)),
      add_(new QPushButton("&Ajouter", this)), result_(new QLabel(this)),
      useMoved_(new QPushButton("&Utiliser la nouvelle adresse", this)), headlines_(new QListWidget(this)),
      count_(new QSpinBox(this)),
      useFeed_(new QPushButton(QString::fromUtf8("Utiliser le &fil de la page"), this)) {
    setObjectName("newPageWindow");
    setWindowTitle("Ajouter une page");
    setMinimumWidth(520);

    auto* form = new QFormLayout;
    form->addRow("Adresse de la page :", address_);
    form->addRow(QString::fromUtf8("Titre tel qu'il se lit sur la page :"), headline_);
    form->addRow(QString::fromUtf8("Titres de la page :"), headlines_);
    form->addRow(QString::fromUtf8("Légende :"), caption_);
    form->addRow("Nombre de titres :", count_);
    address_->setObjectName("address");
    headlines_->setObjectName("headlines");
    count_->setObjectName("count");
    count_->setRange(1, kMostHeadlines);
    count_->setValue(kHeadlinesByDefault);
    useFeed_->setObjectName("useFeed");
    useFeed_->hide();
    // The fields first, as they were before the list came: the list is picked from, not typed in.
    setTabOrder(address_, headline_);
    setTabOrder(headline_, caption_);
    setTabOrder(caption_, count_);
    setTabOrder(count_, headlines_);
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
    layout->addWidget(useFeed_, 0, Qt::AlignLeft);
    layout->addWidget(buttons);

    // Centred once, clear of the band, which sits near an edge; then where the user puts it.
    adjustSize();
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(suggest_, &QPushButton::clicked, this, [this] { Deliver("Suggest", [this] { Suggest(); }); });
    connect(add_, &QPushButton::clicked, this, [this] { Deliver("Add", [this] { Add(); }); });
    connect(useMoved_, &QPushButton::clicked, this, [this] { Deliver("UseMoved", [this] { UseMoved(); }); });
    connect(useFeed_, &QPushButton::clicked, this, [this] { Deliver("UseFeed", [this] { UseFeed(); }); });
    // The page is read for its headlines as soon as its address is given.
    connect(address_, &QLineEdit::editingFinished, this,
            [this] { Deliver("ReadHeadlines", [this] { ReadHeadlines(); }); });
    connect(headline_, &QLineEdit::textEdited, this, [this](const QString& typed) { Narrow(typed); });
    connect(headlines_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Pick(item); });
    // From the keyboard too: the arrows move through the list.
    connect(headlines_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (headlines_->hasFocus()) Pick(item);
    });
    connect(count_, &QSpinBox::valueChanged, add_, [this] { add_->setEnabled(false); });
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
            FromQString(caption_->text().trimmed()), static_cast<std::size_t>(count_->value())};
}

// Read once for each address given; the fetch keeps window messages flowing, so nothing else
// starts meanwhile.
void NewPageWindow::ReadHeadlines() {
    const std::string address = FromQString(address_->text().trimmed());
    if (busy_ || !actions_ || address.empty() || address == listedFor_) return;
    NewPageHeadlines listed;
    {
        const FlagGuard busy(busy_);
        result_->setText(QString::fromUtf8("Lecture de la page…"));
        listed = actions_->ReadHeadlines(address);
    }
    listedFor_ = address;
    headlines_->clear();
    for (const auto& headline : listed.headlines)
        headlines_->addItem(ToQString(headline));
    Narrow(headline_->text());
    feed_ = listed.feed;
    useFeed_->setVisible(!feed_.empty());
    movedTo_ = listed.movedTo;
    useMoved_->setVisible(!movedTo_.empty());
    if (!listed.reason.empty())
        result_->setText(ToQString(listed.reason));
    else if (listed.headlines.empty())
        result_->setText(QString::fromUtf8("La page n'offre aucun titre à choisir : tapez-en un."));
    else
        result_->setText(QString::fromUtf8("Choisissez un titre dans la liste, puis « Suggérer »."));
}

// Only the headlines holding what is typed stay in the list.
void NewPageWindow::Narrow(const QString& typed) {
    const QString wanted = typed.simplified();
    for (int row = 0; row < headlines_->count(); ++row) {
        QListWidgetItem* item = headlines_->item(row);
        item->setHidden(!item->text().contains(wanted, Qt::CaseInsensitive));
    }
}

void NewPageWindow::Pick(const QListWidgetItem* item) {
    if (busy_ || !item) return;
    headline_->setText(item->text());
    add_->setEnabled(false);
}

// The feed's address takes the place of the page's, and is read at once.
void NewPageWindow::UseFeed() {
    if (busy_ || feed_.empty()) return;
    address_->setText(ToQString(feed_));
    ReadHeadlines();
}

// The fetch keeps window messages flowing, so the buttons wait until it is over, however it ends.
void NewPageWindow::Suggest() {
    if (busy_ || !actions_) return;
    ReadHeadlines();
    // Return in the address field lists the page's headlines: none is picked yet.
    if (headline_->text().trimmed().isEmpty() && headlines_->count() > 0) {
        result_->setText(QString::fromUtf8("Choisissez un titre dans la liste, puis « Suggérer »."));
        return;
    }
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
    if (!check.found) {
        result_->setText(ToQString(check.reason));
    } else if (check.headlines.size() <= 1) {
        result_->setText(ToQString(FromUtf8("Titre extrait : ") + check.headline + "\n" +
                                   FromUtf8("Lien extrait : ") + check.link));
    } else {
        std::string text = FromUtf8("Titres extraits : ") + std::to_string(check.headlines.size());
        for (const auto& headline : check.headlines)
            text += "\n" + headline;
        result_->setText(ToQString(text + "\n" + FromUtf8("Lien du premier : ") + check.link));
    }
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
    headlines_->clear();
    listedFor_.clear();
    count_->setValue(kHeadlinesByDefault);
    add_->setEnabled(false);
    useMoved_->hide();
    useFeed_->hide();
    result_->clear();
    accept();
}

} // namespace zorvel
