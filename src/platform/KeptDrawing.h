#pragma once
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

// Drawing that is the same from frame to frame over the same picture (the heads-up lines over the
// backdrop): drawn once, the pixels it changed are kept and copied in on later frames. The caller decides
// when the drawing is the same (its own values unchanged); the picture below is named by a number that
// changes whenever that picture does (the backdrop's).
class TKeptDrawing {
public:
    // Copies in the kept pixels when they were drawn over the picture `below` on a surface of this size.
    // A picture below of 0 is unknown: nothing drawn over it is kept.
    bool CopyIn(QImage& surface, long below) const;

    // Runs `draw` on the surface and keeps the pixels it changed. `area` holds every pixel the drawing
    // may touch; it is clipped to the surface.
    template <typename Draw>
    void DrawAndKeep(QImage& surface, long below, QRect area, Draw&& draw)
    {
        Save(surface, area);
        draw();
        Keep(surface, below);
    }

    void Forget() { kept_ = QRect(); valid_ = false; }
    // The block of pixels kept (tests read it).
    QRect KeptRect() const { return kept_; }

private:
    void Save(const QImage& surface, QRect area);
    void Keep(const QImage& surface, long below);

    QRect area_;                   // where the picture below was saved
    std::vector<uint32_t> before_; // the picture below, inside area_
    QRect kept_;                   // the changed pixels' bounding box
    std::vector<uint32_t> pixels_; // the drawing's result inside kept_
    QSize surfaceSize_;
    long below_ = 0;
    bool valid_ = false;
};
