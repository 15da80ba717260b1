#include "images.h"

#include "drawn_icon.h"
#include "icon_file.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace dravin {
namespace {

QImage toile(int taille, qreal echelle)
{
    const int cote = qRound(taille * echelle);
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(echelle);
    return image;
}

} // namespace

QPixmap dessinerIcone(int taille, qreal echelle)
{
    QImage image = toile(taille, echelle);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Designed on a 32 x 32 grid; half-pixel offsets keep 1 px lines sharp.
    p.scale(taille / 32.0, taille / 32.0);

    // Envelope.
    const QRectF enveloppe(1.5, 9.5, 24, 17);
    p.setPen(QPen(QColor(70, 70, 90), 1.0));
    p.setBrush(QColor(250, 248, 232));
    p.drawRoundedRect(enveloppe, 1.5, 1.5);
    QPainterPath rabat;
    rabat.moveTo(enveloppe.topLeft() + QPointF(0.5, 0.5));
    rabat.lineTo(enveloppe.center().x(), enveloppe.top() + 9.5);
    rabat.lineTo(enveloppe.topRight() + QPointF(-0.5, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rabat);

    // Map pin, standing on the envelope's lower right corner.
    QPainterPath epingle;
    const QPointF centre(24.5, 12.5);
    const qreal rayon = 6.0;
    epingle.moveTo(24.5, 30.5);
    epingle.cubicTo(22.0, 24.0, centre.x() - rayon, 17.5, centre.x() - rayon, centre.y());
    epingle.arcTo(QRectF(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon), 180, -180);
    epingle.cubicTo(centre.x() + rayon, 17.5, 27.0, 24.0, 24.5, 30.5);
    epingle.closeSubpath();
    p.setPen(QPen(QColor(110, 0, 0), 1.0));
    QLinearGradient rouge(18, 6, 30, 20);
    rouge.setColorAt(0, QColor(255, 90, 80));
    rouge.setColorAt(1, QColor(200, 0, 0));
    p.setBrush(rouge);
    p.drawPath(epingle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 2.3, 2.3);
    p.end();
    return QPixmap::fromImage(image);
}

namespace {

constexpr char16_t picturesFaites[] = u":/pictures/dravin";

QList<talvanie::PictureIcone> picturesIconeFenetre()
{
    QList<talvanie::PictureIcone> pictures;
    for (const int taille : talvanie::taillesIcone) {
        pictures.append({QSize(taille, taille), 1.0});
        if (taille <= 64)
            pictures.append({QSize(taille, taille), 2.0});
    }
    return pictures;
}

talvanie::DessinIcone dessinIconeFenetre()
{
    return [](const talvanie::PictureIcone &p) { return dessinerIcone(p.taille.width(), p.echelle); };
}

} // namespace

QIcon iconeFenetre()
{
    // Made at build time, or else drawn when the platform asks for a size,
    // not before.
    return talvanie::iconeDessinee(dessinIconeFenetre(), picturesIconeFenetre(), QString::fromUtf16(picturesFaites));
}

QList<talvanie::IconeAFaire> iconesAFaire()
{
    return {{QString::fromUtf16(picturesFaites), dessinIconeFenetre(), picturesIconeFenetre()}};
}

QPixmap dessinerSortie(qreal echelle)
{
    QImage image = toile(tailleSortie, echelle);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Door frame and open door.
    p.setPen(QPen(QColor(60, 40, 20), 1.0));
    p.setBrush(QColor(150, 90, 40));
    p.drawRect(QRectF(1.5, 0.5, 7, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 190, 60));
    p.drawEllipse(QPointF(7.0, 7.5), 0.9, 0.9);

    // Arrow leaving to the right.
    p.setPen(QPen(QColor(200, 0, 0), 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(5.0, 7.5), QPointF(10.0, 7.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 0, 0));
    const QPointF pointe[] = {{9.0, 4.0}, {13.5, 7.5}, {9.0, 11.0}};
    p.drawPolygon(pointe, 3);
    p.end();
    return QPixmap::fromImage(image);
}

Image::Image(Dessin dessin, QWidget *parent)
    : QWidget(parent)
    , m_dessin(dessin)
{}

void Image::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The painter's device, not the screen: a render into a 2x image is drawn at 2x.
    p.drawPixmap(0, 0, m_dessin(p.device()->devicePixelRatioF()));
}

} // namespace dravin
