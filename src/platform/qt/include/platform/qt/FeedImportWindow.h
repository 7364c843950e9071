#pragma once

#include "platform/FeedImportDialog.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zorvel {

// "Importer des flux (OPML)": "Choisir un fichier…" reads a list of feeds another reader
// exported and tries each; the feeds that give entries are listed with a tick each and the
// headlines found, those that failed with their reason, and "Importer" writes the ticked ones.
// Closing hides it, with what it holds.
class FeedImportWindow : public QDialog {
public:
    FeedImportWindow();

    // The program behind the buttons from now on; it must outlive the window's use of it.
    void SetActions(FeedImportActions& actions) { actions_ = &actions; }
    void ShowInFront();
    // What "Choisir un fichier…" does once the file is chosen.
    void ReadFile(const std::filesystem::path& file);

    QPushButton* ImportButton() const { return import_; }
    QListWidget* Feeds() const { return feeds_; }
    QLabel* Status() const { return status_; }
    QLabel* Failed() const { return failed_; }

private:
    void Choose();
    void Show(const FeedImportList& list);
    void Import();

    FeedImportActions* actions_ = nullptr;
    QPushButton* choose_;
    QPushButton* import_;
    QLabel* status_;
    QListWidget* feeds_;
    QLabel* failed_;
    bool busy_ = false;
};

} // namespace zorvel
