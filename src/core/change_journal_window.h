#pragma once

// ChangeJournalWindow: the change journal's entries as a table, newest last, filtered by window.
// Windows and rows are named by their titles and captions in the display language; a row's
// control name, which the files and the export keep for scripts, is in its tool tip.
// "Clear the view" hides the entries so far from this view only; the files keep them. The
// entries shown can be exported as CSV to the path typed in the edit box, so a script can
// export them as well.

#include <QWidget>

#include <vector>

#include "core/caption_lookup.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace bms {

class ChangeJournal;
struct JournalEntry;
class MainContext;
struct StartOptions;

class ChangeJournalWindow : public QWidget {
    Q_OBJECT
public:
    enum Column {
        Time,
        Bmc,
        Window,
        Row,
        ValueBefore,
        ValueSent,
        Frame,
        Outcome,
        ReadBack,
        kColumns
    };

    ChangeJournalWindow(MainContext& main, ChangeJournal& journal, CaptionLookup names,
                        QWidget* parent = nullptr);

private:
    QWidget* buildExportRow();
    void addEntry(qint64 number);
    void updateEntry(qint64 number);
    void showAll();
    void clearView();
    void exportCsv();
    void showHeader();
    bool shown(const JournalEntry& entry) const;
    void fillRow(int row, const JournalEntry& entry);
    void addWindowChoice(const QString& window);
    void showLanguage();
    std::vector<const JournalEntry*> shownEntries() const;
    QString text(const char* chinese, const char* english) const;

    MainContext& main_;
    ChangeJournal& journal_;
    CaptionLookup names_;
    QTableWidget* table_;
    QComboBox* filter_;
    QLineEdit* exportPath_;
    QLabel* exportStatus_;
    qint64 clearedBefore_ = 0;     // entries numbered below are not in the view
    std::vector<qint64> numbers_;  // the entry number of each table row
};

// The folder of the journal's day files: "changes" in the settings folder given on the command
// line, else in the per-user data folder.
QString changeJournalFolder(const StartOptions& options);

// Makes the journal hear of every write and the window catalog open its window.
// `names` gives the titles and captions the window shows.
ChangeJournal& installChangeJournal(MainContext& main, const QString& folder, CaptionLookup names);

}  // namespace bms
