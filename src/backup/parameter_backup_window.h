#pragma once

// ParameterBackupWindow: "Read all parameters" reads every row of the parameter pages and the
// settings of every installed BIC and saves them to a backup file; "Restore" loads such a file,
// compares every row with what the BMC holds now, writes the rows the engineer confirms as a user's
// save would, and reads them back. One sequence runs at a time, with a progress bar and a cancel
// button; closing the window ends it.

#include <QWidget>

#include <optional>
#include <vector>

#include "backup/backup_file.h"
#include "backup/bic_page_access.h"
#include "backup/row_sequence.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace bms {

class MainContext;
class ParameterEngine;

class ParameterBackupWindow : public QWidget {
    Q_OBJECT
public:
    enum Column { Parameter, FileValue, BmcValue, Differs, Written, ReadBack, Matches, kColumns };

    ParameterBackupWindow(MainContext& main, ParameterEngine& engine, QWidget* parent = nullptr);

    RowSequence& sequence() { return *sequence_; }

private:
    enum class Task { None, Backup, Compare, Restore };
    struct RestoreRow {
        const ParameterRow* row;  // nullptr for a BIC's register
        std::optional<BicStep> bic;
        QString fileValue;
        std::optional<QString> bmcValue;  // none: not read yet, or no answer
        bool installed = true;            // a BIC's register: the BIC is installed now
    };

    QWidget* buildBackupGroup();
    QWidget* buildRestoreGroup();
    QFrame* buildOtherBmcPanel();
    void chooseFile(QLineEdit* path, bool save);

    void startBackup();
    void finishBackup();
    void loadBackup();
    void finishCompare();
    void selectRows(bool differing);
    void askOrRestore();
    void startRestore(std::vector<std::size_t> rows);
    void finishRestore(bool cancelled);

    bool startSequence(Task task, std::vector<RowSequence::Step> steps);
    void onStepFinished(int index);
    void onFinished(bool cancelled);
    void setBusy(bool busy);
    void showTableHeader();
    void setCell(int row, Column column, const QString& text);
    bool differs(const RestoreRow& row) const;
    // The "Compared" cell: same, differs, or no answer from the BMC.
    QString comparison(const RestoreRow& row) const;
    bool writable(const RestoreRow& row) const;
    int installedBics() const;
    QString bicName(const BicStep& step) const;
    QString text(const char* chinese, const char* english) const;
    QString rowName(const ParameterRow& row) const;
    QString outcomeText(RowSequence::Outcome outcome) const;

    MainContext& main_;
    BicPageAccess bicPage_;
    RowSequence* sequence_;
    Task task_ = Task::None;

    QLineEdit* backupPath_ = nullptr;
    QPushButton* readAll_ = nullptr;
    QLabel* backupStatus_ = nullptr;
    QPlainTextEdit* unanswered_ = nullptr;

    QLineEdit* restorePath_ = nullptr;
    QPushButton* load_ = nullptr;
    QLabel* fileInfo_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* write_ = nullptr;
    QFrame* otherBmc_ = nullptr;
    QLabel* otherBmcText_ = nullptr;
    QLabel* restoreStatus_ = nullptr;

    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;

    // What the running sequence started with.
    QString savePath_;
    bool bicsKnown_ = false;  // the backup covers the installed BICs
    std::optional<BackupFile> loaded_;
    std::vector<RestoreRow> restoreRows_;
    std::vector<std::size_t> comparing_;  // the rows a comparison reads, in its order
    QString skipped_;                     // the file's rows that name nothing of this program
    std::vector<std::size_t> writing_;    // indexes into restoreRows_
    std::vector<std::size_t> pending_;    // rows waiting for the other-BMC question
};

}  // namespace bms
