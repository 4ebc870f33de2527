#pragma once

#include "raster/DotBits.h"
#include "raster/ShownSurface.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <optional>

// The document's image as shown: the main window's picture box paints it, and the turns, the
// crop, the resize and the bitmap writer read and write its dots. Each dot is black, white, or
// the background where nothing was drawn since it was cleared.
class ShownImage : public ShownSurface {
public:
    // What a shown image holds, to put back as it was.
    struct Dots {
        DotBits Black{0, 0};
        std::optional<DotBits> Drawn;    // none when every dot was drawn
        QHash<qint64, qint32> Coloured;  // dots set to a colour other than black and white
        bool operator==(const Dots&) const = default;
    };

    static ShownImage& Document();  // the one the main window shows

    qint32 Point(double x, double y) const override;
    void PSet(int x, int y, qint32 colour) override;
    void Cls() override;
    int PixelWidth() const override { return m_dots.Black.Width(); }
    int PixelHeight() const override { return m_dots.Black.Height(); }
    void SetPixelSize(int width, int height) override;
    const QImage& Painted() const override;
    void SetBackground(qint32 packed) override;
    void SetChanged(std::function<void()> changed) override { m_changed = std::move(changed); }

    // Hex rows of 2 x bytesPerRow digits drawn top to bottom, each dot set, four a digit as
    // HexToBits spells them; DrawHexRows draws any surface so.
    void DrawHexRows(const QString& hex, qint16 bytesPerRow);
    // The black dots of the width x height image at the top left, white outside.
    DotBits BlackDots(qint32 width, qint32 height) const;
    // The image becomes these dots, all of them drawn, at their size.
    void ShowDots(DotBits dots);

    const Dots& Held() const { return m_dots; }
    void PutBack(const Dots& dots);

private:
    bool contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < PixelWidth() && y < PixelHeight();
    }
    bool drawn(int x, int y) const { return !m_dots.Drawn || m_dots.Drawn->IsBlackAt(x, y); }
    void changed();
    // The image becomes these dots: if they and the background are those painted before the
    // last change, as when a step is undone and redone, that picture is shown again.
    void replaceDots(Dots dots);

    // Dots with the background and the picture last painted of them, if it is still theirs.
    struct Picture {
        Dots dots;
        qint32 background = kWhite;
        QImage painted;
        bool current = false;
    };

    Dots m_dots;
    qint32 m_background = kWhite;
    std::function<void()> m_changed;
    mutable QImage m_painted;
    mutable bool m_paintedStale = true;
    Picture m_before;  // what was shown before the dots were last replaced
};
