#include "images.h"

#include "deadline_window.h"
#include "drawn_icon.h"
#include "icon_file.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

using namespace Qt::StringLiterals;

namespace delai {
namespace {

const QColor grisOmbre(128, 128, 128);
const QColor grisEteint(184, 184, 184);
const QColor turquoise(64, 208, 200);
const QColor turquoiseFonce(0, 112, 112);

void croixRouge(QPainter &p)
{
    QPen pen(grisOmbre, 3.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(4.5, 5.5), QPointF(15.0, 17.0));
    p.drawLine(QPointF(15.0, 5.5), QPointF(4.5, 17.0));
    pen.setColor(QColor(224, 0, 0));
    p.setPen(pen);
    p.drawLine(QPointF(2.5, 2.5), QPointF(13.0, 14.5));
    p.drawLine(QPointF(13.0, 2.5), QPointF(2.5, 14.5));
}

// Body, display and keys of a pocket calculator inside `r`.
void calculatrice(QPainter &p, const QRectF &r, bool cadre)
{
    p.setPen(QPen(turquoiseFonce, 1.0));
    p.setBrush(turquoise);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);

    const qreal bord = r.width() / 10.0;
    const QRectF ecran(r.left() + bord, r.top() + bord, r.width() - 2 * bord, r.height() * 0.25);
    p.setPen(QPen(QColor(40, 60, 40), 1.0));
    p.setBrush(QColor(196, 224, 180));
    p.drawRect(ecran.adjusted(0.5, 0.5, -0.5, -0.5));
    if (cadre) {
        // a few segments on the display
        p.setPen(QPen(QColor(40, 60, 40), 1.0));
        const qreal y = ecran.center().y();
        p.drawLine(QPointF(ecran.right() - 10.5, y), QPointF(ecran.right() - 8.5, y));
        p.drawLine(QPointF(ecran.right() - 6.5, y), QPointF(ecran.right() - 2.5, y));
    }

    const int colonnes = cadre ? 6 : 4;
    const int rangees = 3;
    const qreal haut = ecran.bottom() + bord;
    const qreal hauteur = r.bottom() - bord - haut;
    const qreal largeur = r.width() - 2 * bord;
    const qreal pasX = largeur / colonnes;
    const qreal pasY = hauteur / rangees;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < rangees; ++i) {
        for (int j = 0; j < colonnes; ++j) {
            p.setBrush(j == colonnes - 1 ? QColor(232, 96, 32) : QColor(48, 48, 64));
            p.drawRect(QRectF(r.left() + bord + j * pasX, haut + i * pasY, pasX - 1.0, pasY - 1.0));
        }
    }
}

void imprimante(QPainter &p)
{
    // the sheet coming in at the top
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 0.5, 7, 6));
    p.setPen(QPen(grisOmbre, 1.0));
    p.drawLine(QPointF(6, 2.5), QPointF(10, 2.5));
    p.drawLine(QPointF(6, 4.5), QPointF(9, 4.5));
    // body
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(QColor(168, 168, 168));
    p.drawRect(QRectF(0.5, 5.5, 15, 6));
    p.setPen(QPen(Qt::white, 1.0));
    p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 200, 0));
    p.drawRect(QRectF(12, 8, 2, 2));
    // the printed sheet
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 10.5, 9, 4));
    p.setPen(QPen(grisOmbre, 1.0));
    p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
}

void texteOmbre(QPainter &p, const QRectF &r, const QString &texte)
{
    QFont f = apparence().policeFenetre();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(255, 255, 0));
    p.drawText(r.translated(1, 1), Qt::AlignCenter, texte);
    p.setPen(QColor(224, 0, 224));
    p.drawText(r, Qt::AlignCenter, texte);
}

