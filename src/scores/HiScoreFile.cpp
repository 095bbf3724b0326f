#include "scores/HiScoreFile.h"

#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

#include "platform/files/FileHead.h"
#include "scores/ScoreErrors.h"
#include "scores/ScoreFileEncoding.h"

namespace {
constexpr int LineCount = 4 * THiScoreTable::RankCount;

// The first 40 lines; CR LF, a lone CR and a lone LF each end a line.
QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size() && lines.size() < LineCount; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size() && lines.size() < LineCount)
        lines.append(bytes.mid(start));  // a last line without its line end
    return lines;
}

std::string FileErrorText(const char* what, const QString& path, const QString& reason)
{
    QString message = QString::fromLatin1(what) + ' ' + QFileInfo(path).fileName();
    if (!reason.isEmpty())
        message += QStringLiteral(": ") + reason;
    return message.toLocal8Bit().toStdString();
}

// Writes all of bytes, or returns the system's error number: a write cut short by a full disk is carried
// on until the system says why it cannot go on.
int WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        written += n;
    }
    return 0;
}
}  // namespace

QByteArray HiScoreFileText(const THiScoreTable& table, const THiScoreFileLines* asRead)
{
    const bool unchanged = asRead && asRead->Table == table;
    QByteArray text;
    int line = 0;
    for (QString THiScoreObject::*field :
         {&THiScoreObject::Name, &THiScoreObject::Score, &THiScoreObject::Date, &THiScoreObject::Time}) {
        for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank, ++line) {
            text += unchanged ? asRead->Lines[line] : (table.Entry(rank).*field).toUtf8();
            text += "\r\n";
        }
    }
    return text;
}

void ReadHiScoreText(const QByteArray& bytes, THiScoreTable& table, THiScoreFileLines* asRead)
{
    const QList<QByteArray> lines = SplitLines(bytes);
    std::array<QString, LineCount> texts;
    std::array<QByteArray, LineCount> kept;
    for (int i = 0; i < lines.size(); ++i) {
        const QString text = DecodeScoreLine(lines[i]);
        texts[i] = CutScoreLine(text);
        // A line that was cut is no longer what the file held; it is written back in UTF-8.
        kept[i] = texts[i].size() == text.size() ? lines[i] : texts[i].toUtf8();
    }
    for (int rank = 1; rank <= THiScoreTable::RankCount; ++rank) {
        const int i = rank - 1;
        table.SetEntry(rank, {texts[i], texts[10 + i], texts[20 + i], texts[30 + i]});
    }
    if (asRead) {
        asRead->Table = table;
        asRead->Lines = kept;
    }
}

void LoadHiScoreFile(const QString& path, THiScoreTable& table, THiScoreFileLines* asRead)
{
    QByteArray bytes;
    QString reason;
    if (!ReadFileHead(path, MaxHiScoreFileRead, bytes, reason))
        throw EFOpenError(FileErrorText("Cannot open file", path, reason));
    ReadHiScoreText(bytes, table, asRead);
}

void SaveHiScoreFile(const QString& path, const THiScoreTable& table, const THiScoreFileLines* asRead)
{
    QSaveFile file(path);
    // Never fall back to writing over the old file in place: a failure half-way would truncate the table.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFCreateError(FileErrorText("Cannot create file", path, file.errorString()));
    // Written straight to the descriptor: Qt reports a write cut short by a full disk as "Unknown error".
    if (const int error = WriteAll(file.handle(), HiScoreFileText(table, asRead))) {
        file.cancelWriting();
        throw EFCreateError(FileErrorText("Cannot create file", path, SystemErrorText(error)));
    }
    if (!file.commit())
        throw EFCreateError(FileErrorText("Cannot create file", path, file.errorString()));
}
