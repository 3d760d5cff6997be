// The program's picture: a sound wave across a dark blue rounded plate. The
// About page draws it with the program's name under the wave; the window
// icon and the installed icons are the plate and the wave alone. One
// geometry serves the painter and the SVG file.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPainter;

namespace tembrel {

struct LogoShape {
    QRectF Plate;
    qreal CornerRadius;
    QPolygonF Wave;
    qreal WaveWidth;
};

// The plate filling `plate`, its wave centred at `waveCentreY` with `cycles`
// periods of at most `amplitude` under a rising and falling envelope.
LogoShape MakeLogoShape(const QRectF& plate, qreal waveCentreY, qreal amplitude, int cycles);

void PaintLogoShape(QPainter& painter, const LogoShape& shape);

// The icon, `size` pixels square, on a transparent background.
QImage AppIconImage(int size);
// The icon as an SVG document (the same drawing, 256 units square).
QString AppIconSvg();
// The window icon, in WindowIconSizes.
QIcon AppIcon();

// The sizes of the icon in the hicolor theme.
inline constexpr int AppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The sizes of the window icon: those of title bars, task bars and window
// lists. Larger views of the program's icon take it from the hicolor theme.
inline constexpr int WindowIconSizes[] = {16, 22, 24, 32, 48, 64};

}  // namespace tembrel
