// Les nombres des comptes rendus des tests et des bancs, à la française comme
// les cite la documentation : « 37 134 », « 4,7755 », « +9 104 ». Les milliers
// sont séparés par une espace ordinaire, celle des documents (le jeu, lui, met
// l'espace fine insécable de QLocale).
#pragma once

#include <QLocale>
#include <QString>

inline QString EnFrancais(double nombre, int decimales = 0)
{
    return QLocale(QLocale::French).toString(nombre, 'f', decimales).replace(QChar(0x202F), QLatin1Char(' '));
}

// Une croissance, signe compris.
inline QString AvecSigne(qint64 nombre)
{
    return (nombre >= 0 ? QStringLiteral("+") : QString()) + EnFrancais(static_cast<double>(nombre));
}
