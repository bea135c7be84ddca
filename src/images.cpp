#include "images.h"

#include <QGuiApplication>

QPixmap ChargerImage(const QString& ressource)
{
    const QString chemin = QStringLiteral(":/") + ressource;
    if (qApp->devicePixelRatio() > 1.0) {
        const int point = chemin.lastIndexOf(QLatin1Char('.'));
        const QString cheminDouble = point > 0 ? chemin.left(point) + QLatin1String("@2x") + chemin.mid(point)
                                               : chemin + QLatin1String("@2x");
        QPixmap image(cheminDouble);
        if (!image.isNull()) {
            image.setDevicePixelRatio(2.0);
            return image;
        }
    }
    return QPixmap(chemin);
}