void intervalle(QPainter &p, const QSize &taille, bool versDates)
{
    const qreal l = taille.width();
    const qreal h = taille.height();
    // no background of its own: the button's face shows between the strokes
    const qreal ligne = 13.0;
    const QString haut = versDates ? u"Intervalle"_s : u"Dates"_s;
    const QString bas = versDates ? u"Dates"_s : u"Intervalle"_s;
    texteOmbre(p, QRectF(0, 0, l - 1, ligne), haut);
    texteOmbre(p, QRectF(0, h - ligne, l - 1, ligne), bas);

    // a broad arrowhead pointing down, from the top word to the bottom one
    const qreal y0 = ligne + 1.5;
    const qreal y1 = h - ligne - 1.5;
    const QPolygonF fleche{QPointF(l / 2 - 20, y0), QPointF(l / 2 + 20, y0), QPointF(l / 2, y1)};
    p.setPen(QPen(QColor(0, 176, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::black);
    p.drawPolygon(fleche);
}

// Enabled, in relief: a grey outline over a white one. Disabled, flat and
// faint: a day count that calcul cannot use must show at a glance.
void triangleEnRelief(QPainter &p, bool versLeBas, bool actif)
{
    const QPolygonF bas{QPointF(2.5, 4.5), QPointF(17.5, 4.5), QPointF(10.0, 16.0)};
    const QPolygonF haut{QPointF(10.0, 3.5), QPointF(17.5, 15.5), QPointF(2.5, 15.5)};
    const QPolygonF &t = versLeBas ? bas : haut;
    p.setBrush(Qt::NoBrush);
    if (!actif) {
        p.setPen(QPen(grisEteint, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolygon(t);
        return;
    }
    p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolygon(t.translated(1, 1));
    p.setPen(QPen(grisOmbre, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolygon(t);
}

void iconeCalendrier(QPainter &p)
{
    // calendar leaf, behind
    const QRectF feuille(1.5, 2.5, 19, 23);
    p.setPen(QPen(QColor(64, 64, 64), 1.0));
    p.setBrush(Qt::white);
    p.drawRect(feuille);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(208, 0, 0));
    p.drawRect(QRectF(2, 3, 18, 6));
    p.setBrush(QColor(64, 64, 64));
    p.drawRect(QRectF(6, 1, 2, 4));
    p.drawRect(QRectF(14, 1, 2, 4));
    QFont f = apparence().policeFenetre();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(2, 9, 15, 14), Qt::AlignCenter, u"24"_s);
    // calculator, in front
    calculatrice(p, QRectF(14, 11, 17, 20), false);
}

} // namespace

QSize tailleImage(Image image)
{
    switch (image) {
    case Image::CroixRouge: return {17, 19};
    case Image::Calculatrice: return {31, 21};
    case Image::Imprimante: return {16, 15};
    case Image::Calcd2: return {61, 41};
    case Image::Calcd1: return {61, 39};
    case Image::Fl1:
    case Image::Fl2: return {20, 20};
    case Image::IconeFenetre: return {32, 32};
    }
    return {};
}

namespace {

QPixmap toile(Image image, qreal echelle)
{
    QPixmap pixmap(tailleImage(image) * echelle);
    pixmap.setDevicePixelRatio(echelle);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void preparer(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

} // namespace

QPixmap dessinerImage(Image image, qreal echelle)
{
    const QSize taille = tailleImage(image);
    QPixmap pixmap = toile(image, echelle);
    QPainter p(&pixmap);
    preparer(p);
    switch (image) {
    case Image::CroixRouge: croixRouge(p); break;
    case Image::Calculatrice: calculatrice(p, QRectF(0, 0, 31, 21), true); break;
    case Image::Imprimante: imprimante(p); break;
    case Image::Calcd2: intervalle(p, taille, true); break;
    case Image::Calcd1: intervalle(p, taille, false); break;
    case Image::Fl1: triangleEnRelief(p, true, true); break;
    case Image::Fl2: triangleEnRelief(p, false, true); break;
    case Image::IconeFenetre: iconeCalendrier(p); break;
    }
    return pixmap;
}

bool aUneImageInactive(Image image) { return image == Image::Fl1 || image == Image::Fl2; }

QPixmap dessinerImageInactive(Image image, qreal echelle)
{
    if (!aUneImageInactive(image))
        return {};
    QPixmap pixmap = toile(image, echelle);
    QPainter p(&pixmap);
    preparer(p);
    triangleEnRelief(p, image == Image::Fl1, false);
    return pixmap;
}

namespace {

// Where the program carries an icon's pictures made at build time.
QString picturesFaites(Image image) { return u":/pictures/delai/image%1"_s.arg(int(image)); }

// Drawn at the scale and in the mode a button shows it, when it does.
QList<talvanie::PictureIcone> picturesImage(Image image)
{
    QList<talvanie::PictureIcone> pictures;
    for (const qreal echelle : {1.0, 2.0}) {
        pictures.append({tailleImage(image), echelle, QIcon::Normal});
        if (aUneImageInactive(image))
            pictures.append({tailleImage(image), echelle, QIcon::Disabled});
    }
    return pictures;
}

talvanie::DessinIcone dessinImage(Image image)
{
    return [image](const talvanie::PictureIcone &p) {
        return p.mode == QIcon::Disabled ? dessinerImageInactive(image, p.echelle) : dessinerImage(image, p.echelle);
    };
}

QList<talvanie::PictureIcone> picturesIconeFenetre()
{
    QList<talvanie::PictureIcone> pictures;
    for (const int taille : talvanie::taillesIcone)
        pictures.append({QSize(taille, taille), 1.0});
    return pictures;
}

talvanie::DessinIcone dessinIconeFenetre()
{
    return [](const talvanie::PictureIcone &p) { return QPixmap::fromImage(dessinerIcone(p.taille.width())); };
}

constexpr Image imagesDesBoutons[] = {Image::CroixRouge, Image::Calculatrice, Image::Imprimante, Image::Calcd2,
                                      Image::Calcd1,     Image::Fl1,          Image::Fl2};

} // namespace

QIcon iconeImage(Image image)
{
    return talvanie::iconeDessinee(dessinImage(image), picturesImage(image), picturesFaites(image));
}

QImage dessinerIcone(int taille)
{
    const QSize dessin = tailleImage(Image::IconeFenetre);
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    preparer(p);
    p.scale(qreal(taille) / dessin.width(), qreal(taille) / dessin.height());
    iconeCalendrier(p);
    p.end();
    return image;
}

QIcon iconeFenetre()
{
    return talvanie::iconeDessinee(dessinIconeFenetre(), picturesIconeFenetre(), picturesFaites(Image::IconeFenetre));
}

QList<talvanie::IconeAFaire> iconesAFaire()
{
    QList<talvanie::IconeAFaire> icones{
        {picturesFaites(Image::IconeFenetre), dessinIconeFenetre(), picturesIconeFenetre()}};
    for (const Image image : imagesDesBoutons)
        icones.append({picturesFaites(image), dessinImage(image), picturesImage(image)});
    return icones;
}

} // namespace delai
