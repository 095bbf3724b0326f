#include "scores/HiScoreFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "scores/ScoreErrors.h"

namespace {
constexpr int LineCount = 4 * THiScoreTable::RankCount;

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));  // a last line without its line end
    return lines;
}

std::string FileErrorText(const char* what, const QString& path, const QString& reason)
{
    QString message = QString::fromLatin1(what) + ' ' + QFileInfo(path).fileName();
    if (!reason.isEmpty())
        message += QStringLiteral(": ") + reason;
    return message.toLocal8Bit().toStdString();
}
}  // namespace

QByteArray HiScoreFileText(const THiScoreTable& table)
{
    QString text;
    for (QString THiScoreObject::*field :
         {&THiScoreObject::Name, &THiScoreObject::Score, &THiScoreObject::Date, &THiScoreObject::Time}) {
        for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
            text += table.Entry(rank).*field;
            text += QLatin1String("\r\n");
        }
    }
    return text.toLocal8Bit();
}

void ReadHiScoreText(const QByteArray& bytes, THiScoreTable& table)
{
    QStringList lines = SplitLines(QString::fromLocal8Bit(bytes));
    while (lines.size() < LineCount)
        lines.append(QString());
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
        const int i = rank - 1;
        table.SetEntry(rank, {lines[i], lines[10 + i], lines[20 + i], lines[30 + i]});
    }
}

void LoadHiScoreFile(const QString& path, THiScoreTable& table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(FileErrorText("Cannot open file", path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(FileErrorText("Cannot open file", path, file.errorString()));
    ReadHiScoreText(bytes, table);
}

void SaveHiScoreFile(const QString& path, const THiScoreTable& table)
{
    QSaveFile file(path);
    // Never fall back to writing over the old file in place: a failure half-way would truncate the table.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a write cut short (a full disk) shows in write()'s count: a buffered flush
    // can drop the rest of a short write without a word and the truncated file would be renamed into place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFCreateError(FileErrorText("Cannot create file", path, file.errorString()));
    const QByteArray bytes = HiScoreFileText(table);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw EFCreateError(FileErrorText("Cannot create file", path, reason));
    }
    if (!file.commit())
        throw EFCreateError(FileErrorText("Cannot create file", path, file.errorString()));
}
