// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A deliberate departure: the original kept nothing but its high-score table between runs; players
// expect a desktop game to remember how they set it up.
#include "play/PlayerSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The keys in the file.
const QString SoundKey = QStringLiteral("Options/Sound");
const QString ShowFpsKey = QStringLiteral("Options/ShowFPS");
const QString FullScreenKey = QStringLiteral("Options/FullScreen");
const QString WindowSizeKey = QStringLiteral("PlayWindow/Size");
const QString FullScreenPictureKey = QStringLiteral("Options/FullScreenPicture");

// Larger than any settings file the game writes by far; a bigger one is not read at all.
constexpr qint64 MaxFileSize = 64 * 1024;
constexpr int MinWindowSide = 100, MaxWindowSide = 16384;

void Tell(const QString& path, const QString& problem)
{
    std::fprintf(stderr, "kelvari: settings file %s: %s; using the defaults\n", qPrintable(path),
                 qPrintable(problem));
}

std::optional<bool> ReadSwitch(const QSettings& file, const QString& key)
{
    const QString text = file.value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<QSize> ReadSize(const QSettings& file, const QString& key)
{
    static const QRegularExpression size(QStringLiteral("^\\s*(\\d{1,5})\\s*x\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch match = size.match(file.value(key).toString());
    if (!match.hasMatch())
        return std::nullopt;
    const int width = match.captured(1).toInt(), height = match.captured(2).toInt();
    if (width < MinWindowSide || height < MinWindowSide || width > MaxWindowSide || height > MaxWindowSide)
        return std::nullopt;
    return QSize(width, height);
}

std::optional<QString> ReadPicture(const QSettings& file, const QString& key)
{
    const QString text = file.value(key).toString().trimmed().toLower();
    if (text == QLatin1String("whole") || text == QLatin1String("fill"))
        return text;
    return std::nullopt;
}

}  // namespace

TSettingsFile::TSettingsFile(QString path)
    : path_(std::move(path))
{
}

QString TSettingsFile::DefaultPath()
{
    // A relative XDG_CONFIG_HOME is invalid by the XDG rule and is ignored.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString home = qEnvironmentVariable("HOME");
    QString folder;
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        folder = configHome;
    else if (!home.isEmpty())
        folder = home + QStringLiteral("/.config");
    else
        return {};
    return folder + QStringLiteral("/kelvari/kelvari.conf");
}

TPlayerSettings TSettingsFile::Load() const
{
    TPlayerSettings settings;
    const QFileInfo info(path_);
    if (path_.isEmpty() || (!info.exists() && !info.isSymLink()))
        return settings;
    // Only a plain file is read: a FIFO or a device in its place would hold the start up or never end.
    if (!info.isFile()) {
        Tell(path_, QStringLiteral("not a regular file"));
        return settings;
    }
    QFile probe(path_);
    if (!probe.open(QIODevice::ReadOnly)) {
        Tell(path_, QStringLiteral("cannot be read (%1)").arg(probe.errorString()));
        return settings;
    }
    if (probe.size() > MaxFileSize) {
        Tell(path_, QStringLiteral("too large to be a settings file"));
        return settings;
    }
    // The settings format is text: control characters other than line ends and tabs mean another
    // kind of file, or one damaged on the disk, which the settings reader would take in silence.
    const QByteArray bytes = probe.readAll();
    probe.close();
    const bool binary = std::any_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t';
    });

    const QSettings file(path_, QSettings::IniFormat);
    if (binary || file.status() != QSettings::NoError) {
        Tell(path_, QStringLiteral("damaged, not in the settings format"));
        return settings;
    }
    QStringList damaged;
    const auto take = [&](const QString& key, auto read, auto& into) {
        if (!file.contains(key))
            return;
        if (const auto value = read(file, key))
            into = *value;
        else
            damaged << key;
    };
    take(SoundKey, ReadSwitch, settings.Sound);
    take(ShowFpsKey, ReadSwitch, settings.ShowFps);
    take(FullScreenKey, ReadSwitch, settings.FullScreen);
    take(WindowSizeKey, ReadSize, settings.WindowSize);
    take(FullScreenPictureKey, ReadPicture, settings.FullScreenPicture);
    if (!damaged.isEmpty()) {
        std::fprintf(stderr, "kelvari: settings file %s: unreadable value of %s; using the default for it\n",
                     qPrintable(path_), qPrintable(damaged.join(QStringLiteral(", "))));
    }
    return settings;
}

bool TSettingsFile::Save(const TPlayerSettings& settings) const
{
    if (path_.isEmpty())
        return false;
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "kelvari: cannot make the settings folder %s; the settings are not kept\n",
                     qPrintable(folder));
        return false;
    }
    // Written whole beside the file and renamed over it: the settings reader will not write over a file
    // it found damaged, and a crash meanwhile leaves the old file as it was.
    const QString fresh = path_ + QStringLiteral(".new");
    QFile::remove(fresh);
    QSettings::Status status;
    {
        QSettings file(fresh, QSettings::IniFormat);
        file.setValue(SoundKey, settings.Sound);
        file.setValue(ShowFpsKey, settings.ShowFps);
        file.setValue(FullScreenKey, settings.FullScreen);
        if (!settings.FullScreenPicture.isEmpty())
            file.setValue(FullScreenPictureKey, settings.FullScreenPicture);
        if (settings.WindowSize.isValid())
            file.setValue(WindowSizeKey, QStringLiteral("%1x%2")
                                             .arg(settings.WindowSize.width())
                                             .arg(settings.WindowSize.height()));
        file.sync();
        status = file.status();
    }
    if (status != QSettings::NoError ||
        std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path_).constData()) != 0) {
        QFile::remove(fresh);
        std::fprintf(stderr, "kelvari: cannot write the settings file %s; the settings are not kept\n",
                     qPrintable(path_));
        return false;
    }
    return true;
}
