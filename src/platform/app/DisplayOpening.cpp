// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/DisplayOpening.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
// Owns copies of the context's strings: QMessageLogContext carries bare pointers that need not
// outlive the handler call.
struct HeldNote {
    QtMsgType Type;
    QByteArray File, Function, Category;
    int Line;
    QString Text;
};

QtMessageHandler previousHandler = nullptr;
bool opening = false;
QList<HeldNote>& HeldNotes()
{
    static QList<HeldNote> notes;
    return notes;
}

// The display names the session gives, for the message.
QByteArray NamedDisplays()
{
    QByteArray names;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty())
            continue;
        // With DISPLAY=:0 and QT_QPA_PLATFORM=xcb this builds "DISPLAY=:0, QT_QPA_PLATFORM=xcb";
        // unset and empty variables are left out.
        names += (names.isEmpty() ? "" : ", ") + QByteArray(name) + "=" + value;
    }
    return names;
}

void HoldNote(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt aborts once a handler returns from a fatal message, so the program must end in here. The
    // notes held so far are dropped with it.
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "kelvari: no display found (%s could not be opened); start it from a graphical desktop "
                     "session.\n",
                     NamedDisplays().constData());
        std::fflush(stderr);
        ::_exit(1);
    }
    // A null file, function or category becomes a null QByteArray, which EndDisplayOpening turns
    // back into a null pointer.
    HeldNotes().append({type, context.file, context.function, context.category, context.line, text});
}
}  // namespace

void BeginDisplayOpening()
{
    opening = true;
    previousHandler = qInstallMessageHandler(HoldNote);
}

void EndDisplayOpening()
{
    // Without an opening under way, previousHandler is not this call's to reinstall.
    if (!opening)
        return;
    opening = false;
    // Must precede the replay: with HoldNote still installed, each note would only be held again.
    qInstallMessageHandler(previousHandler);
    const QList<HeldNote> notes = std::move(HeldNotes());
    HeldNotes().clear();
    for (const HeldNote& note : notes) {
        const QMessageLogContext context(note.File.isNull() ? nullptr : note.File.constData(), note.Line,
                                         note.Function.isNull() ? nullptr : note.Function.constData(),
                                         note.Category.isNull() ? nullptr : note.Category.constData());
        qt_message_output(note.Type, context, note.Text);
    }
}
