#include "ecran.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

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
    cadre.moveRight(std::min(cadre.right(), ecran.right()));
    cadre.moveBottom(std::min(cadre.bottom(), ecran.bottom()));
    cadre.moveLeft(std::max(cadre.left(), ecran.left()));
    cadre.moveTop(std::max(cadre.top(), ecran.top()));
    return {echelle, cadre.topLeft()};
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
