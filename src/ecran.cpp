#include "ecran.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Pousse le cadre dans l'écran, juste assez ; plus grand que lui, il en garde
// le coin haut gauche.
QRect DansLEcran(QRect cadre, const QRect& ecran)
{
    cadre.moveRight(std::min(cadre.right(), ecran.right()));
    cadre.moveBottom(std::min(cadre.bottom(), ecran.bottom()));
    cadre.moveLeft(std::max(cadre.left(), ecran.left()));
    cadre.moveTop(std::max(cadre.top(), ecran.top()));
    return cadre;
}

// Le cadre d'une fenêtre de zone cliente « taille », contre « evite » du côté
// libre de l'écran où elle tient entière, sinon du plus grand où son minimum
// tient ; rien si aucun ne le peut.
std::optional<QRect> ContreUnCote(const QRect& ecran, const QRect& evite, const QSize& taille, const QSize& minimum,
                                  const QMargins& bords)
{
    enum Cote { Droite, Gauche, Dessous, Dessus };
    const std::array<QRect, 4> zones = {
        QRect(QPoint(evite.right() + 1, ecran.top()), ecran.bottomRight()).intersected(ecran),
        QRect(ecran.topLeft(), QPoint(evite.left() - 1, ecran.bottom())).intersected(ecran),
        QRect(QPoint(ecran.left(), evite.bottom() + 1), ecran.bottomRight()).intersected(ecran),
        QRect(ecran.topLeft(), QPoint(ecran.right(), evite.top() - 1)).intersected(ecran),
    };
    const QSize mini = minimum.boundedTo(taille);
    std::optional<QRect> meilleur;
    for (int cote = Droite; cote <= Dessus; ++cote) {
        const QRect& zone = zones[static_cast<std::size_t>(cote)];
        const QSize tient = taille.boundedTo(zone.size().shrunkBy(bords));
        if (zone.isEmpty() || tient.width() < mini.width() || tient.height() < mini.height())
            continue;
        QRect cadre(QPoint(), tient.grownBy(bords));
        if (cote == Droite || cote == Gauche) {
            cadre.moveTop(evite.top());
            cote == Droite ? cadre.moveLeft(zone.left()) : cadre.moveRight(zone.right());
        } else {
            cadre.moveLeft(evite.left());
            cote == Dessous ? cadre.moveTop(zone.top()) : cadre.moveBottom(zone.bottom());
        }
        cadre = DansLEcran(cadre, zone);
        if (tient == taille)
            return cadre;
        const auto aire = [](const QRect& r) { return static_cast<long long>(r.width()) * r.height(); };
        if (!meilleur || aire(cadre) > aire(*meilleur))
            meilleur = cadre;
    }
    return meilleur;
}

} // namespace

Ajustement AjusterALEcran(const QRect& ecran, const QPoint& position, const QSize& taille)
{
    QRect cadre(position, taille.grownBy(CadreEstime));
    if (ecran.contains(cadre))
        return {1.0, position};

    const QSize libre = ecran.size().shrunkBy(CadreEstime);
    const double echelle = std::clamp(std::min(static_cast<double>(libre.width()) / taille.width(),
                                               static_cast<double>(libre.height()) / taille.height()),
                                      EchelleMini, 1.0);
    cadre.setSize(AEchelle(QRect(QPoint(), taille), echelle).size().grownBy(CadreEstime));
    return {echelle, DansLEcran(cadre, ecran).topLeft()};
}

QRect PlacerFenetre(const QRect& ecran, const QRect& plateau, const DemandeDePlace& demande)
{
    const QMargins& bords = demande.cadre;
    const QSize taille = demande.voulue.expandedTo(demande.minimum).boundedTo(ecran.size().shrunkBy(bords));
    std::optional<QRect> cadre;
    if (demande.voisinage == Voisinage::ACote) {
        cadre = ContreUnCote(ecran, plateau, taille, demande.minimum, bords);
        if (!cadre && !demande.aLaisserVoir.isEmpty())
            cadre = ContreUnCote(ecran, demande.aLaisserVoir, taille, demande.minimum, bords);
    }
    if (!cadre) { // sur le plateau, ou faute de place à côté
        cadre = QRect(QPoint(), taille.grownBy(bords));
        cadre->moveCenter(plateau.center());
        cadre = DansLEcran(*cadre, ecran);
    }
    return cadre->marginsRemoved(bords);
}

QRect AEchelle(const QRect& place, double echelle)
{
    if (echelle == 1.0)
        return place;
    return QRect(qRound(place.x() * echelle), qRound(place.y() * echelle), qRound(place.width() * echelle),
                 qRound(place.height() * echelle));
}

void DessinerContour(QPainter& peintre, const QRect& logique, double echelle, double rapportPixels)
{
    const auto coin = [echelle](int x, int y) { return QPointF(qRound(x * echelle), qRound(y * echelle)); };
    const double trait = std::max(echelle, 1.0 / rapportPixels);
    const QPointF demi(trait / 2, trait / 2);
    peintre.setPen(QPen(Qt::white, trait));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRect(QRectF(coin(logique.left(), logique.top()) + demi,
                            coin(logique.right() + 1, logique.bottom() + 1) - demi));
}

QRegion ZoneDuContour(const QRect& logique, double echelle)
{
    // Les coins de DessinerContour : son trait net, d'un pixel logique au plus,
    // couvre le bord de ce rectangle.
    const auto coin = [echelle](int x, int y) { return QPoint(qRound(x * echelle), qRound(y * echelle)); };
    const QRect trace(coin(logique.left(), logique.top()), coin(logique.right() + 1, logique.bottom() + 1) - QPoint(1, 1));
    return QRegion(trace.adjusted(-1, -1, 1, 1)).subtracted(QRegion(trace.adjusted(1, 1, -1, -1)));
}

void AppliquerEchelle(QWidget& plateau, double echelle)
{
    if (echelle == 1.0)
        return;
    for (QWidget* enfant : plateau.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        enfant->setGeometry(AEchelle(enfant->geometry(), echelle));
        if (auto* image = qobject_cast<QLabel*>(enfant))
            image->setScaledContents(true);
        else if (auto* bouton = qobject_cast<QToolButton*>(enfant))
            bouton->setIconSize(AEchelle(QRect(QPoint(), bouton->iconSize()), echelle).size());
    }
    plateau.resize(AEchelle(plateau.rect(), echelle).size());
}
