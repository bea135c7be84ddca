#include "images.h"

#include <QGuiApplication>
#include <QImageReader>

QPixmap LirePng(const QString& chemin)
{
    // Sans détection du format, Qt ne charge pas un à un ses greffons d'images.
    QImageReader lecteur(chemin, "png");
    lecteur.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(lecteur.read());
}

QPixmap ChargerImage(const QString& ressource)
{
    const QString chemin = QStringLiteral(":/") + ressource;
    if (qApp->devicePixelRatio() > 1.0) {
        const int point = chemin.lastIndexOf(QLatin1Char('.'));
        const QString cheminDouble = point > 0 ? chemin.left(point) + QLatin1String("@2x") + chemin.mid(point)
                                               : chemin + QLatin1String("@2x");
        QPixmap image = LirePng(cheminDouble);
        if (!image.isNull()) {
            image.setDevicePixelRatio(2.0);
            return image;
        }
    }
    return LirePng(chemin);
}
