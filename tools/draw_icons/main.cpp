// Paints the app's own icon images. Run once by hand when the drawing changes:
//   kelbrin-draw-icons assets
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// A rounded purple tile with a rising bolt: speed and tuning.
QImage drawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QLinearGradient fill(0, 0, s, s);
    fill.setColorAt(0, QColor(0xC0, 0x84, 0xFC));
    fill.setColorAt(1, QColor(0x6D, 0x28, 0xD9));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.04 * s, 0.04 * s, 0.92 * s, 0.92 * s), 0.22 * s, 0.22 * s);

    // A gauge arc.
    QPen arc(QColor(255, 255, 255, 90), 0.07 * s, Qt::SolidLine, Qt::RoundCap);
    p.setPen(arc);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(0.2 * s, 0.2 * s, 0.6 * s, 0.6 * s), 210 * 16, -240 * 16);

    // The bolt.
    QPainterPath bolt;
    bolt.moveTo(0.56 * s, 0.16 * s);
    bolt.lineTo(0.32 * s, 0.54 * s);
    bolt.lineTo(0.48 * s, 0.54 * s);
    bolt.lineTo(0.42 * s, 0.84 * s);
    bolt.lineTo(0.68 * s, 0.44 * s);
    bolt.lineTo(0.52 * s, 0.44 * s);
    bolt.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(bolt);
    return image;
}

// A neutral chat bubble for the community button.
QImage drawChatBubble(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.08 * s, 0.14 * s, 0.84 * s, 0.58 * s), 0.2 * s, 0.2 * s);
    QPainterPath tail;
    tail.moveTo(0.28 * s, 0.66 * s);
    tail.lineTo(0.24 * s, 0.88 * s);
    tail.lineTo(0.48 * s, 0.70 * s);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7C, 0x8C, 0xF8));
    p.drawPath(bubble.united(tail));
    p.setBrush(Qt::white);
    for (qreal x : { 0.32, 0.5, 0.68 })
        p.drawEllipse(QPointF(x * s, 0.43 * s), 0.055 * s, 0.055 * s);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelbrin-draw-icons ASSETS_DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const bool ok = drawAppIcon(256).save(dir + QStringLiteral("/icon.png"))
        && drawChatBubble(64).save(dir + QStringLiteral("/icons/discord.png"));
    return ok ? 0 : 1;
}
