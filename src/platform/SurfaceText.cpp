#include "platform/SurfaceText.h"

#include <QImage>
#include <cmath>

#include "platform/FormFont.h"

namespace {
constexpr int ScreenPixelsPerInch = 96;
constexpr int PointsPerInch = 72;
}  // namespace

int PointsToPixels(int points)
{
    return static_cast<int>(std::lround(static_cast<double>(points) * ScreenPixelsPerInch / PointsPerInch));
}

QFont SurfaceFont(int points)
{
    QFont font = FormFont(PointsToPixels(points));
    font.setStyleStrategy(QFont::PreferAntialias);
    // Full hinting snaps the small heads-up letters to whole pixels, so they stay sharp on the starfield.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

TSurfaceText::TSurfaceText(QImage& surface)
    : font_(SurfaceFont(8)), colour_(Qt::black)
{
    // A surface that is not set up (no back buffer yet) takes no text.
    if (!surface.isNull() && painter_.begin(&surface))
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

TSurfaceText::~TSurfaceText()
{
    if (painter_.isActive())
        painter_.end();
}

void TSurfaceText::SetSize(int points)
{
    font_ = SurfaceFont(points);
}

void TSurfaceText::SetColor(const QColor& colour)
{
    colour_ = colour;
}

void TSurfaceText::TextOut(int x, int y, const QString& text)
{
    if (!painter_.isActive())
        return;
    painter_.setFont(font_);
    painter_.setPen(colour_);
    // (x, y) is the top of the character cell; the painter places text by its baseline.
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), text);
}
