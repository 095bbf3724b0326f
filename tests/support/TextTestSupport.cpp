// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TextTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "platform/widgets/Boxes.h"
#include "platform/video/DXDraw.h"
#include "platform/video/SurfaceText.h"
#include "scores/HiScoreFile.h"
#include "scores/HiScoreForm.h"
#include "support/TestEnvironment.h"

// Supplies the picture checks and the fixture for tests of text drawn in the play window.
// WithTexts() builds the expected picture, while the other helpers scan the pixels of a region of
// a drawn one. The fixture moves into a temporary folder before the windows are made, since the
// score file is found through the current folder, and a polling timer closes the modal score
// window so that its event loop returns to the test.
QImage WithTexts(QImage picture, const std::vector<ExpectedText>& texts)
{
    TSurfaceText canvas(picture);
    for (const ExpectedText& t : texts) {
        canvas.SetSize(t.Points);
        canvas.SetColor(t.Colour);
        canvas.TextOut(t.X, t.Y, t.Text);
    }
    return picture;
}

QRect ChangedBounds(const QImage& picture, const QRect& region, QRgb background)
{
    QRect bounds;
    // Clipping to the picture keeps pixel() within range; a region wholly outside leaves nothing
    // to scan and the result null.
    const QRect area = region & picture.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool HoldsColour(const QImage& picture, const QRect& region, const QColor& colour)
{
    const QRect area = region & picture.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF))
                return true;
    return false;
}

int MixedPixels(const QImage& drawn, const QImage& before, const QRect& region, const QColor& colour)
{
    int mixed = 0;
    const QRect area = region & drawn.rect() & before.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb now = drawn.pixel(x, y) & 0xFFFFFF;
            // Adds 1 when both tests hold. With white text on black, a grey pixel counts, while a
            // white or an untouched black one does not.
            mixed += now != (before.pixel(x, y) & 0xFFFFFF) && now != (colour.rgb() & 0xFFFFFF);
        }
    return mixed;
}

QColor BrightestIn(const QImage& picture, const QRect& region)
{
    QColor best(0, 0, 0);
    const QRect area = region & picture.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The strict comparison keeps the first of equally bright pixels in row order; a
            // region with no pixels gives black.
            if (c.red() + c.green() + c.blue() > best.red() + best.green() + best.blue())
                best = c;
        }
    return best;
}

void TextFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    RecordedErrors().clear();
    GameFixture::SetUp();
    ASSERT_TRUE(form->DXDraw->SurfaceReady());

    closer_ = new QTimer;
    closer_->setInterval(5);
    // A modal window runs its own event loop, where this timer still ticks. The state is recorded
    // before Close() changes it.
    QObject::connect(closer_, &QTimer::timeout, [this] {
        if (HiScoreForm && HiScoreForm->Modal()) {
            ++modalShowings;
            shownVisible = HiScoreForm->isVisible();
            soundsWhenShown = sounds;
            HiScoreForm->Close();
        }
    });
    closer_->start();
}

void TextFixture::TearDown()
{
    delete closer_;
    GameFixture::TearDown();
    // Must come before the working folder is restored, or the file would land in the old one. It
    // also follows the base TearDown(), because the play window was given a pointer to the table
    // that scores owns.
    scores.reset();  // writes its file into the temporary directory
    SetInputAnswerer(nullptr);
    SetConfirmAnswerer(nullptr);
    QDir::setCurrent(oldDir);
}

void TextFixture::CreateScores(const std::optional<THiScoreTable>& table)
{
    // The file has to exist before the form is constructed, for the form to start from this table.
    if (table)
        SaveHiScoreFile(HiScoreFileName, *table);
    scores = std::make_unique<THiScoreForm>();
    form->SetScoreTable(&scores->Table());
}

THiScoreTable TextFixture::DefaultTable()
{
    THiScoreTable table;
    table.Clear();
    return table;
}

QImage& TextFixture::BlankSurface(QRgb colour)
{
    QImage& surface = form->DXDraw->BackBuffer();
    surface.fill(colour);
    return surface;
}
