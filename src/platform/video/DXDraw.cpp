// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/DXDraw.h"

#include <QLayout>
#include <QPainter>
#include <QResizeEvent>

#include "platform/widgets/DXForm.h"
#include "platform/app/Exceptions.h"
#include "platform/app/FrameLog.h"
#include "platform/video/ScaledDisplay.h"
#include "platform/app/VBlankClock.h"
#include "platform/video/DevicePixels.h"

TDXDraw::TDXDraw(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt's painting can be chosen by hand, where a display misbehaves with frames of their own window.
    OwnWindowOutput = qgetenv("KELVARI_FRAME_OUTPUT") != "qt";
    changed_.reserve(MostRepaintPieces + 1);
    setFocusPolicy(Qt::StrongFocus);
    if (parent) {
        parent->installEventFilter(this);
        PlaceInParent();
    }
}

TDXDraw::~TDXDraw()
{
    delete screen_;  // it shows our front buffer
}

void TDXDraw::Initialize()
{
    Finalize();
    initializing_ = true;
    try {
        if (OnInitializing)
            OnInitializing();
        TakeDisplay();
    } catch (...) {
        initializing_ = false;
        throw;
    }
    Format = fullScreenTaken_ && mode_.BitCount == 16 ? HighColorFormat : TrueColorFormat;
    const QSize size = this->size().expandedTo(QSize(1, 1));
    // The frame kept from before is shown only while the surface is not ready: from here on it never is.
    frontBuffer_ = QImage();
    backBuffer_ = QImage(size, QImage::Format_RGB32);
    backBuffer_.fill(Qt::black);
    damage_.Reset(size.width(), size.height());
    ++generation_;
    initialized_ = true;
    initializing_ = false;
    if (OnInitialize)
        OnInitialize();
}

void TDXDraw::Finalize()
{
    if (!initialized_)
        return;
    initialized_ = false;
    // The last frame stays on screen until the surface is ready again: the back buffer is kept as it is.
    frontBuffer_ = std::move(backBuffer_);
    backBuffer_ = QImage();
    if (OnFinalize)
        OnFinalize();
}

const TNativeFrameView* TDXDraw::FrameView() const
{
    return ShowsFullScreen() && screen_ ? screen_->FrameView() : ownWindow_.View();
}

bool TDXDraw::SurfaceReady() const
{
    return initialized_ && !initializing_ && !backBuffer_.isNull();
}

void TDXDraw::FillBackBuffer(uint32_t colour)
{
    if (!backBuffer_.isNull())
        backBuffer_.fill(Format(colour & 0xFFFFFF));
    damage_.WroteAll();
}

QImage& TDXDraw::BackBuffer()
{
    damage_.WroteAll();  // whoever takes the picture itself may draw anywhere on it
    return backBuffer_;
}

void TDXDraw::DrawOnBackBuffer(const QImage& picture)
{
    if (backBuffer_.isNull() || picture.isNull())
        return;
    QPainter painter(&backBuffer_);
    painter.drawImage(0, 0, picture);
    damage_.WroteAll();
}

PixelSurface TDXDraw::Pixels()
{
    PixelSurface s;
    s.Bits = reinterpret_cast<uint32_t*>(backBuffer_.bits());
    s.Width = backBuffer_.width();
    s.Height = backBuffer_.height();
    s.Stride = static_cast<int>(backBuffer_.bytesPerLine() / 4);
    s.Damage = &damage_;
    return s;
}

void TDXDraw::PresentFrame()
{
    if (!SurfaceReady())
        return;
    if (WaitVBlank)
        VBlankClock::Instance().WaitForVBlank();
    FrameLog::Presented();
    ++presentCount_;
    // The repaint shows the back buffer itself: while the surface is ready it is the frame on screen.
    ShowChanges();
    damage_.Shown();
}

