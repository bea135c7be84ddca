// Textes de Qt lui-même (menus contextuels, boutons standard) en français.
#pragma once

class QCoreApplication;

// Installe la traduction française de Qt, lue dans son dossier de traductions.
// Faux si elle est introuvable : Qt parle alors anglais.
bool TraduireQt(QCoreApplication& application);
