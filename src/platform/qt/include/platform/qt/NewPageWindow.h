#pragma once

#include "platform/NewPageDialog.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

namespace zorvel {

// "Ajouter une page": the page's address, a headline as it reads there and a caption; "Suggérer"
// shows what the suggested entries extract, and "Ajouter" is offered once they extract
// something for the fields as they stand. A page that has moved offers its new address for the
// field. Closing hides it, with what it holds.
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

private:
    NewPageFields Fields() const;
    void Suggest();
    void UseMoved();
    void Add();

    NewPageActions* actions_ = nullptr;
    QLineEdit* address_;
    QLineEdit* headline_;
    QLineEdit* caption_;
    QPushButton* suggest_;
    QPushButton* add_;
    QLabel* result_;
    QPushButton* useMoved_;
    std::string movedTo_; // as the program holds text
    bool busy_ = false;
};

} // namespace zorvel