// Only the tiles written since the last frame are shown: put in the frames' own window, or repainted by
// Qt, which copies those into the window and hands only those to the window system. Each piece has a
// cost of its own, so a frame changed in very many places is shown whole.
void TDXDraw::ShowChanges()
{
    bool whole = damage_.ShowAll();
    changed_.clear();
    if (!whole) {
        damage_.ForEachToShow([&](const TFrameDamage::Rect& r) {
            if (changed_.size() <= MostRepaintPieces)
                changed_.push_back(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
        });
        whole = changed_.size() > MostRepaintPieces;
        if (!whole && changed_.empty())
            return;
    }
    QRegion region;
    if (!whole)
        region.setRects(changed_.data(), static_cast<int>(changed_.size()));
    if (ShowsFullScreen()) {
        if (screen_)
            screen_->UpdatePicture(whole ? QRegion(backBuffer_.rect()) : region);
    } else if (ShowsInOwnWindow()) {
        ownWindow_.View()->ShowParts(whole ? QRegion(rect()) : region);
    } else if (whole || !isVisible() || !updatesEnabled()) {
        update();
    } else if (devicePixelRatioF() != 1) {
        // A changed pixel's blended edges reach into its neighbours' device pixels.
        QRegion grown;
        for (const QRect& r : region)
            grown += r.adjusted(-1, -1, 1, 1);
        update(grown);
    } else {
        update(region);
    }
}

// Windowed, on a screen that enlarges windows by a whole factor if at all, the frames' own window shows
// them; it is made the first time a frame is shown so, and hides in full screen, where the scaled screen
// shows the frames, and on other screens, where Qt paints them. It covers the panel that holds the drawing
// area, border and all, so that Qt paints nothing under it: the border is painted by Qt only when the
// window shows it, a strip at a time, and the window's store is left unwritten there.
bool TDXDraw::ShowsInOwnWindow()
{
    const bool wanted = OwnWindowOutput && !ShowsFullScreen();
    QWidget* panel = parentWidget();
    if (!panel || panel->isWindow())
        return ownWindow_.Follow(this, wanted, shownFrame_, rect(), 1) != nullptr;
    if (!border_.Paint) {
        border_.Paint = [panel](const QRect& part, qreal ratio) {
            QImage pixels(part.size() * ratio, QImage::Format_RGB32);
            pixels.setDevicePixelRatio(ratio);
            panel->render(&pixels, QPoint(), QRegion(part), QWidget::DrawWindowBackground);
            return pixels;
        };
    }
    border_.FrameArea = geometry();
    return ownWindow_.Follow(panel, wanted, shownFrame_, panel->rect(), 1, border_) != nullptr;
}

QRect TDXDraw::FrameToGlobal(const QRect& inFrame) const
{
    const QImage& frame = ShownFrame();
    if (!ShowsFullScreen() || !screen_ || frame.isNull())
        return QRect(mapToGlobal(inFrame.topLeft()), inFrame.size());
    const TScreenPlacement place = screen_->PlacementOf(frame.size());
    const QRect onScreen = place.Fraction
        ? TSharpScale::Covering(frame.size(), place.Shown.size(), inFrame)
        : QRect(inFrame.topLeft() * place.Factor, inFrame.size() * place.Factor);
    const QRect logical = TDevicePixels::Of(screen_).Holding(onScreen.translated(place.Shown.topLeft()));
    return QRect(screen_->mapToGlobal(logical.topLeft()), logical.size());
}

void TDXDraw::TakeDisplay()
{
    QWidget* win = window();
    const bool displayWasTaken = fullScreenTaken_;
    if (!FullScreen) {
        fullScreenTaken_ = false;
        mode_ = {};
        if (win != this && win->isFullScreen())
            win->setWindowState(win->windowState() & ~Qt::WindowFullScreen);
        if (win != this && displayWasTaken)
            TakeFocusBack();
        if (screen_)
            screen_->hide();
        PlaceInParent();
        ShowsInOwnWindow();
        return;
    }

    // A deliberate departure: the monitor is never switched to another mode. The window covers the
    // screen, the drawing area is what the window would leave of a screen of the chosen mode, and every
    // frame is scaled up to the real screen, so the game sees the same play field as on that mode.
    const std::optional<TDisplayMode> mode = SelectDisplayMode(Display, OfferedDisplayModes(win->screen()));
    if (!mode)
        throw Exception(DisplayModeError(Display).toStdString());
    mode_ = *mode;
    QSize chrome;  // the menu bar and the panel's frame, which keep their size on any screen
    if (QWidget* panel = parentWidget(); panel && win != this) {
        if (win->layout())
            win->layout()->activate();
        chrome = win->size() - panel->contentsRect().size();
    }
    fullScreenArea_ = QSize(mode_.Width, mode_.Height) - chrome;
    fullScreenTaken_ = true;
    if (win->isVisible())
        win->showFullScreen();
    else
        win->setWindowState(win->windowState() | Qt::WindowFullScreen);
    if (win != this && !displayWasTaken)
        TakeFocusBack();
    if (parentWidget() && !screen_) {
        screen_ = new TScaledDisplay(parentWidget());
        screen_->OwnWindowOutput = OwnWindowOutput;
        screen_->SetFrame(shownFrame_);
        screen_->setCursor(cursor());
    }
    if (screen_) {
        screen_->show();
        screen_->raise();
    }
    ShowsInOwnWindow();  // hides it
    PlaceInParent();
}

// The window that changed between full screen and a window keeps the focus, also where the window system
// would hand it to another window of the program.
void TDXDraw::TakeFocusBack()
{
    if (auto* form = qobject_cast<TDXForm*>(window()))
        form->TakeFocusBack();
}

void TDXDraw::PlaceInParent()
{
    QWidget* panel = parentWidget();
    if (!panel)
        return;
    const QRect area = panel->contentsRect();
    if (ShowsFullScreen()) {
        setGeometry(QRect(area.topLeft(), fullScreenArea_));
        // The screen covers the panel's sunken frame too: no light line at the screen's edges.
        if (screen_)
            screen_->setGeometry(panel->rect());
    } else {
        setGeometry(area);
    }
}

bool TDXDraw::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ContentsRectChange))
        PlaceInParent();
    return QWidget::eventFilter(watched, event);
}

