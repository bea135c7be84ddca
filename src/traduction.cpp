#include "traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

bool TraduireQt(QCoreApplication& application)
{
    // Le jeu ne parle que français : la traduction ne dépend pas de la langue du système.
    auto traducteur = std::make_unique<QTranslator>();
    if (!traducteur->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    traducteur->setParent(&application);
    return QCoreApplication::installTranslator(traducteur.release());
}
