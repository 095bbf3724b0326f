// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/PoliteStop.h"
#include "platform/widgets/FormShowing.h"
#include "scores/HiScoreFile.h"
#include "scores/ScoreChanges.h"
#include "scores/HiScoreObject.h"
#include "scores/HiScoreTable.h"

class QLabel;
class QPlainTextEdit;
class TBackground;
class TColor95Button;

// The high-score window. It owns the table for the whole run: creating it loads "HiScores.txt" from the
// working directory (writing the default table there first when the file is missing); each change is
// saved into the file at once, and what could not be saved is tried again when the window is destroyed
// at program end. In between it is only shown and hidden; it hides itself whenever
// another window of the program takes the focus.
class THiScoreForm : public QWidget {
    Q_OBJECT
public:
    explicit THiScoreForm(QWidget* parent = nullptr);  // FormCreate
    ~THiScoreForm() override;                          // FormDestroy

    // The table, by rank 1 to 10, exactly as loaded or entered.
    const THiScoreObject& Entries(int rank) const { return entries_.Entry(rank); }
    const THiScoreTable& Table() const { return entries_; }

    // Loads the table from the file, creating the file with the default table when it is missing.
    void OpenScores();
    // Saves this run's changes not saved yet into the file as it stands now (see SaveScoreChanges): the
    // entries other copies of the game saved meanwhile stay, and the window shows the table saved.
    // Raises the file's errors; the changes then stay to be saved later.
    void SaveScores();
    // SaveScores, with a failure reported the first time it happens (the error box, or stderr during a
    // polite stop). Returns true when no change is left unsaved. The desktop session's end calls it early.
    bool SaveChangesNow();
    // The program's end: saves what is left and, when that fails, says so on stderr and gives the changes
    // up. Returns false when changes of this run were lost. Writes nothing when nothing changed.
    bool CommitScores();
    // Puts the default table in place, shows it and saves at once.
    void ClearScores();
    // Enters the entry's name and score at their rank, stamped with today's date and the time now, and
    // saves at once.
    void AddScore(const THiScoreObject& entry);
    // True when the entry's score beats the tenth entry.
    bool IsHighScore(const THiScoreObject& entry) const { return entries_.IsHighScore(entry); }
    // The rank 1 to 10 a score would take, or 0.
    int RankOf(qint32 score) const { return entries_.RankOf(score); }
    // Rewrites the four columns from the table.
    void ReFreshScores();

    // Shows the window modally over the window that opened it (by default the one in front) and returns
    // once it is closed again ("Done" or the close box).
    void ShowModal(QWidget* opener = nullptr);
    bool Modal() const { return showing_.Modal(); }
    // "Done": hides the window, or ends its modal showing.
    void Close();

    // Handlers.
    void CloseBTNClick();
    void ClearScoresBtnClick();
    void FormDeactivate();

    // The window's controls.
    TBackground* Background;
    QLabel* TitleLabel;
    QLabel* NameLabel;
    QLabel* ScoreLabel;
    QLabel* DateLabel;
    QLabel* TimeLabel;
    QWidget* RankLabels;
    QPlainTextEdit* Names;
    QPlainTextEdit* Scores;
    QPlainTextEdit* Dates;
    QPlainTextEdit* Times;
    TColor95Button* CloseBTN;
    TColor95Button* ClearScoresBtn;

protected:
    bool event(QEvent* event) override;

private:
    void CreateControls();
    void FormDestroy();

    // Notes a change of the table and saves it at once, so a crash, a kill or a lost display later in the
    // run costs nothing (the original saved only at the program's end).
    void Changed(const TScoreChange& change);
    void Report(const std::exception& error);

    THiScoreTable entries_;
    // The file, by its absolute path taken at start-up: messages can name its folder even once the folder
    // is gone.
    QString path_;
    // The table as last read from the file or written to it, with its lines' bytes.
    THiScoreFileLines asRead_;
    // This run's changes that are not in the file yet, in the order they were made.
    std::vector<TScoreChange> pending_;
    // While changes wait to be saved, a further signal does not end the program before they are.
    std::optional<THardStopHoldOff> holdOff_;
    // The failure last reported, so the same one is not reported again and again.
    std::string lastReported_;
    // Centred at its first showing; the close box does what "Done" does: hide it, ending a modal showing.
    TFormShowing showing_{this};
};

// The program's one high-score window (null while there is none).
extern THiScoreForm* HiScoreForm;