bool TDXDraw::event(QEvent* event)
{
    // The scaled screen and the frame's own window lie over the drawing area and show its cursor.
    if (event->type() == QEvent::CursorChange && screen_)
        screen_->setCursor(cursor());
    if (event->type() == QEvent::CursorChange && ownWindow_.View())
        ownWindow_.View()->setCursor(cursor());
    return QWidget::event(event);
}

const QImage& TDXDraw::ShownFrame() const
{
    // Without a ready surface the last presented frame stays on screen.
    return SurfaceReady() ? backBuffer_ : frontBuffer_;
}

void TDXDraw::paintEvent(QPaintEvent* event)
{
    // Presented or uncovered: the back buffer is shown as it stands, without waiting for the vertical
    // blank. Repaints come only between ticks, or from the boxes of the high-score entry, whose frame
    // already holds the game-over texts.
    QPainter painter(this);
    const QImage& frame = ShownFrame();
    if (frame.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (frame.size() != size()) {
        painter.drawImage(rect(), frame);  // a frame kept from another size, until the next one
        return;
    }
    // On a desktop scaled by a fraction, the frame is enlarged sharply to the device pixels, straight into
    // the window's store: Qt would double every second or fourth pixel.
    const TStoreInPainter in = painter.device()->devicePixelRatioF() != 1 ? TStoreInPainter::Of(painter, size())
                                                                           : TStoreInPainter{};
    if (!in) {
        for (const QRect& r : event->region())
            painter.drawImage(r, frame, r);
        return;
    }
    scale_.Prepare(frame.size(), in.Place.Widget.size());
    const QPoint at = in.Place.Widget.topLeft();
    for (const QRect& r : event->region()) {
        const QRect part = in.Place.Covering(r).adjusted(-1, -1, 1, 1) & QRect(QPoint(0, 0), in.Place.Widget.size());
        const QRect target = part.translated(at) & in.Store->rect();
        scale_.Scale(frame, *in.Store, target.topLeft(), target.translated(-at));
    }
}

void TDXDraw::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (ownWindow_.View())
        ShowsInOwnWindow();  // it follows the drawing area's size
    // The back buffer follows the drawing area's size; the frame is kept where it fits.
    if (initialized_ && backBuffer_.size() != event->size() && !event->size().isEmpty()) {
        QImage resized(event->size(), QImage::Format_RGB32);
        resized.fill(Qt::black);
        QPainter(&resized).drawImage(0, 0, backBuffer_);
        backBuffer_ = resized;
        damage_.Reset(backBuffer_.width(), backBuffer_.height());
        ++generation_;
    }
}
