/*
 * Draws the plate and its wave from one LogoShape, either with a painter into images or as numbers
 * written into SVG text. MakeLogoShape turns a plate rectangle into the corner radius, the points
 * of the wave and the line width. IconShape calls it with the icon's proportions, and both
 * AppIconImage and AppIconSvg start there, so a change of proportions reaches the bitmaps and the
 * SVG alike.
 */
#include "AppLogo.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tembrel {

namespace {

const QColor PlateColour(0, 0, 128);
const QColor WaveColour(255, 200, 0);

// The icon within a square of `size`: a margin of 1/32 round the plate,
// fewer periods than the About logo so that they stay apart at 16 pixels.
LogoShape IconShape(qreal size) {
    // At size 256 the margin is 8, the plate runs from 8 to 248, the wave's centre is at 128 and
    // the amplitude is 71.68.
    const qreal margin = size / 32;
    return MakeLogoShape(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size / 2, size * 0.28, 3);
}

// QString::number ignores the default locale, so the decimal sign is a point, as SVG needs.
QString Number(qreal value) { return QString::number(value, 'f', 2); }

}  // namespace

LogoShape MakeLogoShape(const QRectF& plate, qreal waveCentreY, qreal amplitude, int cycles) {
    const qreal scale = plate.width() / 152;  // the About logo's plate is 152 wide
    const qreal inset = 10 * scale;
    const qreal left = plate.left() + inset;
    const qreal width = plate.width() - 2 * inset;
    // About a point a pixel: more would only make drawing the small icons slower.
    const int steps = std::max(16, static_cast<int>(width));
    QPolygonF wave;
    for (int step = 0; step <= steps; ++step) {
        const qreal t = static_cast<qreal>(step) / steps;
        // The envelope is 0 at both ends and 1 in the middle, so the wave starts and ends on its
        // centre line.
        const qreal envelope = std::sin(t * M_PI);
        wave << QPointF(left + t * width, waveCentreY - amplitude * envelope * std::sin(t * cycles * 2 * M_PI));
    }
    // The floor keeps the line visible in small icons: at size 16 the plate is 15 wide and 2.5 *
    // scale would be only about 0.25.
    return LogoShape{plate, 12 * scale, wave, std::max<qreal>(1.25, 2.5 * scale)};
}

void PaintLogoShape(QPainter& painter, const LogoShape& shape) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PlateColour);
    painter.drawRoundedRect(shape.Plate, shape.CornerRadius, shape.CornerRadius);
    painter.setPen(QPen(WaveColour, shape.WaveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(shape.Wave);
    painter.restore();
}

QImage AppIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before the antialiased edges are
    // blended onto it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintLogoShape(painter, IconShape(size));
    return image;
}

QString AppIconSvg() {
    constexpr int Size = 256;
    const LogoShape shape = IconShape(Size);
    QString points;
    for (const QPointF& point : shape.Wave) points += Number(point.x()) + QLatin1Char(',') + Number(point.y()) + ' ';
    // The first arg() fills all four %1 markers; the call with nine texts then fills %2 to %10 in
    // order.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
                          "  <rect x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\" rx=\"%6\" fill=\"%7\"/>\n"
                          "  <polyline points=\"%8\" fill=\"none\" stroke=\"%9\" stroke-width=\"%10\""
                          " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n"
                          "</svg>\n")
        .arg(Size)
        .arg(Number(shape.Plate.x()), Number(shape.Plate.y()), Number(shape.Plate.width()),
             Number(shape.Plate.height()), Number(shape.CornerRadius), PlateColour.name(), points.trimmed(),
             WaveColour.name(), Number(shape.WaveWidth));
}

QIcon AppIcon() {
    QIcon icon;
    // QPixmap needs an existing QGuiApplication, so this cannot run before it is made.
    for (int size : WindowIconSizes) icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
    return icon;
}

}  // namespace tembrel
