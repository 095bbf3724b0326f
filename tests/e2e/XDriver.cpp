// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "XDriver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

// Drives the programs on one X display by starting a command-line tool for each action or
// question. Run points the tool at display_, waits for it and returns its text; the window, mouse
// and keyboard methods build on it and parse what comes back. Windows are passed around as the id
// strings xdotool prints. Nothing is remembered between calls, so each answer holds only for the
// moment it was asked. Screenshot starts its own process because its output is binary.
QString XDriver::Run(const QString& program, const QStringList& arguments, bool* ok, int timeoutMs) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    const bool finished = tool.waitForFinished(timeoutMs);
    // A tool that could not be started also ends up here; the result is then empty and ok is
    // false.
    if (!finished) {
        tool.kill();
        tool.waitForFinished(1000);
    }
    if (ok)
        *ok = finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QStringList XDriver::Windows(qint64 pid, const QRegularExpression& title) const
{
    // xdotool's own name search matches loosely ("Kelvari" finds "Menu For Kelvari" too): the titles
    // are compared here, in full.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(title.pattern()));
    QStringList found;
    // The name "." matches any title with at least one character; the real choice is made below.
    const QString ids = Run("xdotool", {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", "."});
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts))
        if (whole.match(Title(id)).hasMatch())
            found.append(id);
    return found;
}

QString XDriver::WaitForWindow(qint64 pid, const QRegularExpression& title, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    // The windows are looked up at least once, even with a timeout of 0. The time is checked only
    // between rounds, so slow tools can make the wait run over.
    do {
        const QStringList found = Windows(pid, title);
        if (!found.isEmpty() && Viewable(found.first()))
            return found.first();
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return {};
}

QString XDriver::WaitForTitle(qint64 pid, const QString& titlePattern, int timeoutMs) const
{
    // The search blocks until a window matches, and Run's timeout ends it, which gives an empty
    // result. The pattern may match part of a title, so a full match needs anchors, as in
    // "^Kelvari$".
    const QString found = Run("xdotool", {"search", "--sync", "--all", "--onlyvisible", "--pid", QString::number(pid),
                                          "--name", titlePattern},
                              nullptr, timeoutMs);
    return found.section('\n', 0, 0);
}

QString XDriver::Title(const QString& window) const
{
    return Run("xdotool", {"getwindowname", window});
}

namespace {
int Field(const QString& info, const QString& name)
{
    // Matching is case-sensitive, so "Width" does not pick up xwininfo's "Border width" line.
    const QRegularExpression line(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = line.match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
}  // namespace

QRect XDriver::Geometry(const QString& window) const
{
    const QString info = Run("xwininfo", {"-id", window});
    const int width = Field(info, "Width"), height = Field(info, "Height");
    // Only the size tells whether the window is known: -1 marks a missing field but is also a
    // valid position for a window partly off the screen.
    if (width <= 0 || height <= 0)
        return {};
    return {Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"), width, height};
}

bool XDriver::Viewable(const QString& window) const
{
    return Run("xwininfo", {"-id", window}).contains("IsViewable");
}

QString XDriver::ActiveWindow() const
{
    return Run("xdotool", {"getactivewindow"});
}

void XDriver::Click(const QString& window, QPoint at) const
{
    const QRect inside = Geometry(window);
    // With the inside at (200, 150), a click at (10, 20) goes to screen point (210, 170). The
    // click itself names no window, so it reaches whatever lies on top there.
    const QPoint point = inside.topLeft() + at;
    Run("xdotool", {"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
    QThread::msleep(100);
    Run("xdotool", {"click", "1"});
}

void XDriver::Keys(const QString& keys) const
{
    Run("xdotool", {"key", "--clearmodifiers", keys});
}

void XDriver::KeyDown(const QString& keys) const
{
    // The keys stay pressed after the tool exits, until KeyUp is called with the same keys.
    Run("xdotool", {"keydown", keys});
}

void XDriver::KeyUp(const QString& keys) const
{
    Run("xdotool", {"keyup", keys});
}

void XDriver::Type(const QString& text) const
{
    // At 50 ms a character, Run's 5 s limit is reached at about 100 characters, so longer texts
    // must be split.
    Run("xdotool", {"type", "--delay", "50", text});
}

QImage XDriver::Screenshot(const QString& window, const QString& saveAs) const
{
    // Run would decode the output as text and trim it, which would damage the PNG data.
    QProcess import;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    import.setProcessEnvironment(environment);
    import.start("import", {"-window", window, "png:-"});
    if (!import.waitForFinished(10000)) {
        import.kill();
        import.waitForFinished(1000);
        return {};
    }
    QImage shot;
    shot.loadFromData(import.readAllStandardOutput(), "PNG");
    // InkMap reads the rows as 32-bit pixels and relies on this format. If the data did not load,
    // the image stays null and is not saved.
    shot = shot.convertToFormat(QImage::Format_RGB32);
    if (!saveAs.isEmpty() && !shot.isNull())
        shot.save(saveAs);
    return shot;
}

bool WaitForFile(const QString& path, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path) && clock.elapsed() < timeoutMs)
        QThread::msleep(50);
    // Looks once more, so a file that appeared during the last sleep still counts. Existence is
    // all that is checked; the file may still be being written.
    return QFile::exists(path);
}
