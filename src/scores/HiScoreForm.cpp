// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/HiScoreForm.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/widgets/Background.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/ColorButton.h"
#include "platform/widgets/FormFont.h"
#include "scores/HiScoreFile.h"
#include "scores/ScoreFileSave.h"
#include "scores/ScoreErrors.h"
#include "scores/ScoreText.h"

THiScoreForm* HiScoreForm = nullptr;

namespace {
const QColor Yellow(255, 255, 0);
const QColor ColumnGrey(128, 128, 128);

QLabel* MakeLabel(QWidget* parent, const QString& text, int pixelHeight, bool bold, QPoint place)
{
    auto* label = new QLabel(text, parent);
    label->setFont(FormFont(pixelHeight, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Yellow);
    label->setPalette(palette);
    label->adjustSize();
    label->move(place);
    return label;
}

QPlainTextEdit* MakeColumn(QWidget* parent, const QRect& place, bool wrap)
{
    auto* column = new QPlainTextEdit(parent);
    column->setGeometry(place);
    column->setFont(FormFont(15));
    QPalette palette = column->palette();
    palette.setColor(QPalette::Base, ColumnGrey);
    palette.setColor(QPalette::Text, Qt::black);
    column->setPalette(palette);
    column->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    column->document()->setDocumentMargin(1);
    column->setReadOnly(true);
    // Read-only, yet it can take the focus and be scrolled through with the keys and the wheel.
    column->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->setFocusPolicy(Qt::StrongFocus);
    column->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (wrap) {
        column->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        column->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    } else {
        column->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    return column;
}

// "1:" to "10:", right-aligned, each level with its row of the columns beside it.
class TRankLabels : public QWidget {
public:
    TRankLabels(QWidget* parent, const QPlainTextEdit* column)
        : QWidget(parent), column_(column)
    {
        setFont(FormFont(15));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Yellow);
        // The row height is taken from the column's own laid-out first line, so the numbers keep level
        // with its rows whatever the font's leading.
        qreal pitch = QFontMetricsF(column_->font()).height();
        const QTextLayout* layout = column_->document()->firstBlock().layout();
        if (layout && layout->lineCount() > 0)
            pitch = layout->lineAt(0).height();
        const qreal firstRow = column_->y() - y() + column_->frameWidth() + column_->document()->documentMargin();
        for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
            const QRectF row(0, firstRow + (rank - 1) * pitch, width(), pitch);
            painter.drawText(row, Qt::AlignRight | Qt::AlignTop, QString::number(rank) + ':');
        }
    }

private:
    const QPlainTextEdit* column_;
};

// True when w is this window or a box opened over it (the clear question, an error box).
bool BelongsTo(const QWidget* w, const QWidget* window)
{
    for (; w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

void ReportError(const std::exception& error)
{
    if (Application)
        Application->ShowException(error);
    else
        std::fprintf(stderr, "kelvari: %s\n", error.what());
}
}  // namespace

THiScoreForm::THiScoreForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    HiScoreForm = this;
    setWindowTitle(QStringLiteral("High Scores of Kelvari"));
    setFixedSize(592, 313);
    setAttribute(Qt::WA_QuitOnClose, false);  // only the menu window's closing ends the program
    CreateControls();

    path_ = QFileInfo(HiScoreFileName).absoluteFilePath();
    try {
        OpenScores();
    } catch (const std::exception& error) {
        Report(error);
    }
    // The columns and the background are set up even when the file could not be read, so the window still
    // looks right (it would otherwise show a bare window).
    ReFreshScores();
    Background->StretchOverParent();
}

THiScoreForm::~THiScoreForm()
{
    FormDestroy();
    if (HiScoreForm == this)
        HiScoreForm = nullptr;
}

void THiScoreForm::FormDestroy()
{
    CommitScores();
}

void THiScoreForm::Report(const std::exception& error)
{
    if (lastReported_ == error.what())
        return;
    lastReported_ = error.what();
    ReportError(error);
}

void THiScoreForm::SaveScores()
{
    if (pending_.empty())
        return;
    QString ownerNote;
    asRead_ = SaveScoreChanges(path_, pending_, asRead_.Table, &ownerNote);
    pending_.clear();
    holdOff_.reset();
    lastReported_.clear();
    entries_ = asRead_.Table;  // with what other copies saved meanwhile
    ReFreshScores();
    if (!ownerNote.isEmpty())
        std::fprintf(stderr, "kelvari: %s\n", ownerNote.toLocal8Bit().constData());
}

bool THiScoreForm::SaveChangesNow()
{
    try {
        SaveScores();
    } catch (const std::exception& error) {
        Report(error);
    }
    return pending_.empty();
}

bool THiScoreForm::CommitScores()
{
    if (SaveChangesNow())
        return true;
    std::fprintf(stderr, "kelvari: %s. The high scores of this run are lost.\n", lastReported_.c_str());
    pending_.clear();
    holdOff_.reset();
    return false;
}

void THiScoreForm::Changed(const TScoreChange& change)
{
    if (!holdOff_)
        holdOff_.emplace();
    pending_.push_back(change);
    SaveChangesNow();
}

void THiScoreForm::CreateControls()
{
    Background = new TBackground(this);
    Background->SetGradient(Qt::black, QColor(128, 128, 128), QColor(192, 192, 192), 3);

    TitleLabel = MakeLabel(this, QStringLiteral("High Scores"), 38, true, {182, 0});
    TitleLabel->setGeometry(182, 0, 231, 46);
    TitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    NameLabel = MakeLabel(this, QStringLiteral("Name:"), 15, true, {30, 54});
    ScoreLabel = MakeLabel(this, QStringLiteral("Score:"), 15, true, {305, 54});
    DateLabel = MakeLabel(this, QStringLiteral("Date:"), 15, true, {414, 54});
    TimeLabel = MakeLabel(this, QStringLiteral("Time:"), 15, true, {512, 54});

    // Each column begins one pixel before the previous one ends, so neighbours share a border line.
    Names = MakeColumn(this, {30, 79, 276, 184}, false);
    Scores = MakeColumn(this, {305, 79, 110, 184}, true);
    Dates = MakeColumn(this, {414, 79, 99, 184}, true);
    Times = MakeColumn(this, {512, 79, 75, 184}, true);
    RankLabels = new TRankLabels(this, Names);
    // As tall as the columns (rather than 178): this face's rows are a pixel taller, and "10:" must show.
    RankLabels->setGeometry(0, 79, 21, 184);

    CloseBTN = new TColor95Button(QStringLiteral("Done"), this);
    CloseBTN->setFont(FormFont(15, true));
    CloseBTN->setGeometry(236, 271, 123, 35);
    CloseBTN->OnClick = [this] { CloseBTNClick(); };
    ClearScoresBtn = new TColor95Button(QStringLiteral("Clear Scores"), this);
    ClearScoresBtn->setFont(FormFont(15));
    ClearScoresBtn->setGeometry(364, 276, 85, 30);
    ClearScoresBtn->OnClick = [this] { ClearScoresBtnClick(); };
}

void THiScoreForm::OpenScores()
{
    THiScoreTable defaults;
    defaults.Clear();
    if (!QFileInfo::exists(path_)) {
        entries_ = defaults;
        asRead_ = {defaults, {}};
        // Written only if no other copy made the file meanwhile.
        asRead_ = SaveScoreChanges(path_, {}, defaults);
    }
    LoadHiScoreFile(path_, entries_, &asRead_);
}

void THiScoreForm::ClearScores()
{
    const THiScoreTable seen = entries_;
    entries_.Clear();
    ReFreshScores();
    Changed(TScoreChange::Clear(seen));
}

void THiScoreForm::AddScore(const THiScoreObject& entry)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const int rank = entries_.Add(entry, DateStampText(now.date(), locale), TimeStampText(now.time(), locale));
    ReFreshScores();
    if (rank > 0)
        Changed(TScoreChange::Add(entries_.Entry(rank)));
}

void THiScoreForm::ReFreshScores()
{
    QStringList names, scores, dates, times;
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
        const THiScoreObject& entry = entries_.Entry(rank);
        names << entry.Name;
        scores << entry.Score;
        dates << entry.Date;
        times << entry.Time;
    }
    Names->setPlainText(names.join('\n'));
    Scores->setPlainText(scores.join('\n'));
    Dates->setPlainText(dates.join('\n'));
    Times->setPlainText(times.join('\n'));
}

void THiScoreForm::ShowModal(QWidget* opener)
{
    showing_.ShowModal(opener);
}

void THiScoreForm::Close()
{
    close();
}

void THiScoreForm::CloseBTNClick()
{
    Close();
}

void THiScoreForm::ClearScoresBtnClick()
{
    if (ConfirmYesNo(this, QStringLiteral("Confirm"),
                     QStringLiteral("Are you sure you want to Clear the High Scores?")))
        ClearScores();
}

void THiScoreForm::FormDeactivate()
{
    // Another window of the program took the focus; switching to another program leaves the window open.
    const QWidget* active = QApplication::activeWindow();
    if (active && !BelongsTo(active, this) && isVisible())
        Close();
}

bool THiScoreForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QWidget::event(event);
}
