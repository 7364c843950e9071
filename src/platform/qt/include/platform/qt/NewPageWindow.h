#pragma once

#include "platform/NewPageDialog.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <string>

namespace zorvel {

// "Ajouter une page": the page's address, a headline as it reads there and a caption; "Suggérer"
// shows what the suggested entries extract, and "Ajouter" is offered once they extract
// something for the fields as they stand. Once the address is given, the page's headlines are
// listed to pick one from, typing in the headline field narrowing the list; a page that
// advertises a feed offers it for the address field, and so does a page that has moved its new
// address. "Nombre de titres" says how many headlines of the list, from the chosen one on, get
// entries. Closing hides it, with what it holds.
class NewPageWindow : public QDialog {
public:
    NewPageWindow();

    // The program behind the buttons from now on; it must outlive the window's use of it.
    void SetActions(NewPageActions& actions) { actions_ = &actions; }
    void ShowInFront();

    QLineEdit* Address() const { return address_; }
    QLineEdit* Headline() const { return headline_; }
    QLineEdit* Caption() const { return caption_; }
    QPushButton* SuggestButton() const { return suggest_; }
    QPushButton* AddButton() const { return add_; }
    QLabel* Result() const { return result_; }
    QPushButton* UseMovedButton() const { return useMoved_; }
    QListWidget* Headlines() const { return headlines_; }
    QSpinBox* Count() const { return count_; }
    QPushButton* UseFeedButton() const { return useFeed_; }

private:
    NewPageFields Fields() const;
    void ReadHeadlines();
    void Narrow(const QString& typed);
    void Pick(const QListWidgetItem* item);
    void Suggest();
    void UseMoved();
    void UseFeed();
    void Add();

    NewPageActions* actions_ = nullptr;
    QLineEdit* address_;
    QLineEdit* headline_;
    QLineEdit* caption_;
    QPushButton* suggest_;
    QPushButton* add_;
    QLabel* result_;
    QPushButton* useMoved_;
    QListWidget* headlines_;
    QSpinBox* count_;
    QPushButton* useFeed_;
    std::string movedTo_; // as the program holds text
    std::string feed_;
    // The address whose headlines the list holds.
    std::string listedFor_;
    bool busy_ = false;
};

} // namespace zorvel
