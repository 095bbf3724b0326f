// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

#include "scores/HiScoreFile.h"
#include "scores/HiScoreObject.h"
#include "scores/HiScoreTable.h"

class QCloseEvent;
class QEventLoop;
class QLabel;
class QPlainTextEdit;
class TBackground;
class TColor95Button;

// The high-score window. It owns the table for the whole run: creating it loads "HiScores.txt" from the
// working directory (writing the default table there first when the file is missing), and destroying it
// at program end writes the table back. In between it is only shown and hidden; it hides itself whenever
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
    // Writes the table to the file (the old file stays whole if that fails).
    void SaveScores();
    // Writes the table as the program's end does: not over a file that could not be read, unless the
    // table was changed since. Errors go to the error box. The desktop session's end calls it early.
    void CommitScores();
    // Puts the default table in place and shows it; the file is written only at program end.
    void ClearScores();
    // Enters the entry's name and score at their rank, stamped with today's date and the time now.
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
    bool Modal() const { return modalLoop_ != nullptr; }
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
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void FormDestroy();

    THiScoreTable entries_;
    // The table as read with the bytes of the file's lines, so an unchanged table is saved unchanged.
    THiScoreFileLines asRead_;
    QEventLoop* modalLoop_ = nullptr;
    bool placed_ = false;
    // Set when the file exists but could not be read: it is then not overwritten at the end of the run
    // unless the table was changed since, so a passing fault does not cost the stored scores.
    bool fileUnread_ = false;
};

// The program's one high-score window (null while there is none).
extern THiScoreForm* HiScoreForm;
